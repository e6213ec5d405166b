/*
 * Opens the main window on a simulated display and checks its menu, list box, accelerator keys,
 * tutorial mode, closing and About screens. The tests share one pattern: open creates the window,
 * answers for message boxes and actions for dialogs are queued with the driver, and then a menu
 * choice, key press or sent message sets off the command that uses them up. The queueing comes
 * first because a dialog is over by the time the call that opened it returns. Debt list, plan
 * marks and tutorial flags outlive a window, so tests put back the modified marks they set, and
 * loops call restart between rounds.
 */
#include "tests/ui/main_window_session.h"

#include "platform/gdi.h"
#include "platform/platform.h"
#include "resources/about_box.h"
#include "debts/debt_list.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"
#include "display/shell_globals.h"
#include "application/main_window.h"
#include "tests/ui/tutorial_scripts.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace owezap {
namespace {

using namespace platform;

using MainWindowTest = testing::MainWindowSession;

TEST_F(MainWindowTest, MenuHoldsEveryCommandWithItsTextAndId)
{
    open(1024, 768);
    // The depth counts the popups around a line: Begin stands in Tutorial, which stands in Help,
    // so its depth is 2. A popup heading has no command of its own and is listed with id 0.
    struct Line { uint16_t id; const char* text; int depth; };
    // Rows stand in menu order, each popup ahead of its items, since the loop below compares by
    // position. Order is the one depth 0 row with an id, because it is a command on the menu bar
    // itself. The part after a tab is the key shown beside the item and belongs to the compared
    // text.
    const Line expected[] = {
        {0, "&File", 0},
        {114, "Se&lect type...", 1},
        {102, "&New\tCtrl+N", 1},
        {103, "&Open...\tCtrl+O", 1},
        {104, "&Save\tCtrl+S", 1},
        {105, "Save &As...\tCtrl+Shift+S", 1},
        {120, "&Export...", 1},
        {101, "E&xit\tCtrl+Q", 1},
        {0, "&Edit", 0},
        {106, "&Edit Plan Entry...", 1},
        {107, "&Insert Plan Entry...", 1},
        {108, "&Delete Plan Entry...", 1},
        {0, "&Debt", 0},
        {110, "Information &Entry...\tF2", 1},
        {111, "Information &Modify...\tF3", 1},
        {0, "&Run", 0},
        {116, "&Acceleration...\tF4", 1},
        {115, "A&mortization...\tF5", 1},
        {121, "&Compare Methods...", 1},
        {0, "&Help", 0},
        {109, "&About Owezap", 1},
        {0, "&Tutorial", 1},
        {117, "&Begin\tF1", 2},
        {118, "&Toggle On/Off", 2},
        {119, "&Order", 0},
    };
    const std::vector<driver::MenuLine> lines = driver::menuLines(main);
    // The sizes must agree before the loop, which uses one index for both lists; a longer menu
    // would read past the end of expected.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].id, expected[i].id) << expected[i].text;
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_EQ(lines[i].depth, expected[i].depth) << expected[i].text;
    }
    EXPECT_EQ(getWindowText(main), "Owezap");
    EXPECT_TRUE(isClassRegistered("OwezapClass"));
    EXPECT_NE(loadIcon(hInstance, "ozicon"), 0);
}

TEST_F(MainWindowTest, PlanListBoxFillsTheClientAreaAndFollowsItsSize)
{
    open(1024, 768);
    const Handle list = getDlgItem(main, MenuId::PlanList);
    ASSERT_NE(list, 0);
    EXPECT_EQ(getWindowRect(list).width(), driver::clientRect(main).width());
    EXPECT_EQ(getWindowRect(list).height(), driver::clientRect(main).height());
    // The new size differs from the opening one in both directions, so a list box that kept its
    // first size would fail below. The loop then runs, so that messages still waiting after the
    // move are handled before the sizes are compared again.
    moveWindow(main, 20, 20, 500, 400, true);
    runLoop();
    EXPECT_EQ(getWindowRect(list).width(), driver::clientRect(main).width());
    EXPECT_EQ(getWindowRect(list).height(), driver::clientRect(main).height());
}

