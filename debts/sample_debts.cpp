/*
 * Builds three example debts from fixed terms, each call making a new Debt that the caller owns.
 * The helper named sets what they have in common, the cases add the payment terms, and setTotals
 * comes after it because it reads the principal already stored. The credit card case starts from
 * creditCardAsTyped, so both forms of that example share their terms.
 */
#include "debts/sample_debts.h"

namespace owezap {

namespace {

std::unique_ptr<Debt> named(const char* name, DebtType type, double ratePercent, double principal)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set(name);
    debt->Type_of_Debt.set(type);
    debt->Interest_Rate.set(ratePercent);
    debt->Principle_Balance.set(principal);
    return debt;
}

void setTotals(Debt& debt, double totalInterest)
{
    debt.Total_Interest_on_Debt.set(totalInterest);
    // For the credit card, 298.25 + 1000.00 gives 1298.25. An unset principal would count as zero.
    debt.Total_Cost_of_Debt.set(totalInterest + debt.Principle_Balance.valueOr(0.0));
}

}

std::unique_ptr<Debt> creditCardAsTyped()
{
    auto debt = named("Credit Card", DebtType::PercentOfBalance, 15.0, 1000.0);
    debt->Minimum_Payment.set(10.0);
    debt->Percent_of_Balance.set(5.0);
    debt->Day_First_Payment_Due.set(1);
    return debt;
}

std::unique_ptr<Debt> sampleDebt(SampleDebt which)
{
    switch (which) {
    case SampleDebt::CreditCard: {
        auto debt = creditCardAsTyped();
        debt->Number_of_Payments.set(66);
        setTotals(*debt, 298.25);
        return debt;
    }
    case SampleDebt::CarLoan: {
        auto debt = named("Car Loan", DebtType::FixedSemiMonthly, 15.0, 25000.0);
        debt->Amount_of_Payment.set(500.95);
        debt->Day_First_Payment_Due.set(6);
        debt->Day_Second_Payment_Due.set(21);
        debt->Number_of_Payments.set(60);
        setTotals(*debt, 5056.92);
        return debt;
    }
    case SampleDebt::HomeMortgage: {
        auto debt = named("Home Mortgage", DebtType::FixedMonthly, 10.0, 60000.0);
        debt->Amount_of_Payment.set(526.54);
        debt->Day_First_Payment_Due.set(1);
        debt->Number_of_Payments.set(360);
        setTotals(*debt, 129555.46);
        return debt;
    }
    }
    // Reached for a value outside the enumeration: the caller gets an empty debt, not null.
    return std::make_unique<Debt>();
}

}
