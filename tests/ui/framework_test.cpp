// The framework: objects bound to their windows, the message loop, nested dialogs and
// the two assertion stops.
#include "framework/todowin.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "tests/ui/ui_test.h"

#include <gtest/gtest.h>

namespace owezap {
namespace {

using namespace platform;
using testing::UiTest;

// The nested-dialog test opens this template twice at once, so both dialogs answer to the same
// name. Button 30 is the one that opens the inner dialog.
const ResourceRegistrar plain{DialogTemplate{
    "FrameworkPlain", "Plain", WindowStyle::Popup | WindowStyle::Caption | WindowStyle::ModalFrame, "Helv", 8, 10, 10, 120, 60,
    {
        {ControlKind::DefaultButton, ButtonId::Ok, "OK", 10, 30, 40, 14},
        {ControlKind::PushButton, ButtonId::Cancel, "Cancel", 60, 30, 40, 14},
        {ControlKind::PushButton, 30, "Inner", 10, 10, 40, 14},
    }}};

const ResourceRegistrar accelerators{AcceleratorTable{"FrameworkKeys", {{Key::F2, 110}, {Key::F4, 116}}}};

// A dialog whose OK and Cancel follow the program's convention: end with 1, the
// outcome in result.
class PlainDialog : public ModalDialog {
public:
    using ModalDialog::ModalDialog;
    // Both buttons end the dialog with 1, so that value cannot tell them apart. Cancel also sets
    // result to 1 while OK leaves it alone, and run answers from that: 1 for Cancel, 0 for OK.
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override
    {
        if (message == Message::Command) {
            switch (wParam) {
            case ButtonId::Ok: endDialog(hDlg, 1); return 1;
            case ButtonId::Cancel: result = 1; endDialog(hDlg, 1); return 1;
            case 30: return onInner();
            }
        }
        return ModalDialog::dispatch(hDlg, message, wParam, lParam);
    }
    const char* dialogName() const override { return "FrameworkPlain"; }

    // Answers 0 unless a test puts its own function here, as the nested-dialog test does to open a
    // second dialog from inside the first one's dispatch.
    std::function<int32_t()> onInner = [] { return 0; };
};

// A window that records what the framework does with it: how often its class was registered, which
// handle it had when Create arrived, and each command with its notification code.
class TestWindow : public Window {
public:
    int16_t registerClass() override
    {
        ++registrations;
        WindowClass windowClass;
        windowClass.windowProc = wndProc;
        windowClass.instance = hInstance;
        windowClass.className = "FrameworkClass";
        // The comparison comes before the cast, so the answer is 1 or 0 and no large value is cut
        // down to 16 bits.
        return int16_t(platform::registerClass(windowClass) != 0);
    }
    int16_t createWindow() override
    {
        // Create is sent while platform::createWindow is still running, before setHandle gets its
        // result. handleAtCreate can therefore match only if the framework bound the handle to the
        // object earlier.
        setHandle(platform::createWindow("FrameworkClass", "Framework", WindowStyle::Overlapped, UseDefault, UseDefault,
                                         320, 200, 0, 0, hInstance));
        return hWnd() != 0;
    }
    int32_t dispatch(Message message, uint16_t wParam, int32_t lParam) override
    {
        if (message == Message::Create)
            handleAtCreate = hWnd();
        // The high word of lParam tells a command's origin; for one made from a key it is
        // Notify::Accelerator.
        if (message == Message::Command)
            commands.push_back({wParam, highWord(lParam)});
        // The 4 becomes the answer of run, so a test that gets 4 back knows the loop ended through
        // this window's destruction.
        if (message == Message::Destroy)
            postQuitMessage(4);
        return Window::dispatch(message, wParam, lParam);
    }

