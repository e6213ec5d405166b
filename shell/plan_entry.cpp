/*
 * Builds a list line; date and tab count towards its limit.
 */
#include "shell/plan_entry.h"

#include "shell/utf8_text.h"

namespace owezap {

std::string lineText(const PlanEntry& entry)
{
    return firstCharacters(entry.dueDate.text() + "\t" + entry.text, maxLineCharacters);
}

}
