// The calendar date of plan entries and schedules. A default date is today;
// tests fix "today" so that dated results do not depend on the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace owezap {

struct Date {
    uint8_t month;   // 1 to 12
    uint8_t day;     // 1 to 31, not checked against the month's length
    uint16_t year;   // as given; no century is added

    Date();   // today
    Date(int month, int day, int year);

    static Date today();

    // "January 5, 1992": at most 19 characters.
    std::string text() const;

    friend bool operator==(const Date&, const Date&) = default;
    friend bool operator<(const Date& a, const Date& b)
    {
        if (a.year != b.year)
            return a.year < b.year;
        if (a.month != b.month)
            return a.month < b.month;
        return a.day < b.day;
    }
};

// 28 to 31; February has 29 days in the Gregorian leap years.
int daysInMonth(int month, int year);

// The English month names, "January" to "December"; month from 1.
const char* monthName(int month);

// Fixes today's date for tests; none gives back the system's date.
void setTodayForTesting(std::optional<Date> fixed);

}
