#include "exports/export_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "debts/number_text.h"
#include "shell/utf8_text.h"

namespace owezap {

namespace {

std::string twoDigits(int value)
{
    std::string text = formatWhole(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string fourDigits(int value)
{
    std::string text = formatWhole(value);
    return text.size() < 4 ? std::string(4 - text.size(), '0') + text : text;
}

// Length of the UTF-8 sequence that starts at text[at], or 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned int lowest = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    unsigned int code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if (!isContinuationByte(static_cast<char>(next)))
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}

Date calendarDate(const Date& date)
{
    int month = date.month < 1 ? 1 : date.month > 12 ? 12 : date.month;
    int day = date.day < 1 ? 1 : date.day;
    int last = daysInMonth(month, date.year);
    return Date(month, day > last ? last : day, date.year);
}

Date nextCalendarDay(const Date& date)
{
    int month = date.month, day = date.day + 1, year = date.year;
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
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    std::optional<long long> year = parseWhole(text.substr(0, 4));
    std::optional<long long> month = parseWhole(text.substr(5, 2));
    std::optional<long long> day = parseWhole(text.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(static_cast<int>(*month), static_cast<int>(*year)))
        return std::nullopt;
    return Date(static_cast<int>(*month), static_cast<int>(*day), static_cast<int>(*year));
}

namespace {

UtcStamp utcStampOf(std::time_t seconds)
{
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return UtcStamp{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

}

UtcStamp currentUtcStamp() { return utcStampOf(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())); }

std::optional<UtcStamp> utcStampOfEpochText(std::string_view seconds)
{
    constexpr long long lastSecondOf9999 = 253402300799;
    std::optional<long long> value = parseWhole(seconds);
    if (!value || *value < 0 || *value > lastSecondOf9999)
        return std::nullopt;
    return utcStampOf(static_cast<std::time_t>(*value));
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

std::string validUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            valid += "\xEF\xBF\xBD";
            ++at;
        } else {
            valid.append(text.substr(at, length));
            at += length;
        }
    }
    return valid;
}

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
    std::size_t to = text.find(" to");
    if (to == std::string_view::npos)
        return std::nullopt;
    std::optional<double> amount = parseDecimal(text.substr(0, to));
    if (!amount || *amount < 0)
        return std::nullopt;
    std::string_view rest = text.substr(to + 3);
    if (!rest.empty() && rest.front() != ' ')
        return std::nullopt;
    std::size_t name = rest.find_first_not_of(' ');
    return PlanPayment{*amount, std::string(name == std::string_view::npos ? std::string_view() : rest.substr(name))};
}

}
