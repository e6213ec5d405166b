// The runs of acceleration.h: their opening, evaluation, OK and Cancel; the months are
// in the other files of acceleration/ (evaluation.h says which).
#include "acceleration/acceleration.h"

#include <vector>

#include "acceleration/evaluation.h"
#include "debts/debt_list.h"

namespace owezap {

using engine::Evaluation;
using engine::totalInterestOf;

AccelerationRun::AccelerationRun() = default;
// Defined here because the header only forward-declares EvaluationScratch, and a unique_ptr can
// delete only a complete type.
AccelerationRun::~AccelerationRun() = default;

int beginAcceleration(AccelerationRun& run)
{
    AccelerationContext& c = run.context;
    c.priorityMode = false;
    c.maxPriority = 0;
    int count = 0;
    double totalPrincipal = 0;
    double totalInterest = 0;
    copyList(run.working, mainDebtList, [&](Debt& debt) {
        ++count;
        int16_t priority = 0;
        if (debt.Priority.get(priority)) {
            // Each debt with a priority overwrites this, so the last one visited stands, while
            // maxPriority keeps the largest: priorities 3, 1, 2 leave 2 here and 3 there.
            c.nextLevel = priority;
            if (priority > c.maxPriority)
                c.maxPriority = priority;
            c.priorityMode = true;
        }
        // A debt with no balance set adds 0 here but is still counted.
        totalPrincipal += debt.Principle_Balance.valueOr(0.0);
        totalInterest += totalInterestOf(debt);
        debt.acceleratedInterest.set(0.0);
        debt.accelerationState = AccelerationState::Open;
    });
    run.working.totalPrincipal = totalPrincipal;
    run.working.totalInterest = totalInterest;
    c.openingPriorityMode = c.priorityMode;
    c.openingNextLevel = c.nextLevel;
    c.resultsAvailable = false;
    return count;
}

AccelerationOutcome runAcceleration(AccelerationRun& run, double extraPerMonth, SpreadMethod method,
                                    std::vector<double>* balanceByMonth)
{
    return Evaluation(run.context, &run.working, method, balanceByMonth, run.scratch, &run.runBlock).run(extraPerMonth);
}

AccelerationOutcome simulateAcceleration(const AccelerationRun& run, double extraPerMonth, SpreadMethod method,
                                         std::vector<double>* balanceByMonth)
{
    // The evaluation gets its own copy of the context, and null for the list and the block, so the
    // const run keeps its bookkeeping and schedules; only the mutable scratch is shared.
    AccelerationContext context = run.context;
    return Evaluation(context, nullptr, method, balanceByMonth, run.scratch, nullptr).run(extraPerMonth);
}

void commitAcceleration(const AccelerationRun& run)
{
    std::vector<const Debt*> working;
    // These pointers are borrowed from the run's list, so they hold only while that list stays as
    // it is.
    run.working.forEach([&](const Debt* debt) { working.push_back(debt); });
    std::size_t index = 0;
    mainDebtList.forEach([&](Debt* debt) {
        // Debts are paired by position alone, so both lists must still have the order they had at
        // beginAcceleration. A main debt beyond the end of the run's list, or whose partner has no
        // schedule, keeps the schedule it has.
        if (index < working.size() && working[index]->paymentSchedule)
            debt->paymentSchedule = copySchedule(working[index]->paymentSchedule.get());
        ++index;
    });
    mainDebtList.accelerationAmount = run.working.accelerationAmount;
    mainDebtList.accelerationMethod = run.working.accelerationMethod;
}

// The run's block and arrays stay with it, so that an evaluation after it finds its
// memory at hand; no schedule holds the block any more.
void cancelAcceleration(AccelerationRun& run) { clearList(run.working); }

}
