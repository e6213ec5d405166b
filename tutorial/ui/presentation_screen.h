// The About screen: the title picture stretched over the whole display with a small OK
// button, or below 640 x 480 the small box that says the program needs that much.
// OK, Enter and Escape close it.
#pragma once

#include "framework/todowin.h"

namespace owezap {

class PresentationScreen : public ModalDialog {
public:
    explicit PresentationScreen(Handle owner) : ModalDialog(owner) {}
    ~PresentationScreen() override = default;

    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    // The template for the display size of screenWidth and screenHeight.
    const char* dialogName() const override;

    // The control the picture is drawn into (none in the small box).
    Handle pictureArea = 0;
    bool pictureDrawn = false;

private:
    int32_t onOpen(Handle hDlg);
    int32_t onPaint(Handle hDlg);
    void fitToScreen(Handle hDlg);
    void drawPicture();
};

// Constructs the screen owned by owner, runs it and destroys it.
void showPresentationScreen(Handle owner);

}
