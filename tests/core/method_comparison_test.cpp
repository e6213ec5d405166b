/*
 * Checks how the ways of spending an extra payment are compared: which figures are marked as best,
 * how methods are named and keyed, how a count of months becomes a date, and what a real list
 * yields. The tests of marking feed hand-made results from row to bestFiguresOf and so need no
 * debts. The last test goes the whole path, from the shared mainDebtList through beginAcceleration
 * to compareMethods, and clears that list as its last step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "acceleration/method_comparison.h"
#include "debts/number_text.h"
#include "debts/debt_list.h"
#include "calendar/date.h"

namespace owezap {
namespace {

MethodResult row(SpreadMethod method, int months, double interest, std::optional<double> saved, int firstPayoff,
                 bool complete = true)
{
    MethodResult result;
    result.method = method;
    result.outcome.months = months;
    result.outcome.interestPaid = interest;
    result.outcome.firstPayoffMonth = firstPayoff;
    // One entry is enough to make the run count as never paying off, whatever its months and
    // interest say.
    if (!complete)
        result.outcome.neverPaidOff = {1};
    result.interestSaved = saved;
    return result;
}

TEST(MethodComparison, TheBestFigureOfEachColumnIsMarkedAndTiesAreAllMarked)
{
    const std::vector<MethodResult> results = {
        row(SpreadMethod::ShareOfInterest, 30, 1200.004, 800.00, 9),
        row(SpreadMethod::Snowball, 31, 1250.00, 750.00, 3),
        // Within half a cent of the share: the same shown figure, so marked too.
        row(SpreadMethod::Avalanche, 30, 1199.999, 800.004, 5),
        row(SpreadMethod::MinimumsOnly, 60, 2000.00, 0.00, 3),
    };
    const std::vector<BestFigures> best = bestFiguresOf(results);
    ASSERT_EQ(best.size(), 4u);
    // 1200.004 and 1199.999 are both shown as 1200.00, so both rows are marked; comparing the raw
    // numbers would mark the Avalanche row alone.
    EXPECT_TRUE(best[0].months && best[0].interest && best[0].saved && !best[0].firstPayoff);
    EXPECT_TRUE(!best[1].months && !best[1].interest && !best[1].saved && best[1].firstPayoff);
    EXPECT_TRUE(best[2].months && best[2].interest && best[2].saved && !best[2].firstPayoff);
    // Paying the minimums ties with Snowball for the earliest first payoff, month 3, and can still
    // be best there.
    EXPECT_TRUE(!best[3].months && !best[3].interest && !best[3].saved && best[3].firstPayoff);
}

TEST(MethodComparison, AMethodThatNeverPaysOffIsBestOfNothingButItsFirstPayoff)
{
    const std::vector<MethodResult> results = {
        row(SpreadMethod::Snowball, 1200, 100.00, std::nullopt, 2, false),
        row(SpreadMethod::Avalanche, 40, 900.00, std::nullopt, 4),
    };
    const std::vector<BestFigures> best = bestFiguresOf(results);
    // Its 100.00 of interest is below the other row's 900.00 but is not the cost of a finished
    // plan, so it must not win. A first payoff in month 2 did happen and counts.
    EXPECT_TRUE(!best[0].months && !best[0].interest && !best[0].saved && best[0].firstPayoff);
    // Neither row has a savings figure, so that column has no best.
    EXPECT_TRUE(best[1].months && best[1].interest && !best[1].saved && !best[1].firstPayoff);
}

TEST(MethodComparison, NamesKeysAndTheMonthADebtFreePlanEnds)
{
    for (SpreadMethod method : comparedMethods)
        EXPECT_EQ(methodFromKey(methodKey(method)), method);
    EXPECT_EQ(methodFromKey("Snowball"), std::nullopt);
    EXPECT_STREQ(methodName(SpreadMethod::Avalanche), "Avalanche: highest rate first");

    struct Case { Date today; int months; const char* expected; };
    // Whole months are added and the day is left out: December 2026 and 10 give October 2027, and
    // 1200 months are exactly a hundred years.
    const Case cases[] = {
        {Date(12, 20, 2026), 10, "October 2027"},
        {Date(1, 31, 2026), 0, "January 2026"},
        {Date(1, 1, 2026), 11, "December 2026"},
        {Date(12, 1, 2026), 1200, "December 2126"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monthsFromToday(c.today, c.months), c.expected) << c.months;
}

TEST(MethodComparison, EveryMethodRunsOnTheSameListAndTheSavingsAreAgainstTheMinimums)
{
    AccelerationRun acceleration;
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Loan");
    debt->Type_of_Debt.set(DebtType::FixedMonthly);
    debt->Principle_Balance.set(1000.00);
    debt->Interest_Rate.set(12.0);
    debt->Amount_of_Payment.set(100.00);
    // The savings below are measured from the 58.98 the minimums really pay, not from this 60.00.
    debt->Total_Interest_on_Debt.set(60.00);
    mainDebtList.add(std::move(debt));
    ASSERT_EQ(beginAcceleration(acceleration), 1);
    // One debt: every way that pays the extra pays it the same. 1000 at 1 % a month
    // with 100 + 100: 1010 - 200 = 810, then 618.10, 424.281, 228.52381, 30.8090481,
    // and a last payment of 31.117138581; the interest is 10 + 8.10 + 6.181 +
    // 4.24281 + 2.2852381 + 0.308090481 = 31.117138581. The minimums pay 58.984880012
    // in eleven months (ten of 100 and the last 58.98). The interest saved is that of
    // the interests shown, 58.98 - 31.12 = 27.86, though unrounded it is 27.8677.
    std::vector<MethodResult> results = compareMethods(acceleration, 100);
    ASSERT_EQ(results.size(), 4u);
    // The minimums come last and are checked apart, after the loop.
    for (std::size_t i = 0; i + 1 < results.size(); ++i) {
        SCOPED_TRACE(methodName(results[i].method));
        EXPECT_EQ(results[i].outcome.months, 6);
        EXPECT_NEAR(results[i].outcome.interestPaid, 31.117138581, 1e-9);
        ASSERT_TRUE(results[i].interestSaved);
        // Exact equality holds because both sides subtract the same two amounts already rounded to
        // cents.
        EXPECT_EQ(*results[i].interestSaved, 58.98 - 31.12);
        EXPECT_EQ(formatTwoDecimals(*results[i].interestSaved), "27.86");
        EXPECT_EQ(results[i].balanceByMonth.size(), 7u);
    }
    EXPECT_EQ(results.back().outcome.months, 11);
    EXPECT_EQ(*results.back().interestSaved, 0.0);
    clearList(mainDebtList);
}

}
}
