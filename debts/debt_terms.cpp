/*
 * Ties each term of a debt to its file key, its Debt member, its label, its entry field's id and
 * the values it accepts, in one table for all debts and one for each kind of debt. The debt file
 * code walks these rows both to write a block and to find the row of a key it reads, so a row
 * added here is saved and loaded without a change there. The lookups below pick a kind's entry,
 * and the payment functions combine that entry with a debt's values.
 */
#include "debts/debt_terms.h"

#include "debts/entry_ids.h"

namespace owezap {

namespace {

using namespace EntryId;

// The name must stay first: writeDebt writes the front row, then the type line, then the rest in
// this order.
const TermRow commonRows[] = {
    {"Name_of_Debt", &Debt::Name_of_Debt, "Name of Debt", NameOfDebt},
    {"Principle_Balance", &Debt::Principle_Balance, "Principle Balance", PrincipleBalance, Accepts::NotNegative},
    {"Interest_Rate", &Debt::Interest_Rate, "Annual Interest Rate", InterestRate, Accepts::InterestRate},
    {"Priority", &Debt::Priority, "Priority", Priority},
    {"Total_Cost_of_Debt", &Debt::Total_Cost_of_Debt, "Total Cost", TotalCost},
    {"Total_Interest_on_Debt", &Debt::Total_Interest_on_Debt, "Total Interest", TotalInterest},
    {"Start_Date", &Debt::Start_Date, "Starting Date", StartDate},
};

// A key that several kinds share must name the same member and accept the same values in each,
// since the file reader takes the first match whatever the block's kind.
const TermRow monthlyRows[] = {
    {"Amount_of_Payment", &Debt::Amount_of_Payment, "Amount of Payment", MonthlyPayment, Accepts::NotNegative},
    {"Day_First_Payment_Due", &Debt::Day_First_Payment_Due, "Day of Month Due", MonthlyDay, Accepts::DayOfMonth},
    {"Number_of_Payments", &Debt::Number_of_Payments, "Number of Payments", MonthlyNumberOfPayments,
     Accepts::PaymentCount},
};

const TermRow semiMonthlyRows[] = {
    {"Amount_of_Payment", &Debt::Amount_of_Payment, "Amount of Payment", SemiMonthlyPayment, Accepts::NotNegative},
    {"Day_First_Payment_Due", &Debt::Day_First_Payment_Due, "Day of Month First Payment Due", SemiMonthlyFirstDay,
     Accepts::DayOfMonth},
    {"Day_Second_Payment_Due", &Debt::Day_Second_Payment_Due, "Day of Month Second Payment Due",
     SemiMonthlySecondDay, Accepts::DayOfMonth},
    {"Number_of_Payments", &Debt::Number_of_Payments, "Number of Payments", SemiMonthlyNumberOfPayments,
     Accepts::PaymentCount},
};

// Amount_of_Payment has no row here, so a value left in it is not written for a debt of this kind.
const TermRow percentageRows[] = {
    {"Percent_of_Balance", &Debt::Percent_of_Balance, "Percent of Balance", PercentOfBalance},
    {"Day_First_Payment_Due", &Debt::Day_First_Payment_Due, "Day of Month Due", PercentageDay, Accepts::DayOfMonth},
    {"Minimum_Payment", &Debt::Minimum_Payment, "Minimum Payment", MinimumPayment, Accepts::NotNegative},
    {"Number_of_Payments", &Debt::Number_of_Payments, "Number of Payments", PercentageNumberOfPayments,
     Accepts::PaymentCount},
};

// The first entry doubles as the fallback of both lookups.
const DebtKind kinds[] = {
    {DebtType::FixedMonthly, "Fixed Monthly Payments", monthlyRows, 1, 1200.0, PaymentRule::OwnPayment, "Monthly"},
    {DebtType::FixedSemiMonthly, "Fixed Twice Monthly Payments", semiMonthlyRows, 2, 2400.0,
     PaymentRule::OwnPayment, "Twice a month"},
    {DebtType::PercentOfBalance, "Percentage of Balance", percentageRows, 1, 1200.0, PaymentRule::PercentOfBalance,
     "% of bal."},
};

}

bool isTermSet(const Debt& debt, const TermRow& row)
{
    // The members differ in type, but each field type has isSet; a term set to zero counts as set.
    return std::visit([&](auto member) { return (debt.*member).isSet(); }, row.field);
}

std::span<const TermRow> commonTermRows() { return commonRows; }

std::span<const DebtKind> debtKinds() { return kinds; }

const DebtKind& debtKind(DebtType type)
{
    for (const DebtKind& kind : kinds)
        if (kind.type == type)
            return kind;
    return kinds[0];
}

const DebtKind& debtKindOf(const Debt& debt) { return debtKind(debt.Type_of_Debt.valueOr(DebtType::FixedMonthly)); }

// The match is exact: "percentage of balance" in lower case gives the fixed monthly kind.
const DebtKind& debtKindNamed(std::string_view fileText)
{
    for (const DebtKind& kind : kinds)
        if (kind.fileText == fileText)
            return kind;
    return kinds[0];
}

// Unset terms count as 0.
OwnPayment ownPaymentOf(const DebtKind& kind, const Debt& debt)
{
    return {kind.payment, debt.Amount_of_Payment.valueOr(0.0), fractionOfPercent(debt.Percent_of_Balance.valueOr(0.0)),
            debt.Minimum_Payment.valueOr(0.0)};
}

double periodPayment(const DebtKind& kind, const Debt& debt, double balance)
{
    return ownPaymentOf(kind, debt).forBalance(balance);
}

}
