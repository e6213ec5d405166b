/*
 * Computes the rectangles of a bar graph from schedule samples and totals, with no drawing of its
 * own. graphBars leads: it takes the width and grouping from barLayoutFor and the scale from
 * graphScaleOf, then orders and measures the four bars of each sample it picks. The
 * monthsPerSample passed in must be the spacing the samples were made with, or the bars will not
 * match the axis.
 */
#include "amortization/graph_layout.h"

#include <algorithm>
#include <cmath>

#include "debts/debt_list.h"
#include "debts/debt_terms.h"

namespace owezap {

namespace {
constexpr int margin = 25;
}

GraphAxes graphAxesFor(int areaWidth, int areaHeight)
{
    return {areaWidth - 2 * margin, areaHeight - 2 * margin};
}

int longestTermMonths(const DebtList& list)
{
    int longest = 0;
    list.forEach([&](const Debt* debt) {
        int16_t payments = 0;
        if (!debt->Number_of_Payments.get(payments))
            return;
        // Whole months only: 25 payments at two a month give 12.
        longest = std::max(longest, payments / debtKindOf(*debt).periodsPerMonth);
    });
    return longest;
}

int monthsPerSampleFor(int longestTerm, int xLength)
{
    // An axis too short for four units still gets one sample per bar of its units.
    const int samplesAcross = std::max(1, xLength / 4);
    // With xLength 400 there is room for 100 samples, so a term of 360 months gives 360 / 100 + 1
    // = 4 months per sample, which makes 90 samples.
    return samplesAcross < longestTerm ? longestTerm / samplesAcross + 1 : 1;
}

int barWidthFor(int xLength, int monthsBefore, int monthsPerSample)
{
    if (monthsBefore <= 0 || xLength <= 10)
        return 0;
    // Divides first, so a month gets whole units: (410 - 10) / 120 = 3, and two months per sample
    // make a bar 6 wide.
    return ((xLength - 10) / monthsBefore) * monthsPerSample;
}

BarLayout barLayoutFor(int xLength, int monthsBefore, int monthsPerSample)
{
    const int width = barWidthFor(xLength, monthsBefore, monthsPerSample);
    // Also keeps zero and negative values away from the divisions below.
    if (width > 0 || monthsBefore <= 0 || xLength <= 10 || monthsPerSample < 1)
        return {width, 1};
    // The units of the axis that one sample's months take, in whole-number arithmetic
    // with the multiplication first: the smallest step whose bar gets one unit.
    const long long unitsPerSample = static_cast<long long>(xLength - 10) * monthsPerSample;
    // Division rounded up. With xLength 410, 1000 months and one month per sample, there are 400
    // units per sample, so (1000 + 399) / 400 = 3 samples go to a bar, whose width is 1200 / 1000
    // = 1.
    const long long samplesPerBar = (monthsBefore + unitsPerSample - 1) / unitsPerSample;
    return {static_cast<int>(unitsPerSample * samplesPerBar / monthsBefore), static_cast<int>(samplesPerBar)};
}

double graphScaleOf(const ScheduleTotals& totals)
{
    return std::max(totals.totalInterestBefore, totals.principalTotal);
}

int barTopFor(int yLength, double value, double scale)
{
    // Written as a negation so that a NaN scale is caught as well as zero and negative ones.
    if (!(scale > 0))
        return 0;
    const double top = std::trunc((yLength - 10) * value / scale);
    // Converting an infinite or NaN value to int is undefined, so such a value gets height 0.
    return std::isfinite(top) ? static_cast<int>(top) : 0;
}

std::array<GraphBar, 4> barsInDrawingOrder(const GraphSample& sample)
{
    std::array<GraphBar, 4> bars{{
        {GraphSeries::Balance, sample.balanceBefore},
        {GraphSeries::Interest, sample.interestBefore},
        {GraphSeries::AcceleratedBalance, sample.balanceAfter},
        {GraphSeries::AcceleratedInterest, sample.interestAfter},
    }};
    std::stable_sort(bars.begin(), bars.end(), [](const GraphBar& a, const GraphBar& b) { return a.value > b.value; });
    return bars;
}

std::vector<BarRect> graphBars(const std::vector<GraphSample>& samples, const ScheduleTotals& totals,
                               GraphAxes axes, int monthsPerSample)
{
    std::vector<BarRect> bars;
    const BarLayout layout = barLayoutFor(axes.xLength, totals.monthsBefore, monthsPerSample);
    if (layout.width <= 0)
        return bars;
    const double scale = graphScaleOf(totals);
    int x = 2;
    // The sample at the end of each bar's months stands for the bar.
    for (std::size_t index = std::size_t(layout.samplesPerBar) - 1; index < samples.size();
         index += std::size_t(layout.samplesPerBar)) {
        // With three samples per bar, the indexes are 2, 5, 8 and so on; a remainder too short for
        // a bar is not drawn. The four bars share one x range and overlap, so their order decides
        // what stays visible.
        for (const GraphBar& bar : barsInDrawingOrder(samples[index]))
            bars.push_back({bar.series, x, barTopFor(axes.yLength, bar.value, scale), x + layout.width, 1});
        x += layout.width;
    }
    return bars;
}

}
