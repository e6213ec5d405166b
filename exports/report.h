// The report of a debt list for paper or PDF: the debts with their terms and totals,
// the acceleration's totals and pies, the money/time graph, the plan and the listing,
// under a title with the date and the file names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exports/plan_items.h"
#include "platform/print_document.h"
#include "shell/date.h"

namespace owezap {

struct ReportRequest {
    double extraPerMonth = 0.0;
    Date today;
    std::string debtFileName;   // empty: the list was never saved
    std::string planFileName;
    // The plan as the user keeps it; none: the plan that the schedule makes.
    std::optional<std::vector<PlanItem>> plan;
};

struct ReportOutcome {
    std::optional<platform::PrintDocument> document;
    std::string failure;   // when there is no document
};

// Computes from mainDebtList, which it leaves as it was.
ReportOutcome buildReport(const ReportRequest& request);

}
