/*
 * Turns typed text into a date with a reader that moves from left to right. A slash anywhere in
 * the text chooses the day-first form; without one the text must begin with a month's name. Both
 * forms then share the reading of the year, and each number is range-checked before the next is
 * read. The two public readers differ in what a failure gives: today or none.
 */
#include "plan/parse_date.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "plan/plan_file.h"

namespace owezap {

namespace {

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A reader over the typed text; every number is unsigned 16-bit decimal after
// optional white space.
class DateText {
public:
    explicit DateText(std::string_view text) : text_(text) {}

    // Stops at the first character that is not a digit and leaves it unread: "25/12" gives 25,
    // with the slash next. No digit at all, or a value above 65535, gives none.
    std::optional<uint16_t> readNumber()
    {
        while (at_ < text_.size() && isWhiteSpace(text_[at_]))
            ++at_;
        uint32_t value = 0;
        std::size_t digits = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            value = value * 10 + uint32_t(text_[at_] - '0');
            // Checked after each digit, so value is at most 65535 before the next multiplication
            // and cannot overflow 32 bits, however many digits are typed.
            if (value > UINT16_MAX)
                return std::nullopt;
            ++at_;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        return static_cast<uint16_t>(value);
    }

    // Whatever the character is; nothing at the end.
    void skipOne()
    {
        if (at_ < text_.size())
            ++at_;
    }

    void skipWord()
    {
        while (at_ < text_.size() && !isWhiteSpace(text_[at_]))
            ++at_;
        // The white space goes too, so that after "January " the reader stands on the day's first
        // digit.
        while (at_ < text_.size() && isWhiteSpace(text_[at_]))
            ++at_;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Letter case does not count, and neither does what follows the third letter. Leading white space
// is not skipped, so " Jan" matches no month.
std::optional<int> monthOfName(std::string_view text)
{
    if (text.size() < 3)
        return std::nullopt;
    for (int month = 1; month <= 12; ++month) {
        const char* name = monthName(month);
        bool same = true;
        for (int i = 0; i < 3; ++i)
            same = same && std::tolower(static_cast<unsigned char>(text[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return month;
    }
    return std::nullopt;
}

std::optional<Date> readDate(std::string_view text)
{
    DateText reader(text);
    std::optional<uint16_t> day;
    std::optional<int> month;
    if (text.find('/') != std::string_view::npos) {
        day = reader.readNumber();
        if (!day || *day < 1 || *day > 31)
            return std::nullopt;
        reader.skipOne();
        std::optional<uint16_t> number = reader.readNumber();
        if (!number || *number < 1 || *number > 12)
            return std::nullopt;
        month = *number;
    } else {
        month = monthOfName(text);
        if (!month)
            return std::nullopt;
        reader.skipWord();
        day = reader.readNumber();
        if (!day || *day < 1 || *day > 31)
            return std::nullopt;
    }
    // Passes the one character after the day, whatever it is. In "January 5, 1992" that is the
    // comma, and readNumber skips the space; in "January 5 , 1992" it is the space, and the comma
    // left over makes the year unreadable.
    reader.skipOne();
    std::optional<uint16_t> year = reader.readNumber();
    // A plan file holds four-digit years; a date it cannot hold would not read back.
    if (!year || *year < firstPlanYear || *year > lastPlanYear)
        return std::nullopt;
    return Date(*month, *day, *year);
}

}

Date parseDate(std::string_view text) { return readDate(text).value_or(Date::today()); }

std::optional<Date> readTypedDate(std::string_view text) { return readDate(text); }

std::string unreadableDateMessage(std::string_view text)
{
    return "The date \"" + std::string(text) +
           "\" cannot be read. Type the day first, such as 25/12/1992, or the month's name first, such as "
           "January 5, 1992, with a year from 1 to 9999.";
}

}
