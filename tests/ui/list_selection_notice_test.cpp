// A list box tells its dialog of a new selection only once that line is selected, so a
// handler that asks for the selection when told gets the new line.
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "tests/ui/ui_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace owezap {
namespace {

using namespace platform;
using testing::UiTest;

constexpr int16_t listId = 12;

const ResourceRegistrar pickingDialog{DialogTemplate{
    "SelectionNotice", "Pick a Line",
    WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame, "Helv", 8, 10, 10, 160,
    100,
    {
        {ControlKind::Static, -1, "Lines", 5, 5, 30, 10},
        {ControlKind::ListBox, listId, "", 5, 16, 100, 70, WindowStyle::VScroll | ListStyle::Notify},
        {ControlKind::DefaultButton, ButtonId::Ok, "OK", 115, 16, 40, 14},
    }}};

// What listGetCurSel answered at each selection notice.
std::vector<int32_t> selectedWhenTold;

int32_t pickingProc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    if (message != Message::Command)
        return 0;
    if (wParam == listId && highWord(lParam) == Notify::SelectionChange)
        selectedWhenTold.push_back(listGetCurSel(getDlgItem(hDlg, listId)));
    if (wParam == ButtonId::Ok)
        endDialog(hDlg, 1);
    return 1;
}

class ListSelectionNoticeTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        selectedWhenTold.clear();
    }
};

TEST_F(ListSelectionNoticeTest, TheNewLineIsSelectedWhenTheDialogIsTold)
{
    driver::whenDialogOpens("SelectionNotice", [](Handle dlg) {
        const Handle list = getDlgItem(dlg, listId);
        for (const char* line : {"a.pln", "b.pln", "c.pln", "d.pln"})
            listAddString(list, line);
        listSetCurSel(list, 1);
        driver::pickLine(dlg, listId, 3);          // mouse, from line 1
        driver::pickLine(dlg, listId, 0);          // mouse, from line 3
        driver::pressKey(dlg, Key::Down);          // keyboard, from line 0
        driver::doubleClickLine(dlg, listId, 2);   // mouse, from line 1
        driver::click(dlg, ButtonId::Ok);
    });
    dialogBox(programInstance(), "SelectionNotice", 0, pickingProc);
    EXPECT_EQ(selectedWhenTold, (std::vector<int32_t>{3, 0, 1, 2}));
}

}
}
