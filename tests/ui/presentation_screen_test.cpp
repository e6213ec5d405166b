/*
 * Opens the main window on a screen of a given size, chooses About from its menu and checks the
 * dialog that comes up. The screen size decides which form of the dialog appears, so each test
 * pairs an open() with the template name it expects. The handler given to whenDialogOpens must be
 * registered before choose(MenuId::About), because it does its checks while the dialog is up. It
 * also has to close the dialog itself, by a click on OK or by a key.
 */
#include "tests/ui/main_window_session.h"

#include "application/main_window.h"
#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "platform/platform.h"
#include "resources/about_box.h"
#include "resources/todo_menu.h"
#include "tutorial/ui/presentation_screen.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace owezap {
namespace {

using namespace platform;

// The title picture's colours at its corners: the night blue of the top band and the
// lighter blue of the bottom band.
constexpr ColourRef topBandBlue = rgb(10, 24, 52), bottomBandBlue = rgb(27, 56, 104);

using PresentationScreenTest = testing::MainWindowSession;

// Margins of 10 pixels on each side leave a picture of 620 by 460, which covers x from 10 to 629
// and y from 10 to 469. The samples sit on both sides of these edges, so a picture shifted or
// resized by one pixel fails: (629, 469) must be picture, (630, 469) must not.
TEST_F(PresentationScreenTest, PictureFillsA640By480ScreenLessTenPixelMargins)
{
    open(640, 480);
    // The colour counts only where isPicture is true; margin samples are compared with the
    // background read from the dialog.
    struct Sample { const char* what; Point at; bool isPicture; ColourRef colour; };
    const Sample samples[] = {
        {"top left margin", {9, 9}, false, 0},
        {"picture's top left pixel", {10, 10}, true, topBandBlue},
        {"picture's bottom right pixel", {629, 469}, true, bottomBandBlue},
        {"right margin", {630, 469}, false, 0},
        {"bottom margin", {629, 470}, false, 0},
        {"bottom right corner of the screen", {639, 479}, false, 0},
    };
    // Without this flag the test would pass when no dialog opened, since the checks inside the
    // handler would simply not run.
    bool opened = false;
    driver::whenDialogOpens("AboutBoxVGA", [&](Handle dlg) {
        opened = true;
        const Handle area = getDlgItem(dlg, AboutId::PictureArea);
        ASSERT_NE(area, 0);
        const Handle dc = getDc(area);
        // The corner pixel stands for the margin colour, so no fixed background colour is assumed.
        // The check after it keeps a picture drawn from (0, 0) from passing as its own background.
        const ColourRef background = getPixel(dc, 0, 0);
        EXPECT_NE(background, topBandBlue);
        for (const Sample& sample : samples) {
            const ColourRef pixel = getPixel(dc, sample.at.x, sample.at.y);
            EXPECT_EQ(pixel, sample.isPicture ? sample.colour : background) << sample.what;
        }
        releaseDc(area, dc);
        driver::click(dlg, AboutId::Ok);
    });
    choose(MenuId::About);
    EXPECT_TRUE(opened);
}

// Escape closes the screen as OK and Enter do, in every form of it.
TEST_F(PresentationScreenTest, EscapeEnterAndOkCloseTheScreen)
{
    // The last size is one row short of 640 by 480, which is enough to fall back to the plain
    // AboutBox.
    const struct { int32_t width, height; const char* name; } screens[] = {
        {1024, 768, "AboutBoxXVGA"}, {800, 600, "AboutBoxSVGA"}, {640, 480, "AboutBoxVGA"}, {640, 479, "AboutBox"},
    };
    const struct { const char* what; std::function<void(Handle)> close; } ways[] = {
        {"Escape", [](Handle dlg) { driver::pressKey(dlg, Key::Escape); }},
        {"Enter", [](Handle dlg) { driver::pressKey(dlg, Key::Return); }},
        {"OK", [](Handle dlg) { driver::click(dlg, AboutId::Ok); }},
    };
    for (const auto& screen : screens) {
        open(screen.width, screen.height);
        for (const auto& way : ways) {
            bool opened = false;
            // A screen still open afterwards is a fault the driver reports.
            driver::whenDialogOpens(screen.name, [&](Handle dlg) {
                opened = true;
                way.close(dlg);
            });
            choose(MenuId::About);
            EXPECT_TRUE(opened) << screen.name;
            // GoogleTest evaluates the streamed text only when the expectation fails, so front()
            // is not called on an empty list.
            EXPECT_TRUE(driver::errors().empty()) << screen.name << ", " << way.what << ": " << driver::errors().front();
            EXPECT_EQ(driver::activeDialog(), 0) << screen.name << ", " << way.what;
        }
        // Ends this session so that the next round can open the main window at another size.
        restart();
    }
}

// The picture is drawn at the first paint of an opening only: what is drawn over it
// afterwards stays through later paints.
TEST_F(PresentationScreenTest, PictureIsDrawnOncePerOpening)
{
    open(640, 480);
    // The second opening must find the picture again, which shows that the first opening's paint
    // does not count for it.
    for (int opening = 1; opening <= 2; ++opening) {
        driver::whenDialogOpens("AboutBoxVGA", [&](Handle dlg) {
            const Handle area = getDlgItem(dlg, AboutId::PictureArea);
            const Handle dc = getDc(area);
            EXPECT_EQ(getPixel(dc, 600, 150), topBandBlue) << "opening " << opening;
            const Handle brush = createSolidBrush(rgb(255, 0, 255));
            const Handle previous = selectObject(dc, brush);
            // The magenta square spans 590 to 610 by 140 to 160 and so covers the sampled pixel
            // (600, 150). Its colour differs from both blues, so a redrawn picture would show
            // there.
            rectangle(dc, 590, 140, 610, 160);
            // sendMessage returns only after the message has been handled, so the next pixel read
            // sees the result of this paint.
            sendMessage(dlg, Message::Paint, 0, 0);
            EXPECT_EQ(getPixel(dc, 600, 150), rgb(255, 0, 255)) << "opening " << opening;
            // A brush must be out of the device context before it is deleted, so the previous one
            // goes back first.
            selectObject(dc, previous);
            deleteObject(brush);
            releaseDc(area, dc);
            driver::click(dlg, AboutId::Ok);
        });
        choose(MenuId::About);
    }
}

// Positions are taken relative to the dialog, as getWindowRect gives screen coordinates. OK must
// start right of x = 768, three quarters of 1024, end before the right edge, and have its top
// above y = 76, which is 768 / 10 in whole numbers.
TEST_F(PresentationScreenTest, OkButtonSitsInTheUpperRightCorner)
{
    open(1024, 768);
    driver::whenDialogOpens("AboutBoxXVGA", [&](Handle dlg) {
        const Rect screen = getWindowRect(dlg);
        const Rect ok = getWindowRect(getDlgItem(dlg, AboutId::Ok));
        EXPECT_EQ(screen.width(), 1024);
        EXPECT_EQ(screen.height(), 768);
        EXPECT_GT(ok.left - screen.left, 1024 * 3 / 4);
        EXPECT_LT(ok.right - screen.left, 1024);
        EXPECT_LT(ok.top - screen.top, 768 / 10);
        EXPECT_TRUE(driver::hasFocus(dlg, AboutId::Ok));
        EXPECT_TRUE(driver::isVisible(dlg, AboutId::Ok));
        driver::click(dlg, AboutId::Ok);
    });
    choose(MenuId::About);
}

// For people to look at: the main window and the About screen at 1024 x 768, in
// screenshots/ of the test's working directory (build/tests).
TEST_F(PresentationScreenTest, SavesScreenshotsOfTheMainWindowAndTheAboutScreen)
{
    open(1024, 768);
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // A generated plan, as the amortization leaves it: one blank before "pay".
    PaymentPlan plan;
    plan.add(std::make_unique<PlanEntry>(Date(1, 1, 2027), " pay $50.22 to   Credit Card"));
    plan.add(std::make_unique<PlanEntry>(Date(1, 1, 2027), " pay $622.57 to   Home Mortgage"));
    plan.add(std::make_unique<PlanEntry>(Date(1, 6, 2027), " pay $502.82 to   Car Loan"));
    plan.add(std::make_unique<PlanEntry>(Date(1, 21, 2027), " pay $502.82 to   Car Loan"));
    plan.add(std::make_unique<PlanEntry>(Date(2, 1, 2027), " pay $50.22 to   Credit Card"));
    mainWindow.showPlan(std::move(plan));
    runLoop();
    EXPECT_TRUE(driver::savePng(main, (folder / "main_window.png").string()));
    driver::whenDialogOpens("AboutBoxXVGA", [&](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, (folder / "about_screen.png").string()));
        driver::click(dlg, AboutId::Ok);
    });
    choose(MenuId::About);
    // file_size throws when the file does not exist, so a missing screenshot fails the test here
    // just as an empty one does.
    EXPECT_TRUE(std::filesystem::file_size(folder / "main_window.png") > 0);
    EXPECT_TRUE(std::filesystem::file_size(folder / "about_screen.png") > 0);

    restart();
    open(640, 479);
    driver::whenDialogOpens("AboutBox", [&](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, (folder / "about_box_small.png").string()));
        driver::click(dlg, AboutId::Ok);
    });
    choose(MenuId::About);
    EXPECT_TRUE(std::filesystem::file_size(folder / "about_box_small.png") > 0);
}

}
}
