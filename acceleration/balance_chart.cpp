/*
 * Turns monthly balances into pixel positions in steps that share one ChartFrame. The frame is
 * measured first over all lines together, so that each is drawn to the same scales of money and
 * months. chartLine then maps balances into that frame, and chartMarkers picks its markers from
 * the points that gives.
 */
#include "acceleration/balance_chart.h"

#include <algorithm>
#include <cmath>

namespace owezap {

namespace {

constexpr int32_t gap = 4;

}

ChartFrame chartFrameFor(int32_t width, int32_t height, int32_t legendHeight, int32_t textHeight,
                         int32_t labelWidth, const std::vector<const std::vector<double>*>& lines)
{
    ChartFrame frame;
    frame.left = labelWidth + 2 * gap;
    frame.right = width - 3 * gap;
    // The largest balance's label sits at the top of the y axis, the months below x.
    frame.top = legendHeight + textHeight / 2 + gap;
    frame.bottom = height - textHeight - 2 * gap;
    for (const std::vector<double>* balances : lines) {
        if (!balances || balances->empty())
            continue;
        // Index 0 is the start, so 13 balances span 12 months.
        frame.longestMonths = std::max(frame.longestMonths, static_cast<int>(balances->size()) - 1);
        for (double balance : *balances)
            if (std::isfinite(balance))
                frame.largestBalance = std::max(frame.largestBalance, balance);
    }
    return frame;
}

std::vector<ChartPoint> chartLine(const ChartFrame& frame, const std::vector<double>& balances)
{
    std::vector<ChartPoint> points;
    // A drawable frame has both scales above zero, which the divisions below need.
    if (!frame.isDrawable())
        return points;
    const double width = frame.right - frame.left, height = frame.bottom - frame.top;
    for (std::size_t month = 0; month < balances.size(); ++month) {
        const double share = std::clamp(balances[month] / frame.largestBalance, 0.0, 1.0);
        points.push_back({frame.left + static_cast<int32_t>(std::lround(width * month / frame.longestMonths)),
                          frame.bottom - static_cast<int32_t>(std::lround(height * share))});
    }
    return points;
}

std::vector<ChartPoint> chartMarkers(const std::vector<ChartPoint>& line, int32_t spacing, int index, int lineCount)
{
    std::vector<ChartPoint> markers;
    if (line.empty() || spacing <= 0 || lineCount <= 0)
        return markers;
    // With a spacing of 40 and four lines, the first markers are due 0, 10, 20 and 30 pixels in.
    int32_t next = line.front().x + spacing * index / lineCount;
    for (const ChartPoint& point : line) {
        if (point.x >= next) {
            markers.push_back(point);
            // Counted from the point taken, so neighbouring markers are never closer than spacing.
            next = point.x + spacing;
        }
    }
    return markers;
}

}
