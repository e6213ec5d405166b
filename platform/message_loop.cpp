// The program's message queue and its loop, the window procedures and notices.
#include "platform/platform.h"
#include "platform/static_control.h"
#include "platform/window_table.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <deque>

namespace owezap::platform {

namespace {

// Queues the program's messages and hands them to window procedures, with Qt's event loop run in
// between. postMessage and postQuitMessage append to one shared queue; getMessage and peekMessage
// take from its front and turn to pending paints only when it is empty. dispatchMessage and
// sendMessage both end in callWindowProc, which picks the procedure by the window's kind. Sending
// runs that procedure at once, ahead of anything queued.
std::deque<Msg>& messageQueue()
{
    static auto* queue = new std::deque<Msg>;
    return *queue;
}

}

std::vector<ModalFrame>& modalFrames()
{
    static std::vector<ModalFrame> frames;
    return frames;
}

bool postMessage(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    // Window 0 is accepted: such a message reaches no procedure, but it makes a waiting loop
    // return and look at its state again.
    if (hWnd && !findWindow(hWnd))
        return false;
    messageQueue().push_back({hWnd, message, wParam, lParam});
    // Without the wake-up, getMessage could stay blocked in Qt although the queue now holds a
    // message.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    return true;
}

void postQuitMessage(int16_t exitCode)
{
    // Quit waits its turn behind messages already queued. A negative exit code keeps its 16 bits:
    // -1 travels as 65535.
    messageQueue().push_back({0, Message::Quit, uint16_t(exitCode), 0});
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

namespace {
bool takePaint(Msg& msg, bool remove)
{
    for (Handle handle : allWindows()) {
        WindowRecord* record = findWindow(handle);
        // The flag makes repeated requests one Paint. A hidden window keeps its flag and is
        // painted once it is visible.
        if (record && record->paintPending && record->widget->isVisible()) {
            if (remove)
                record->paintPending = false;
            msg = {handle, Message::Paint, 0, 0};
            return true;
        }
    }
    return false;
}
}

bool peekMessage(Msg& msg, bool remove)
{
    installKeyRouter();
    showDrawnCanvases();
    // Qt's events run first, so messages they post can be found by this same call.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    auto& queue = messageQueue();
    if (!queue.empty()) {
        msg = queue.front();
        if (remove)
            queue.pop_front();
        return true;
    }
    return takePaint(msg, remove);
}

bool getMessage(Msg& msg)
{
    installKeyRouter();
    showDrawnCanvases();
    int idleRounds = 0;
    for (;;) {
        // Widgets of destroyed windows go here, outside the handlers that destroyed them.
        if (qApp)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto& queue = messageQueue();
        if (!queue.empty()) {
            msg = queue.front();
            queue.pop_front();
            return msg.message != Message::Quit;
        }
        if (takePaint(msg, true))
            return true;
        // Without a Qt application no further events can come, so once queue and paints are used
        // up the loop ends as if told to quit with code 0.
        if (!qApp) {
            msg = {0, Message::Quit, 0, 0};
            return false;
        }
        if (!driverIsActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            continue;
        }
        // Under the test driver nothing waits for a person: when the program is idle,
        // the driver acts (or reports that the test left the program waiting).
        QCoreApplication::sendPostedEvents();
        bool didWork = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        if (didWork || !queue.empty()) {
            idleRounds = 0;
            continue;
        }
        // Only three idle rounds in a row count, as work or a new message resets the counter. The
        // Null message then returns control to the caller, and dispatchMessage drops it.
        if (++idleRounds >= 3) {
            // What the driver did may have ended a modal loop: let its owner look.
            driverOnIdle();
            msg = {0, Message::Null, 0, 0};
            return true;
        }
    }
}

int32_t dispatchMessage(const Msg& msg)
{
    if (!msg.hWnd || msg.message == Message::Null)
        return 0;
    return callWindowProc(msg.hWnd, msg.message, msg.wParam, msg.lParam);
}

int32_t sendMessage(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    return callWindowProc(hWnd, message, wParam, lParam);
}

int32_t defDialogProc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam);

int32_t defWindowProc(Handle hWnd, Message message, uint16_t, int32_t lParam)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return 0;
    switch (message) {
    case Message::Close:
        destroyWindow(hWnd);
        return 0;
    case Message::QueryEndSession:
        return 1;
    case Message::KeyDown:
    case Message::KeyUp:
        replayKey(hWnd, lParam);
        return 0;
    default:
        return 0;
    }
}

int32_t callWindowProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return 0;
    switch (record->kind) {
    case WindowKind::ClassWindow:
        return record->windowProc(hWnd, message, wParam, lParam);
    case WindowKind::Dialog: {
        // A missing procedure counts as answering 0, which leads to the default processing. The
        // record is not used after the call, because the procedure may have destroyed the window.
        int32_t answer = record->dialogProc ? record->dialogProc(hWnd, message, wParam, lParam) : 0;
        if (answer)
            return answer;
        return defDialogProc(hWnd, message, wParam, lParam);
    }
    case WindowKind::Control:
        return defWindowProc(hWnd, message, wParam, lParam);
    }
    return 0;
}

void notifyParent(Handle control, uint16_t code)
{
    WindowRecord* record = findWindow(control);
    if (!record || !record->parent)
        return;
    // The parent handles the notice before this returns. Control 5 with EditChange (0x0300) gives
    // lParam 0x03000005: sender low, code high.
    sendMessage(record->parent, Message::Command, uint16_t(record->id), makeLong(control, code));
}

}
