// The computation behind the exports made from a debt list: the acceleration with an
// extra amount and the amortization with the accelerated payments, as the
// acceleration and amortization dialogs would run them one after the other. The main
// list is only read: its own schedules stay as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "acceleration/pie_chart.h"
#include "amortization/schedule.h"
#include "debts/spread_method.h"
#include "exports/plan_items.h"

namespace owezap {

struct AccelerationSummary {
    double accelerationAmount = 0.0;
    SpreadMethod method = SpreadMethod::ShareOfInterest;
    double totalPrincipal = 0.0;
    double totalInterest = 0.0;
    double interestAfter = 0.0;
    double savings = 0.0;
    std::vector<std::string> planLines;   // as the acceleration dialog lists them
    // The pies of the acceleration dialog, at this radius.
    static constexpr int32_t pieRadius = 10000;
    std::vector<PieSlice> beforePie;
    std::vector<PieSlice> afterPie;
};

inline constexpr const char* noDebtsToExportMessage =
    "There are no debts to export. Enter them with Debt > Information Entry or open a debt list.";

struct AcceleratedSchedule {
    std::optional<std::string> failure;   // why nothing could be computed
    AccelerationSummary acceleration;
    ScheduleTotals totals;
};

// The extra amount, read by readAccelerationAmount, spread over the debts this way.
// sinks receive the schedule of all debts as it is made. keepAccelerated, when
// given, receives the copy of the main list that carries the accelerated payments,
// on which evaluateSchedule makes the same schedule again. A schedule that stops
// early (at its month limit, or where its amounts grow too large) is a failure, as
// it is to owezap-cli amortize.
AcceleratedSchedule runAcceleratedSchedule(double extraPerMonth, SpreadMethod method, const Date& today,
                                           int monthsPerSample, const ScheduleSinks& sinks,
                                           DebtList* keepAccelerated = nullptr);

// The dated plan that the amortization's OK would make of the schedule: entries in
// date order, those of one date in reverse debt-list order, as the plan adds them.
std::vector<PlanItem> generatedPlanItems(double extraPerMonth, SpreadMethod method, const Date& today,
                                         std::optional<std::string>& failure);

}
