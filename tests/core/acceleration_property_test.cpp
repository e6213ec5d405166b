// Money is conserved by the acceleration: from month to month every debt still open
// pays its own payment and the extra, grown by what each paid-off debt freed, is
// spent in full, until the last debts' final months. Checked on many random lists
// with fixed seeds, with and without priorities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "acceleration/acceleration.h"
#include "acceleration/method_comparison.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "tests/core/evaluation_checks.h"

namespace owezap {
namespace {

struct Generated {
    double extra;
    double regularPerMonth;   // what the debts pay of their own each month
};

// A level payment that closes the loan in n periods, by the textbook formula.
double closingPayment(double balance, double periodicRate, int periods)
{
    if (periodicRate == 0)
        return balance / periods;
    return balance * periodicRate / (1 - std::pow(1 + periodicRate, -periods));
}

Generated generateList(std::mt19937& random, bool withPriorities, bool monthlyLoansOnly = false)
{
    std::uniform_int_distribution<int> debtCount(1, 12);
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_real_distribution<double> balance(100, 20000);
    std::uniform_int_distribution<int> ratePercent(0, 25);
    std::uniform_int_distribution<int> months(6, 360);
    std::uniform_int_distribution<int> level(0, 3);
    std::uniform_real_distribution<double> extra(0, 500);
    std::uniform_real_distribution<double> unit(0, 1);

    Generated generated{std::round(extra(random) * 100) / 100, 0.0};
    int n = debtCount(random);
    for (int i = 0; i < n; ++i) {
        auto debt = std::make_unique<Debt>();
        char name[16];
        std::snprintf(name, sizeof name, "D%d", i + 1);
        debt->Name_of_Debt.set(name);
        double b = std::round(balance(random) * 100) / 100;
        double rate = ratePercent(random);
        debt->Principle_Balance.set(b);
        debt->Interest_Rate.set(rate);
        int term = months(random);
        const int drawnKind = kind(random);
        switch (monthlyLoansOnly ? 0 : drawnKind) {
        case 0: {
            double p = std::ceil(closingPayment(b, rate / 1200, term) * 100) / 100;
            debt->Amount_of_Payment.set(p);
            debt->Total_Interest_on_Debt.set(term * p - b);
            generated.regularPerMonth += p;
            break;
        }
        case 1: {
            double p = std::ceil(closingPayment(b, rate / 2400, 2 * term) * 100) / 100;
            debt->Type_of_Debt.set(DebtType::FixedSemiMonthly);
            debt->Amount_of_Payment.set(p);
            debt->Total_Interest_on_Debt.set(2 * term * p - b);
            generated.regularPerMonth += 2 * p;
            break;
        }
        default: {
            // A percentage above the monthly rate, so that the debt ends.
            double percent = std::floor(rate / 12) + 2 + std::floor(unit(random) * 5);
            double minimum = 10 + std::floor(unit(random) * 40);
            debt->Type_of_Debt.set(DebtType::PercentOfBalance);
            debt->Percent_of_Balance.set(percent);
            debt->Minimum_Payment.set(minimum);
            debt->Total_Interest_on_Debt.set(b * rate / 1200 * 30 + 1);
            generated.regularPerMonth += std::max(percent / 100 * b, minimum);
            break;
        }
        }
        if (withPriorities && unit(random) < 0.8)
            debt->Priority.set(static_cast<int16_t>(level(random)));
        mainDebtList.add(std::move(debt));
    }
    return generated;
}

struct MonthTotals {
    std::vector<double> paid;          // by month, from month 1
    std::vector<int> paidOffBy;        // debts whose last payment was in or before the month
};

// Adds up what every debt paid in each month from its runs alone.
MonthTotals monthTotalsFromSchedules(const AccelerationRun& acceleration)
{
    MonthTotals totals;
    std::vector<int> lastMonths;
    acceleration.working.forEach([&](const Debt* debt) {
        DebtType type = DebtType::FixedMonthly;
        debt->Type_of_Debt.get(type);
        int periodsPerMonth = type == DebtType::FixedSemiMonthly ? 2 : 1;
        long period = 0;
        if (debt->paymentSchedule)
            debt->paymentSchedule->forEach([&](const PaymentRun* run) {
                for (int k = 0; k < run->count.valueOr(0); ++k) {
                    std::size_t month = static_cast<std::size_t>(period / periodsPerMonth);
                    if (totals.paid.size() <= month)
                        totals.paid.resize(month + 1, 0.0);
                    totals.paid[month] += run->amount.valueOr(0.0);
                    ++period;
                }
            });
        lastMonths.push_back(static_cast<int>((period + periodsPerMonth - 1) / periodsPerMonth));
    });
    totals.paidOffBy.assign(totals.paid.size(), 0);
    for (int last : lastMonths)
        for (std::size_t m = static_cast<std::size_t>(std::max(last, 1)) - 1; m < totals.paidOffBy.size(); ++m)
            ++totals.paidOffBy[m];
    return totals;
}

struct Conservation {
    int months = 0;              // months checked: all but each list's last
    int monthsBeyond = 0;        // months off by more than a dollar per debt paid off
    int monthsBeforePayoff = 0;  // months before any debt was paid off
    int monthsBeforePayoffOff = 0;
    double worstShortfall = 0.0; // dollars a month spent less than the first month
    double worstSurplus = 0.0;   // dollars a month spent more
    double worstRelative = 0.0;  // the largest difference over the first month's total

