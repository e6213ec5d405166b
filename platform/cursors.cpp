// The arrow and the wait cursor.
#include "platform/platform.h"
#include "platform/window_table.h"

#include <QGuiApplication>

namespace owezap::platform {

namespace {
// Each handle stays 0 until loadCursor first makes it.
Handle arrowCursor = 0, waitCursor = 0, currentCursor = 0;
}

Handle loadCursor(StandardCursor cursor)
{
    Handle& handle = cursor == StandardCursor::Wait ? waitCursor : arrowCursor;
    if (!handle)
        handle = newHandle();
    return handle;
}

Handle setCursor(Handle cursor)
{
    const Handle previous = currentCursor;
    // Without an application object nothing is recorded either, so the current cursor stays as it
    // was.
    if (!qApp)
        return previous;
    // The wait handle is 0 until loaded, so a cursor of 0 must be ruled out before comparing.
    const bool wantsWait = cursor && cursor == waitCursor;
    const bool showsWait = QGuiApplication::overrideCursor() != nullptr;
    if (wantsWait && !showsWait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors and each restore removes one, so the loop empties the stack.
    if (!wantsWait)
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    currentCursor = cursor;
    return previous;
}

StandardCursor cursorShown() { return currentCursor && currentCursor == waitCursor ? StandardCursor::Wait : StandardCursor::Arrow; }

}