TEST_F(MainWindowTest, PlanListBoxHasABorderAScrollBarAndThreeTabStops)
{
    open(1024, 768);
    ASSERT_NE(getDlgItem(main, MenuId::PlanList), 0);
    EXPECT_TRUE(driver::hasBorder(main, MenuId::PlanList));
    EXPECT_TRUE(driver::scrollsVertically(main, MenuId::PlanList));
    EXPECT_EQ(driver::tabStops(main, MenuId::PlanList), (std::vector<int32_t>{10, 100, 200}));
}

TEST_F(MainWindowTest, AcceleratorsCarryOutTheirCommands)
{
    open(1024, 768);
    // An empty list makes both F5 and F3 end in a message box, which gives each key a visible
    // result without a dialog to drive.
    clearList(mainDebtList);
    driver::answerMessageBoxes({ButtonId::Ok});
    press(Key::F5);
    // open left the type at DebtListFile, so finding PaymentPlanFile here shows that the command
    // ran; F3 below has to switch it back.
    EXPECT_EQ(mainWindow.selectedFileType(), PaymentPlanFile) << "F5 is Amortization";
    ASSERT_EQ(driver::messageBoxes().size(), 1u) << "with no debts the amortization does not open";
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR:");
    // Clearing the record lets the next check expect exactly one box and read it at index 0.
    driver::clearMessageBoxes();
    mainDebtList.modified = false;
    driver::answerMessageBoxes({ButtonId::Ok});
    press(Key::F3);
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile) << "F3 is Information Modify";
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "The debt list is empty, unable to modify.");
    driver::clearMessageBoxes();

    testing::TutorialScripts scripts("accelerators");
    scripts.add("f10.tut");
    tutorialOn = true;
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) { driver::click(dlg, ButtonId::Cancel); });
    // The first answer goes to the script's box inside the entry dialog, the second to the box
    // that follows once the dialog is closed. That is why the records are read as 0 for the script
    // and 1 for the hint to go on with Acceleration.
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    press(Key::F2);
    ASSERT_EQ(driver::messageBoxes().size(), 2u) << "F2 is Information Entry";
    EXPECT_EQ(driver::messageBoxes()[0].text, "f10 \n") << "the entry dialog's first tutorial box";
    const driver::MessageBoxRecord& box = driver::messageBoxes()[1];
    EXPECT_EQ(box.text, "Now select 'OK' to exit from this message, and select 'Run' "
                        "'Acceleration' to continue the tutorial");
    EXPECT_EQ(box.caption, "Tutorial");
    EXPECT_EQ(box.buttons, MessageBoxStyle::Ok);
    EXPECT_EQ(box.owner, main);
}

// Shared by the two probe tests below, since a window procedure has no other place to leave its
// notes. Each test clears it just before pressing keys, so that commands noted earlier do not
// count.
std::vector<uint16_t> probedCommands;

// Notes the id of each command and still hands every message to the default procedure, so the
// probe otherwise acts as a plain window.
int32_t probeProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    if (message == Message::Command)
        probedCommands.push_back(wParam);
    return defWindowProc(hWnd, message, wParam, lParam);
}

// The table the main window loads, tried on a window that only notes its commands:
// the mapping alone, without the dialogs and the tour that the keys open.
TEST_F(MainWindowTest, TheAcceleratorTableMapsF1ToF5ToTheirCommands)
{
    open(1024, 768);
    ASSERT_NE(hAccel, 0);
    WindowClass probeClass;
    probeClass.windowProc = probeProc;
    probeClass.instance = hInstance;
    probeClass.className = "AcceleratorProbe";
    ASSERT_NE(registerClass(probeClass), 0);
    const Handle probe = createWindow("AcceleratorProbe", "Probe", WindowStyle::Overlapped, UseDefault, UseDefault,
                                      200, 100, 0, 0, hInstance);
    ASSERT_NE(probe, 0);
    probedCommands.clear();
    // The key messages go straight to translateAccelerator with the probe as the target, so the
    // main window's loop and its commands stay out of it. Six keys are tried and five commands
    // expected: F6 must map to nothing.
    for (Key key : {Key::F1, Key::F2, Key::F3, Key::F4, Key::F5, Key::F6})
        translateAccelerator(probe, hAccel, Msg{probe, Message::KeyDown, uint16_t(key), 0});
    // The ids follow the keys pressed, not their own order: F4 gives 116, Acceleration, and F5
    // gives 115, Amortization.
    EXPECT_EQ(probedCommands, (std::vector<uint16_t>{117, 110, 111, 116, 115}));
    destroyWindow(probe);
}