    void add(const Conservation& other)
    {
        months += other.months;
        monthsBeyond += other.monthsBeyond;
        monthsBeforePayoff += other.monthsBeforePayoff;
        monthsBeforePayoffOff += other.monthsBeforePayoffOff;
        worstShortfall = std::max(worstShortfall, other.worstShortfall);
        worstSurplus = std::max(worstSurplus, other.worstSurplus);
        worstRelative = std::max(worstRelative, other.worstRelative);
    }
};

Conservation checkLists(unsigned seed, int listCount, bool withPriorities)
{
    AccelerationRun acceleration;
    Conservation found;
    std::mt19937 random(seed);
    for (int i = 0; i < listCount; ++i) {
        clearList(mainDebtList);
        Generated generated = generateList(random, withPriorities);
        beginAcceleration(acceleration);
        AccelerationOutcome outcome = runAcceleration(acceleration, generated.extra);
        EXPECT_TRUE(outcome.complete()) << "seed " << seed << " list " << i;
        EXPECT_GE(acceleration.context.savings, 0.0) << "seed " << seed << " list " << i;
        EXPECT_LE(acceleration.context.interestAfter, acceleration.working.totalInterest);

        MonthTotals totals = monthTotalsFromSchedules(acceleration);
        if (totals.paid.empty())
            continue;
        // Every debt starts by paying its own payment and the whole extra is shared.
        const double first = totals.paid[0];
        const double expectedFirst = generated.regularPerMonth + generated.extra;
        const double rounding = 1e-7 * expectedFirst;
        for (std::size_t m = 0; m + 1 < totals.paid.size(); ++m) {
            double difference = totals.paid[m] - (m == 0 ? expectedFirst : first);
            if (totals.paidOffBy[m] == 0) {
                ++found.monthsBeforePayoff;
                if (std::fabs(difference) > rounding)
                    ++found.monthsBeforePayoffOff;
            }
            if (m == 0)
                continue;
            ++found.months;
            if (std::fabs(difference) > totals.paidOffBy[m] + rounding)
                ++found.monthsBeyond;
            found.worstShortfall = std::max(found.worstShortfall, -difference);
            found.worstSurplus = std::max(found.worstSurplus, difference);
            found.worstRelative = std::max(found.worstRelative, std::fabs(difference) / first);
        }
        if (withPriorities) {
            EXPECT_NEAR(first, expectedFirst, totals.paidOffBy[0] + rounding) << "seed " << seed << " list " << i;
        }
    }
    clearList(mainDebtList);
    return found;
}

const unsigned seeds[] = {1u, 7u, 42u, 1991u};
constexpr int listsPerSeed = 150;

TEST(AccelerationProperty, WithPrioritiesEveryMonthSpendsTheSameMoney)
{
    Conservation all;
    for (unsigned seed : seeds) {
        Conservation found = checkLists(seed, listsPerSeed, true);
        EXPECT_EQ(found.monthsBeyond, 0) << "seed " << seed << ": shortfall " << found.worstShortfall
                                         << ", surplus " << found.worstSurplus;
        all.add(found);
    }
    EXPECT_GT(all.months, 10000) << "the lists must run long enough to say something";
    std::printf("with priorities: %d months, worst shortfall %.6f, worst surplus %.6f\n", all.months,
                all.worstShortfall, all.worstSurplus);
}

// Without priorities the shares are kept over the whole evaluation, and the money is
// exact only until the first debt is paid off; after that the finishing share and
// the paid-off share drift apart (a half-monthly debt that ends in its second half
// is never counted as finishing, for one). The figures it reaches are printed.
TEST(AccelerationProperty, WithoutPrioritiesMoneyIsExactUntilTheFirstPayoff)
{
    Conservation all;
    for (unsigned seed : seeds)
        all.add(checkLists(seed, listsPerSeed, false));
    EXPECT_EQ(all.monthsBeforePayoffOff, 0);
    EXPECT_GT(all.monthsBeforePayoff, 1000);
    std::printf("without priorities: %d months, %d (%.1f %%) off by more than a dollar per paid-off debt, "
                "worst shortfall %.2f, worst surplus %.2f, worst relative %.3f\n",
                all.months, all.monthsBeyond, 100.0 * all.monthsBeyond / all.months, all.worstShortfall,
                all.worstSurplus, all.worstRelative);
}


// The other ways of spreading the extra, on the same random lists.

// Each month but the last spends what the first month spent, within a dollar per
// debt paid off by then; the first month spends every debt's payment and the extra.
int monthsOffTheFirst(const MonthTotals& totals, double expectedFirst)
{
    int off = 0;
    const double rounding = 1e-7 * expectedFirst;
    for (std::size_t m = 0; m + 1 < totals.paid.size(); ++m)
        if (std::fabs(totals.paid[m] - expectedFirst) > totals.paidOffBy[m] + rounding)
            ++off;
    return off;
}

// The baseline pays each debt's own payment in every period but its last, which is
// what the debt still owes: never more than a dollar above its payment. A percentage
// debt's own payment is its percentage of the month's balance, at least its minimum.
bool paysOnlyItsOwnPayment(const Debt* original, const Debt* debt)
{
    const bool isPercentage = original->Type_of_Debt.valueOr(DebtType::FixedMonthly) == DebtType::PercentOfBalance;
    const double q = original->Interest_Rate.valueOr(0.0) /
                     (original->Type_of_Debt.valueOr(DebtType::FixedMonthly) == DebtType::FixedSemiMonthly ? 2400 : 1200);
    double balance = original->Principle_Balance.valueOr(0.0);
    bool only = true;
    const PaymentRun* last = debt->paymentSchedule ? debt->paymentSchedule->last() : nullptr;
    if (debt->paymentSchedule)
        debt->paymentSchedule->forEach([&](const PaymentRun* run) {
            const double amount = run->amount.valueOr(0.0);
            for (int k = 0; k < run->count.valueOr(0); ++k) {
                const double own =
                    isPercentage ? std::max(original->Percent_of_Balance.valueOr(0.0) / 100 * balance,
                                            original->Minimum_Payment.valueOr(0.0))
                                 : original->Amount_of_Payment.valueOr(0.0);
                only = only && (run == last && k + 1 == run->count.valueOr(0) ? amount < own + 1 : amount == own);
                balance = balance + balance * q - amount;
            }
        });
    return only;
}

TEST(SpreadMethodProperty, EveryMethodSpendsTheSameMoneyAndNonePaysMoreInterestThanTheMinimums)
{
    AccelerationRun acceleration;
    int months = 0;
    for (unsigned seed : seeds) {
        std::mt19937 random(seed);
        for (int i = 0; i < listsPerSeed; ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " list " << i);
            clearList(mainDebtList);
            Generated generated = generateList(random, true);
            const double extra = generated.extra;
            beginAcceleration(acceleration);

            AccelerationOutcome minimums = runAcceleration(acceleration, extra, SpreadMethod::MinimumsOnly);
            ASSERT_TRUE(minimums.complete());
            std::size_t index = 0;
            acceleration.working.forEach([&](const Debt* debt) {
                EXPECT_TRUE(paysOnlyItsOwnPayment(mainDebtList.at(index++), debt)) << debt->Name_of_Debt.value();
            });

            for (SpreadMethod method : {SpreadMethod::Snowball, SpreadMethod::Avalanche}) {
                SCOPED_TRACE(methodName(method));
                AccelerationOutcome outcome = runAcceleration(acceleration, extra, method);
                ASSERT_TRUE(outcome.complete());
                MonthTotals totals = monthTotalsFromSchedules(acceleration);
                EXPECT_EQ(monthsOffTheFirst(totals, generated.regularPerMonth + generated.extra), 0);
                months += static_cast<int>(totals.paid.size());
                EXPECT_LE(outcome.interestPaid, minimums.interestPaid + 1e-6);
                EXPECT_LE(outcome.months, minimums.months);
            }
            AccelerationOutcome share = runAcceleration(acceleration, extra);
            EXPECT_LE(share.interestPaid, minimums.interestPaid + 1e-6);
        }
    }
    clearList(mainDebtList);
    EXPECT_GT(months, 10000) << "the lists must run long enough to say something";
}

TEST(SpreadMethodProperty, OnMonthlyLoansTheAvalanchePaysNoMoreInterestThanTheSnowball)
{
    AccelerationRun acceleration;
    int differ = 0;
    for (unsigned seed : seeds) {
        std::mt19937 random(seed);
        for (int i = 0; i < listsPerSeed; ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " list " << i);
            clearList(mainDebtList);
            Generated generated = generateList(random, false, true);
            const double extra = generated.extra;
            beginAcceleration(acceleration);
            const double snowball = runAcceleration(acceleration, extra, SpreadMethod::Snowball).interestPaid;
            const double avalanche = runAcceleration(acceleration, extra, SpreadMethod::Avalanche).interestPaid;
            EXPECT_LE(avalanche, snowball + 1e-6);
            differ += avalanche < snowball - 0.005 ? 1 : 0;
        }
    }
    clearList(mainDebtList);
    EXPECT_GT(differ, 50) << "the orders must differ on enough lists to say something";
}

