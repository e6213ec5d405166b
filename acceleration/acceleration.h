// The month-by-month simulation of paying an extra amount every month on all debts
// at once, rolling each paid-off debt's payment into the others. Works on the
// working copy of the debt list; knows nothing of dialogs or files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace owezap {

class DebtList;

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

extern AccelerationContext accelerationContext;

// A simulation that has not paid everything off by then stops.
inline constexpr int accelerationMonthLimit = 1200;

// How the extra amount and every payment freed by a paid-off debt are spread over the
// open debts. Every way keeps the same rules: periods and rates per kind of debt, the
// conversion of percentage debts, the one-dollar rule and the month limit.
enum class SpreadMethod : int16_t {
    ShareOfInterest,   // by each debt's share of the interest, within priority levels
    Snowball,          // all to the open debt with the smallest balance
    Avalanche,         // all to the open debt with the highest annual rate
    MinimumsOnly,      // no extra and no roll-over: every debt pays its own payment
};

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

// Copies the main list into the working list and sets its totals and the priority
// bookkeeping; returns the number of debts (0: nothing to accelerate).
int beginAcceleration();

// The extra amount as typed: empty or blank is 0; otherwise a number of 0 or more
// with nothing but blanks around it ("12abc", "-50" and "1,500" are none).
std::optional<double> readAccelerationAmount(std::string_view text);
// The message for a text that readAccelerationAmount refuses.
std::string accelerationAmountRefusal(std::string_view text);

// Runs the whole simulation from a fresh copy of the main list with the extra
// amount read from the text; a text that readAccelerationAmount refuses counts as 0.
// Priorities hold for the share of interest only. When balanceByMonth is given it
// receives the total balance at the start and after each month.
AccelerationOutcome runAcceleration(std::string_view amountText, SpreadMethod method = SpreadMethod::ShareOfInterest,
                                    std::vector<double>* balanceByMonth = nullptr);

// The OK of the dialog: each main debt gets a copy of its working debt's schedule.
void commitAcceleration();

// The Cancel of the dialog: the working debts are destroyed.
void cancelAcceleration();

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
