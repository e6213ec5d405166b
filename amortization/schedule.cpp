#include "amortization/schedule.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "acceleration/acceleration.h"
#include "calendar/date.h"
#include "debts/debt_list.h"
#include "debts/debt_terms.h"
#include "debts/number_text.h"

namespace owezap {

namespace {

// A number below 10 gets two blanks in front, one from %2d and one extra: May 1, 2027 becomes "
// 5/  1/2027  ".
void appendDateField(std::string& line, int month, int day, int year)
{
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%s%2d/%s%2d/%4d  ", month < 10 ? " " : "", month,
                               day < 10 ? " " : "", day, year);
    line.append(buffer, static_cast<std::size_t>(length));
}

bool allKept(std::initializer_list<double> values)
{
    for (double value : values)
        if (!isKeptNumber(value))
            return false;
    return true;
}

// One debt of the list as the schedule pays it: the working copy, whose balances it
// lowers, and what its lines need.
struct Copy {
    // Points into workingDebtList, so that list must not be refilled while the run goes on.
    Debt* debt;
    std::string label;   // the name after two blanks, as the listing and the plan show it
    RunReader runs;
    double startBalance;
};

// What a debt pays in one month, by its kind.
struct MonthTerms {
    int periods = 1;
    double rate = 0.0;      // per period
    double payment = 0.0;   // per period, before acceleration
};

// The payment is worked out once, from the balance before acceleration at the start of the month,
// and holds for each period of it. The accelerated side uses only the rate and the number of
// periods.
MonthTerms monthTermsOf(const Debt& debt, double balance)
{
    const DebtKind& kind = debtKindOf(debt);
    // A lender neither pays the borrower nor charges less than nothing.
    const double annualRate = std::max(0.0, debt.Interest_Rate.valueOr(0.0));
    return {kind.periodsPerMonth, periodicRate(kind, annualRate), periodPayment(kind, debt, balance)};
}

// One period paid on a balance, before or after acceleration alike.
struct PeriodStep {
    ScheduleColumns columns;
    bool kept = true;   // every amount can still be computed and written
};

// Raises the caller's running total first, so the total on a line includes that line's interest;
// it stays raised even when kept comes back false. A payment of 50.00 with 10.00 interest gives
// 40.00 principal, and one below the interest gives a negative principal.
PeriodStep payPeriod(double balance, double rate, double payment, double& totalInterest)
{
    const PeriodEnd end = periodAddingInterest(balance, rate, payment);
    totalInterest += end.interest;
    return {{end.payment, end.payment - end.interest, end.interest, end.balance, totalInterest},
            allKept({end.payment, end.interest, end.balance, totalInterest})};
}

void appendColumns(std::string& line, const ScheduleColumns& columns, const TextWidth& textWidth)
{
    for (double value : {columns.payment, columns.principal, columns.interest, columns.balance, columns.totalInterest})
        padColumn(line, value, textWidth);
}

std::string planText(double payment, const std::string& label)
{
    return "pay $" + formatTwoDecimals(payment) + " to " + label;
}

// A calendar month of the schedule.
struct ScheduleMonth {
    int month;
    int year;

    void advance()
    {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
};

// The schedule while it runs: the debts, the month, the totals so far and where its
// lines go.
class ScheduleRun {
public:
    ScheduleRun(DebtList& list, int selection, const Date& today, const TextWidth& textWidth,
                const ScheduleSinks& sinks)
        : selection_(selection), today_(today), month_{today.month, today.year}, textWidth_(textWidth), sinks_(sinks)
    {
        copyList(working_, list);
        working_.forEach([&](Debt* debt) {
            totals_.principalTotal += debt->Principle_Balance.valueOr(0.0);
            if (debt->paymentSchedule) {
                debt->acceleratedBalance.set(debt->Principle_Balance.valueOr(0.0));
                totals_.accelerationPresent = true;
            }
            copies_.push_back(Copy{debt, "  " + debt->Name_of_Debt.value(), RunReader(debt->paymentSchedule.get()),
                                   debt->Principle_Balance.valueOr(0.0)});
        });
        month_.advance();
        line_.reserve(160);
    }

    // Pays every selected debt's periods of the next month; false when an amount grew
    // too large, after which nothing more is listed.
    bool payMonth()
    {
        ++monthCount_;
        balanceTotal_ = 0.0;
        acceleratedTotal_ = 0.0;
        int position = 0;
        for (Copy& copy : copies_) {
            // Skipped debts count too, which keeps position equal to the place in the list that
            // selection and neverPaidOff refer to.
            ++position;
            if (selection_ != 0 && position != selection_)
                continue;
            if (!payDebtMonth(copy, position)) {
                tooLarge_ = position;
                return false;
            }
        }
        return true;
    }

    // The separator line after the month and, every monthsPerSample months, a sample.
    void endMonth(int monthsPerSample)
    {
        month_.advance();
        line_.clear();
        if (sinks_.scheduleLine)
            sinks_.scheduleLine(line_);
        // With 3 months per sample, months 3, 6 and 9 are sampled; a schedule ending in month 10
        // adds no sample for it. evaluateSchedule keeps a divisor of 0 out.
        if (monthCount_ % monthsPerSample == 0 && sinks_.graphSample)
            sinks_.graphSample(GraphSample{balanceTotal_, acceleratedTotal_, totals_.totalInterestBefore,
                                           totals_.totalInterestAfter});
    }

