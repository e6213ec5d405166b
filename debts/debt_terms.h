// The kinds of debt, each described once: the terms it is made of (how the debt list
// file calls them, which member of Debt holds them, how the entry dialog names them
// and where it shows them), how many periods it pays a month, how its periodic rate
// and a period's payment are found, and one period of paying a balance off. The file,
// the entry dialog, the evaluation and the engines walk this instead of asking which
// kind a debt is.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "debts/debt.h"

namespace owezap {

using DebtFieldRef = std::variant<TextField Debt::*, Field<double> Debt::*,
                                  Field<double, WhenUnset::DeliverZero> Debt::*, Field<int16_t> Debt::*,
                                  Field<int16_t, WhenUnset::DeliverZero> Debt::*>;

// What a term's field holds decides how it is read and written: a text as it stands,
// a decimal (money, a rate, a percentage) with two decimals, else a whole number.
template <typename FieldType>
inline constexpr bool isTextField = std::is_same_v<FieldType, TextField>;
template <typename FieldType>
inline constexpr bool isDecimalField = std::is_floating_point_v<decltype(std::declval<FieldType>().valueOr({}))>;

// The values a numeric field takes beyond being a number, when typed. The file reader
// checks only the days, since a day no month has would be planned on a date that does
// not exist, and a rate below lowestInterestRatePercent, which no debt has; a stored
// list may hold any other value.
enum class Accepts { AnyNumber, NotNegative, DayOfMonth, PaymentCount, InterestRate };

// One term of a debt.
struct TermRow {
    std::string_view fileKey;   // its key in a debt list file
    DebtFieldRef field;
    const char* label;          // the field as a message names it
    int control;                // the entry dialog's edit that holds it
    Accepts accepts = Accepts::AnyNumber;
};

bool isTermSet(const Debt& debt, const TermRow& row);

// The terms every kind has, in the order a debt list file writes them: the name
// first, the kind right after it (Type_of_Debt, which is no row), then the others.
std::span<const TermRow> commonTermRows();

// The key of a debt's kind in a debt list file.
inline constexpr std::string_view typeFileKey = "Type_of_Debt";

// How a period's payment is found.
enum class PaymentRule {
    OwnPayment,         // Amount_of_Payment, the same every period
    PercentOfBalance,   // Percent_of_Balance of the balance owed, at least Minimum_Payment
};

struct DebtKind {
    DebtType type;
    std::string_view fileText;        // its Type_of_Debt in a debt list file
    std::span<const TermRow> terms;   // in the entry dialog's reading order, which the file keeps
    int periodsPerMonth;
    // Interest_Rate, percent per year, divided by this is the periodic fraction, in
    // double precision in every engine (the divisors are exact in single precision
    // too, so rates once written as 1200.0f and 2400.0f are these bit for bit).
    double rateDivisor;
    PaymentRule payment;
    // How a report's Terms column names it; a percentage debt's percent goes before.
    std::string_view reportText;
};

// Every kind, the monthly one first.
std::span<const DebtKind> debtKinds();
// The kind of a type; a value that is no kind is read as monthly, as it always was.
const DebtKind& debtKind(DebtType type);
const DebtKind& debtKindOf(const Debt& debt);
// The kind a debt list file names; a text that names none is monthly.
const DebtKind& debtKindNamed(std::string_view fileText);

inline double periodicRate(const DebtKind& kind, double annualPercent) { return annualPercent / kind.rateDivisor; }
inline double annualPercent(const DebtKind& kind, double periodicRate) { return periodicRate * kind.rateDivisor; }

// The lowest Interest_Rate a debt can have, percent a year. A period grows a balance by
// 1 + Interest_Rate / rateDivisor; at -1200 % a month's factor is 0 (a half-month's at
// -2400 %), and below it a balance changes sign, so a payoff, a principal or a total
// computed from it means nothing. Long before that no lender goes: at -100 % a year a
// year's interest takes off as much as is owed, a gift rather than a loan. Every kind's
// factor is then at least 1 - 100/1200. Rates solved by Evaluate are above 0.
inline constexpr double lowestInterestRatePercent = -100.0;
inline bool isPossibleInterestRate(double annualPercent) { return annualPercent >= lowestInterestRatePercent; }

// The periodic rate a debt is charged when paid off, as the listing pays it: a lender
// never charges less than nothing.
inline double chargedPeriodicRate(const DebtKind& kind, double annualPercent)
{
    return periodicRate(kind, 0.0 < annualPercent ? annualPercent : 0.0);
}

// A lender does not pay the borrower: a payment below 0 pays nothing.
inline double nonNegativePayment(double payment) { return payment < 0 ? 0.0 : payment; }

// Percent_of_Balance as the fraction of the balance paid in a month.
inline double fractionOfPercent(double percent) { return percent / 100.0; }

// A percentage-of-balance month's payment: that fraction of the balance owed, at
// least the minimum, since the lender asks no less.
inline double percentOfBalancePayment(double fraction, double balance, double minimum)
{
    const double payment = fraction * balance;
    return payment < minimum ? minimum : payment;
}

// A debt's own payment terms, read once, for engines that ask each month: an unset
// value counts as 0.
struct OwnPayment {
    PaymentRule rule = PaymentRule::OwnPayment;
    double payment = 0.0;    // Amount_of_Payment
    double fraction = 0.0;   // Percent_of_Balance as a fraction
    double minimum = 0.0;    // Minimum_Payment

