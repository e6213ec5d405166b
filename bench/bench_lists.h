// The reproducible debt lists of the benchmarks: all three kinds of debt, rates 0 to
// 24 %, terms of 1 to 30 years, optionally with priorities 1 to 4.
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "debts/debt_list.h"

namespace owezap::bench {

// The level payment that brings the balance to zero after the given number of periods: 1200 at
// 0.01 over 12 periods gives about 106.62.
inline double closingPayment(double balance, double periodicRate, int periods)
{
    // At rate zero the formula below would be 0 / 0.
    if (periodicRate == 0)
        return balance / periods;
    return balance * periodicRate / (1 - std::pow(1 + periodicRate, -periods));
}

inline void fillMainList(int debtCount, bool withPriorities)
{
    clearList(mainDebtList);
    // The seed depends on the count, so a list of 10 is not the start of a list of 100.
    std::mt19937 random(20261220u + static_cast<unsigned>(debtCount));
    std::uniform_real_distribution<double> balance(500, 150000);
    std::uniform_int_distribution<int> rate(0, 24), months(12, 360), kind(0, 9), level(1, 4), day(1, 28);
    for (int i = 0; i < debtCount; ++i) {
        auto debt = std::make_unique<Debt>();
        debt->Name_of_Debt.set("Debt " + std::to_string(i + 1));
        double b = std::round(balance(random) * 100) / 100;
        double r = rate(random);
        int term = months(random);
        debt->Principle_Balance.set(b);
        debt->Interest_Rate.set(r);
        debt->Day_First_Payment_Due.set(static_cast<int16_t>(day(random)));
        int k = kind(random);
        // Of the ten equally likely kinds, six are monthly, three semi-monthly and one a
        // percentage of the balance.
        if (k < 6) {
            // Rounded up to the cent, so that the payments of the full term cover the debt.
            double p = std::ceil(closingPayment(b, r / 1200, term) * 100) / 100;
            debt->Amount_of_Payment.set(p);
            debt->Total_Interest_on_Debt.set(term * p - b);
        } else if (k < 9) {
            double p = std::ceil(closingPayment(b, r / 2400, 2 * term) * 100) / 100;
            debt->Type_of_Debt.set(DebtType::FixedSemiMonthly);
            debt->Amount_of_Payment.set(p);
            debt->Day_Second_Payment_Due.set(static_cast<int16_t>(day(random)));
            debt->Total_Interest_on_Debt.set(2 * term * p - b);
        } else {
            debt->Type_of_Debt.set(DebtType::PercentOfBalance);
            // Gives 3 to 5 percent, above the month's interest, which is at most 2 percent at a
            // rate of 24.
            debt->Percent_of_Balance.set(std::floor(r / 12) + 3);
            debt->Minimum_Payment.set(25);
            // A rough figure, 40 months' interest on the full balance; the 1 keeps it above zero
            // at rate 0.
            debt->Total_Interest_on_Debt.set(b * r / 1200 * 40 + 1);
        }
        // The extra draw shifts the random sequence, so lists with and without priorities differ
        // from the second debt on.
        if (withPriorities)
            debt->Priority.set(static_cast<int16_t>(level(random)));
        mainDebtList.add(std::move(debt));
    }
}

// $20 extra per debt and month.
inline std::string extraFor(int debtCount) { return std::to_string(20 * debtCount); }
inline double extraAmountFor(int debtCount) { return 20.0 * debtCount; }

}
