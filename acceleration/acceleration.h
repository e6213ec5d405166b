// The month-by-month simulation of paying an extra amount every month on all debts
// at once, rolling each paid-off debt's payment into the others. Works on a copy of
// the main list that belongs to the run; knows nothing of dialogs or files.
//
// The code and its tests write:
//   g   a debt's periods per month, as its kind has it (debts/debt_terms.h): 2 for a
//       twice-monthly debt, else 1; the months pay any g
//   q   its periodic rate: Interest_Rate over its kind's divisor (1200, or 2400 when
//       g is 2)
//   b   its balance at the start of a period; I = b q, that period's interest
//   p   its payment of a period; its own is Amount_of_Payment (a percentage debt's
//       percentage of its opening balance, at least its minimum, fixed for good by
//       every way that pays extra)
//   w   its share of the interest: Total_Interest_on_Debt over the list's total
//       (equal shares of the debts with a balance when nothing bears interest)
//   A   the extra of the month: the amount typed, grown by every payment freed
//   D   the finishing pool: what debts finishing this month do not need, restated
//       over the shares still open (divided by 1 - Sf)
//   E   D as the current finishing pass found it, paid out with A
//   Sf  the shares of the debts that have finished so far
//   Sp  the shares of the debts that have been paid off so far
//   U   the payments freed this month: g p of each debt paid off, p as it stood
//       before its last payment was cut to what was owed
//
// A month with the shares fixed (share of interest, no priorities):
//   1. Finishing pass, repeated until D stays the same (at most n + 2 times for n
//      debts): E = D; an open debt that would pay p = own + (A + E) w / g is
//      finishing when b + I < p. It then needs only b + I, Sf grows by w, and D
//      grows by the rest, and by the whole p of each of its later periods (a
//      twice-monthly debt's second half-month), all over 1 - Sf.
//   2. Payment pass, D back to 0: every period of every debt that owes adds I to the
//      interest after acceleration and pays p (own + (A + E) w / g for an open debt,
//      its found p for a finishing one). A payment within a dollar of b + I pays all
//      of it, and the debt is paid off (Sp grows by w); b becomes b + I - p, and
//      below a dollar 0, which adds g p to U. That is the listing's period too, so
//      the listing of the runs comes out as the acceleration did, bit for bit.
//   3. A grows by U / (1 - Sp), while Sp is below 1.
// Once no debt still owing has a share (none of them bears interest of its own), the
// months go on as below over the debts left, with A the amount typed and g times
// the own payment of every debt paid off so far.
// With priorities, and by the classic orders, the shares are restated every month
// over the debts served (the highest level with an open debt; the one debt of a
// classic order), each payoff of the month is foreseen by stepping its periods, what
// the finishing debts do not need goes to the others served in the same month, and
// every debt paid off adds g times its own payment to A from the next month.
// Minimums only does none of this and converts nothing: it is the listing before
// acceleration. Every debt pays what its own terms ask, a percentage debt its
// percentage of the month's opening balance (at least its minimum), which falls with
// the balance. Its interest, months and stops, and each debt's balance period by
// period, are the listing's, bit for bit.
//
// Each month is paid one of two ways, by the same steps in the same order, so that
// both give the same bits: through each debt's member (month_passes.cpp), which
// priorities and every way that records runs take, and through a compact array of
// the debts still owing (compact_passes.cpp), which the fixed shares take, and the
// baseline and the classic orders when no runs are recorded: the comparison of the
// ways is 20 % to 40 % slower on 10 to 1000 debts without it. The month's extra A
// and each debt's q of the month are asked in one place each by both
// (Evaluation::extraOfMonth and rateOfMonth, acceleration/evaluation.h).
//
// Worked, as its test has it: X owes 300.00 and Y 2000.00, both at 0 %, each paying
// 100.00, with 10.00 and 30.00 of interest, so w is 0.25 and 0.75; A is 50.00.
//   Months 1 and 2: X pays 100 + 50 x 0.25 = 112.50 and Y 100 + 50 x 0.75 = 137.50.
//   Month 3: X owes 75.00 of its 112.50 and finishes: Sf = 0.25, D = 37.50 / 0.75
//   = 50; the pass again, E = 50: Y's 100 + 100 x 0.75 = 175 does not finish it.
//   X pays 75.00 and is paid off (Sp = 0.25, U = 112.50); Y pays 175.00.
//   A = 50 + 112.50 / 0.75 = 200: Y pays 100 + 200 x 0.75 = 250.00 six times, then
//   its last 50.00.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debts/debt_list.h"
#include "debts/spread_method.h"

