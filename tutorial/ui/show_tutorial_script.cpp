/*
 * Lends message boxes to displayTutorialScript, which decides what to show through two callbacks.
 */
#include "tutorial/ui/show_tutorial_script.h"

#include <string>

#include "tutorial/script_display.h"

namespace owezap {

using namespace platform;

void showTutorialScript(Handle owner, std::string_view scriptName)
{
    WaitCursor wait;
    auto ask = [&](const std::string& text, uint32_t style) {
        return wait.whileAsking([&] { return messageBox(owner, text, "Tutorial", style); });
    };
    // The callbacks hold references to this function's locals, so boxes must not be used after it
    // returns.
    TutorialBoxes boxes{
        [&](const std::string& message) {
            int32_t answer = ask(message, MessageBoxStyle::OkCancel | MessageBoxStyle::IconNone);
            // Escape also yields Cancel here; any other result counts as Ok.
            return answer == ButtonId::Cancel ? BoxAnswer::Cancel : BoxAnswer::Ok;
        },
        [&](const std::string& notice) { ask(notice, MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation); },
    };
    displayTutorialScript(scriptName, boxes);
}

}
