// The pies of the acceleration dialog: their place in the area and their slices, with
// coordinates worked out by hand from 6.28318 times each part, truncated.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acceleration/pie_chart.h"
#include "debts/debt_list.h"

namespace owezap {
namespace {

struct Part {
    double totalInterest;
    double acceleratedInterest;
};

// A list whose total interest is the sum of its debts', as the acceleration sets it.
class Pies : public ::testing::Test {
protected:
    void SetUp() override { clearList(list); }
    void TearDown() override { clearList(list); }
    void debts(const std::vector<Part>& parts)
    {
        list.totalInterest = 0;
        for (const Part& part : parts) {
            auto debt = std::make_unique<Debt>();
            debt->Total_Interest_on_Debt.set(part.totalInterest);
            debt->acceleratedInterest.set(part.acceleratedInterest);
            list.totalInterest += part.totalInterest;
            list.add(std::move(debt));
        }
    }
    DebtList list;
};

void expectSlices(const std::vector<PieSlice>& actual, const std::vector<PieSlice>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("slice " + std::to_string(i));
        EXPECT_EQ(actual[i].colour, expected[i].colour);
        EXPECT_EQ(actual[i].startX, expected[i].startX);
        EXPECT_EQ(actual[i].startY, expected[i].startY);
        EXPECT_EQ(actual[i].endX, expected[i].endX);
        EXPECT_EQ(actual[i].endY, expected[i].endY);
    }
}

constexpr PieColour interest = PieColour::Interest, savings = PieColour::Savings;

TEST(PieLayout, LabelAndPieSitByTheAreasEdgesAndTheLabelsHeight)
{
    EXPECT_EQ(pieLabelX(192, "BEFORE"), 72);
    EXPECT_EQ(pieLabelX(192, "AFTER"), 76);
    const PieFrame frame = pieFrame(192, 193, 15);
    EXPECT_EQ(frame.originX, 96);
    EXPECT_EQ(frame.originY, 105);   // (15 + 193) / 2 + 1
    EXPECT_EQ(frame.radius, 79);     // (193 - 15) / 2 - 10
}

// 0.5 % is below the 1 % rule: its sector stays empty, and the next slice starts
// where it would have ended, at 1.8 degrees.
TEST_F(Pies, APartOfOnePercentOrLessLeavesAnEmptySliver)
{
    debts({{5, 0}, {495, 0}, {500, 0}});
    expectSlices(beforePieSlices(list, 80), {
        {interest, 79, 2, -79, 0},
        {interest, -79, 0, 79, 0},
    });
}

TEST_F(Pies, APartJustAboveOnePercentIsASliceOfItsOwn)
{
    debts({{11, 0}, {989, 0}});
    // 6.28318 * 0.011 = 0.0691150: 80 cos = 79.809, 80 sin = 5.524.
    expectSlices(beforePieSlices(list, 80), {
        {interest, 80, 0, 79, 5},
        {interest, 79, 5, 79, 0},
    });
}

// One debt's slice ends a hair before it starts; both points lie on the 3 o'clock ray,
// so the slice is the whole disc.
TEST_F(Pies, OneDebtFillsThePieFromThreeOClockRoundToThreeOClock)
{
    debts({{300, 0}});
    expectSlices(beforePieSlices(list, 80), {{interest, 80, 0, 79, 0}});
}

// 600 of 1000 with 200 paid: 0.2 paid, 0.4 saved. 400 with 500 paid counts as 400
// paid and nothing saved. At 0.2: 100 cos = 30.90, 100 sin = 95.11; at 0.6: -80.90, -58.78.
TEST_F(Pies, AfterPiePaysEachDebtsInterestThenItsSavingsAndNeverMoreThanItOwed)
{
    debts({{600, 200}, {400, 500}});
    expectSlices(afterPieSlices(list, 100), {
        {interest, 100, 0, 30, 95},
        {savings, 30, 95, -80, -58},
        {interest, -80, -58, 99, 0},
    });
}

// A saving of 0.5 % is left out like any other small part; the next slice starts after it.
TEST_F(Pies, AfterPieLeavesOutASmallSavingButNotItsSector)
{
    debts({{500, 495}, {500, 500}});
    // 0.495 of a turn: 80 cos = -79.96, 80 sin = 2.51; 0.5: -79.9999, 0.0002.
    expectSlices(afterPieSlices(list, 80), {
        {interest, 80, 0, -79, 2},
        {interest, -79, 0, 79, 0},
    });
}

TEST_F(Pies, AListWithoutInterestHasNoSlices)
{
    debts({{0, 0}, {0, 0}});
    EXPECT_TRUE(beforePieSlices(list, 80).empty());
    EXPECT_TRUE(afterPieSlices(list, 80).empty());
}

}
}
