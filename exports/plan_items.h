// The dated entries that the plan exports take: from the main window's plan, from a
// plan file, or from the plan lines of a schedule.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"

namespace owezap {

class PaymentPlan;

struct PlanItem {
    Date dueDate;
    std::string text;
};

std::vector<PlanItem> planItems(const PaymentPlan& plan);

// Why the items cannot be exported: the first with a year that calendars and
// spreadsheets do not hold; none when every year fits.
std::optional<std::string> outOfRangeItem(const std::vector<PlanItem>& items);

}