namespace owezap {

struct AccelerationContext {
    bool priorityMode = false;
    int16_t maxPriority = 0;
    int16_t nextLevel = 0;
    int16_t currentLevel = 0;
    double levelInterest = 0.0;
    int16_t levelOpenCount = 0;
    double interestAfter = 0.0;
    double savings = 0.0;
    bool resultsAvailable = false;

    // What the opening found; every evaluation of that opening starts from them.
    bool openingPriorityMode = false;
    int16_t openingNextLevel = 0;
};

// One acceleration from its opening to its OK or Cancel: the copy of the main list
// it computes on, with each debt's schedule, and its bookkeeping. Whoever runs it
// (a dialog, an export, a command of the CLI) owns it, so no run finds what another
// left behind.
namespace engine {
struct EvaluationScratch;
}

struct AccelerationRun {
    AccelerationRun();
    ~AccelerationRun();

    DebtList working;
    AccelerationContext context;
    // The block of the working debts' schedules, taken up again by the next evaluation
    // when no schedule holds it any more, so that evaluating again allocates nothing
    // for the runs.
    std::shared_ptr<RunBlock> runBlock;
    // The arrays of its evaluations, kept from one to the next: a short list's
    // evaluation would otherwise spend much of its time allocating and freeing them.
    // Working memory only, which the simulations of a const run use too.
    mutable std::unique_ptr<engine::EvaluationScratch> scratch;
};

// A simulation that has not paid everything off by then stops.
inline constexpr int accelerationMonthLimit = 1200;

struct AccelerationOutcome {
    int months = 0;
    // The month, from 1, in which the first debt was paid off; 0 when none was.
    int firstPayoffMonth = 0;
    // The interest of every simulated period, never lowered to the list's total.
    double interestPaid = 0.0;
    // Positions from 1, in list order, of the debts with a balance left at the limit;
    // empty when every debt was paid off.
    std::vector<int> neverPaidOff;
    // An amount grew past what can be computed and written (infinite, not a number,
    // or beyond the largest kept number); the debt it belonged to, when there is
    // one, is in neverPaidOff.
    bool tooLargeToCompute = false;
    bool balanceGrew = false;   // that debt's balance had grown past its start

    bool complete() const { return neverPaidOff.empty() && !tooLargeToCompute; }
};

// Copies the main list into the run's list and sets its totals and the priority
// bookkeeping; returns the number of debts (0: nothing to accelerate).
int beginAcceleration(AccelerationRun& run);

// Runs the whole simulation from a fresh copy of the main list into the run's list,
// with this extra amount per month (less than nothing counts as 0). Priorities hold
// for the share of interest only. The run's list keeps the amount and the method.
// When balanceByMonth is given it receives the total balance at the start and after
// each month.
AccelerationOutcome runAcceleration(AccelerationRun& run, double extraPerMonth,
                                    SpreadMethod method = SpreadMethod::ShareOfInterest,
                                    std::vector<double>* balanceByMonth = nullptr);

// The outcome runAcceleration would give, read from the main list's terms without
// keeping any schedule: the run stays as it is.
AccelerationOutcome simulateAcceleration(const AccelerationRun& run, double extraPerMonth, SpreadMethod method,
                                         std::vector<double>* balanceByMonth = nullptr);

// The OK of the dialog: each main debt gets a copy of the schedule of its debt in the
// run, and the main list the extra amount and the way they were made with.
void commitAcceleration(const AccelerationRun& run);

// The Cancel of the dialog: the run's debts are destroyed.
void cancelAcceleration(AccelerationRun& run);

// The names of the debts at these positions (from 1), "debt 3" for one without a
// name: "Visa, Car Loan".
std::string debtNames(const DebtList& list, const std::vector<int>& positions);

// How both simulations end the message for amounts grown too large: "Visa never
// pays off (its balance grows too large to compute).", "the amounts of Visa grow too
// large to compute.", or "the totals grow ..." when no one debt made them so.
std::string tooLargeText(const DebtList& list, const std::vector<int>& positions, bool balanceGrew);

// "The simulation stopped after 1200 months: Car Loan never pays off.", or
// "The simulation stopped after 787 months: the amounts of Visa grow too large to compute."
std::string neverPaidOffMessage(const DebtList& list, const AccelerationOutcome& outcome);

// The plan block of the last evaluation, one line per item, each cut at 99 characters;
// only its first maxLines lines.
std::vector<std::string> accelerationPlanLines(const DebtList& list, const AccelerationContext& context,
                                               std::size_t maxLines = std::numeric_limits<std::size_t>::max());

}
