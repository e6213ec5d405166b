#include <gtest/gtest.h>

#include <vector>

#include "acceleration/balance_chart.h"

namespace owezap {
namespace {

// An area of 400 x 300 pixels with a legend of 40, text of 12 and a label of 60:
// the axes meet at (68, 280), the y axis runs up to 50 and the x axis to 388.
TEST(BalanceChart, TheFrameLeavesRoomForTheLegendAndTheLabels)
{
    const std::vector<double> share = {1000, 600, 200, 0};
    const std::vector<double> minimums = {1000, 900, 800, 700, 600, 500, 400, 300, 0};
    const ChartFrame frame = chartFrameFor(400, 300, 40, 12, 60, {&share, &minimums});
    EXPECT_EQ(frame.left, 68);
    EXPECT_EQ(frame.right, 388);
    EXPECT_EQ(frame.top, 50);
    EXPECT_EQ(frame.bottom, 280);
    EXPECT_EQ(frame.largestBalance, 1000);
    EXPECT_EQ(frame.longestMonths, 8);

    // 320 pixels for 8 months: 40 a month; 230 pixels for 1000 dollars.
    const std::vector<ChartPoint> line = chartLine(frame, share);
    const std::vector<ChartPoint> expected = {{68, 50}, {108, 142}, {148, 234}, {188, 280}};
    EXPECT_EQ(line, expected);
}

TEST(BalanceChart, NothingToDrawWithoutBalancesOrRoom)
{
    const std::vector<double> none;
    const std::vector<double> paid = {0, 0};
    EXPECT_FALSE(chartFrameFor(400, 300, 40, 12, 60, {&none}).isDrawable());
    EXPECT_FALSE(chartFrameFor(400, 300, 40, 12, 60, {&paid}).isDrawable());
    const std::vector<double> some = {100, 0};
    EXPECT_FALSE(chartFrameFor(60, 50, 40, 12, 60, {&some}).isDrawable());
    EXPECT_TRUE(chartLine(chartFrameFor(60, 50, 40, 12, 60, {&some}), some).empty());
}

// Markers about every 48 pixels; the second of two lines starts half a spacing later,
// so two lines on top of each other still show both markers.
TEST(BalanceChart, MarkersOfLinesOnEachOtherDoNotHideOneAnother)
{
    std::vector<ChartPoint> line;
    for (int32_t x = 0; x <= 200; x += 10)
        line.push_back({x, 100});
    std::vector<int32_t> first, second;
    for (const ChartPoint& p : chartMarkers(line, 48, 0, 2))
        first.push_back(p.x);
    for (const ChartPoint& p : chartMarkers(line, 48, 1, 2))
        second.push_back(p.x);
    EXPECT_EQ(first, (std::vector<int32_t>{0, 50, 100, 150, 200}));
    EXPECT_EQ(second, (std::vector<int32_t>{30, 80, 130, 180}));
}

}
}
