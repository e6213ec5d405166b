// One dated reminder of the payment plan, such as "pay $100.00 to Car Loan".
// Entries compare, order and hash by their due date alone.
#pragma once

#include <cstddef>
#include <string>

#include "calendar/date.h"

namespace owezap {

class PlanEntry {
public:
    PlanEntry() = default;   // today, no text
    PlanEntry(Date dueDate, std::string text) : dueDate(dueDate), text(std::move(text)) {}

    // The object protocol of the program's sorted containers.
    static constexpr const char* className() { return "Todo Entry"; }
    static constexpr int classNumber() { return 256; }
    static constexpr bool isSortable() { return true; }
    std::size_t hashValue() const { return std::size_t(dueDate.month) + dueDate.day + dueDate.year; }

    friend bool operator==(const PlanEntry& a, const PlanEntry& b) { return a.dueDate == b.dueDate; }
    friend bool operator<(const PlanEntry& a, const PlanEntry& b) { return a.dueDate < b.dueDate; }

    bool modified = false;   // changed in the "To Do" dialog since last read or written
    Date dueDate;
    std::string text;        // empty when the entry has none
};

inline constexpr std::size_t maxLineCharacters = 99;

// The plan list's line of an entry: the date's text, a tab, the text, cut to 99
// characters.
std::string lineText(const PlanEntry& entry);

}
