// Static controls and the canvases among them.
#include "platform/static_control.h"

#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QCoreApplication>

namespace owezap::platform {

// Canvases drawn into since they last painted; they paint once the message being
// handled has been handled, when the loop asks for the next one.
std::vector<QPointer<QWidget>>& canvasesToShow()
{
    static std::vector<QPointer<QWidget>> canvases;
    return canvases;
}

void showDrawnCanvases()
{
    // Swapped out first: a paint may run code that draws again.
    std::vector<QPointer<QWidget>> canvases;
    canvases.swap(canvasesToShow());
    for (const QPointer<QWidget>& canvas : canvases) {
        if (auto* control = dynamic_cast<StaticControl*>(canvas.data()))
            control->showIfPending();
    }
}

void showDrawnCanvasesSoon()
{
    // Queued behind the events being handled, so one message's drawing is one paint.
    if (auto* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [] { showDrawnCanvases(); }, Qt::QueuedConnection);
}

bool isCanvasStyle(ControlKind kind, const std::string& text, uint32_t style)
{
    return kind == ControlKind::Static && (text.empty() || (style & StaticStyle::Canvas));
}

QImage* backingImageForHandle(Handle hWnd)
{
    auto* control = dynamic_cast<StaticControl*>(widgetForHandle(hWnd));
    return control ? control->image() : nullptr;
}

void showBackingImage(Handle hWnd)
{
    // A chart of hundreds of calls paints once, after the message that drew it.
    if (auto* control = dynamic_cast<StaticControl*>(widgetForHandle(hWnd)))
        control->showLater();
}

int canvasPaintCount(Handle hWnd)
{
    auto* control = dynamic_cast<StaticControl*>(widgetForHandle(hWnd));
    return control ? control->paintCount() : -1;
}

}
