#include "amortization/graph_layout.h"

#include <algorithm>
#include <cmath>

#include "debts/debt_list.h"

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
        DebtType type = DebtType::FixedMonthly;
        debt->Type_of_Debt.get(type);
        const int months = type == DebtType::FixedSemiMonthly ? payments / 2 : payments;
        longest = std::max(longest, months);
    });
    return longest;
}

int monthsPerSampleFor(int longestTerm, int xLength)
{
    // An axis too short for four units still gets one sample per bar of its units.
    const int samplesAcross = std::max(1, xLength / 4);
    return samplesAcross < longestTerm ? longestTerm / samplesAcross + 1 : 1;
}

int barWidthFor(int xLength, int monthsBefore, int monthsPerSample)
{
    if (monthsBefore <= 0 || xLength <= 10)
        return 0;
    return ((xLength - 10) / monthsBefore) * monthsPerSample;
}

double graphScaleOf(const ScheduleTotals& totals)
{
    return std::max(totals.totalInterestBefore, totals.principalTotal);
}

int barTopFor(int yLength, double value, double scale)
{
    if (!(scale > 0))
        return 0;
    const double top = std::trunc((yLength - 10) * value / scale);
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

}
