// The report of a debt list for paper or PDF: the debts with their terms and totals,
// the acceleration's totals and pies, the money/time graph, the plan and the listing,
// under a title with the date and the file names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "debts/spread_method.h"
#include "exports/export_text.h"
#include "exports/plan_items.h"
#include "platform/print_document.h"

namespace owezap {

struct ReportRequest {
    double extraPerMonth = 0.0;
    SpreadMethod method = SpreadMethod::ShareOfInterest;
    Date today;
    std::optional<UtcStamp> created;   // the document's creation date; none: midnight UTC of today
    std::string debtFileName;   // empty: the list was never saved
    std::string planFileName;
    // The plan as the user keeps it; none: the plan that the schedule makes.
    std::optional<std::vector<PlanItem>> plan;
};

struct ReportOutcome {
    std::optional<platform::PrintDocument> document;
    std::string failure;   // when there is no document
};

// Computes from mainDebtList, which it leaves as it was. The plan and the listing of
// the document are made again from a copy of the list each time they are walked,
// so the document does not hold them and does not change when the list does.
ReportOutcome buildReport(const ReportRequest& request);

}