    bool followsBalance() const { return rule == PaymentRule::PercentOfBalance; }
    // The payment of a period that starts with this balance owed. Never below 0: a
    // lender does not pay the borrower.
    double forBalance(double balance) const
    {
        return nonNegativePayment(followsBalance() ? percentOfBalancePayment(fraction, balance, minimum) : payment);
    }
};
OwnPayment ownPaymentOf(const DebtKind& kind, const Debt& debt);

// ownPaymentOf(kind, debt).forBalance(balance).
double periodPayment(const DebtKind& kind, const Debt& debt, double balance);

// One period of paying off a balance: interest at the periodic rate is added, a
// payment that comes within a dollar of what is then owed pays all of it, and a
// balance left below a dollar is dropped.
struct PeriodEnd {
    double interest = 0.0;
    double payment = 0.0;   // as paid: all that was owed when the one-dollar rule applied
    double balance = 0.0;   // owed after the payment
    bool isCleared = false; // the one-dollar rule applied
};

// The one-dollar rule: a payment that comes within a dollar of what is owed (the
// balance and the period's interest) pays all of it.
inline bool paysAllWithinADollar(double payment, double owed) { return payment + 1.0 > owed; }

// The period's interest and its payment by the one-dollar rule.
inline PeriodEnd paidWithinADollar(double balance, double rate, double payment)
{
    PeriodEnd end;
    end.interest = balance * rate;
    end.payment = payment;
    if (paysAllWithinADollar(payment, balance + end.interest)) {
        end.payment = balance + end.interest;
        end.isCleared = true;
    }
    return end;
}

inline double droppedBelowADollar(double balance) { return balance < 1.0 ? 0.0 : balance; }

// Both engines pay a period in this one arrangement, balance + interest - payment, so
// that the balance the listing shows follows from the interest it shows, and the
// listing of the acceleration's payments comes out as the acceleration did, bit for
// bit. (Growing the balance by its factor instead, b (1 + rate) - payment, rounds the
// factor once for good, and the two drift apart with the balance: by a cent on random
// lists of balances from about 1e8, by $13.55 on a 1e12 debt at 27.6 % in 30 years.)
inline PeriodEnd periodAddingInterest(double balance, double rate, double payment)
{
    PeriodEnd end = paidWithinADollar(balance, rate, payment);
    end.balance = droppedBelowADollar(balance + end.interest - end.payment);
    return end;
}

}
