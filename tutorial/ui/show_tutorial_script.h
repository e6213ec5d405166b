// Shows a tutorial script in message boxes captioned "Tutorial" with OK and Cancel,
// owned by the window or dialog that asks, under the wait cursor. Callable from any
// window or dialog, also while a modal dialog is open:
//     showTutorialScript(hDlg, "f10.tut");
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace owezap {

void showTutorialScript(Handle owner, std::string_view scriptName);

}