// The comparison's row of the program's own way is the acceleration itself: the same
// schedules, and the interest that the acceleration shows, which is never above the
// list's total interest.
TEST(SpreadMethodProperty, TheShareOfInterestRowIsTheAccelerationToTheCent)
{
    AccelerationRun acceleration;
    for (unsigned seed : seeds) {
        std::mt19937 random(seed);
        for (int i = 0; i < listsPerSeed / 3; ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " list " << i);
            clearList(mainDebtList);
            Generated generated = generateList(random, i % 2 == 0);
            const double extra = generated.extra;
            beginAcceleration(acceleration);
            runAcceleration(acceleration, extra);
            const std::string shown = formatTwoDecimals(acceleration.context.interestAfter);
            std::vector<std::vector<double>> accelerated;
            acceleration.working.forEach([&](const Debt* debt) {
                std::vector<double>& runs = accelerated.emplace_back();
                debt->paymentSchedule->forEach([&](const PaymentRun* run) {
                    runs.push_back(run->count.valueOr(0));
                    runs.push_back(run->amount.valueOr(0.0));
                });
            });

            std::vector<MethodResult> results = compareMethods(acceleration, extra);
            ASSERT_EQ(results.front().method, SpreadMethod::ShareOfInterest);
            EXPECT_EQ(formatTwoDecimals(std::min(results.front().outcome.interestPaid, acceleration.working.totalInterest)),
                      shown);
            runAcceleration(acceleration, extra, results.front().method);
            std::size_t index = 0;
            acceleration.working.forEach([&](const Debt* debt) {
                std::vector<double> runs;
                debt->paymentSchedule->forEach([&](const PaymentRun* run) {
                    runs.push_back(run->count.valueOr(0));
                    runs.push_back(run->amount.valueOr(0.0));
                });
                EXPECT_EQ(runs, accelerated.at(index++));
            });
        }
    }
    clearList(mainDebtList);
}