TEST_F(MainWindowTest, TheDesktopsKeysCarryOutTheFileCommands)
{
    open(1024, 768);
    WindowClass probeClass;
    probeClass.windowProc = probeProc;
    probeClass.instance = hInstance;
    // A class name of its own keeps this registration apart from the one in the test above.
    probeClass.className = "DesktopKeyProbe";
    ASSERT_NE(registerClass(probeClass), 0);
    const Handle probe = createWindow("DesktopKeyProbe", "Probe", WindowStyle::Overlapped, UseDefault, UseDefault,
                                      200, 100, 0, 0, hInstance);
    ASSERT_NE(probe, 0);
    struct Press { char key; uint16_t modifiers; };
    // The first five presses must each give a command, and the last three none: a plain N, Shift+S
    // without Control, and Ctrl+Alt+Q with a modifier too many. S stands twice with Control, and
    // Shift alone decides between Save and Save As, so modifiers have to match exactly.
    const Press presses[] = {
        {'N', KeyModifier::Control}, {'O', KeyModifier::Control}, {'S', KeyModifier::Control},
        {'S', KeyModifier::Control | KeyModifier::Shift}, {'Q', KeyModifier::Control},
        {'N', 0}, {'S', KeyModifier::Shift}, {'Q', KeyModifier::Control | KeyModifier::Alt},
    };
    probedCommands.clear();
    // The modifiers travel in the message's last field, so the result does not depend on keys
    // really held down.
    for (const Press& press : presses)
        translateAccelerator(probe, hAccel, Msg{probe, Message::KeyDown, uint16_t(press.key), press.modifiers});
    EXPECT_EQ(probedCommands, (std::vector<uint16_t>{MenuId::New, MenuId::Open, MenuId::Save, MenuId::SaveAs,
                                                     MenuId::Exit}));
    destroyWindow(probe);

    // Ctrl+Q is Exit: the About screen, then the window goes.
    auto opened = expectAbout("AboutBoxXVGA");
    // This time the key goes to the main window itself. The press helper takes no modifiers, so
    // the driver is called directly and the loop is run by hand.
    platform::driver::pressKey(main, Key('Q'), KeyModifier::Control);
    runLoop();
    EXPECT_TRUE(*opened);
    EXPECT_FALSE(isWindow(main));
}

TEST_F(MainWindowTest, FocusReturnsToTheListBoxAfterACommand)
{
    open(1024, 768);
    // Takes the focus away from the list box first; without this and the check after it, a focus
    // that had never moved would pass as one that returned.
    setFocus(main);
    ASSERT_FALSE(driver::hasFocus(main, MenuId::PlanList));
    EXPECT_TRUE(aboutShownBy(MenuId::About, "AboutBoxXVGA"));
    EXPECT_TRUE(driver::hasFocus(main, MenuId::PlanList));
    setFocus(main);
    clearList(mainDebtList);
    // F3 on an empty list ends in a message box, so the second half covers a command that shows a
    // box rather than a dialog.
    driver::answerMessageBoxes({ButtonId::Ok});
    press(Key::F3);
    EXPECT_TRUE(driver::hasFocus(main, MenuId::PlanList));
}

