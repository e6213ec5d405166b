// The window and dialog framework: objects bound to platform windows.
#include "framework/todowin.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace owezap {

// Set once at program start and used by run when it opens a dialog.
Handle hInstance = platform::programInstance();
// Each process keeps its own window classes here, so no earlier instance is ever seen.
Handle hPrevInstance = 0;
int16_t nCmdShow = int16_t(platform::ShowCommand::ShowNormal);
Handle hAccel = 0;
// Head of the list linked through Window::next. create puts a window in front, and its destructor
// takes it out.
Window* windowList = nullptr;
// Set just while create makes a window, whose first messages can arrive before its handle is
// stored.
Window* creatingWindow = nullptr;
// The dialog whose object receives the messages that come to dlgProc.
ModalDialog* curDlg = nullptr;
// The dialog that curDlg displaced, made current again when the newer object is destroyed.
ModalDialog* previousDlg = nullptr;

void assertionFailed(const char* condition, const char* module, int line)
{
    char text[256];
    // Cuts the message to 255 characters and the closing zero, so a long condition cannot overrun
    // the buffer.
    std::snprintf(text, sizeof text, "Assertion failed: %s, file %s, line %d", condition, module, line);
    const std::string caption = platform::programFileName();
    // Also on the console: the box may be the last thing the program shows.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text);
    platform::messageBox(0, text, caption,
                         platform::MessageBoxStyle::Ok | platform::MessageBoxStyle::IconStop |
                             platform::MessageBoxStyle::SystemModal);
    // _Exit runs no destructors and need not write out buffered streams, so they are flushed
    // first.
    std::fflush(nullptr);
    std::_Exit(3);
}

// ---- Window --------------------------------------------------------------------------

int32_t Window::wndProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    // Finds the object by its handle. A handle not in the list belongs to the window being
    // created, if there is one, or else gets the default treatment.
    for (Window* window = windowList; window; window = window->next)
        if (window->hWnd() == hWnd)
            return window->dispatch(message, wParam, lParam);
    if (creatingWindow) {
        // Stored before the dispatch, so that hWnd() already works in the handlers of the first
        // messages.
        creatingWindow->handle = hWnd;
        return creatingWindow->dispatch(message, wParam, lParam);
    }
    return platform::defWindowProc(hWnd, message, wParam, lParam);
}

Window::~Window()
{
    // Walks the links themselves and not the windows, so removing the first window changes
    // windowList with no special case.
    for (Window** link = &windowList; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            break;
        }
    }
    if (creatingWindow == this)
        creatingWindow = nullptr;
}

int16_t Window::create()
{
    if (hPrevInstance == 0 && !registerClass())
        return 0;
    // Must come before createWindow, during which the platform may already call wndProc for the
    // new handle.
    creatingWindow = this;
    createWindow();
    // A second create on the same object must not link it again: next would then point into a list
    // that already holds it, and the walk could go round without end.
    if (!isListed) {
        next = windowList;
        windowList = this;
        isListed = true;
    }
    creatingWindow = nullptr;
    return 1;
}

int32_t Window::run()
{
    if (hWnd() == 0)
        assertionFailed("hWnd() != 0", "DEBTWIN", 118);
    platform::Msg msg;
    while (platform::getMessage(msg)) {
        // A keystroke taken as an accelerator has been handled and must not be dispatched a second
        // time.
        if (platform::translateAccelerator(hWnd(), hAccel, msg))
            continue;
        platform::translateMessage(msg);
        platform::dispatchMessage(msg);
    }
    return int16_t(msg.wParam);
}

int32_t Window::dispatch(Message message, uint16_t wParam, int32_t lParam)
{
    return platform::defWindowProc(hWnd(), message, wParam, lParam);
}

// ---- ModalDialog -----------------------------------------------------------------------

ModalDialog::ModalDialog(Handle owner)
{
    result = 0;
    previousDlg = curDlg;
    curDlg = this;
    // The handle of a dialog object is its owner's window, which run passes on as the parent. The
    // dialog's own window reaches the handlers as hDlg.
    handle = owner;
}

ModalDialog::~ModalDialog()
{
    if (curDlg == nullptr)
        assertionFailed("curDlg != 0", "TODOWIN", 242);
    if (previousDlg) {
        curDlg = previousDlg;
        previousDlg = nullptr;
    } else {
        curDlg = nullptr;
    }
}

int32_t ModalDialog::run()
{
    // Functions are called directly on this system: dlgProc needs no callable
    // instance to be made for it and released afterwards.
    platform::dialogBox(hInstance, dialogName(), hWnd(), dlgProc);
    return result;
}

int32_t ModalDialog::dispatch(Handle, Message, uint16_t, int32_t)
{
    return 0;
}

// hDlg plays no part in finding the object: messages go to the current dialog, and with none
// current they count as not processed.
int32_t ModalDialog::dlgProc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    if (!curDlg)
        return 0;
    return curDlg->dispatch(hDlg, message, wParam, lParam);
}

}
