/*
 * Solves a debt for one missing term, computes its total interest and total cost, and words the
 * message when that fails. Evaluating checks that the needed fields are set, copies them into
 * Terms, solves there, and stores the solved term only after the totals have succeeded, so a
 * refusal leaves the debt as it was. Adding checks its own list of fields, then clears and
 * recomputes the totals, where a failure is a warning and no refusal. Both ways store totals
 * through setTotals alone, and the kind's PaymentRule decides between level payments and a payoff
 * by percentage of the balance.
 */
#include "debts/evaluation.h"

#include <cmath>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "debts/debt_terms.h"
#include "debts/loan_math.h"
#include "debts/number_text.h"

namespace owezap {

namespace {

const std::string errorCaption = "ERROR:";
const std::string emptyCaption = "ERROR";
const std::string warningCaption = "Warning";

const std::string percentAllEmptyText =
    "Requires that the following fields are filled in with valid entries: \n"
    "Balance, interest, percent of balance, and minimum payment";
const std::string otherAllEmptyText =
    "Requires that three of the following fields are filled in with valid entries: \n"
    "Balance, interest, payment, and number of payments";
const std::string rateFailedText =
    "Attempt to determine the interest rate failed.\nPlease check the values entered and try again.";

// The messages for values the loan mathematics has no answer for.
const std::string interestFreeText =
    "The payments add up to exactly the Amount of Debt: the loan carries no interest.";
const std::string noPaymentText = "No payment pays off this debt in that Number of Payments.";
const std::string noPrincipalText = "These values give no Amount of Principle.";
const std::string neverPaidOffText = "The payment does not cover the interest: the debt is never paid off.";
const std::string tooManyPaymentsText = "Paying off this debt takes more than 32767 payments.";
const std::string payoffUnendingText = "These payments do not pay off the debt within 32767 months.";
const std::string totalsTooLargeText = "The totals of these values are too large to compute.";
// A solved term beyond what the program keeps could be saved but never read back.
std::string tooLargeTermText(const std::string& term)
{
    return "The " + term + " for these values would be more than " + largestKeptNumberText +
           ", the largest number kept.";
}
// U+00D7 MULTIPLICATION SIGN in UTF-8, with a blank either side.
const std::string timesSign = " \xc3\x97 ";
const std::string underpaidText = "These payments add up to less than the Amount of Debt: they do not pay it off.";
// A count of payments for a balance of 0 or less would be 0, which no debt has.
const std::string nothingOwedText = "Nothing is owed on this debt";
const std::string percentChoiceText =
    "Only the Number of Payments or the Totals can be determined for a Percentage of Balance debt.";

enum class Term { Name, Principal, Rate, Percent, Minimum, NumberOfPayments, Payment };

// The member of each term and how the messages name it.
struct TermNames {
    Term term;
    DebtFieldRef member;
    std::string_view name;      // "... is required to evaluate", "The debt is added without totals: ..."
    std::string_view addName;   // "... required."
};

// Term::Name has to stay first, since namesOf falls back to the first entry. It is also the one
// term whose two wordings differ. A new Term needs a row here, or it would be taken for the name.
const TermNames termNames[] = {
    {Term::Name, &Debt::Name_of_Debt, "Name of Debt", "Name"},
    {Term::Principal, &Debt::Principle_Balance, "Amount of Debt", "Amount of Debt"},
    {Term::Rate, &Debt::Interest_Rate, "Annual Interest Rate", "Annual Interest Rate"},
    {Term::Percent, &Debt::Percent_of_Balance, "Percent of Balance", "Percent of Balance"},
    {Term::Minimum, &Debt::Minimum_Payment, "Minimum Payment", "Minimum Payment"},
    {Term::NumberOfPayments, &Debt::Number_of_Payments, "Number of Payments", "Number of Payments"},
    {Term::Payment, &Debt::Amount_of_Payment, "Payment", "Payment"},
};

const TermNames& namesOf(Term term)
{
    for (const TermNames& names : termNames)
        if (names.term == term)
            return names;
    return termNames[0];
}

// Asks whether a value was stored, not whether it is other than 0: an interest rate of 0 counts as
// set and is evaluated.
bool isSet(const Debt& debt, Term term)
{
    return std::visit([&](auto member) { return (debt.*member).isSet(); }, namesOf(term).member);
}

// The edit that holds the term when the kind is shown; 0 where the kind has none.
int controlOf(Term term, DebtType type)
{
    // The type matters because kinds keep the same member in different edits: EntryId has 417 for
    // the monthly payment and 420 for the semi-monthly one. The comparison matches both the
    // field's type and the member.
    const DebtFieldRef member = namesOf(term).member;
    for (std::span<const TermRow> rows : {commonTermRows(), debtKind(type).terms})
        for (const TermRow& row : rows)
            if (row.field == member)
                return row.control;
    return 0;
}

// Evaluate needs no name, so never asks for one.
std::string evaluateText(Term term) { return std::string(namesOf(term).name) + " is required to evaluate"; }

std::string termName(Term term) { return std::string(namesOf(term).name); }

std::string addText(Term term) { return std::string(namesOf(term).addName) + " required."; }

bool paysPercentOfBalance(DebtType type) { return debtKind(type).payment == PaymentRule::PercentOfBalance; }

// For the case where there is no Debt at all, so no single field is to blame and no control is
// named for the focus.
EntryMessage allEmptyMessage(DebtType type)
{
    return {paysPercentOfBalance(type) ? percentAllEmptyText : otherAllEmptyText, emptyCaption, std::nullopt};
}

EntryMessage plainError(const std::string& text) { return {text, errorCaption, std::nullopt}; }

// Every check is made; a later failure replaces an earlier one.
std::optional<EntryMessage> lastMissing(const Debt& debt, DebtType type, std::initializer_list<Term> terms)
{
    // The order of the list decides which field is reported. With {Principal, Rate,
    // NumberOfPayments} and all three unset, the message and the focus go to the Number of
    // Payments, the last one.
    std::optional<EntryMessage> message;
    for (Term term : terms)
        if (!isSet(debt, term))
            message = EntryMessage{evaluateText(term), errorCaption, controlOf(term, type)};
    return message;
}

// Here the first unset term in the list wins, the reverse of lastMissing, so the list has to start
// with the field to be asked for first.
std::optional<EntryMessage> firstMissingForAdd(const Debt& debt, DebtType type, std::initializer_list<Term> terms)
{
    for (Term term : terms)
        if (!isSet(debt, term))
            return EntryMessage{addText(term), errorCaption, controlOf(term, type)};
    return std::nullopt;
}

// The terms of one debt, unset values as 0, solved into before anything is stored.
struct Terms {
    double principal;
    // Percent a year, as typed. Each use converts it through the kind: 12 becomes 0.01 for a
    // divisor of 1200 and 0.005 for one of 2400.
    double annualRate;
    double payment;
    // Percent as typed, too: runPayoff turns 5 into the fraction 0.05.
    double percent;
    double minimum;
    int16_t numberOfPayments;

