/*
 * Checks how a Date turns into text, how dates compare, and which day a Date without arguments
 * takes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "calendar/date.h"

namespace owezap {
namespace {

TEST(Date, TextFormHasNoLeadingZeros)
{
    EXPECT_EQ(Date(1, 5, 1992).text(), "January 5, 1992");
    EXPECT_EQ(Date(9, 30, 93).text(), "September 30, 93");
    // The longest month name, a two-digit day and a five-digit year: 9 + 1 + 2 + 2 + 5 = 19
    // characters.
    EXPECT_LE(Date(9, 30, 65535).text().size(), 19u);
}

TEST(Date, OrdersByYearThenMonthThenDay)
{
    EXPECT_LT(Date(12, 31, 1991), Date(1, 1, 1992));
    EXPECT_LT(Date(1, 31, 1992), Date(2, 1, 1992));
    EXPECT_LT(Date(2, 1, 1992), Date(2, 2, 1992));
    EXPECT_FALSE(Date(2, 2, 1992) < Date(2, 2, 1992));
    EXPECT_EQ(Date(2, 31, 1992), Date(2, 31, 1992));
}

TEST(Date, DefaultIsTheFixedToday)
{
    setTodayForTesting(Date(12, 20, 2026));
    EXPECT_EQ(Date(), Date(12, 20, 2026));
    // The fixed day would outlast this test if it were not cleared here.
    setTodayForTesting(std::nullopt);
}

}
}
