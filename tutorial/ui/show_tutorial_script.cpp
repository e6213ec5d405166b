#include "tutorial/ui/show_tutorial_script.h"

#include <string>

#include "tutorial/script_display.h"

namespace owezap {

using namespace platform;

void showTutorialScript(Handle owner, std::string_view scriptName)
{
    const Handle previousCursor = setCursor(loadCursor(StandardCursor::Wait));
    TutorialBoxes boxes{
        [owner](const std::string& message) {
            int32_t answer =
                messageBox(owner, message, "Tutorial", MessageBoxStyle::OkCancel | MessageBoxStyle::IconNone);
            return answer == ButtonId::Cancel ? BoxAnswer::Cancel : BoxAnswer::Ok;
        },
        [owner](const std::string& notice) {
            messageBox(owner, notice, "Tutorial", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        },
    };
    displayTutorialScript(scriptName, boxes);
    setCursor(previousCursor);
}

}  // namespace owezap