    // Once copied, an unset value can't be told from a typed 0, so the callers check with isSet
    // before they build Terms.
    explicit Terms(const Debt& debt)
        : principal(debt.Principle_Balance.valueOr(0.0)),
          annualRate(debt.Interest_Rate.valueOr(0.0)),
          payment(debt.Amount_of_Payment.valueOr(0.0)),
          percent(debt.Percent_of_Balance.valueOr(0.0)),
          minimum(debt.Minimum_Payment.valueOr(0.0)),
          numberOfPayments(debt.Number_of_Payments.valueOr(0))
    {
    }
};

// Why the terms give no totals; every one of them is said as a refusal by Evaluate and
// as the reason a kept debt has none by Add and Update.
enum class NoTotals { TooLarge, Underpaid, PayoffUnending, TooManyPayments, NeverPaidOff };

// The reference stays valid after the call because each branch returns a constant of this
// namespace, not a temporary.
const std::string& refusalText(NoTotals why)
{
    switch (why) {
    case NoTotals::TooLarge: return totalsTooLargeText;
    case NoTotals::Underpaid: return underpaidText;
    case NoTotals::PayoffUnending: return payoffUnendingText;
    case NoTotals::TooManyPayments: return tooManyPaymentsText;
    case NoTotals::NeverPaidOff: return neverPaidOffText;
    }
    return totalsTooLargeText;
}

// These are the ends of a sentence that setTotalsOfTerms begins with "without totals: ", hence the
// small first letter. A new NoTotals value needs a wording both here and in refusalText.
std::string keptReason(NoTotals why)
{
    switch (why) {
    case NoTotals::TooLarge: return "they are too large to compute.";
    case NoTotals::Underpaid: return "its payments add up to less than the Amount of Debt.";
    case NoTotals::PayoffUnending: return "its own payments do not pay it off within 32767 months.";
    case NoTotals::TooManyPayments: return "paying it off takes more than 32767 payments.";
    case NoTotals::NeverPaidOff: return "its payment does not cover the interest, so it is never paid off.";
    }
    return {};
}

// Sets both totals from the interest, unless they would not be finite or negative.
std::optional<NoTotals> setTotals(Debt& debt, double totalInterest, double principal)
{
    double totalCost = totalInterest + principal;
    // The size test covers the sum as well as the interest, since two numbers that can each be
    // kept may add up to one that cannot.
    if (!isKeptNumber(totalInterest) || !isKeptNumber(totalCost))
        return NoTotals::TooLarge;
    // Interest below 0 means that less is paid than was borrowed: interest of -50 on a principal
    // of 1000 is a cost of 950. Interest of exactly 0 is accepted.
    if (totalInterest < 0)
        return NoTotals::Underpaid;
    // Both totals are set together after the last check, so a failure changes neither.
    debt.Total_Interest_on_Debt.set(totalInterest);
    debt.Total_Cost_of_Debt.set(totalCost);
    return std::nullopt;
}

// The typed payments as the amortization listing pays them, on to the payoff.
ListedPayoff listedPayoffOf(DebtType type, const Terms& terms)
{
    // The listing works with a negative payment or rate raised to 0, so -50 pays nothing and -12 %
    // charges nothing. The closed formula in setFixedTotals takes both as typed.
    return listedPayoff(nonNegativePayment(terms.payment), terms.principal,
                        chargedPeriodicRate(debtKind(type), terms.annualRate), terms.numberOfPayments);
}

std::optional<NoTotals> setFixedTotals(Debt& debt, DebtType type, const Terms& terms)
{
    // Typed payments that leave more than one of them owed need more payments, which
    // the listing makes; the totals follow them to the payoff. A smaller rest, often
    // left by a payment rounded to the cent, keeps the totals of the typed payments.
    const ListedPayoff listed = listedPayoffOf(type, terms);
    // With 1000 at 0 % and 5 payments of 100, 500 is still owed, more than one payment, so the
    // totals come from the listing's full payoff. A rest of 60 would be below 100 and leave the
    // totals to the formula further down.
    if (listed.restAfterTyped > nonNegativePayment(terms.payment)) {
        // At 24 % a year a monthly debt of 1000 grows by 20 a month, so a payment of 15 never
        // shrinks it and the reason is NeverPaidOff. A balance that does shrink, but too slowly,
        // gives TooManyPayments.
        if (!listed.isPaidOff)
            return listed.neverShrinks ? NoTotals::NeverPaidOff : NoTotals::TooManyPayments;
        return setTotals(debt, listed.totalInterest, terms.principal);
    }
    return setTotals(debt,
                     levelPaymentInterest(terms.payment, terms.principal, periodicRate(debtKind(type), terms.annualRate),
                                          terms.numberOfPayments),
                     terms.principal);
}

bool hasEveryFixedTerm(const Debt& debt)
{
    return isSet(debt, Term::Principal) && isSet(debt, Term::Rate) && isSet(debt, Term::Payment) &&
           isSet(debt, Term::NumberOfPayments);
}

// The totals of a percentage-of-balance debt come from running this very debt's
// payoff, never from whatever payoff ran last.
std::optional<NoTotals> runPayoff(DebtType type, const Terms& terms, int16_t& months)
{
    // This run also leaves behind the interest that lastPayoffInterest() returns. That call takes
    // no argument, so callers must read it after this run and before another payoff.
    std::optional<double> payoffMonths =
        payoffPercentOfBalance(periodicRate(debtKind(type), terms.annualRate), terms.principal,
                               fractionOfPercent(terms.percent), terms.minimum);
    if (!payoffMonths)
        return NoTotals::PayoffUnending;
    std::optional<int16_t> whole = wholePeriods(*payoffMonths);
    if (!whole)
        return NoTotals::TooManyPayments;
    // Written only on success; after a failure the caller's variable keeps its old value.
    months = *whole;
    return std::nullopt;
}

std::optional<NoTotals> setPercentTotals(Debt& debt, DebtType type, const Terms& terms)
{
    // The count is needed only to call runPayoff. A typed Number_of_Payments is left as it is,
    // even if the payoff takes another number of months.
    int16_t months = 0;
    if (auto failed = runPayoff(type, terms, months))
        return failed;
    return setTotals(debt, lastPayoffInterest(), terms.principal);
}

EntryMessage nothingOwed(DebtType type) { return {nothingOwedText, errorCaption, controlOf(Term::Principal, type)}; }

std::optional<EntryMessage> refused(std::optional<NoTotals> why)
{
    if (!why)
        return std::nullopt;
    return plainError(refusalText(*why));
}

std::optional<EntryMessage> evaluatePercentOfBalance(Debt& debt, DebtType type, DetermineChoice choice)
{
    // The payment follows the balance here, so there is no level payment, rate or principal to
    // solve for.
    if (choice != DetermineChoice::NumberOfPayments && choice != DetermineChoice::TotalsOnly)
        return plainError(percentChoiceText);
    if (auto missing = lastMissing(debt, type, {Term::Principal, Term::Rate, Term::Percent, Term::Minimum}))
        return missing;
    // The count is asked for only when the four terms above are all set, so a gap among those is
    // reported first.
    if (choice == DetermineChoice::TotalsOnly)
        if (auto missing = lastMissing(debt, type, {Term::NumberOfPayments}))
            return missing;
    Terms terms(debt);
    if (choice == DetermineChoice::NumberOfPayments && terms.principal <= 0)
        return nothingOwed(type);
    int16_t months = 0;
    if (auto failed = runPayoff(type, terms, months))
        return refused(failed);
    // The totals go in before the count, and setTotals stores nothing when it fails, so a refusal
    // leaves all three fields alone.
    if (auto failed = setTotals(debt, lastPayoffInterest(), terms.principal))
        return refused(failed);
    if (choice == DetermineChoice::NumberOfPayments)
        debt.Number_of_Payments.set(months);
    return std::nullopt;
}

std::optional<EntryMessage> evaluateFixed(Debt& debt, DebtType type, DetermineChoice choice)
{
    using T = Term;
    // First pass: each choice requires the three terms it is solved from, and TotalsOnly requires
    // all four. The term being solved may already hold a value, which is then replaced.
    std::optional<EntryMessage> missing;
    switch (choice) {
    case DetermineChoice::Payment:
        missing = lastMissing(debt, type, {T::Principal, T::Rate, T::NumberOfPayments});
        break;
    case DetermineChoice::InterestRate:
        missing = lastMissing(debt, type, {T::Principal, T::Payment, T::NumberOfPayments});
        break;
    case DetermineChoice::Principal:
        missing = lastMissing(debt, type, {T::Payment, T::Rate, T::NumberOfPayments});
        break;
    case DetermineChoice::NumberOfPayments:
        missing = lastMissing(debt, type, {T::Principal, T::Rate, T::Payment});
        break;
    case DetermineChoice::TotalsOnly:
        missing = lastMissing(debt, type, {T::Payment, T::Rate, T::NumberOfPayments, T::Principal});
        break;
    }
    if (missing)
        return missing;

    // Second pass: the answer goes into this copy, not into the debt, because the totals may still
    // refuse it.
    Terms terms(debt);
    const DebtKind& kind = debtKind(type);
    const double rate = periodicRate(kind, terms.annualRate);
    switch (choice) {
    case DetermineChoice::Payment:
        terms.payment = paymentFor(terms.principal, rate, terms.numberOfPayments);
        // The finite test comes before the size test so that a formula without an answer is told
        // apart from an answer that is merely too large.
        if (!std::isfinite(terms.payment))
            return plainError(noPaymentText);
        if (!isKeptNumber(terms.payment))
            return plainError(tooLargeTermText("Amount of Payment"));
        break;
    case DetermineChoice::InterestRate: {
        // Only a rate above 0 is taken, so a solved rate is never below
        // lowestInterestRatePercent; above, it stops at the largest number kept.
        double solved = rateFor(terms.principal, terms.payment, terms.numberOfPayments);
        if (solved == 0.0)
            return plainError(interestFreeText);
        // Written as a negated comparison so that a NaN is refused along with a negative rate;
        // solved <= 0.0 would let a NaN through.
        if (!(solved > 0.0))
            return plainError(rateFailedText);
        // The solver returns a rate per period. The kind's divisor makes it yearly: 0.01 a period
        // is 12 % with a divisor of 1200 and 24 % with 2400.
        terms.annualRate = annualPercent(kind, solved);
        if (!isKeptNumber(terms.annualRate))
            return plainError(tooLargeTermText("Annual Interest Rate"));
        break;
    }
    case DetermineChoice::Principal:
        terms.principal = principalFor(terms.payment, rate, terms.numberOfPayments);
        if (!std::isfinite(terms.principal))
            return plainError(noPrincipalText);
        if (!isKeptNumber(terms.principal))
            return plainError(tooLargeTermText("Amount of Principle"));
        break;
    case DetermineChoice::NumberOfPayments: {
        if (terms.principal <= 0)
            return nothingOwed(type);
        // No value means that the payment does not cover the interest. A value that does not fit
        // 16 bits is caught by wholePeriods below and has its own message.
        std::optional<double> periods = periodsFor(rate, terms.principal, terms.payment);
        if (!periods)
            return plainError(neverPaidOffText);
        std::optional<int16_t> whole = wholePeriods(*periods);
        if (!whole)
            return plainError(tooManyPaymentsText);
        // A debt that one payment more than pays off still takes that one payment.
        terms.numberOfPayments = *whole < 1 ? int16_t(1) : *whole;
        break;
    }
    case DetermineChoice::TotalsOnly:
        break;
    }

    // The totals use the solved term, so a term that was found is still refused if it gives no
    // totals.
    if (auto failed = setFixedTotals(debt, type, terms))
        return refused(failed);
    // Last pass: the debt gets its solved term only now, after nothing can fail any more. It is
    // stored unrounded; roundAsShown is a separate step.
    switch (choice) {
    case DetermineChoice::Payment: debt.Amount_of_Payment.set(terms.payment); break;
    case DetermineChoice::InterestRate: debt.Interest_Rate.set(terms.annualRate); break;
    case DetermineChoice::Principal: debt.Principle_Balance.set(terms.principal); break;
    case DetermineChoice::NumberOfPayments: debt.Number_of_Payments.set(terms.numberOfPayments); break;
    case DetermineChoice::TotalsOnly: break;
    }
    return std::nullopt;
}

template <typename FieldType>
void roundField(FieldType& field)
{
    // Formatting and parsing back gives the very number the shown text stands for: 123.456 becomes
    // 123.46. An unset field stays unset, and a text that does not parse keeps the old value.
    double value = 0;
    if (field.get(value))
        field.set(parseDecimal(formatTwoDecimals(value)).value_or(value));
}

}

// The type is passed separately and decides alone which terms count; the debt's own type is not
// consulted here.
std::optional<EntryMessage> evaluateMissingTerm(Debt* debt, DebtType currentType, DetermineChoice choice)
{
    if (debt == nullptr)
        return allEmptyMessage(currentType);
    if (paysPercentOfBalance(currentType))
        return evaluatePercentOfBalance(*debt, currentType, choice);
    return evaluateFixed(*debt, currentType, choice);
}

// Suggests the one thing that can be worked out from what is filled in. With only the rate empty
// it is InterestRate, with nothing empty TotalsOnly. With two or more empty nothing can be solved
// yet, so Payment is merely a starting choice, and evaluating will name a field that is missing.
DetermineChoice suggestedChoice(const Debt& debt, DebtType currentType)
{
    struct Solvable { Term term; DetermineChoice choice; };
    static const Solvable fixedTerms[] = {
        {Term::Principal, DetermineChoice::Principal},
        {Term::Rate, DetermineChoice::InterestRate},
        {Term::Payment, DetermineChoice::Payment},
        {Term::NumberOfPayments, DetermineChoice::NumberOfPayments},
    };
    if (paysPercentOfBalance(currentType)) {
        // A percentage debt can be solved only for its number of payments, so any gap, whichever
        // field it is in, leads to that choice.
        const bool allSet = isSet(debt, Term::Principal) && isSet(debt, Term::Rate) && isSet(debt, Term::Percent) &&
                            isSet(debt, Term::Minimum) && isSet(debt, Term::NumberOfPayments);
        return allSet ? DetermineChoice::TotalsOnly : DetermineChoice::NumberOfPayments;
    }
    std::vector<DetermineChoice> empty;
    for (const Solvable& solvable : fixedTerms)
        if (!isSet(debt, solvable.term))
            empty.push_back(solvable.choice);
    if (empty.empty())
        return DetermineChoice::TotalsOnly;
    return empty.size() == 1 ? empty.front() : DetermineChoice::Payment;
}

AddCheck validateForAdd(Debt* debt, DebtType currentType)
{
    using T = Term;
    // The first member of the result refuses the debt; the second is a warning about its totals
    // that goes with a debt that passed.
    if (debt == nullptr)
        return {allEmptyMessage(currentType), std::nullopt};
    const bool isPercent = paysPercentOfBalance(currentType);
    // The order of this list is the order in which fields are asked for, one per attempt, starting
    // with the name.
    if (auto missing = firstMissingForAdd(*debt, currentType,
                                          {T::Name, T::Rate, T::NumberOfPayments, T::Principal,
                                           isPercent ? T::Percent : T::Payment}))
        return {missing, std::nullopt};
    // The payoff that gives the totals needs the minimum payment.
    if (isPercent)
        if (auto missing = firstMissingForAdd(*debt, currentType, {T::Minimum}))
            return {missing, std::nullopt};
    // Reached only when every required field is set, so a message from here tells of a failed
    // payoff or of payments the listing adds, not of an empty field.
    return {std::nullopt, setTotalsOfTerms(*debt, currentType, "added")};
}

std::optional<EntryMessage> setTotalsOfTerms(Debt& debt, DebtType type, std::string_view verb)
{
    // Old totals are cleared first, so a debt whose terms have changed can't keep totals that
    // belong to the earlier ones.
    debt.Total_Interest_on_Debt = {};
    debt.Total_Cost_of_Debt = {};
    const bool isPercent = paysPercentOfBalance(type);
    // A percentage debt does not need its Number of Payments here, because the payoff run finds
    // the months itself.
    const std::vector<Term> needed =
        isPercent ? std::vector<Term>{Term::Principal, Term::Rate, Term::Percent, Term::Minimum}
                  : std::vector<Term>{Term::Principal, Term::Rate, Term::Payment, Term::NumberOfPayments};
    const std::string start = "The debt is " + std::string(verb) + " without totals: ";
    std::vector<std::string> missing;
    for (Term term : needed)
        if (!isSet(debt, term))
            missing.push_back(termName(term));
    if (!missing.empty()) {
        // Builds the list with "and" before the last name only: "the Amount of Debt, the Annual
        // Interest Rate and the Payment". A single name stands alone.
        std::string names = "the " + missing[0];
        for (std::size_t i = 1; i < missing.size(); ++i)
            names += (i + 1 == missing.size() ? " and the " : ", the ") + missing[i];
        return EntryMessage{start + "they need " + names + ".", warningCaption, std::nullopt};
    }
    const Terms terms(debt);
    // Either call has stored both totals when it returns no reason. With a reason they stay
    // cleared from above.
    const std::optional<NoTotals> why = isPercent ? setPercentTotals(debt, type, terms) : setFixedTotals(debt, type, terms);
    if (!why)
        return listingAddsPaymentsNote(debt, type);
    return EntryMessage{start + keptReason(*why), warningCaption, std::nullopt};
}

// Gives a warning when the typed number of payments is not enough, even where setFixedTotals kept
// the formula's totals because the rest was no more than one payment. It changes nothing in the
// debt.
std::optional<EntryMessage> listingAddsPaymentsNote(const Debt& debt, DebtType type)
{
    // The terms are checked again because this can be called without setTotalsOfTerms, and Terms
    // would turn an unset value into 0.
    if (paysPercentOfBalance(type) || !hasEveryFixedTerm(debt))
        return std::nullopt;
    const Terms terms(debt);
    const ListedPayoff listed = listedPayoffOf(type, terms);
    const int added = listed.addedPayments();
    // A payoff past the listing's months is not listed: the listing says it stopped.
    if (!listed.isPaidOff || added == 0 || listed.payments > listedPaymentLimit(debtKind(type).periodsPerMonth))
        return std::nullopt;
    // The figures are the typed terms and the listing's own results: 1000 at 0 % with 5 payments
    // of 100 is said to leave 500.00 owed.
    std::string text = formatTwoDecimals(terms.payment) + timesSign + std::to_string(terms.numberOfPayments) + " at " +
                       formatTwoDecimals(terms.annualRate) + " % leaves " + formatTwoDecimals(listed.restAfterTyped) +
                       " owed after the last payment; the listing adds ";
    if (added == 1)
        text += "a payment of " + formatTwoDecimals(listed.lastPayment) + ".";
    else
        text += std::to_string(added) + " payments, the last of " + formatTwoDecimals(listed.lastPayment) + ".";
    return EntryMessage{text, warningCaption, std::nullopt};
}

// Brings the stored decimals in line with what the dialog shows. Each one is rounded by itself,
// and the totals are not recomputed from the rounded terms. The counts and days are whole numbers
// and need no rounding.
void roundAsShown(Debt& debt)
{
    roundField(debt.Principle_Balance);
    roundField(debt.Interest_Rate);
    roundField(debt.Amount_of_Payment);
    roundField(debt.Percent_of_Balance);
    roundField(debt.Minimum_Payment);
    roundField(debt.Total_Interest_on_Debt);
    roundField(debt.Total_Cost_of_Debt);
}

}
