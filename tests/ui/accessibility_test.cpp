// What a screen reader is told about the program's own windows and dialogs: a button
// or radio button by its text, an edit or list by the label before it in the template,
// a window or dialog by its caption.
#include "tests/ui/main_window_session.h"

#include "platform/platform.h"
#include "resources/about_box.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"
#include "shell/ui/main_window.h"

#include <string>

namespace owezap {
namespace {

using namespace platform;

using AccessibilityTest = testing::MainWindowSession;

TEST_F(AccessibilityTest, TheToDoDialogsControlsAreNamedByTheirLabelsAndTexts)
{
    open(1024, 768);
    EXPECT_EQ(driver::windowAccessibleName(main), "Owezap");
    bool opened = false;
    driver::whenDialogOpens("TodoEdit", [&](Handle dlg) {
        opened = true;
        EXPECT_EQ(driver::windowAccessibleName(dlg), "To Do");
        EXPECT_EQ(driver::accessibleName(dlg, TodoId::Text), "Payment to make:");
        EXPECT_EQ(driver::accessibleName(dlg, TodoId::DueDate), "Date Due:");
        EXPECT_EQ(driver::accessibleName(dlg, TodoId::Ok), "OK");
        EXPECT_EQ(driver::accessibleName(dlg, TodoId::Cancel), "Cancel");
        driver::click(dlg, TodoId::Cancel);
    });
    choose(MenuId::InsertPlanEntry);
    EXPECT_TRUE(opened);
}

TEST_F(AccessibilityTest, RadioButtonsAndTheFileDialogsControlsAreNamed)
{
    open(1024, 768);
    driver::whenDialogOpens("TypeSel", [](Handle dlg) {
        EXPECT_EQ(driver::windowAccessibleName(dlg), "Select File Type");
        EXPECT_EQ(driver::accessibleName(dlg, TypeSelId::DebtList), "Debt List");
        EXPECT_EQ(driver::accessibleName(dlg, TypeSelId::PaymentPlan), "Payment Plan");
        driver::click(dlg, TypeSelId::DebtList);
        driver::click(dlg, TypeSelId::Ok);
    });
    choose(MenuId::SelectType);

    driver::whenDialogOpens("OpenFile", [](Handle dlg) {
        EXPECT_EQ(driver::windowAccessibleName(dlg), "Read from:");
        EXPECT_EQ(driver::accessibleName(dlg, OpenFileId::FileName), "File Name:");
        EXPECT_EQ(driver::accessibleName(dlg, OpenFileId::Files), "Files in");
        EXPECT_EQ(driver::accessibleName(dlg, OpenFileId::AddToExisting), "Add to existing list");
        driver::click(dlg, OpenFileId::Cancel);
    });
    choose(MenuId::Open);
}

TEST_F(AccessibilityTest, TheAboutScreensButtonIsNamed)
{
    open(1024, 768);
    driver::whenDialogOpens("AboutBoxXVGA", [](Handle dlg) {
        EXPECT_EQ(driver::accessibleName(dlg, AboutId::Ok), "OK");
        driver::click(dlg, AboutId::Ok);
    });
    choose(MenuId::About);
}

}
}
