/*
 * Joins date and text; the date's characters count toward the limit.
 */
#include "plan/plan_entry.h"

#include "text/utf8_text.h"

namespace owezap {

std::string lineText(const PlanEntry& entry)
{
    return firstCharacters(entry.dueDate.text() + "\t" + entry.text, maxLineCharacters);
}

}
