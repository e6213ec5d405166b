// The geometry of the amortization's bar graph, with figures worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "amortization/graph_layout.h"
#include "debts/debt_list.h"

namespace owezap {
namespace {

// 484 - 2 x 25 = 434 and 150 - 2 x 25 = 100, the axes that most tests below work with.
TEST(GraphLayout, TheAxesStop25UnitsShortOfEachEdge)
{
    const GraphAxes axes = graphAxesFor(484, 150);
    EXPECT_EQ(axes.xLength, 434);
    EXPECT_EQ(axes.yLength, 100);
}

// A quarter of the axis is 434 / 4 = 108 samples, cut to a whole number. The term is divided by
// that and rounded up: 360 / 108 gives 4 and 109 / 108 gives 2. The result is at least 1 even
// without a term, so it can be used as a divisor.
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

// The whole-number division comes before the multiplication. In the last row 424 / 500 is 0 and
// stays 0, whereas 424 x 5 / 500 would give 4.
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

// The graph as the dialog always drew it, written out from the rule: bars of
// ((x length - 10) div months) x months per sample units from x = 2, one per sample.
std::vector<BarRect> barsAsAlwaysDrawn(const std::vector<GraphSample>& samples, const ScheduleTotals& totals,
                                       GraphAxes axes, int monthsPerSample)
{
    // Works out widths and heights without barLayoutFor or barTopFor, so it can stand against
    // graphBars. It shares barsInDrawingOrder with it, and that order has a test of its own.
    std::vector<BarRect> bars;
    const int width = ((axes.xLength - 10) / totals.monthsBefore) * monthsPerSample;
    const double scale = std::max(totals.totalInterestBefore, totals.principalTotal);
    int x = 2;
    for (const GraphSample& sample : samples) {
        // The bars of one sample share their left and right edges and differ only in height, so
        // they cover each other and the order of drawing matters.
        for (const GraphBar& bar : barsInDrawingOrder(sample))
            bars.push_back({bar.series, x, int((axes.yLength - 10) * bar.value / scale), x + width, 1});
        x += width;
    }
    return bars;
}

// Samples of a schedule that falls month by month, with interest that grows.
std::vector<GraphSample> fallingSamples(int count)
{
    // Counting starts at 1, so each sample stands for the end of its month. In the run of 424 the
    // interest passes the accelerated balance at i = 372, with 4836 against 4815, and the drawing
    // order changes inside the graph.
    std::vector<GraphSample> samples;
    for (int i = 1; i <= count; ++i)
        samples.push_back({10000.0 - 7.5 * i, 9000.0 - 11.25 * i, 13.0 * i, 6.5 * i});
    return samples;
}

TEST(GraphLayout, TwoSamplesWorkedByHand)
{
    // The scale is the larger total, 2000, so a value of 1000 reaches 90 x 1000 / 2000 = 45 and
    // 500 reaches 22.5, cut to 22. Each bar is 424 / 69 = 6 units wide, which puts the samples at
    // 2 to 8 and 8 to 14.
    ScheduleTotals totals;
    totals.principalTotal = 2000.0;
    totals.totalInterestBefore = 400.0;
    totals.monthsBefore = 69;
    const std::vector<GraphSample> samples{{1000, 500, 200, 100}, {800, 300, 400, 150}};
    using S = GraphSeries;
    // In the second sample the interest of 400 exceeds the accelerated balance of 300, so it moves
    // up to second place. The comparison below covers the order of the bars as well as their
    // sizes.
    const std::vector<BarRect> expected{
        {S::Balance, 2, 45, 8, 1}, {S::AcceleratedBalance, 2, 22, 8, 1},
        {S::Interest, 2, 9, 8, 1}, {S::AcceleratedInterest, 2, 4, 8, 1},
        {S::Balance, 8, 36, 14, 1}, {S::Interest, 8, 18, 14, 1},
        {S::AcceleratedBalance, 8, 13, 14, 1}, {S::AcceleratedInterest, 8, 6, 14, 1},
    };
    EXPECT_EQ(graphBars(samples, totals, {434, 100}, 1), expected);
}

// Every graph that had bars keeps them exactly: same places, widths and heights.
TEST(GraphLayout, GraphsThatDrewBarsStayTheSame)
{
    struct Case { const char* what; GraphAxes axes; int monthsBefore, monthsPerSample; };
    // 424 months is the longest schedule that still gets one unit a month on an axis of 434, as
    // 434 - 10 = 424.
    const Case cases[] = {
        {"the three examples: 361 months in samples of 4", {434, 100}, 361, 4},
        {"after acceleration, 69 months a sample each", {434, 100}, 69, 1},
        {"exactly one unit a month", {434, 100}, 424, 1},
        {"a narrow area", {60, 40}, 25, 1},
        {"a wide area and a short loan", {900, 300}, 12, 1},
    };
    for (const Case& c : cases) {
        ScheduleTotals totals;
        totals.principalTotal = 10000.0;
        // This is the interest of the last sample. It is at most 13 x 424 = 5512 in these rows, so
        // the principal of 10000 sets the scale.
        totals.totalInterestBefore = 13.0 * (c.monthsBefore / c.monthsPerSample);
        totals.monthsBefore = uint16_t(c.monthsBefore);
        const std::vector<GraphSample> samples = fallingSamples(c.monthsBefore / c.monthsPerSample);
        const std::vector<BarRect> bars = graphBars(samples, totals, c.axes, c.monthsPerSample);
        EXPECT_EQ(bars, barsAsAlwaysDrawn(samples, totals, c.axes, c.monthsPerSample)) << c.what;
        // Four bars for every sample: a graph that already had bars must not start to skip
        // samples.
        EXPECT_EQ(bars.size(), samples.size() * 4) << c.what;
    }
}

// A schedule longer than the axis once drew nothing; now every bar is at least one unit
// wide, stands for the sample at the end of its months, and all end before the axis.
TEST(GraphLayout, ALongScheduleDrawsBarsOfAtLeastOneUnit)
{
    struct Case { const char* what; int monthsBefore, monthsPerSample; BarLayout expected; };
    // The samples per bar grow only until a bar is at least one unit wide. For 951 months a sample
    // each, 424 / 951 and 848 / 951 are 0, and 1272 / 951 gives 1 with three samples. With samples
    // of 9 months, 3816 / 951 already gives 4, so none are skipped.
    const Case cases[] = {
        {"951 months, samples of 9: 424 x 9 div 951", 951, 9, {4, 1}},
        {"951 months a sample each: every 3rd, 1272 div 951", 951, 1, {1, 3}},
        {"one month more than the units", 425, 1, {1, 2}},
        {"1200 months a sample each", 1200, 1, {1, 3}},
    };
    for (const Case& c : cases) {
        // barWidthFor still answers 0 for these schedules; the wider bars come from barLayoutFor.
        EXPECT_EQ(barWidthFor(434, c.monthsBefore, c.monthsPerSample), 0) << c.what << ": no bars before";
        const BarLayout layout = barLayoutFor(434, c.monthsBefore, c.monthsPerSample);
        EXPECT_EQ(layout.width, c.expected.width) << c.what;
        EXPECT_EQ(layout.samplesPerBar, c.expected.samplesPerBar) << c.what;

        ScheduleTotals totals;
        totals.principalTotal = 8000.0;
        // For 951 months this is 12363 and exceeds the principal of 8000, while for 425 it is 5525
        // and does not, so both totals get to set the scale.
        totals.totalInterestBefore = 13.0 * c.monthsBefore;
        totals.monthsBefore = uint16_t(c.monthsBefore);
        const std::vector<GraphSample> samples = fallingSamples(c.monthsBefore / c.monthsPerSample);
        const std::vector<BarRect> bars = graphBars(samples, totals, {434, 100}, c.monthsPerSample);
        // Samples left over after the last full group get no bar: 425 samples in pairs give 212
        // groups. As an ASSERT it also keeps back() and front() off an empty vector.
        ASSERT_EQ(bars.size(), samples.size() / std::size_t(layout.samplesPerBar) * 4) << c.what;
        EXPECT_LE(bars.back().right, 434) << c.what;
        // A bar shows the last sample of its group, so with three samples to a bar the first one
        // shows index 2. Its front bar is the largest of the four values because the largest is
        // drawn first.
        const GraphSample& first = samples[std::size_t(layout.samplesPerBar) - 1];
        EXPECT_EQ(bars.front().top, barTopFor(100, std::max({first.balanceBefore, first.balanceAfter,
                                                              first.interestBefore, first.interestAfter}),
                                              graphScaleOf(totals)))
            << c.what;
        for (const BarRect& bar : bars)
            EXPECT_GE(bar.right - bar.left, 1) << c.what;
    }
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
    // The sample lists both balances and then both interests, but ties follow the order Balance,
    // Interest, AcceleratedBalance, AcceleratedInterest, as the row of zeros shows. Keep the two
    // orders apart when adding rows.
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

// With payments of 0 the number is left unset, which stands for a debt without a term. Ownership
// passes to the caller and from there to the list.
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
    // The 60 half-monthly payments count as 30 months, so the 66 of the first debt win. Taken as
    // months, the 721 added later would give 721 instead of 360.
    DebtList list;
    list.add(debtOf(DebtType::PercentOfBalance, 66));
    list.add(debtOf(DebtType::FixedSemiMonthly, 60));
    list.add(debtOf(DebtType::FixedMonthly, 0));
    EXPECT_EQ(longestTermMonths(list), 66);
    list.add(debtOf(DebtType::FixedSemiMonthly, 721));
    EXPECT_EQ(longestTermMonths(list), 360) << "721 half-months, divided without remainder";
    clearList(list);
}

// 0 is the value that monthsPerSampleFor turns into one month a sample.
TEST(GraphLayout, NoDebtWithATermGivesNoLongestTerm)
{
    DebtList list;
    list.add(debtOf(DebtType::FixedMonthly, 0));
    EXPECT_EQ(longestTermMonths(list), 0);
    clearList(list);
}

}
}
