#include "amortization/schedule.h"

#include <algorithm>
#include <cstdio>

#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "shell/date.h"

namespace owezap {

namespace {

// A debt's runs, read forward period by period without walking from the first run
// every time: the schedule asks for its periods in increasing order.
class RunReader {
public:
    explicit RunReader(const PaymentSchedule* schedule)
    {
        if (!schedule)
            return;
        long periodsSoFar = 0;
        schedule->forEach([&](const PaymentRun* run) {
            periodsSoFar += run->count.valueOr(0);
            runs_.push_back({periodsSoFar, run->amount.valueOr(0.0)});
        });
    }

    double paymentFor(long period)
    {
        if (index_ > 0 && runs_[index_ - 1].lastPeriod >= period)
            index_ = 0;
        while (index_ < runs_.size() && runs_[index_].lastPeriod < period)
            ++index_;
        return index_ < runs_.size() ? runs_[index_].amount : 0.0;
    }

private:
    struct Run {
        long lastPeriod;
        double amount;
    };
    std::vector<Run> runs_;
    std::size_t index_ = 0;
};

struct Copy {
    Debt* debt;
    std::string label;
    RunReader runs;
};


void appendDateField(std::string& line, int month, int day, int year)
{
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%s%2d/%s%2d/%4d  ", month < 10 ? " " : "", month,
                               day < 10 ? " " : "", day, year);
    line.append(buffer, static_cast<std::size_t>(length));
}

std::string namesOf(const DebtList& list, const std::vector<int>& positions)
{
    std::string names;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Debt* debt = list.at(static_cast<std::size_t>(positions[i] - 1));
        std::string name = debt ? debt->Name_of_Debt.value() : std::string();
        if (name.empty())
            name = "debt " + std::to_string(positions[i]);
        if (i > 0)
            names += ", ";
        names += name;
    }
    return names;
}

}

double paymentForPeriod(const PaymentSchedule* schedule, int period)
{
    if (!schedule)
        return 0.0;
    long sum = 0;
    double payment = 0.0;
    bool found = false;
    schedule->forEach([&](const PaymentRun* run) {
        if (found)
            return;
        sum += run->count.valueOr(0);
        if (sum >= period) {
            payment = run->amount.valueOr(0.0);
            found = true;
        }
    });
    return payment;
}

void padColumn(std::string& line, double value, const TextWidth& textWidth)
{
    const std::string text = formatTwoDecimals(value);
    int width = textWidth(text);
    if (width < 92)
        line.append(static_cast<std::size_t>((92 - width) / 4), ' ');
    line.append(text);
    line.push_back(' ');
}

