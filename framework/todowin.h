// The window and dialog framework: binds each Window and ModalDialog object to its
// platform window and routes the platform's messages to the object's dispatch.
//
// A dialog:
//     class TodoEdit : public ModalDialog {
//     public:
//         TodoEdit(Handle owner, PlanEntry& entry) : ModalDialog(owner), entry(entry) {}
//         int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
//         const char* dialogName() const override { return "TodoEdit"; }
//     };
// Its handlers end it with closeWith(hDlg, 0) for OK or closeWith(hDlg, 1) for Cancel.
#pragma once

#include "platform/platform.h"

#include <cstdint>

namespace owezap {

using platform::Message;

class WindowObject {
public:
    virtual ~WindowObject() = default;
    virtual int32_t run() = 0;
    Handle hWnd() const { return handle; }

protected:
    friend class Window;
    Handle handle = 0;
};

class Window : public virtual WindowObject {
public:
    // Leaves windowList, so that no message reaches an object that is gone.
    ~Window() override;
    // 0 when registering the class failed, else 1.
    virtual int16_t create();
    // The message loop; answers the quit message's code.
    int32_t run() override;
    virtual int32_t dispatch(Message message, uint16_t wParam, int32_t lParam);
    virtual int16_t registerClass() = 0;
    // Creates the window and stores its handle (setHandle); 0 on failure, else 1.
    virtual int16_t createWindow() = 0;

    // The window procedure of every class a Window subclass registers.
    static int32_t wndProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam);

    Window* nextWindow() const { return next; }

protected:
    void setHandle(Handle hWnd) { handle = hWnd; }

private:
    Window* next = nullptr;
    bool isListed = false;
};

class ModalDialog : public virtual WindowObject {
public:
    explicit ModalDialog(Handle owner);
    ~ModalDialog() override;
    // Runs the dialog modally; answers result.
    int32_t run() override;
    // 0: not processed, the dialog manager does its default work.
    virtual int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam);
    virtual const char* dialogName() const = 0;

    static int32_t dlgProc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam);

    int16_t result = 0;   // 0 OK, 1 cancelled

protected:
    // Every dialog ends with the end value 1, its OK or Cancel in result; answers 1,
    // the command handled.
    int32_t closeWith(Handle hDlg, int16_t closingResult)
    {
        result = closingResult;
        platform::endDialog(hDlg, 1);
        return 1;
    }
};

extern Handle hInstance;
extern Handle hPrevInstance;
extern int16_t nCmdShow;
extern Handle hAccel;
extern Window* windowList;
extern Window* creatingWindow;
extern ModalDialog* curDlg;
extern ModalDialog* previousDlg;

// Stops the program: a system-modal box captioned with the program's file name says
// "Assertion failed: <condition>, file <module>, line <line>"; the exit code is 3.
[[noreturn]] void assertionFailed(const char* condition, const char* module, int line);

}