// Everything an evaluation leaves behind: the working debts and the results.
std::string leftBehind(const AccelerationRun& acceleration)
{
    std::string text;
    char number[64];
    auto put = [&](double value) {
        std::snprintf(number, sizeof number, " %a", value);
        text += number;
    };
    acceleration.working.forEach([&](const Debt* debt) {
        put(debt->Principle_Balance.valueOr(-1));
        put(debt->Amount_of_Payment.valueOr(-1));
        put(debt->acceleratedInterest.valueOr(-1));
        put(static_cast<double>(debt->accelerationState));
        if (debt->paymentSchedule)
            debt->paymentSchedule->forEach([&](const PaymentRun* run) {
                put(run->count.valueOr(0));
                put(run->amount.valueOr(0.0));
            });
        text += ";";
    });
    put(acceleration.context.interestAfter);
    put(acceleration.context.savings);
    put(acceleration.context.resultsAvailable);
    put(acceleration.working.accelerationAmount);
    return text;
}

// A way simulated for the comparison comes out as its run would, to the last bit,
// and leaves the working list and the results as they were.
TEST(SpreadMethodProperty, ASimulatedWayIsItsRunAndLeavesTheResultsAlone)
{
    AccelerationRun acceleration;
    for (unsigned seed : seeds) {
        std::mt19937 random(seed);
        for (int i = 0; i < listsPerSeed / 3; ++i) {
            clearList(mainDebtList);
            Generated generated = generateList(random, i % 2 == 0);
            const double extra = generated.extra;
            beginAcceleration(acceleration);
            for (SpreadMethod method : comparedMethods) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " list " << i << " " << methodName(method));
                std::vector<double> runBalances, simulatedBalances;
                AccelerationOutcome run = runAcceleration(acceleration, extra, method, &runBalances);
                expectRunsRepayTheBalances(acceleration, run);
                const std::string afterRun = leftBehind(acceleration);
                AccelerationOutcome simulated = simulateAcceleration(acceleration, extra, method, &simulatedBalances);
                expectSimulatedAsRun(simulated, simulatedBalances, run, runBalances);
                EXPECT_EQ(leftBehind(acceleration), afterRun);
            }
        }
    }
    clearList(mainDebtList);
}

