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
// Repaints a canvas from its image at once, without painting its dialog.
void showBackingImage(Handle hWnd);

}
