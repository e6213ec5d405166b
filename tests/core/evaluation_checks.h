// Checks of an evaluation that share nothing with how it was made.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "acceleration/acceleration.h"
#include "debts/debt_list.h"
#include "debts/debt_terms.h"

namespace owezap {

// Each debt's runs in the acceleration's list, paid period by period from the balance
// it started with in the main list, leave the balance the evaluation kept and (but for a debt whose
// amounts grew too large, whose last interest was never paid) the interest, to the
// last bit.
inline void expectRunsRepayTheBalances(const AccelerationRun& acceleration, const AccelerationOutcome& outcome)
{
    ASSERT_EQ(acceleration.working.items().size(), mainDebtList.items().size());
    for (std::size_t i = 0; i < acceleration.working.items().size(); ++i) {
        const Debt* debt = acceleration.working.at(i);
        SCOPED_TRACE(debt->Name_of_Debt.value());
        const double q = periodicRate(debtKindOf(*debt), std::max(0.0, debt->Interest_Rate.valueOr(0.0)));
        double balance = mainDebtList.at(i)->Principle_Balance.valueOr(0.0);
        double interestPaid = 0.0;
        if (debt->paymentSchedule)
            debt->paymentSchedule->forEach([&](const PaymentRun* run) {
                for (int k = 0; k < run->count.valueOr(0); ++k) {
                    const double interest = balance * q;
                    interestPaid += interest;
                    const double after = balance + interest - run->amount.valueOr(0.0);
                    balance = after < 1 ? 0 : after;
                }
            });
        EXPECT_EQ(balance, debt->Principle_Balance.valueOr(0.0));
        const int position = static_cast<int>(i + 1);
        const bool stopped =
            outcome.tooLargeToCompute &&
            std::find(outcome.neverPaidOff.begin(), outcome.neverPaidOff.end(), position) != outcome.neverPaidOff.end();
        if (!stopped) {
            EXPECT_EQ(interestPaid, debt->acceleratedInterest.valueOr(0.0));
        }
    }
}

// A way simulated for the comparison comes out as its run: the same outcome and the
// same balance every month, to the last bit.
inline void expectSimulatedAsRun(const AccelerationOutcome& simulated, const std::vector<double>& simulatedBalances,
                                 const AccelerationOutcome& run, const std::vector<double>& runBalances)
{
    EXPECT_EQ(simulated.months, run.months);
    EXPECT_EQ(simulated.firstPayoffMonth, run.firstPayoffMonth);
    EXPECT_EQ(simulated.interestPaid, run.interestPaid);
    EXPECT_EQ(simulated.neverPaidOff, run.neverPaidOff);
    EXPECT_EQ(simulated.tooLargeToCompute, run.tooLargeToCompute);
    EXPECT_EQ(simulated.balanceGrew, run.balanceGrew);
    EXPECT_EQ(simulatedBalances, runBalances);
}

}
