// Which control of the debt entry dialog holds which field of a Debt, how its text is
// read and how its value is shown. Reading and filling the dialog walk the same rows,
// so every field is named once.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "debts/debt_terms.h"

namespace owezap {

// The dialog reads and shows the terms of a debt as its kind describes them.
using EntryField = TermRow;

// A text the dialog refuses, and the control that gets the focus after the message.
struct FieldRefusal {
    std::string text;
    int control;

    bool operator==(const FieldRefusal&) const = default;
};

// Name, principal, rate, priority, the two totals and starting date, in reading order.
std::span<const EntryField> commonEntryFields();
// The term fields of one debt type, in reading order.
std::span<const EntryField> termEntryFields(DebtType type);

// An empty text leaves the field unset. A number may have blanks around it and
// nothing else: "60,000", "12abc" or "15.5 %", like a text that is no number, a whole
// number beyond 16 bits or a value outside what the field accepts (a negative balance
// or payment, a rate below lowestInterestRatePercent, a day outside 1 to 31, fewer than
// 1 payment), is refused and the field stays unset.
std::optional<FieldRefusal> readEntryField(Debt& debt, const EntryField& row, std::string_view text);

// The value as the dialog shows it: money, rates and percentages with two decimals,
// counts, days and the priority as whole numbers; none when the field is unset.
std::optional<std::string> shownText(const Debt& debt, const EntryField& row);

}