TEST_F(MainWindowTest, TogglePressedTwiceLeavesTutorialModeAsItWas)
{
    open(1024, 768);
    choose(MenuId::TutorialToggle);
    EXPECT_TRUE(tutorialOn);
    choose(MenuId::TutorialToggle);
    EXPECT_FALSE(tutorialOn);
    // open set tourPhase to false, and neither toggle may change it, as the tour is a state apart
    // from tutorial mode.
    EXPECT_FALSE(tourPhase) << "toggling keeps tourPhase";
}

// The menu shows whether tutorial mode is on, however it was switched: by the menu, or
// off by Cancel in a tutorial message.
TEST_F(MainWindowTest, ToggleOnOffShowsTutorialModeAsACheckMark)
{
    open(1024, 768);
    testing::TutorialScripts scripts("toggle-check");
    scripts.add("f10.tut");
    // Asks the menu anew at each call, so every check sees the mark as it is then and not a value
    // kept from before.
    const auto isTicked = [this] { return driver::isMenuItemChecked(main, MenuId::TutorialToggle); };
    EXPECT_FALSE(isTicked());
    choose(MenuId::TutorialToggle);
    EXPECT_TRUE(isTicked());
    choose(MenuId::TutorialToggle);
    EXPECT_FALSE(isTicked());
    choose(MenuId::TutorialToggle);
    EXPECT_TRUE(isTicked());
    EXPECT_FALSE(driver::isMenuItemChecked(main, MenuId::TutorialBegin));

    clearList(mainDebtList);
    mainDebtList.modified = false;
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) { driver::click(dlg, ButtonId::Cancel); });
    // Cancel in the script's box switches tutorial mode off. The box that would follow the dialog
    // then stays away, so one box is expected here, where the same steps answered with Ok give
    // two.
    driver::answerMessageBoxes({ButtonId::Cancel});
    choose(MenuId::InformationEntry);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_FALSE(tutorialOn);
    EXPECT_FALSE(isTicked());
}

TEST_F(MainWindowTest, TogglingOnBeforeInformationEntryShowsTheTutorialMessage)
{
    open(1024, 768);
    testing::TutorialScripts scripts("toggle-entry");
    scripts.add("f10.tut");
    clearList(mainDebtList);
    mainDebtList.modified = false;
    choose(MenuId::TutorialToggle);
    // The flag is set after the click on Ok has returned, and the driver's handler shares its
    // ownership with the test. A handler that was never run leaves it false.
    auto dialogClosed = std::make_shared<bool>(false);
    driver::whenDialogOpens("OZInfoEntry", [dialogClosed](Handle dlg) {
        driver::click(dlg, ButtonId::Ok);
        *dialogClosed = true;
    });
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    choose(MenuId::InformationEntry);
    EXPECT_TRUE(*dialogClosed);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[1].caption, "Tutorial");
    // The script's box is record 0; record 1 must belong to the main window, because the dialog
    // that could have owned it is gone by then.
    EXPECT_EQ(driver::messageBoxes()[1].owner, main) << "shown after the dialog closed";
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile);
}

TEST_F(MainWindowTest, ExitShowsTheAboutScreenThenClosesTheWindow)
{
    open(1024, 768);
    EXPECT_TRUE(aboutShownBy(MenuId::Exit, "AboutBoxXVGA"));
    EXPECT_FALSE(isWindow(main));
}

// Closing with a modified plan and a modified debt list asks twice, the plan first,
// and shows the About screen after both answers, before the window goes.
TEST_F(MainWindowTest, ClosingOffersBothSavesThenShowsTheAboutScreen)
{
    open(1024, 768);
    mainWindow.planForTesting().modified = true;
    mainDebtList.modified = true;
    driver::answerMessageBoxes({ButtonId::No, ButtonId::No});
    size_t boxesBeforeAbout = 0;
    // Takes the count of boxes at the moment the About screen opens. A count of 2 shows that both
    // offers had been answered by then, while the check inside shows that the window still stood.
    driver::whenDialogOpens("AboutBoxXVGA", [&](Handle dlg) {
        boxesBeforeAbout = driver::messageBoxes().size();
        EXPECT_TRUE(isWindow(main));
        driver::click(dlg, AboutId::Ok);
    });
    sendMessage(main, Message::Close, 0, 0);
    // Both answers were No, so nothing was saved and the marks may still be set. They outlive the
    // window and are cleared for the tests that follow.
    mainWindow.planForTesting().modified = false;
    mainDebtList.modified = false;
    EXPECT_EQ(boxesBeforeAbout, 2u);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    for (const driver::MessageBoxRecord& box : driver::messageBoxes()) {
        EXPECT_EQ(box.text, "Save Changes");
        EXPECT_EQ(box.owner, main);
    }
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile) << "the debt list was offered last";
    EXPECT_FALSE(isWindow(main));
}

