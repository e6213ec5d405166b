// Small pieces that every export format shares: calendar dates that other programs
// accept, the moment of an export in UTC, texts made valid UTF-8, and the payment
// that a plan entry's text names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date.h"
#include "debts/spread_method.h"

namespace owezap {

// The plan keeps a due day of 31 in a month of 30 days; a calendar or spreadsheet
// knows no such day, so exports move it to the month's last day.
Date calendarDate(const Date& date);
Date nextCalendarDay(const Date& date);   // of a calendarDate

// "2027-01-05"; "20270105" with compact.
std::string isoDate(const Date& date, bool compact = false);
// "2027-01-05" and nothing else; the day must exist in its month.
std::optional<Date> parseIsoDate(std::string_view text);

struct UtcStamp {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// The moment so many seconds after 1970-01-01T00:00:00Z (before it when negative), by
// days counted in the proleptic Gregorian calendar: right for any year a clock holds,
// where nanoseconds in 64 bits end in 2262.
UtcStamp utcStampAt(int64_t secondsSinceEpoch);
UtcStamp currentUtcStamp();
UtcStamp midnightUtc(const Date& date);
// The value of SOURCE_DATE_EPOCH, seconds since 1970-01-01 00:00 UTC: a whole number
// from 0 to the last second of the year 9999; none for anything else.
std::optional<UtcStamp> utcStampOfEpochText(std::string_view seconds);
std::string icalendarStamp(const UtcStamp& stamp);   // "20261220T124500Z"

// Exports write dates with four-digit years, as calendars and spreadsheets read them.
bool isExportYear(int year);
// "The plan cannot be exported: the entry of March 4, 10000 has a year outside 1 to
// 9999, the years that calendars and spreadsheets hold." for what is dated then.
std::string outOfRangeExport(const std::string& what, const Date& date);

// Bytes that are not UTF-8 become U+FFFD, so the readers of a format never fail on
// a name typed in another encoding.
std::string validUtf8(std::string_view text);

// Without blanks, tabs and line ends at either end.
std::string_view trimmed(std::string_view text);

// What a generated entry's text says: "pay $100.00 to   Car Loan".
struct PlanPayment {
    double amount = 0.0;
    std::string debtName;
};
// None when the text does not have that form (the user may have typed anything).
std::optional<PlanPayment> planPayment(std::string_view text);

// "Way of paying off: Avalanche: highest rate first", as the report names the way
// its plan was made.
std::string wayOfPayingOffLine(SpreadMethod method);

}
