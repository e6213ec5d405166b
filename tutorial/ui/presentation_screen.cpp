/*
 * Runs a modal screen that draws one bitmap over the display and waits for OK or Cancel. The
 * display size picks the template; opening the dialog then finds the picture area and stretches
 * the controls, and the first paint or other command draws the picture. pictureArea and
 * pictureDrawn carry the state between these steps, so opening has to come before painting. A
 * pictureArea of 0 skips both stretching and drawing.
 */
#include "tutorial/ui/presentation_screen.h"

#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "resources/about_box.h"

namespace owezap {

using namespace platform;

namespace {

constexpr int32_t pictureMargin = 10;

}

// Largest size first, and both sides must reach it: 1280 x 720 fails the first test on its height
// and gets AboutBoxSVGA.
const char* PresentationScreen::dialogName() const
{
    if (screenWidth >= 1024 && screenHeight >= 768)
        return "AboutBoxXVGA";
    if (screenWidth >= 800 && screenHeight >= 600)
        return "AboutBoxSVGA";
    if (screenWidth >= 640 && screenHeight >= 480)
        return "AboutBoxVGA";
    return "AboutBox";
}

int32_t PresentationScreen::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Paint:      return onPaint(hDlg);
    case Message::Command:
        // Escape and the close box leave the screen as its OK does.
        if (wParam == AboutId::Ok || wParam == ButtonId::Cancel) {
            endDialog(hDlg, 1);
            return 1;
        }
        return onPaint(hDlg);
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t PresentationScreen::onOpen(Handle hDlg)
{
    setFocus(getDlgItem(hDlg, AboutId::Ok));
    pictureArea = getDlgItem(hDlg, AboutId::PictureArea);
    pictureDrawn = false;
    if (pictureArea != 0)
        fitToScreen(hDlg);
    // In a Windows dialog, 0 here keeps the focus set above; a nonzero result would let the system
    // choose the control.
    return 0;
}

// The templates are laid out for the display class they are named after, in the units
// of their font; stretched to the display, the picture area covers the whole screen
// and the OK button keeps its place in the upper right corner.
void PresentationScreen::fitToScreen(Handle hDlg)
{
    // Measured before anything moves, as both scales and the button's offset depend on it. With an
    // area 800 wide on a display of 1600, scaleX is 2 and a button 700 from the area's left edge
    // goes to 1400.
    const Rect area = getWindowRect(pictureArea);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const double scaleX = double(screenWidth) / area.width();
    const double scaleY = double(screenHeight) / area.height();
    if (Handle ok = getDlgItem(hDlg, AboutId::Ok)) {
        const Rect button = getWindowRect(ok);
        moveWindow(ok, int32_t((button.left - area.left) * scaleX), int32_t((button.top - area.top) * scaleY),
                   int32_t(button.width() * scaleX), int32_t(button.height() * scaleY), true);
    }
    moveWindow(pictureArea, 0, 0, screenWidth, screenHeight, true);
}

int32_t PresentationScreen::onPaint(Handle hDlg)
{
    if (!pictureDrawn) {
        if (pictureArea != 0) {
            // The control paints its own background now; left pending, that paint could later wipe
            // out the picture.
            invalidateRect(pictureArea, true);
            updateWindow(pictureArea);
            drawPicture();
        }
        pictureDrawn = true;
    }
    const Handle ok = getDlgItem(hDlg, AboutId::Ok);
    showWindow(ok, ShowCommand::ShowNA);
    enableWindow(ok, true);
    return 0;
}

void PresentationScreen::drawPicture()
{
    WaitCursor wait;
    const Handle dc = getDc(pictureArea);
    const Handle bitmap = loadBitmap(hInstance, "owezap");
    const Size size = bitmapSize(bitmap);
    const Handle memory = createCompatibleDc(dc);
    const Handle previousBitmap = selectObject(memory, bitmap);
    stretchBlt(dc, pictureMargin, pictureMargin, screenWidth - 2 * pictureMargin,
               screenHeight - 2 * pictureMargin, memory, 0, 0, size.width, size.height);
    // GDI does not delete a bitmap still selected into a device context, so the previous one goes
    // back first.
    selectObject(memory, previousBitmap);
    deleteDc(memory);
    deleteObject(bitmap);
    releaseDc(pictureArea, dc);
}

void showPresentationScreen(Handle owner)
{
    PresentationScreen screen(owner);
    screen.run();
}

}