// Yes to both offers: the file dialog of each save tells which data was offered.
TEST_F(MainWindowTest, ClosingOffersThePlanBeforeTheDebtList)
{
    open(1024, 768);
    mainWindow.planForTesting().modified = true;
    mainDebtList.modified = true;
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Yes});
    // Each offer is saved, since a cancelled save keeps the window.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("owezap-close-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The order matters: index 0 is used for the first offer and index 1 for the second, so the
    // plan has to come first here as well.
    const std::vector<std::filesystem::path> saved{folder / "plan.pln", folder / "debts.dbt"};
    std::vector<std::string> offered;
    for (int offer = 0; offer < 2; ++offer) {
        // Queues one handler for each of the two saves. The loop's counter is captured by value,
        // since it is gone when the handlers run; the vectors are captured by reference and live
        // until the test ends.
        driver::whenDialogOpens("OpenFile", [&, offer](Handle dlg) {
            // The name is read before it is replaced: its starting pattern, *.pln or *.dbt, is
            // what tells the plan's save from the debt list's.
            offered.push_back(driver::text(dlg, OpenFileId::FileName));
            driver::replaceText(dlg, OpenFileId::FileName, saved[size_t(offer)].string());
            driver::click(dlg, OpenFileId::Ok);
        });
    }
    bool aboutAfterBoth = false;
    driver::whenDialogOpens("AboutBoxXVGA", [&](Handle dlg) {
        aboutAfterBoth = offered.size() == 2;
        driver::click(dlg, AboutId::Ok);
    });
    choose(MenuId::Exit);
    mainWindow.planForTesting().modified = false;
    mainDebtList.modified = false;
    EXPECT_EQ(offered, (std::vector<std::string>{"*.pln", "*.dbt"}));
    EXPECT_TRUE(std::filesystem::exists(saved[0]));
    EXPECT_TRUE(std::filesystem::exists(saved[1]));
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(aboutAfterBoth);
    EXPECT_FALSE(isWindow(main));
}

// With nothing unsaved the session may end at once; with unsaved data the saves are
// offered first (tests/ui/unsaved_work_test.cpp).
TEST_F(MainWindowTest, ShuttingDownWithNothingUnsavedIsAgreedToAtOnce)
{
    open(1024, 768);
    // An answer of 1 agrees to the end of the session. The message only asks, so the window must
    // still be there afterwards.
    EXPECT_EQ(sendMessage(main, Message::QueryEndSession, 0, 0), 1);
    EXPECT_TRUE(driver::messageBoxes().empty());
    EXPECT_TRUE(isWindow(main));
}

