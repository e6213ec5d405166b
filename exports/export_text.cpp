/*
 * Normalizes dates, times and texts before the export formats write them. Plan dates are first
 * clamped to days that exist, and only then formatted or advanced, because the later steps do not
 * repair a date themselves. Moments are computed from seconds by integer arithmetic alone, without
 * the C library's time zone conversions. Plan texts are read back into an amount and a debt name,
 * with an empty optional for a text of another form.
 */
#include "exports/export_text.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "acceleration/method_comparison.h"
#include "debts/number_text.h"
#include "plan/plan_file.h"
#include "text/utf8_text.h"

namespace owezap {

namespace {

std::string twoDigits(int value)
{
    std::string text = formatWhole(value);
    return text.size() < 2 ? "0" + text : text;
}

// Pads but never cuts: 33 becomes "0033", while 10000 keeps five digits. Exports therefore test
// isExportYear first.
std::string fourDigits(int value)
{
    std::string text = formatWhole(value);
    return text.size() < 4 ? std::string(4 - text.size(), '0') + text : text;
}

}

Date calendarDate(const Date& date)
{
    // The month is clamped before daysInMonth is asked about it. April 31 becomes April 30, and a
    // day below 1 becomes the 1st.
    int month = date.month < 1 ? 1 : date.month > 12 ? 12 : date.month;
    int day = date.day < 1 ? 1 : date.day;
    int last = daysInMonth(month, date.year);
    return Date(month, day > last ? last : day, date.year);
}

Date nextCalendarDay(const Date& date)
{
    int month = date.month, day = date.day + 1, year = date.year;
    // December 31, 2027 goes to day 32, then to day 1 of month 13, and ends as January 1, 2028.
    if (day > daysInMonth(month, year)) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return Date(month, day, year);
}

std::string isoDate(const Date& date, bool compact)
{
    const char* separator = compact ? "" : "-";
    return fourDigits(date.year) + separator + twoDigits(date.month) + separator + twoDigits(date.day);
}

std::optional<Date> parseIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Testing each digit keeps signs and blanks out, whatever parseWhole would accept. The length
    // test above makes these indexes valid.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    std::optional<long long> year = parseWhole(text.substr(0, 4));
    std::optional<long long> month = parseWhole(text.substr(5, 2));
    std::optional<long long> day = parseWhole(text.substr(8, 2));
    // The order matters: the month is known to be 1 to 12 before daysInMonth is called with it.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(static_cast<int>(*month), static_cast<int>(*year)))
        return std::nullopt;
    return Date(static_cast<int>(*month), static_cast<int>(*day), static_cast<int>(*year));
}

UtcStamp utcStampAt(int64_t secondsSinceEpoch)
{
    constexpr int64_t secondsPerDay = 86400;
    int64_t days = secondsSinceEpoch / secondsPerDay;
    int64_t secondOfDay = secondsSinceEpoch % secondsPerDay;
    // Division truncates toward zero, so a moment before 1970 leaves a negative remainder. Second
    // -1 gives day 0 and remainder -1, which becomes second 86399 of day -1: 23:59:59 on December
    // 31, 1969.
    if (secondOfDay < 0) {
        secondOfDay += secondsPerDay;
        --days;
    }
    // Days to a civil date (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms"):
    // counted from 0000-03-01 in eras of 400 years (146097 days), the year starting in
    // March so that February's leap day comes last.
    days += 719468;
    // Taking off 146096 first makes the division round down for negative days: day -1 falls in era
    // -1 as its day 146096, not in era 0.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;                                                   // 0 to 146096
    // The corrections take out the leap days so that dividing by 365 gives whole years. For
    // 1970-01-01, days is 719468, era 4 and dayOfEra 135080, which gives yearOfEra 369 and
    // dayOfYear 306.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;   // 0 to 399
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);        // 0 to 365
    // From March on, each five months have 153 days, which this formula spreads as 31, 30, 31, 30,
    // 31. Day 306 gives month 10 from March, that is January, and day 1.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                                       // 0 to 11
    const int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year: 369 + 1600 + 1 = 1970.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return UtcStamp{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                    static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                    static_cast<int>(secondOfDay % 60)};
}

UtcStamp currentUtcStamp() { return utcStampAt(static_cast<int64_t>(std::time(nullptr))); }

std::optional<UtcStamp> utcStampOfEpochText(std::string_view seconds)
{
    constexpr long long lastSecondOf9999 = 253402300799;
    std::optional<long long> value = parseWhole(seconds);
    if (!value || *value < 0 || *value > lastSecondOf9999)
        return std::nullopt;
    return utcStampAt(static_cast<int64_t>(*value));
}

UtcStamp midnightUtc(const Date& date)
{
    Date day = calendarDate(date);
    return UtcStamp{day.year, day.month, day.day, 0, 0, 0};
}

std::string icalendarStamp(const UtcStamp& stamp)
{
    return fourDigits(stamp.year) + twoDigits(stamp.month) + twoDigits(stamp.day) + "T" + twoDigits(stamp.hour) +
           twoDigits(stamp.minute) + twoDigits(stamp.second) + "Z";
}

bool isExportYear(int year) { return year >= firstPlanYear && year <= lastPlanYear; }

std::string outOfRangeExport(const std::string& what, const Date& date)
{
    return "The " + what + " cannot be exported: the entry of " + date.text() + " has a year outside " +
           formatWhole(firstPlanYear) + " to " + formatWhole(lastPlanYear) +
           ", the years that calendars and spreadsheets hold.";
}

std::string validUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            // One marker replaces one byte and the scan resumes at the next, so a broken sequence
            // can give several markers, and the loop still advances.
            valid += "\xEF\xBF\xBD";
            ++at;
        } else {
            valid.append(text.substr(at, length));
            at += length;
        }
    }
    return valid;
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<PlanPayment> planPayment(std::string_view text)
{
    constexpr std::string_view head = "pay $";
    text = trimmed(text);
    if (text.substr(0, head.size()) != head)
        return std::nullopt;
    text.remove_prefix(head.size());
    // The first " to" after the amount ends it, so a debt name may itself contain " to".
    std::size_t to = text.find(" to");
    if (to == std::string_view::npos)
        return std::nullopt;
    std::optional<double> amount = parseDecimal(text.substr(0, to));
    if (!amount || *amount < 0)
        return std::nullopt;
    std::string_view rest = text.substr(to + 3);
    // Something other than a blank after "to" means a longer word: "pay $5 today" is no payment.
    // "pay $5 to" is one, with an empty name.
    if (!rest.empty() && rest.front() != ' ')
        return std::nullopt;
    std::size_t name = rest.find_first_not_of(' ');
    return PlanPayment{*amount, std::string(name == std::string_view::npos ? std::string_view() : rest.substr(name))};
}

std::string wayOfPayingOffLine(SpreadMethod method) { return std::string("Way of paying off: ") + methodName(method); }

}
