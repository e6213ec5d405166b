/*
 * Builds the calendar as property lines, folding each one and writing the text event by event.
 * Everything that could refuse the export is checked before the first byte goes out. Free text is
 * escaped before it reaches a property, while the UID is hashed from the unescaped text, so
 * changes to the escaping leave the UIDs alone. Repeated entries are told apart by a count kept
 * during the writing.
 */
#include "exports/icalendar.h"

#include <cstdint>
#include <map>
#include <ostream>

#include "debts/number_text.h"
#include "plan/plan_file.h"
#include "text/utf8_text.h"

namespace owezap {

namespace {

constexpr std::size_t maxLineOctets = 75;

// Passing an earlier result as hash continues it, so several pieces hash like one joined text.
// Bytes are taken as unsigned, which gives the same value whether char is signed or not. Another
// result here would change every UID, and calendars would then add events instead of updating
// them.
uint64_t fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull)
{
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex16(uint64_t value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the last digit backwards, so leading zeros stay: 255 ends in "00ff" after twelve
    // more zeros.
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

// At least 1 even for a stray continuation byte, so the loop in foldContentLine always moves on.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    std::size_t length = 1;
    while (at + length < text.size() && isContinuationByte(text[at + length]))
        ++length;
    return length;
}

// The value goes in as it is: free text must have passed escapeCalendarText. The name may carry
// parameters, as in DTSTART;VALUE=DATE.
void property(std::string& out, std::string_view name, std::string_view value)
{
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append(":").append(value);
    out += foldContentLine(line);
}

std::string description(const PlanItem& item)
{
    if (std::optional<PlanPayment> payment = planPayment(item.text)) {
        std::string text = "Amount: $" + formatTwoDecimals(payment->amount);
        // The line break is a plain one here; escapeCalendarText later turns it into \n.
        if (!payment->debtName.empty())
            text += "\nDebt: " + payment->debtName;
        return text;
    }
    return std::string(trimmed(item.text));
}

}

std::string escapeCalendarText(std::string_view text)
{
    const std::string valid = validUtf8(text);
    std::string escaped;
    escaped.reserve(valid.size() + 8);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case ';':  escaped += "\\;"; break;
        case ',':  escaped += "\\,"; break;
        case '\n': escaped += "\\n"; break;
        case '\r':
            escaped += "\\n";
            // CR LF is one line end, so its LF is skipped; otherwise it would add a second break.
            if (i + 1 < valid.size() && valid[i + 1] == '\n')
                ++i;
            break;
        default:
            // Without the cast, bytes of multi-byte characters would be negative where char is
            // signed, and would be replaced by blanks.
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                escaped += ' ';
            else
                escaped += c;
        }
    }
    return escaped;
}

std::string foldContentLine(std::string_view line)
{
    std::string folded;
    folded.reserve(line.size() + line.size() / 70 * 3 + 2);
    std::size_t octetsOnLine = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = characterLength(line, at);
        if (octetsOnLine + length > maxLineOctets) {
            folded += "\r\n ";
            // The blank that opens a continuation line counts toward the limit. 160 ASCII
            // characters are split into 75, 74 and 11.
            octetsOnLine = 1;
        }
        folded.append(line.substr(at, length));
        octetsOnLine += length;
        at += length;
    }
    folded += "\r\n";
    return folded;
}

std::string eventUid(const PlanItem& item, int occurrence)
{
    const Date day = calendarDate(item.dueDate);
    // The "|" is hashed between date and text, as in the key that writeCalendar counts by.
    uint64_t hash = fnv1a(isoDate(day, true));
    hash = fnv1a("|", hash);
    hash = fnv1a(trimmed(item.text), hash);
    return hex16(hash) + "-" + formatWhole(occurrence) + "@owezap";
}

std::optional<std::string> calendarRefusal(const std::vector<PlanItem>& items, const CalendarOptions& options)
{
    if (!isExportYear(options.stamp.year))
        return "The plan cannot be exported: the clock says the year " + formatWhole(options.stamp.year) +
               ", which is outside " + formatWhole(firstPlanYear) + " to " + formatWhole(lastPlanYear) +
               ", the years that a calendar's time stamp holds.";
    return outOfRangeItem(items);
}

bool writeCalendar(std::ostream& out, const std::vector<PlanItem>& items, const CalendarOptions& options)
{
    if (calendarRefusal(items, options))
        return false;
    const std::string stamp = icalendarStamp(options.stamp);
    std::string alarmTrigger;
    // 0 days gives "PT0S", the start of the event itself; 3 days gives "-P3D".
    if (options.remindDaysBefore)
        alarmTrigger = *options.remindDaysBefore == 0 ? "PT0S" : "-P" + formatWhole(*options.remindDaysBefore) + "D";

    std::string text;
    text.reserve(1024);
    property(text, "BEGIN", "VCALENDAR");
    property(text, "VERSION", "2.0");
    property(text, "PRODID", "-//Owezap//Payment plan//EN");
    property(text, "CALSCALE", "GREGORIAN");
    property(text, "METHOD", "PUBLISH");
    out << text;

    std::map<std::string, int> seen;
    for (const PlanItem& item : items) {
        const Date day = calendarDate(item.dueDate);
        const std::string summary = escapeCalendarText(trimmed(item.text));
        // The key must be made of the same date and trimmed text that eventUid hashes. If the two
        // differed, equal UIDs could get the same number. The count starts at 0, so two identical
        // entries get 0 and 1.
        const std::string key = isoDate(day, true) + "|" + std::string(trimmed(item.text));
        const int occurrence = seen[key]++;
        text.clear();
        property(text, "BEGIN", "VEVENT");
        property(text, "UID", eventUid(item, occurrence));
        property(text, "DTSTAMP", stamp);
        property(text, "DTSTART;VALUE=DATE", isoDate(day, true));
        // The end date of an all-day event is exclusive: an event on January 5 ends on January 6.
        property(text, "DTEND;VALUE=DATE", isoDate(nextCalendarDay(day), true));
        property(text, "SUMMARY", summary);
        property(text, "DESCRIPTION", escapeCalendarText(description(item)));
        property(text, "TRANSP", "TRANSPARENT");
        if (options.remindDaysBefore) {
            property(text, "BEGIN", "VALARM");
            property(text, "ACTION", "DISPLAY");
            // A display alarm needs a description, so an entry without text gets a general one.
            property(text, "DESCRIPTION", summary.empty() ? std::string("Payment due") : summary);
            property(text, "TRIGGER", alarmTrigger);
            property(text, "END", "VALARM");
        }
        property(text, "END", "VEVENT");
        out << text;
    }
    text.clear();
    property(text, "END", "VCALENDAR");
    out << text;
    return bool(out);
}

}