ScheduleTotals evaluateSchedule(DebtList& list, int selection, const Date& today, int monthsPerSample,
                                const TextWidth& textWidth, const ScheduleSinks& sinks)
{
    ScheduleTotals totals;
    if (monthsPerSample < 1)
        monthsPerSample = 1;

    // Preparation.
    copyList(workingDebtList, list);
    std::vector<Copy> copies;
    workingDebtList.forEach([&](Debt* debt) {
        totals.principalTotal += debt->Principle_Balance.valueOr(0.0);
        if (debt->paymentSchedule) {
            debt->acceleratedBalance.set(debt->Principle_Balance.valueOr(0.0));
            totals.accelerationPresent = true;
        }
        copies.push_back(Copy{debt, "  " + debt->Name_of_Debt.value(), RunReader(debt->paymentSchedule.get())});
    });

    int month = today.month + 1;
    int year = today.year;
    if (month > 12) {
        month = 1;
        ++year;
    }

    std::string line;
    line.reserve(160);
    uint16_t monthCount = 0;
    double monthBalanceTotal = 0.0;
    do {
        ++monthCount;
        monthBalanceTotal = 0.0;
        double monthAcceleratedTotal = 0.0;
        int position = 0;
        int debtPosition = 0;
        for (Copy& copy : copies) {
            Debt& debt = *copy.debt;
            ++debtPosition;
            if (selection != 0 && ++position != selection)
                continue;
            double balance = debt.Principle_Balance.valueOr(0.0);
            double acceleratedBalance = debt.acceleratedBalance.valueOr(0.0);
            double annualRate = debt.Interest_Rate.valueOr(0.0);
            DebtType type = DebtType::FixedMonthly;
            debt.Type_of_Debt.get(type);
            double payment = debt.Amount_of_Payment.valueOr(0.0);
            int periods = 1;
            double rate = annualRate / 1200;
            if (type == DebtType::PercentOfBalance) {
                payment = debt.Percent_of_Balance.valueOr(0.0) / 100 * balance;
                double minimum = debt.Minimum_Payment.valueOr(0.0);
                if (payment < minimum)
                    payment = minimum;
            } else if (type == DebtType::FixedSemiMonthly) {
                periods = 2;
                rate = annualRate / 2400;
            }

            for (int j = 0; j < periods; ++j) {
                int16_t day = static_cast<int16_t>(today.day);
                if (j == 0)
                    debt.Day_First_Payment_Due.get(day);
                else
                    debt.Day_Second_Payment_Due.get(day);
                // Nobody pays on February 31: a due day past the month's end is its last day.
                day = static_cast<int16_t>(std::clamp<int>(day, 1, daysInMonth(month, year)));

                ScheduleRow row;
                if (balance > 0) {
                    double interest = balance * rate;
                    totals.totalInterestBefore += interest;
                    // Within a dollar of what is owed, the payment clears the debt.
                    if (payment + 1.00 > balance + interest)
                        payment = balance + interest;
                    double newBalance = balance + interest - payment;
                    if (newBalance < 1.00)
                        newBalance = 0;
                    debt.Principle_Balance.set(newBalance);
                    if (j == 0)
                        monthBalanceTotal += newBalance;
                    line.clear();
                    appendDateField(line, month, day, year);
                    padColumn(line, payment, textWidth);
                    padColumn(line, payment - interest, textWidth);
                    padColumn(line, interest, textWidth);
                    padColumn(line, newBalance, textWidth);
                    padColumn(line, totals.totalInterestBefore, textWidth);
                    line += copy.label;
                    if (sinks.scheduleLine)
                        sinks.scheduleLine(line);
                    row.hasBefore = true;
                    row.before = {payment, payment - interest, interest, newBalance, totals.totalInterestBefore};
                    balance = newBalance;
                }

                if (acceleratedBalance > 0 && selection == 0) {
                    totals.anyAccelerated = true;
                    totals.lastAcceleratedMonth = monthCount;
                    long period = periods == 1 ? monthCount : 2L * monthCount - 1 + j;
                    double acceleratedPayment = copy.runs.paymentFor(period);
                    double acceleratedInterest = acceleratedBalance * rate;
                    totals.totalInterestAfter += acceleratedInterest;
                    if (acceleratedPayment + 1.00 > acceleratedBalance + acceleratedInterest)
                        acceleratedPayment = acceleratedBalance + acceleratedInterest;
                    double newAccelerated = acceleratedBalance + acceleratedInterest - acceleratedPayment;
                    if (newAccelerated < 1.00)
                        newAccelerated = 0;
                    if (j == 0)
                        monthAcceleratedTotal += newAccelerated;
                    debt.acceleratedBalance.set(newAccelerated);
                    line.clear();
                    line += "Accelerated ";
                    padColumn(line, acceleratedPayment, textWidth);
                    padColumn(line, acceleratedPayment - acceleratedInterest, textWidth);
                    padColumn(line, acceleratedInterest, textWidth);
                    padColumn(line, newAccelerated, textWidth);
                    padColumn(line, totals.totalInterestAfter, textWidth);
                    line += "    accelerated";
                    if (sinks.scheduleLine)
                        sinks.scheduleLine(line);

                    line = "pay $" + formatTwoDecimals(acceleratedPayment) + " to ";
                    line += copy.label;
                    if (sinks.planLine)
                        sinks.planLine(Date(month, day, year), line);
                    row.hasAfter = true;
                    row.after = {acceleratedPayment, acceleratedPayment - acceleratedInterest, acceleratedInterest,
                                 newAccelerated, totals.totalInterestAfter};
                    acceleratedBalance = newAccelerated;
                }
                if (sinks.row && (row.hasBefore || row.hasAfter)) {
                    row.due = Date(month, day, year);
                    row.debtPosition = debtPosition;
                    row.debtName = std::string_view(copy.label).substr(2);
                    sinks.row(row);
                }
            }
        }

        if (++month > 12) {
            month = 1;
            ++year;
        }
        line.clear();
        if (sinks.scheduleLine)
            sinks.scheduleLine(line);
        if (monthCount % monthsPerSample == 0 && sinks.graphSample)
            sinks.graphSample(GraphSample{monthBalanceTotal, monthAcceleratedTotal, totals.totalInterestBefore,
                                          totals.totalInterestAfter});
    } while (monthBalanceTotal != 0 && monthCount < scheduleMonthLimit);

    if (monthBalanceTotal != 0) {
        totals.monthLimitReached = true;
        int position = 0;
        for (const Copy& copy : copies) {
            ++position;
            if ((selection == 0 || selection == position) && copy.debt->Principle_Balance.valueOr(0.0) > 0)
                totals.neverPaidOff.push_back(position);
        }
    }

    totals.monthsBefore = monthCount;
    totals.totalCostBefore = totals.principalTotal + totals.totalInterestBefore;
    if (totals.anyAccelerated) {
        totals.monthsAfter = totals.lastAcceleratedMonth;
        totals.totalCostAfter = totals.principalTotal + totals.totalInterestAfter;
        totals.savings = totals.totalCostBefore - totals.totalCostAfter;
    } else {
        totals.totalCostAfter = totals.totalCostBefore;
        totals.savings = 0;
        totals.monthsAfter = totals.monthsBefore;
    }
    return totals;
}

std::string scheduleLimitMessage(const DebtList& list, const ScheduleTotals& totals)
{
    const char* verb = totals.neverPaidOff.size() == 1 ? " never pays off." : " never pay off.";
    return "The schedule stopped after " + std::to_string(totals.monthsBefore) +
           " months: " + namesOf(list, totals.neverPaidOff) + verb;
}

}
