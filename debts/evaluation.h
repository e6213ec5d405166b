// The entry dialog's computing half: Evaluate works out the one term the user did not
// type (or only the totals), Add checks a new debt and works out its totals. Both
// answer with a message for the dialog to show, or with the debt solved in place;
// the dialog only reads its fields, calls these and shows what comes back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "debts/debt.h"
#include "debts/entry_ids.h"

namespace owezap {

// A message box for the entry dialog and the control that gets the focus after it.
struct EntryMessage {
    std::string text;
    std::string caption;
    std::optional<int> focusControl;   // none: the focus stays where it is

    bool operator==(const EntryMessage&) const = default;
};

// Evaluate with the Determine choice, on the debt read from the dialog's fields
// (none when every field was empty) while currentType is selected. Every check of the
// choice is made, the last failing one decides the message; when none fails the term
// is solved and the totals are set, and the result is none. An unsolved debt keeps
// what was typed.
std::optional<EntryMessage> evaluateMissingTerm(Debt* debt, DebtType currentType,
                                                DetermineChoice choice);

// The choice a Determine dialog offers first for the debt read from the fields: the one
// term they leave empty, Totals Only when none is empty, else what the dialog starts
// with (Payment, or Number of Payments for a percentage of the balance).
DetermineChoice suggestedChoice(const Debt& debt, DebtType currentType);

// Add's checks: the first failing one decides, and the debt is not added (refusal).
// Otherwise the debt is added with the totals of its terms, or without totals when
// they cannot be worked out, and the note says why.
struct AddCheck {
    std::optional<EntryMessage> refusal;
    std::optional<EntryMessage> note;
};
AddCheck validateForAdd(Debt* debt, DebtType currentType);

// The totals stored with a debt belong to the terms stored with it: they are worked
// out again, or left unset with the reason as a warning, "The debt is <verb> without
// totals: ...". Add and Update keep the debt either way. With totals, the warning is
// listingAddsPaymentsNote's, if any.
std::optional<EntryMessage> setTotalsOfTerms(Debt& debt, DebtType type, std::string_view verb);

// Fixed payments whose typed number leaves a dollar or more owed after the last one:
// the amortization listing adds the payments that pay it off, and this says so, with
// the figures of the listing, as a warning that stops nothing: "526.54 × 360 at
// 10.00 % leaves 6.65 owed after the last payment; the listing adds a payment of
// 6.71." (or "...; the listing adds 3 payments, the last of 39.69."). None for typed
// payments that pay the debt off, for a debt they never pay off (its totals say why)
// or not within the listing's months (the listing says it stopped), and for a
// percentage of the balance, whose payments run until it is paid off.
std::optional<EntryMessage> listingAddsPaymentsNote(const Debt& debt, DebtType type);

// The debt as the dialog shows it and a following Add or Update reads it back: money,
// rates and percentages to two decimals.
void roundAsShown(Debt& debt);

}
