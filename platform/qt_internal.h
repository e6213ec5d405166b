// What the platform's own sources share about the Qt side of handles. Private to
// platform/*.cpp: no header outside platform/ includes this one.
#pragma once

#include "platform/platform.h"

class QWidget;
class QImage;

namespace owezap::platform {

// The widget of a window, dialog or control; nullptr for 0 or a handle that is gone.
QWidget* widgetForHandle(Handle hWnd);
// The handle of a widget made by this layer, or 0.
Handle handleForWidget(const QWidget* widget);
// The image a canvas control shows (an empty static control); nullptr for other windows.
QImage* backingImageForHandle(Handle hWnd);
// Has a canvas show its image at its next paint, once the message being handled has
// been handled; never paints its dialog.
void showBackingImage(Handle hWnd);
// How often a canvas has painted itself on the screen since it was made; -1 for
// other windows.
int canvasPaintCount(Handle hWnd);
// The image a device context draws into; nullptr for a display context or no context.
QImage* surfaceOfContext(Handle dc);

}
