/*
 * Gives dates their idea of today and the lengths and names of the months. A default Date comes
 * from today(), which takes the fixed day when one is set and asks the system clock otherwise.
 */
#include "calendar/date.h"

#include <ctime>

namespace owezap {

namespace {

std::optional<Date> fixedToday;

const char* const monthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

}

Date::Date() : Date(today()) {}

// Nothing is range-checked: the casts keep the low 8 bits of month and day, so a month of 257
// would be stored as 1.
Date::Date(int month, int day, int year)
    : month(static_cast<uint8_t>(month)), day(static_cast<uint8_t>(day)), year(static_cast<uint16_t>(year))
{
}

Date Date::today()
{
    if (fixedToday)
        return *fixedToday;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900: December 2026 arrives as 11 and 126.
    return Date(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

std::string Date::text() const
{
    return std::string(monthName(month)) + " " + std::to_string(day) + ", " + std::to_string(year);
}

int daysInMonth(int month, int year)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    // Thus 2000 is a leap year and 1900 is not.
    const bool isLeapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && isLeapYear ? 29 : days[month - 1];
}

const char* monthName(int month)
{
    return month >= 1 && month <= 12 ? monthNames[month - 1] : "";
}

void setTodayForTesting(std::optional<Date> fixed) { fixedToday = fixed; }

}