// Below 640 x 480 the list box is missing, Exit closes as usual, Order does nothing and
// every other command (keys included) shows the small About box.
TEST_F(MainWindowTest, BelowVgaEveryCommandButExitAndOrderShowsTheSmallAboutBox)
{
    struct Display { int32_t width, height; };
    // Each display misses the limit by one pixel in one direction: 479 rows at full width, then
    // 639 columns at full height. Either shortfall alone has to bring the small box.
    for (Display display : {Display{640, 479}, Display{639, 480}}) {
        SCOPED_TRACE(std::to_string(display.width) + " x " + std::to_string(display.height));
        open(display.width, display.height);
        EXPECT_EQ(getDlgItem(main, MenuId::PlanList), 0);
        for (const driver::MenuLine& line : driver::menuLines(main)) {
            // Skips the popup headings, whose id is 0, and the two commands that behave otherwise;
            // they are tried on their own below.
            if (line.id == 0 || line.id == MenuId::Exit || line.id == MenuId::Order)
                continue;
            EXPECT_TRUE(aboutShownBy(line.id, "AboutBox")) << line.text;
        }
        for (Key key : {Key::F1, Key::F2, Key::F3, Key::F4, Key::F5})
            EXPECT_TRUE(aboutShownByKey(key, "AboutBox")) << "F" << int(key) - int(Key::F1) + 1;
        // The loop above chose Toggle as well, so this shows that the command was replaced by the
        // box and not carried out in addition to it.
        EXPECT_FALSE(tutorialOn) << "Toggle only showed the box";

        choose(MenuId::Order);
        EXPECT_EQ(driver::activeDialog(), 0);
        EXPECT_TRUE(isWindow(main));

        // Exit comes last because it closes the window that the steps before it need.
        EXPECT_TRUE(aboutShownBy(MenuId::Exit, "AboutBox"));
        EXPECT_FALSE(isWindow(main));
        restart();
    }
}

TEST_F(MainWindowTest, PaletteFollowsTheColourDepth)
{
    const std::array<Rgb, 6> grey{{{255, 255, 255}, {0, 0, 0}, {18, 18, 18},
                                   {128, 128, 128}, {50, 50, 50}, {194, 194, 194}}};
    const std::array<Rgb, 6> colour{{{255, 0, 0}, {0, 128, 0}, {255, 0, 0},
                                     {255, 128, 161}, {0, 0, 255}, {64, 128, 224}}};
    struct Case { const char* what; int32_t planes, bitsPerPixel; int16_t colorCount; bool isGrey; };
    // The count is 2 to the power of planes times bits: 4 planes of 1 bit give 16, and 8 bits give
    // 256. For 16 bits the 65536 does not fit in 16 bits and leaves 0, as does the count for 24.
    // Two colours get the grey palette, while 0 has to be taken as many colours and not as few.
    const Case cases[] = {
        {"monochrome", 1, 1, 2, true},
        {"16 colours in 4 planes", 4, 1, 16, false},
        {"256 colours", 1, 8, 256, false},
        {"16 bits per pixel shift out of 16 bits", 1, 16, 0, false},
        {"true colour", 1, 24, 0, false},
    };
    for (const Case& c : cases) {
        open(1024, 768, c.planes, c.bitsPerPixel);
        EXPECT_EQ(screenWidth, 1024) << c.what;
        EXPECT_EQ(screenHeight, 768) << c.what;
        EXPECT_EQ(colorCount, c.colorCount) << c.what;
        EXPECT_TRUE(palette == (c.isGrey ? grey : colour)) << c.what;
        restart();
    }
}

TEST_F(MainWindowTest, AboutTemplateFollowsTheResolution)
{
    struct Case { int32_t width, height; const char* templateName; };
    // Width and height both count: 1024 columns with only 600 rows drop to the SVGA screen, and
    // 800 columns with 480 rows to the VGA one. The last row is one line short of VGA and gets the
    // small box.
    const Case cases[] = {
        {1024, 768, "AboutBoxXVGA"},
        {1024, 600, "AboutBoxSVGA"},
        {800, 480, "AboutBoxVGA"},
        {640, 479, "AboutBox"},
    };
    for (const Case& c : cases) {
        open(c.width, c.height);
        EXPECT_TRUE(aboutShownBy(MenuId::About, c.templateName))
            << c.width << " x " << c.height;
        restart();
    }
}

using MainWindowExitDeathTest = testing::MainWindowSession;

// The static objects go after main has returned, the main window's list box with
// them, even when its window is still open then.
TEST_F(MainWindowExitDeathTest, LeavingWithTheWindowOpenEndsCleanly)
{
    // The statement runs in a child process, so the window is opened there and this process keeps
    // none. std::exit destroys the static objects but not the fixture, which leaves the window
    // open at that moment. A crash in a destructor would end the child without exit code 0 and
    // fail the check.
    EXPECT_EXIT(
        {
            open(1024, 768);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}
}
