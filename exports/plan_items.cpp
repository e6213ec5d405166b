/*
 * Copies the due date and text of each plan entry into a plain list, in the plan's own order.
 */
#include "exports/plan_items.h"

#include "shell/payment_plan.h"

namespace owezap {

std::vector<PlanItem> planItems(const PaymentPlan& plan)
{
    std::vector<PlanItem> items;
    items.reserve(static_cast<std::size_t>(plan.count()));
    for (const PlanEntry& entry : plan)
        items.push_back(PlanItem{entry.dueDate, entry.text});
    return items;
}

}