    int registrations = 0;
    Handle handleAtCreate = 0;
    std::vector<std::pair<uint16_t, uint16_t>> commands;
};

class FrameworkTest : public UiTest {
protected:
    // hPrevInstance and hAccel are globals that tests here change. They are reset before and after
    // each test, so a leftover 1 cannot make the next window skip its registration.
    void SetUp() override
    {
        UiTest::SetUp();
        hPrevInstance = 0;
        hAccel = 0;
    }
    void TearDown() override
    {
        hPrevInstance = 0;
        hAccel = 0;
        UiTest::TearDown();
    }
};

TEST_F(FrameworkTest, MessagesDuringCreationReachTheObjectWithItsHandleSet)
{
    TestWindow window;
    EXPECT_EQ(window.create(), 1);
    EXPECT_NE(window.hWnd(), 0);
    EXPECT_EQ(window.handleAtCreate, window.hWnd());
    EXPECT_EQ(windowList, &window);
    // creatingWindow is set just for the time of creation; left set, it could tie a later window's
    // messages to this object.
    EXPECT_EQ(creatingWindow, nullptr);
}

TEST_F(FrameworkTest, AWindowObjectThatIsGoneLeavesTheList)
{
    Window* const earlier = windowList;   // the windows of earlier tests live on
    TestWindow kept;
    ASSERT_EQ(kept.create(), 1);
    hPrevInstance = 1;   // the class is registered already
    {
        // The newest window goes to the head of the list, in front of kept. The end of this block
        // destroys the object, which must take it out again and leave kept linked to the earlier
        // windows.
        TestWindow gone;
        ASSERT_EQ(gone.create(), 1);
        EXPECT_EQ(windowList, &gone);
    }
    EXPECT_EQ(windowList, &kept);
    EXPECT_EQ(kept.nextWindow(), earlier);
}

TEST_F(FrameworkTest, ASecondInstanceUsesTheRegisteredClassAndStillRuns)
{
    TestWindow first;
    ASSERT_EQ(first.create(), 1);
    EXPECT_EQ(first.registrations, 1);

    // A nonzero hPrevInstance stands for an instance already running, so create skips
    // registerClass. The second window still works because the first registered the same class
    // name.
    hPrevInstance = 1;
    TestWindow second;
    EXPECT_EQ(second.create(), 1);
    EXPECT_EQ(second.registrations, 0);
    ASSERT_NE(second.hWnd(), 0);
    EXPECT_EQ(windowList, &second);
    EXPECT_EQ(second.nextWindow(), &first);

    // Posted before the loop starts, the message waits in the queue. Closing destroys the window,
    // Destroy posts the quit message with 4, and run returns that 4.
    postMessage(second.hWnd(), Message::Close, 0, 0);
    EXPECT_EQ(second.run(), 4);
}

TEST_F(FrameworkTest, TheLoopTranslatesAcceleratorsIntoCommands)
{
    TestWindow window;
    ASSERT_EQ(window.create(), 1);
    showWindow(window.hWnd(), ShowCommand::ShowNormal);
    hAccel = loadAccelerators(hInstance, "FrameworkKeys");
    ASSERT_NE(hAccel, 0);
    // The keys wait in the queue in this order until run starts, so F4's 116 must be recorded
    // before F2's 110. Close is posted last, or the loop would end before the keys were handled.
    driver::pressKey(window.hWnd(), Key::F4);
    driver::pressKey(window.hWnd(), Key::F9);   // no accelerator: no command
    driver::pressKey(window.hWnd(), Key::F2);
    postMessage(window.hWnd(), Message::Close, 0, 0);
    EXPECT_EQ(window.run(), 4);
    EXPECT_EQ(window.commands, (std::vector<std::pair<uint16_t, uint16_t>>{{116, Notify::Accelerator}, {110, Notify::Accelerator}}));
}

TEST_F(FrameworkTest, CancelMakesRunAnswerOneAndOkZero)
{
    {
        PlainDialog dialog(0);
        driver::whenDialogOpens("FrameworkPlain", [](Handle dlg) { driver::click(dlg, ButtonId::Cancel); });
        EXPECT_EQ(dialog.run(), 1);
    }
    {
        PlainDialog dialog(0);
        driver::whenDialogOpens("FrameworkPlain", [](Handle dlg) { driver::click(dlg, ButtonId::Ok); });
        EXPECT_EQ(dialog.run(), 0);
        EXPECT_EQ(dialog.result, 0);
    }
}

TEST_F(FrameworkTest, ADialogObjectIsOwnedByItsWindowAndCurrentWhileItLives)
{
    EXPECT_EQ(curDlg, nullptr);
    {
        // No window has the handle 42 here: the constructor just stores it and makes the object
        // current, without opening a dialog.
        PlainDialog dialog(42);
        EXPECT_EQ(dialog.hWnd(), 42);
        EXPECT_EQ(curDlg, &dialog);
    }
    EXPECT_EQ(curDlg, nullptr);
    EXPECT_EQ(previousDlg, nullptr);
}

TEST_F(FrameworkTest, NestedDialogsRestoreTheOuterOneAndItsMessagesReachTheInner)
{
    PlainDialog outer(0);
    bool outerWasCurrentAfterInner = false;
    bool previousClearedAfterInner = false;
    // This runs inside the outer dialog's dispatch, so the inner dialog's loop runs while the
    // outer one is still handling its button.
    outer.onInner = [&] {
        {
            PlainDialog inner(0);
            EXPECT_EQ(curDlg, &inner);
            EXPECT_EQ(previousDlg, &outer);
            // The outer dialog's action is already running, so this new one goes to the inner
            // dialog although both have the same template name.
            driver::whenDialogOpens("FrameworkPlain", [](Handle dlg) { driver::click(dlg, ButtonId::Cancel); });
            EXPECT_EQ(inner.run(), 1);
        }
        // Read after the inner object's block has ended, because its destructor is what makes the
        // outer dialog current again. Both flags start false, so they also prove that this
        // function ran.
        outerWasCurrentAfterInner = curDlg == &outer;
        previousClearedAfterInner = previousDlg == nullptr;
        return 1;
    };
    driver::whenDialogOpens("FrameworkPlain", [](Handle dlg) {
        // Button 30 must come first: OK would end the outer dialog before the inner one was
        // opened.
        driver::click(dlg, 30);
        driver::click(dlg, ButtonId::Ok);
    });
    EXPECT_EQ(outer.run(), 0);
    EXPECT_TRUE(outerWasCurrentAfterInner);
    EXPECT_TRUE(previousClearedAfterInner);
}

using FrameworkDeathTest = FrameworkTest;

// EXPECT_EXIT runs its block in a child process, so the queued answer and the broken state never
// reach the other tests. The message is matched as a regular expression, hence the escaped
// parentheses, and its file name and line number are part of what is expected.
TEST_F(FrameworkDeathTest, RunningAWindowThatWasNeverCreatedStopsWithExitCodeThree)
{
    EXPECT_EXIT(
        {
            driver::answerMessageBoxes({ButtonId::Ok});
            TestWindow window;
            window.run();
        },
        ::testing::ExitedWithCode(3), "owezap_ui_tests: Assertion failed: hWnd\\(\\) != 0, file DEBTWIN, line 118");
}

// The dialog is made with new so that its destructor runs at a chosen moment, just after curDlg
// has been cleared behind its back.
TEST_F(FrameworkDeathTest, DestroyingADialogWithNoCurrentDialogStopsWithExitCodeThree)
{
    EXPECT_EXIT(
        {
            driver::answerMessageBoxes({ButtonId::Ok});
            auto* dialog = new PlainDialog(0);
            curDlg = nullptr;
            delete dialog;
        },
        ::testing::ExitedWithCode(3), "owezap_ui_tests: Assertion failed: curDlg != 0, file TODOWIN, line 242");
}

}
}
