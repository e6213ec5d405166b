/*
 * Copies a plan's entries, in the order the plan walks them, into plain dated items, and words the
 * refusal for the first item whose year the exports do not hold.
 */
#include "exports/plan_items.h"

#include "exports/export_text.h"
#include "plan/payment_plan.h"

namespace owezap {

std::vector<PlanItem> planItems(const PaymentPlan& plan)
{
    std::vector<PlanItem> items;
    items.reserve(static_cast<std::size_t>(plan.count()));
    for (const PlanEntry& entry : plan)
        items.push_back(PlanItem{entry.dueDate, entry.text});
    return items;
}

std::optional<std::string> outOfRangeItem(const std::vector<PlanItem>& items)
{
    for (const PlanItem& item : items)
        if (!isExportYear(item.dueDate.year))
            return outOfRangeExport("plan", item.dueDate);
    return std::nullopt;
}

}