// On long lists the snowball keeps only the smallest balances in view, and a large
// extra pays off more debts in a month than it keeps: a classic order simulated for
// the comparison still comes out as its run, to the last bit.
TEST(SpreadMethodProperty, AClassicOrderOnALongListIsSimulatedAsItsRun)
{
    AccelerationRun acceleration;
    std::mt19937 random(5u);
    for (int i = 0; i < 3; ++i) {
        clearList(mainDebtList);
        // Some 250 debts, a few of them twice, so that balances tie.
        for (int part = 0; part < 40; ++part)
            generateList(random, false);
        for (std::size_t copy = 0; copy < 10; ++copy)
            mainDebtList.add(mainDebtList.at(copy * 7)->copy());
        beginAcceleration(acceleration);
        for (double extra : {0.0, 2500.0, 40000.0, 900000.0}) {
            for (SpreadMethod method : {SpreadMethod::Snowball, SpreadMethod::Avalanche}) {
                SCOPED_TRACE(testing::Message() << "list " << i << " extra " << extra << " " << methodName(method));
                std::vector<double> runBalances, simulatedBalances;
                AccelerationOutcome run = runAcceleration(acceleration, extra, method, &runBalances);
                AccelerationOutcome simulated = simulateAcceleration(acceleration, extra, method, &simulatedBalances);
                EXPECT_TRUE(run.complete());
                EXPECT_EQ(simulated.months, run.months);
                EXPECT_EQ(simulated.firstPayoffMonth, run.firstPayoffMonth);
                EXPECT_EQ(simulated.interestPaid, run.interestPaid);
                EXPECT_EQ(simulatedBalances, runBalances);
            }
        }
    }
    clearList(mainDebtList);
}

}
}
