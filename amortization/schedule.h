// The amortization schedule: every selected debt paid period by period under its own
// terms and, where the acceleration left a payment schedule, under the accelerated
// payments. Produces the listing lines, the plan lines, the graph samples and the
// totals through sinks; knows nothing of dialogs or files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "debts/debt.h"

namespace owezap {

class DebtList;

struct GraphSample {
    double balanceBefore = 0.0;
    double balanceAfter = 0.0;
    double interestBefore = 0.0;   // running total
    double interestAfter = 0.0;    // running total
};

struct ScheduleTotals {
    double principalTotal = 0.0;
    double totalInterestBefore = 0.0;
    double totalInterestAfter = 0.0;
    uint16_t monthsBefore = 0;
    uint16_t lastAcceleratedMonth = 0;
    bool accelerationPresent = false;
    bool anyAccelerated = false;

    double totalCostBefore = 0.0;
    double totalCostAfter = 0.0;
    uint16_t monthsAfter = 0;
    double savings = 0.0;

    // The schedule stopped at the month limit; positions from 1 of the selected
    // debts with a balance left then.
    bool monthLimitReached = false;
    // The schedule stopped where an amount grew past what can be computed and
    // written (infinite, not a number, or beyond the largest kept number); the debt
    // whose amount it was, when there is one, is in neverPaidOff.
    bool tooLargeToCompute = false;
    bool balanceGrew = false;   // that debt's balance had grown past its start
    std::vector<int> neverPaidOff;

    // Either stop leaves a listing that must not be shown as a result.
    bool stoppedEarly() const { return monthLimitReached || tooLargeToCompute; }
};

// A schedule that has not paid every selected debt off by then stops.
inline constexpr uint16_t scheduleMonthLimit = 1200;

// Width in screen pixels of a text in the default screen font.
using TextWidth = std::function<int(std::string_view)>;

// The numbers of one listing line.
struct ScheduleColumns {
    double payment = 0.0;
    double principal = 0.0;   // payment - interest
    double interest = 0.0;
    double balance = 0.0;     // after the payment
    double totalInterest = 0.0;   // over all selected debts so far
};

// One debt's payment period as the listing shows it: the line before acceleration
// and the accelerated line, each only when the debt still owed then.
struct ScheduleRow {
    Date due;
    int debtPosition = 0;   // from 1, in list order
    std::string_view debtName;
    bool hasBefore = false;
    ScheduleColumns before;
    bool hasAfter = false;
    ScheduleColumns after;
};

struct ScheduleSinks {
    std::function<void(const std::string& line)> scheduleLine;
    std::function<void(const Date& due, const std::string& text)> planLine;
    std::function<void(const GraphSample& sample)> graphSample;
    std::function<void(const ScheduleRow& row)> row = {};
};

// A debt's accelerated payments, period by period: the payment of period p (from 1)
// is the amount of the first run at which the counts add up to p; 0 past the last
// run or without a schedule. The schedule asks for its periods in increasing order,
// which this reads on without walking from the first run every time.
class RunReader {
public:
    explicit RunReader(const PaymentSchedule* schedule);
    double paymentFor(long period);

private:
    struct Run {
        long lastPeriod;
        double amount;
    };
    std::vector<Run> runs_;
    std::size_t index_ = 0;
};

// Appends one money column: blanks up to a width of 92 pixels, the value, a blank.
void padColumn(std::string& line, double value, const TextWidth& textWidth);

// selection: 0 all debts, i the i-th debt in list order. The list is not changed:
// the schedule pays copies of its own, gone when it returns.
ScheduleTotals evaluateSchedule(DebtList& list, int selection, const Date& today, int monthsPerSample,
                                const TextWidth& textWidth, const ScheduleSinks& sinks);

// "The schedule stopped after 1200 months: Credit Card never pays off.", or
// "The schedule stopped after 787 months: the amounts of Visa grow too large to compute."
std::string scheduleLimitMessage(const DebtList& list, const ScheduleTotals& totals);

}
