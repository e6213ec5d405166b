/*
 * Runs the acceleration first and then amortizes a copy of the main list that carries the
 * accelerated payments, with the caller's sinks receiving the schedule as it is made. The dated
 * plan comes out of that same run: a sink collects its plan lines, and a PaymentPlan then turns
 * them into items. Failures travel as text in the result, so a caller has to look at that text
 * before it uses the figures.
 */
#include "exports/accelerated_schedule.h"

#include "acceleration/acceleration.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "exports/export_text.h"
#include "plan/payment_plan.h"
#include "platform/text_metric.h"

namespace owezap {

AcceleratedSchedule runAcceleratedSchedule(double extraPerMonth, SpreadMethod method, const Date& today,
                                           int monthsPerSample, const ScheduleSinks& sinks, DebtList* keepAccelerated)
{
    AcceleratedSchedule result;
    AccelerationRun acceleration;
    if (beginAcceleration(acceleration) == 0) {
        result.failure = noDebtsToExportMessage;
        return result;
    }
    AccelerationOutcome outcome = runAcceleration(acceleration, extraPerMonth, method);
    if (!outcome.complete()) {
        result.failure = neverPaidOffMessage(acceleration.working, outcome);
        return result;
    }
    AccelerationSummary& summary = result.acceleration;
    summary.accelerationAmount = acceleration.working.accelerationAmount;
    summary.method = method;
    summary.totalPrincipal = acceleration.working.totalPrincipal;
    summary.totalInterest = acceleration.working.totalInterest;
    summary.interestAfter = acceleration.context.interestAfter;
    summary.savings = acceleration.context.savings;
    summary.planLines = accelerationPlanLines(acceleration.working, acceleration.context);
    summary.beforePie = beforePieSlices(acceleration.working, AccelerationSummary::pieRadius);
    summary.afterPie = afterPieSlices(acceleration.working, AccelerationSummary::pieRadius);

    // The main list's own schedules are the user's; the accelerated ones go onto a copy.
    DebtList ownAccelerated;
    DebtList& accelerated = keepAccelerated ? *keepAccelerated : ownAccelerated;
    clearList(accelerated);
    copyList(accelerated, mainDebtList);
    // Schedules are handed over by position: the first debt of the working list gives its schedule
    // to the first debt of the copy, and so on. Both lists must therefore hold the debts in the
    // same order. Where the working debt has no schedule, the copy keeps what copyList left there.
    std::vector<const PaymentSchedule*> schedules;
    acceleration.working.forEach([&](Debt* debt) { schedules.push_back(debt->paymentSchedule.get()); });
    std::size_t index = 0;
    accelerated.forEach([&](Debt* debt) {
        if (index < schedules.size() && schedules[index])
            debt->paymentSchedule = copySchedule(schedules[index]);
        ++index;
    });
    result.totals =
        evaluateSchedule(accelerated, 0, today, monthsPerSample, platform::defaultFontTextWidth, sinks);
    // Only the local copy is cleared; a list passed as keepAccelerated stays filled for the
    // caller, even after an early stop.
    clearList(ownAccelerated);
    if (result.totals.stoppedEarly())
        result.failure = scheduleLimitMessage(mainDebtList, result.totals);
    return result;
}

std::vector<PlanItem> generatedPlanItems(double extraPerMonth, SpreadMethod method, const Date& today,
                                         std::optional<std::string>& failure)
{
    std::vector<std::unique_ptr<PlanEntry>> entries;
    ScheduleSinks sinks;
    sinks.planLine = [&](const Date& due, const std::string& text) {
        // The blank put in front does not keep planPayment from recognizing the text, since it
        // trims first.
        entries.push_back(std::make_unique<PlanEntry>(due, " " + text));
    };
    AcceleratedSchedule run = runAcceleratedSchedule(extraPerMonth, method, today, 1, sinks);
    failure = run.failure;
    if (failure)
        return {};
    PaymentPlan plan;
    plan.addAll(std::move(entries));
    return planItems(plan);
}

}