    // Looks only at balances before acceleration, so an accelerated balance still open does not
    // prolong the schedule.
    bool owesMore() const { return balanceTotal_ != 0 && monthCount_ < scheduleMonthLimit; }

    ScheduleTotals finish();

private:
    bool payDebtMonth(Copy& copy, int position);
    bool payBefore(Copy& copy, double& balance, const MonthTerms& terms, ScheduleRow& row, int period);
    bool payAccelerated(Copy& copy, double& balance, const MonthTerms& terms, ScheduleRow& row, int period);
    Date dueDate(const Debt& debt, int period) const;

    const int selection_;
    const Date today_;
    ScheduleMonth month_;
    const TextWidth& textWidth_;
    const ScheduleSinks& sinks_;
    // The debts paid off here are the run's own copies: the list it was given, and
    // every other, keeps its balances.
    DebtList working_;
    std::vector<Copy> copies_;
    ScheduleTotals totals_;
    std::string line_;
    uint16_t monthCount_ = 0;
    uint16_t lastBeforeMonth_ = 0;   // the last month that paid before acceleration
    double balanceTotal_ = 0.0;       // of the month's first periods, before acceleration
    double acceleratedTotal_ = 0.0;   // the same after acceleration
    // The position of a debt whose amounts grew past what can be computed and written.
    int tooLarge_ = -1;
};

Date ScheduleRun::dueDate(const Debt& debt, int period) const
{
    int16_t day = static_cast<int16_t>(today_.day);
    if (period == 0)
        debt.Day_First_Payment_Due.get(day);
    else
        debt.Day_Second_Payment_Due.get(day);
    // Nobody pays on February 31: a due day past the month's end is its last day.
    return Date(month_.month, std::clamp<int>(day, 1, daysInMonth(month_.month, month_.year)), month_.year);
}

// Both balances are handed on by reference, so a second period starts from what the first left.
// The accelerated branch runs only when all debts are selected. If either branch fails no row is
// sent, though a line may already have gone out.
bool ScheduleRun::payDebtMonth(Copy& copy, int position)
{
    Debt& debt = *copy.debt;
    double balance = debt.Principle_Balance.valueOr(0.0);
    double acceleratedBalance = debt.acceleratedBalance.valueOr(0.0);
    MonthTerms terms = monthTermsOf(debt, balance);
    for (int period = 0; period < terms.periods; ++period) {
        ScheduleRow row;
        row.due = dueDate(debt, period);
        if (balance > 0 && !payBefore(copy, balance, terms, row, period))
            return false;
        if (acceleratedBalance > 0 && selection_ == 0 && !payAccelerated(copy, acceleratedBalance, terms, row, period))
            return false;
        if (sinks_.row && (row.hasBefore || row.hasAfter)) {
            row.debtPosition = position;
            // Drops the label's two blanks. The view points into the Copy, so a sink that keeps
            // the name beyond the run must copy it.
            row.debtName = std::string_view(copy.label).substr(2);
            sinks_.row(row);
        }
    }
    return true;
}

bool ScheduleRun::payBefore(Copy& copy, double& balance, const MonthTerms& terms, ScheduleRow& row, int period)
{
    PeriodStep step = payPeriod(balance, terms.rate, terms.payment, totals_.totalInterestBefore);
    const ScheduleColumns& paid = step.columns;
    if (!step.kept) {
        totals_.balanceGrew = !(paid.balance <= copy.startBalance);
        return false;
    }
    copy.debt->Principle_Balance.set(paid.balance);
    lastBeforeMonth_ = monthCount_;
    if (period == 0)
        balanceTotal_ += paid.balance;
    line_.clear();
    appendDateField(line_, row.due.month, row.due.day, row.due.year);
    appendColumns(line_, paid, textWidth_);
    line_ += copy.label;
    if (sinks_.scheduleLine)
        sinks_.scheduleLine(line_);
    row.hasBefore = true;
    row.before = paid;
    balance = paid.balance;
    return true;
}

bool ScheduleRun::payAccelerated(Copy& copy, double& balance, const MonthTerms& terms, ScheduleRow& row, int period)
{
    totals_.anyAccelerated = true;
    totals_.lastAcceleratedMonth = monthCount_;
    const long runPeriod = static_cast<long>(terms.periods) * (monthCount_ - 1) + period + 1;
    PeriodStep step = payPeriod(balance, terms.rate, copy.runs.paymentFor(runPeriod), totals_.totalInterestAfter);
    const ScheduleColumns& paid = step.columns;
    if (!step.kept) {
        totals_.balanceGrew = !(paid.balance <= copy.startBalance);
        return false;
    }
    if (period == 0)
        acceleratedTotal_ += paid.balance;
    copy.debt->acceleratedBalance.set(paid.balance);
    line_.clear();
    line_ += "Accelerated ";
    appendColumns(line_, paid, textWidth_);
    line_ += "    accelerated";
    if (sinks_.scheduleLine)
        sinks_.scheduleLine(line_);
    // A period that pays what shows as nothing (a debt with no payment of its own
    // that waits for the extra) needs no entry in the plan.
    if (sinks_.planLine && roundedToCents(paid.payment) != 0)
        sinks_.planLine(row.due, planText(paid.payment, copy.label));
    row.hasAfter = true;
    row.after = paid;
    balance = paid.balance;
    return true;
}

ScheduleTotals ScheduleRun::finish()
{
    ScheduleTotals& totals = totals_;
    // A twice-monthly debt paid off in its second half-month leaves one more month
    // with nothing paid; it is listed but not counted.
    totals.monthsBefore =
        tooLarge_ < 0 && balanceTotal_ == 0 && lastBeforeMonth_ > 0 ? lastBeforeMonth_ : monthCount_;
    // Each cost is the principal and the interest as shown, and the savings the costs
    // as shown less each other, so that every total shown foots with the others and
    // the savings are the interest saved that the comparison shows.
    auto costWith = [&](double interest) { return roundedToCents(totals.principalTotal) + roundedToCents(interest); };
    totals.totalCostBefore = costWith(totals.totalInterestBefore);
    if (totals.anyAccelerated) {
        totals.monthsAfter = totals.lastAcceleratedMonth;
        totals.totalCostAfter = costWith(totals.totalInterestAfter);
        totals.savings = differenceAsShown(totals.totalCostBefore, totals.totalCostAfter);
    } else {
        totals.totalCostAfter = totals.totalCostBefore;
        totals.savings = 0;
        totals.monthsAfter = totals.monthsBefore;
    }
    if (tooLarge_ < 0 && !allKept({totals.principalTotal, totals.totalCostBefore, totals.totalCostAfter, totals.savings}))
        tooLarge_ = 0;

    if (tooLarge_ >= 0) {
        totals.tooLargeToCompute = true;
        if (tooLarge_ > 0)
            totals.neverPaidOff.push_back(tooLarge_);
    } else if (balanceTotal_ != 0) {
        totals.monthLimitReached = true;
        int position = 0;
        for (const Copy& copy : copies_) {
            ++position;
            if ((selection_ == 0 || selection_ == position) && copy.debt->Principle_Balance.valueOr(0.0) > 0)
                totals.neverPaidOff.push_back(position);
        }
    }
    return totals;
}

}

RunReader::RunReader(const PaymentSchedule* schedule)
{
    if (!schedule)
        return;
    long periodsSoFar = 0;
    schedule->forEach([&](const PaymentRun* run) {
        // Counts of 3 and 2 become last periods 3 and 5. A run with a count of 0 is passed over by
        // paymentFor.
        periodsSoFar += run->count.valueOr(0);
        runs_.push_back({periodsSoFar, run->amount.valueOr(0.0)});
    });
}

double RunReader::paymentFor(long period)
{
    // Starts over when an earlier run already covers the period: with last periods 3 and 5, asking
    // for 2 after 4 goes back to the first run.
    if (index_ > 0 && runs_[index_ - 1].lastPeriod >= period)
        index_ = 0;
    while (index_ < runs_.size() && runs_[index_].lastPeriod < period)
        ++index_;
    return index_ < runs_.size() ? runs_[index_].amount : 0.0;
}

void padColumn(std::string& line, double value, const TextWidth& textWidth)
{
    const std::string text = formatTwoDecimals(value);
    int width = textWidth(text);
    // Reckons 4 pixels to a blank and drops the remainder: a text 61 pixels wide gets (92 - 61) /
    // 4 = 7 blanks. At 92 or more it gets none, and the blank behind the value still parts the
    // columns.
    if (width < 92)
        line.append(static_cast<std::size_t>((92 - width) / 4), ' ');
    line.append(text);
    line.push_back(' ');
}

// At least one month is run, even with nothing owed. A failed month leaves the loop before
// endMonth, without separator or sample, but finish still sums up what was reached.
ScheduleTotals evaluateSchedule(DebtList& list, int selection, const Date& today, int monthsPerSample,
                                const TextWidth& textWidth, const ScheduleSinks& sinks)
{
    ScheduleRun run(list, selection, today, textWidth, sinks);
    do {
        if (!run.payMonth())
            break;
        run.endMonth(std::max(1, monthsPerSample));
    } while (run.owesMore());
    return run.finish();
}

// Meant for totals that stopped early. Their positions were counted in the evaluated list, so list
// must still hold the same debts in the same order.
std::string scheduleLimitMessage(const DebtList& list, const ScheduleTotals& totals)
{
    if (totals.tooLargeToCompute)
        return "The schedule stopped after " + std::to_string(totals.monthsBefore) + " months: " +
               tooLargeText(list, totals.neverPaidOff, totals.balanceGrew);
    const char* verb = totals.neverPaidOff.size() == 1 ? " never pays off." : " never pay off.";
    return "The schedule stopped after " + std::to_string(totals.monthsBefore) +
           " months: " + debtNames(list, totals.neverPaidOff) + verb;
}

}
