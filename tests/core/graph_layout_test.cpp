// The geometry of the amortization's bar graph, with figures worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "amortization/graph_layout.h"
#include "debts/debt_list.h"

namespace owezap {
namespace {

TEST(GraphLayout, TheAxesStop25UnitsShortOfEachEdge)
{
    const GraphAxes axes = graphAxesFor(484, 150);
    EXPECT_EQ(axes.xLength, 434);
    EXPECT_EQ(axes.yLength, 100);
}

TEST(GraphLayout, MonthsPerSampleFitTheLongestTermIntoAQuarterOfTheAxis)
{
    struct Case { const char* what; int longestTerm, xLength, expected; };
    const Case cases[] = {
        {"30 years on 434 units: 108 samples across", 360, 434, 4},
        {"a term that fits gets a sample a month", 60, 434, 1},
        {"exactly as many months as samples across", 108, 434, 1},
        {"one month more than fits", 109, 434, 2},
        {"no term set", 0, 434, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monthsPerSampleFor(c.longestTerm, c.xLength), c.expected) << c.what;
}

TEST(GraphLayout, BarsAreAsWideAsTheMonthsTheyStandFor)
{
    struct Case { const char* what; int xLength, monthsBefore, monthsPerSample, expected; };
    const Case cases[] = {
        {"361 months in samples of 4: 424 div 361 = 1, times 4", 434, 361, 4, 4},
        {"69 months a sample each: 424 div 69", 434, 69, 1, 6},
        {"a schedule longer than the axis gives no bars", 434, 500, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barWidthFor(c.xLength, c.monthsBefore, c.monthsPerSample), c.expected) << c.what;
}

// 361 months in samples of 4 give 90 samples of 4 units from x = 2: they end at 362.
TEST(GraphLayout, AllBarsEndBeforeTheEndOfTheAxis)
{
    const int width = barWidthFor(434, 361, 4);
    EXPECT_LE(2 + (361 / 4) * width, 434);
}

TEST(GraphLayout, TheScaleIsTheLargerOfInterestBeforeAndPrincipal)
{
    ScheduleTotals totals;
    totals.principalTotal = 86000.0;
    totals.totalInterestBefore = 134916.27;
    EXPECT_DOUBLE_EQ(graphScaleOf(totals), 134916.27);
    totals.totalInterestBefore = 100.0;
    EXPECT_DOUBLE_EQ(graphScaleOf(totals), 86000.0);
}

TEST(GraphLayout, BarHeightsAreCutTowardsZero)
{
    EXPECT_EQ(barTopFor(100, 50.0, 200.0), 22) << "90 x 50 / 200 = 22.5";
    EXPECT_EQ(barTopFor(100, 200.0, 200.0), 90) << "the largest value reaches 10 below the axis' end";
    EXPECT_EQ(barTopFor(100, 0.0, 200.0), 0);
    EXPECT_EQ(barTopFor(100, 5.0, 0.0), 0) << "no money at all: no bar";
}

TEST(GraphLayout, TheLargestBarIsDrawnFirstAndTiesKeepTheSeriesOrder)
{
    using S = GraphSeries;
    struct Case { const char* what; GraphSample sample; std::array<S, 4> expected; };
    const Case cases[] = {
        {"interest above every balance", {50, 40, 60, 30}, {S::Interest, S::Balance, S::AcceleratedBalance, S::AcceleratedInterest}},
        {"all zero", {0, 0, 0, 0}, {S::Balance, S::Interest, S::AcceleratedBalance, S::AcceleratedInterest}},
        {"accelerated interest ties with the balance", {10, 5, 1, 10}, {S::Balance, S::AcceleratedInterest, S::AcceleratedBalance, S::Interest}},
    };
    for (const Case& c : cases) {
        const std::array<GraphBar, 4> bars = barsInDrawingOrder(c.sample);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(bars[i].series, c.expected[i]) << c.what << ", bar " << i;
    }
}

std::unique_ptr<Debt> debtOf(DebtType type, int payments)
{
    auto debt = std::make_unique<Debt>();
    debt->Type_of_Debt.set(type);
    if (payments > 0)
        debt->Number_of_Payments.set(static_cast<int16_t>(payments));
    return debt;
}

TEST(GraphLayout, TheLongestTermCountsHalfMonthlyPaymentsTwoToAMonth)
{
    DebtList list;
    list.add(debtOf(DebtType::PercentOfBalance, 66));
    list.add(debtOf(DebtType::FixedSemiMonthly, 60));
    list.add(debtOf(DebtType::FixedMonthly, 0));
    EXPECT_EQ(longestTermMonths(list), 66);
    list.add(debtOf(DebtType::FixedSemiMonthly, 721));
    EXPECT_EQ(longestTermMonths(list), 360) << "721 half-months, divided without remainder";
    clearList(list);
}

TEST(GraphLayout, NoDebtWithATermGivesNoLongestTerm)
{
    DebtList list;
    list.add(debtOf(DebtType::FixedMonthly, 0));
    EXPECT_EQ(longestTermMonths(list), 0);
    clearList(list);
}

}
}
