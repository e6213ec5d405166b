// The comparison's chart of the total balance month by month, one line per method:
// where the frame, the lines and their markers go in an area of pixels (y down).
// Geometry only; the dialog draws it. Every method has its own marker, so the lines
// tell apart on a display without colours.
#pragma once

#include <cstdint>
#include <vector>

namespace owezap {

enum class ChartMarker { FilledSquare, OpenSquare, Cross, Plus };

struct ChartPoint {
    int32_t x = 0, y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// The plot inside an area: the legend's rows on top, the axis labels at the left and
// at the bottom, and the scales of money and months.
struct ChartFrame {
    int32_t left = 0, top = 0, right = 0, bottom = 0;   // the axes meet at (left, bottom)
    double largestBalance = 0.0;
    int longestMonths = 0;

    bool isDrawable() const { return right > left && bottom > top && largestBalance > 0 && longestMonths > 0; }
};

// legendHeight and textHeight in pixels; labelWidth is the width of the largest
// balance's label, left of the y axis. The scales come from the balances of all lines.
ChartFrame chartFrameFor(int32_t width, int32_t height, int32_t legendHeight, int32_t textHeight,
                         int32_t labelWidth, const std::vector<const std::vector<double>*>& lines);

// The line of one method's balances (index = month, 0 the start), one point a month.
std::vector<ChartPoint> chartLine(const ChartFrame& frame, const std::vector<double>& balances);

// Where a line's markers go: about every spacing pixels along x, starting later for
// each next line (index) so that lines lying on each other still show every marker.
std::vector<ChartPoint> chartMarkers(const std::vector<ChartPoint>& line, int32_t spacing, int index, int lineCount);

}
