#include "tutorial/ui/show_tutorial_script.h"

#include <string>

#include "tutorial/script_display.h"

namespace owezap {

using namespace platform;

void showTutorialScript(Handle owner, std::string_view scriptName)
{
    const Handle previousCursor = setCursor(loadCursor(StandardCursor::Wait));
    // The wait cursor is the program's whole; over a box that waits for the reader
    // it would say the program is busy, so the box gets the cursor from before.
    auto ask = [&](const std::string& text, uint32_t style) {
        const Handle waitCursor = setCursor(previousCursor);
        int32_t answer = messageBox(owner, text, "Tutorial", style);
        setCursor(waitCursor);
        return answer;
    };
    TutorialBoxes boxes{
        [&](const std::string& message) {
            int32_t answer = ask(message, MessageBoxStyle::OkCancel | MessageBoxStyle::IconNone);
            return answer == ButtonId::Cancel ? BoxAnswer::Cancel : BoxAnswer::Ok;
        },
        [&](const std::string& notice) { ask(notice, MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation); },
    };
    displayTutorialScript(scriptName, boxes);
    setCursor(previousCursor);
}

}
