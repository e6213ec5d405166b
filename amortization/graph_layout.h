// The arithmetic of the amortization's money/time bar graph: how many months one bar
// stands for, how wide the bars are, how high each is and in which order they are
// drawn. Graph units are hundredths of an inch; the drawing itself is the dialog's.
#pragma once

#include <array>
#include <vector>

#include "amortization/schedule.h"

namespace owezap {

class DebtList;

// Axis lengths of a graph area W x H units wide: the origin sits 25 units in from the
// left and bottom edges, and the axes stop 25 units short of the other two.
struct GraphAxes {
    int xLength = 0;
    int yLength = 0;
};
GraphAxes graphAxesFor(int areaWidth, int areaHeight);

// The longest term in months over the debts whose Number_of_Payments is set; a
// semi-monthly debt's payments count two to a month.
int longestTermMonths(const DebtList& list);

// One sample every so many months, so that the samples of the longest term fit in a
// quarter of the x axis' units.
int monthsPerSampleFor(int longestTerm, int xLength);

// Every bar is as wide as the months it stands for; a schedule longer than the axis
// gives bars of width 0.
int barWidthFor(int xLength, int monthsBefore, int monthsPerSample);

// How the samples become bars: barWidthFor's width, one sample a bar, whenever that is
// at least one unit. A schedule too long for it takes every samplesPerBar-th sample, the
// fewest that give bars at least one unit wide; the bars still end before the axis.
struct BarLayout {
    int width = 0;
    int samplesPerBar = 1;
};
BarLayout barLayoutFor(int xLength, int monthsBefore, int monthsPerSample);

// The money that the y axis' height stands for: the total interest before
// acceleration or the principal total, whichever is larger.
double graphScaleOf(const ScheduleTotals& totals);

// Height of a bar of the value, cut towards zero; 0 when there is no scale.
int barTopFor(int yLength, double value, double scale);

// The four series of a sample, in the palette's order from entry 2.
enum class GraphSeries { Balance = 0, AcceleratedBalance = 1, Interest = 2, AcceleratedInterest = 3 };

struct GraphBar {
    GraphSeries series;
    double value;
};

// The four bars of a sample, largest first, so the smaller ones stay visible in
// front of it; equal values keep the order balance, interest, accelerated balance,
// accelerated interest.
std::array<GraphBar, 4> barsInDrawingOrder(const GraphSample& sample);

// A bar as it is drawn: from left to right and from y = 1 up to top, in graph units.
struct BarRect {
    GraphSeries series;
    int left, top, right, bottom;

    bool operator==(const BarRect&) const = default;
};
// Every bar of the graph of an evaluation, in drawing order, the first from x = 2.
std::vector<BarRect> graphBars(const std::vector<GraphSample>& samples, const ScheduleTotals& totals,
                               GraphAxes axes, int monthsPerSample);

}
