// What a screen reader is told about the program's own windows and dialogs: a button
// or radio button by its text, an edit or list by the label before it in the template,
// a window or dialog by its caption.
#include "tests/ui/main_window_session.h"

#include "application/main_window.h"
#include "debts/entry_ids.h"
#include "platform/platform.h"
#include "resources/about_box.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"

#include <string>
#include <vector>

namespace owezap {
namespace {

using namespace platform;

using AccessibilityTest = testing::MainWindowSession;

// What a screen reader would find without a name: every shown node but the window's
// plain client area and separators, which are no controls.
std::vector<std::string> unnamedIn(Handle hWnd)
{
    // Each entry pairs a role with its depth, such as "push button at depth 2". Callers compare
    // the result with an empty vector, not just its size, so a failed check prints which nodes
    // lack a name.
    std::vector<std::string> unnamed;
    for (const driver::AccessibleNode& node : driver::accessibleTree(hWnd))
        if (node.name.empty() && node.role != "client" && node.role != "separator")
            unnamed.push_back(node.role + " at depth " + std::to_string(node.depth));
    return unnamed;
}

// The handler has to be registered before choose() picks the menu item, because its checks run
// while the dialog is up. By the time choose() returns, the handler is expected to have run and
// clicked Cancel.
TEST_F(AccessibilityTest, TheToDoDialogsControlsAreNamedByTheirLabelsAndTexts)
{
    open(1024, 768);
    EXPECT_EQ(driver::windowAccessibleName(main), "Owezap");
    bool opened = false;
    driver::whenDialogOpens("TodoEdit", [&](Handle dlg) {
        opened = true;
        EXPECT_EQ(driver::windowAccessibleName(dlg), "To Do");
        // The edit has no fixed text of its own to announce, so the expected name is its label's,
        // colon included. The buttons below are expected to answer with their own text.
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
        // Debt List is clicked explicitly before OK, so the file dialog opened next does not
        // depend on which type was selected beforehand.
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

// Covers two sources for a group's name: in "TypeSel" it is the same text as the dialog's caption,
// in "OZInfoEntry" it is "Terms". Role and group are checked per button, and the streamed id tells
// which one failed.
TEST_F(AccessibilityTest, RadioButtonsAreAnnouncedAsRadioButtonsInTheirGroup)
{
    open(1024, 768);
    driver::whenDialogOpens("TypeSel", [](Handle dlg) {
        for (int16_t id : {TypeSelId::DebtList, TypeSelId::PaymentPlan}) {
            EXPECT_EQ(driver::accessibleRole(dlg, id), "radio button") << id;
            EXPECT_EQ(driver::accessibleGroup(dlg, id), "Select File Type") << id;
        }
        // Still a group the program can clear and set, and the user can click.
        checkRadioButton(dlg, TypeSelId::DebtList, TypeSelId::PaymentPlan, 0);
        // The call above passes 0 as the button to check, which is neither id in the range, so
        // both buttons must end up clear. The clicks that follow then start from a known state.
        EXPECT_FALSE(driver::isChecked(dlg, TypeSelId::DebtList));
        EXPECT_FALSE(driver::isChecked(dlg, TypeSelId::PaymentPlan));
        driver::click(dlg, TypeSelId::PaymentPlan);
        EXPECT_TRUE(driver::isChecked(dlg, TypeSelId::PaymentPlan));
        // Clicking the second button must also clear the first. Payment Plan was checked a moment
        // ago, so its check two lines down proves the buttons still exclude each other.
        driver::click(dlg, TypeSelId::DebtList);
        EXPECT_TRUE(driver::isChecked(dlg, TypeSelId::DebtList));
        EXPECT_FALSE(driver::isChecked(dlg, TypeSelId::PaymentPlan));
        EXPECT_EQ(unnamedIn(dlg), std::vector<std::string>{});
        driver::click(dlg, TypeSelId::Ok);
    });
    choose(MenuId::SelectType);

    // The group box around the debt types names their group.
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        for (int16_t id : {EntryId::FixedMonthlyButton, EntryId::FixedSemiMonthlyButton, EntryId::PercentOfBalanceButton}) {
            EXPECT_EQ(driver::accessibleRole(dlg, id), "radio button") << id;
            EXPECT_EQ(driver::accessibleGroup(dlg, id), "Terms") << id;
        }
        EXPECT_EQ(driver::accessibleRole(dlg, EntryId::Ok), "push button");
        // The OK button stands outside the "Terms" box, so its group must be empty. This catches a
        // group name being handed to every control in the dialog.
        EXPECT_EQ(driver::accessibleGroup(dlg, EntryId::Ok), "");
        EXPECT_EQ(unnamedIn(dlg), std::vector<std::string>{});
        driver::click(dlg, EntryId::Cancel);
    });
    choose(MenuId::InformationEntry);
}

TEST_F(AccessibilityTest, TheMainWindowsPlanListAndMenusAreNamed)
{
    open(1024, 768);
    const std::vector<driver::AccessibleNode> tree = driver::accessibleTree(main);
    // Role and name must match on the same node; a list with another name beside some other node
    // called "Payment plan" does not count. It searches only the snapshot taken above.
    auto has = [&](const std::string& role, const std::string& name) {
        return std::any_of(tree.begin(), tree.end(), [&](const driver::AccessibleNode& node) { return node.role == role && node.name == name; });
    };
    EXPECT_TRUE(has("list", "Payment plan"));
    EXPECT_TRUE(has("menu bar", "Owezap"));
    EXPECT_EQ(unnamedIn(main), std::vector<std::string>{});
    // The menu bar is the window's, whatever its caption becomes.
    setWindowText(main, "Owezap - plan.pln");
    // The tree is a copy taken at the time of the call, so it is read again after the caption
    // changes. The comparison is exact, so a menu bar still named plain "Owezap" would fail.
    const std::vector<driver::AccessibleNode> renamed = driver::accessibleTree(main);
    EXPECT_TRUE(std::any_of(renamed.begin(), renamed.end(), [](const driver::AccessibleNode& node) {
        return node.role == "menu bar" && node.name == "Owezap - plan.pln";
    }));
}

TEST_F(AccessibilityTest, TheFullScreenAboutWindowAndItsPictureAreNamed)
{
    open(1024, 768);
    // As in the To Do test, this proves that the handler's checks really ran.
    bool opened = false;
    driver::whenDialogOpens("AboutBoxXVGA", [&](Handle dlg) {
        opened = true;
        EXPECT_EQ(driver::windowAccessibleName(dlg), "About Owezap");
        EXPECT_EQ(driver::accessibleName(dlg, AboutId::PictureArea), "Owezap title picture");
        // The sweep covers controls not checked by id, so a control added to this window without a
        // name fails here too.
        EXPECT_EQ(unnamedIn(dlg), std::vector<std::string>{});
        driver::click(dlg, AboutId::Ok);
    });
    choose(MenuId::About);
    EXPECT_TRUE(opened);
}

}
}
