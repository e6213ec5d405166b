// The payment plan as an iCalendar file, which calendar programs import: one
// all-day event per entry, with an optional reminder some days before it.
// The UID of an event comes from the entry's date and text, so a plan exported
// again updates the events that a calendar already holds instead of doubling them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exports/export_text.h"
#include "exports/plan_items.h"

namespace owezap {

// A reminder may be set from 0 (on the day) to this many days before.
inline constexpr int maxRemindDays = 366;

struct CalendarOptions {
    UtcStamp stamp;                      // DTSTAMP of every event: when it was exported
    std::optional<int> remindDaysBefore;  // none: no reminder
};

// A TEXT value: backslash, semicolon and comma escaped, a line end as \n, other
// control characters as blanks, bytes that are not UTF-8 as U+FFFD.
std::string escapeCalendarText(std::string_view text);

// One content line, folded so that no line holds more than 75 octets, never inside
// a UTF-8 character, each line ended by CR LF.
std::string foldContentLine(std::string_view line);

// "<16 hex digits>-<n>@owezap": n counts the earlier entries with the same date and
// text, so identical entries still get UIDs of their own.
std::string eventUid(const PlanItem& item, int occurrence);

// Why the calendar cannot be written: an entry, or the stamp, with a year outside
// 1 to 9999; none when it can.
std::optional<std::string> calendarRefusal(const std::vector<PlanItem>& items, const CalendarOptions& options);

// Writes nothing and answers false when calendarRefusal has a reason; otherwise
// answers whether the stream is still good.
bool writeCalendar(std::ostream& out, const std::vector<PlanItem>& items, const CalendarOptions& options);

}
