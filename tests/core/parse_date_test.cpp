/*
 * Checks how typed dates are read. parseDate falls back to today for text it can't read, where
 * readTypedDate gives no date, so a caller can refuse the text. The fixture fixes its own today
 * around each test to make the fallback a known date.
 */
#include <gtest/gtest.h>

#include "plan/parse_date.h"

namespace owezap {
namespace {

class ParseDate : public ::testing::Test {
protected:
    void SetUp() override { setTodayForTesting(today); }
    void TearDown() override { setTodayForTesting(std::nullopt); }
    const Date today{7, 14, 2026};
};

TEST_F(ParseDate, ReadsEveryFormOfTheTable)
{
    struct Case { const char* typed; Date date; };
    // Numbers are read day first, and the separators may be mixed. A year of two digits is kept as
    // typed: 93 is not 1993.
    const Case cases[] = {
        {"25/12/1992", Date(12, 25, 1992)},
        {"25-12/1992", Date(12, 25, 1992)},
        {"January 5, 1992", Date(1, 5, 1992)},
        {"jan 5 1992", Date(1, 5, 1992)},
        {"Sept 3, 93", Date(9, 3, 93)},
        {"12/25/1992", today},       // 25 is no month
        {"5 January 1992", today},   // no month name at the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(c.typed), c.date) << c.typed;
}

TEST_F(ParseDate, WhatCannotBeReadIsToday)
{
    const char* unreadable[] = {
        "",              "Ma",             "0/12/1992",    "32/12/1992",   "25/0/1992",
        "25/13/1992",    "25/12",          "January",      "January 0, 1992", "January 32, 1992",
        "January 5",     "Dec 5, 70000",   "hello 5 1992", "Dec 5, 0",     "5/12/10000",
    };
    for (const char* text : unreadable)
        EXPECT_EQ(parseDate(text), today) << text;
}

TEST_F(ParseDate, WhatCannotBeReadIsNoneWhereTheDialogRefusesIt)
{
    EXPECT_EQ(readTypedDate("25/12/1992"), Date(12, 25, 1992));
    EXPECT_EQ(readTypedDate("jan 5 1992"), Date(1, 5, 1992));
    for (const char* text : {"12/25/1992", "5 January 1992", "", "January 5"})
        EXPECT_FALSE(readTypedDate(text)) << text;
}

TEST_F(ParseDate, TheTextFormReadsBackAsTheSameDate)
{
    // February 31 survives the round trip: a day is held to 31 at most, not to the length of its
    // month.
    for (Date date : {Date(1, 5, 1992), Date(2, 31, 1992), Date(9, 30, 93), Date(12, 1, 2026)})
        EXPECT_EQ(parseDate(date.text()), date) << date.text();
}

TEST_F(ParseDate, CharactersAfterTheYearAreIgnored)
{
    EXPECT_EQ(parseDate("MARCH 3, 1994 and more"), Date(3, 3, 1994));
    // Day first again, so this is April 3.
    EXPECT_EQ(parseDate("3/4/1994x"), Date(4, 3, 1994));
}

}
}
