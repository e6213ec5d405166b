#include <gtest/gtest.h>

#include "acceleration/evaluation.h"
#include "debts/debt_terms.h"

namespace owezap {
namespace {

using engine::mostPeriodsPerMonth;

// A kind of more periods than the engine pays would read past its table of 1 / g.
TEST(EnginePeriods, EveryKindHasPeriodsTheEnginePays)
{
    for (const DebtKind& kind : debtKinds()) {
        EXPECT_GE(kind.periodsPerMonth, 1) << kind.fileText;
        EXPECT_LE(kind.periodsPerMonth, mostPeriodsPerMonth) << kind.fileText;
    }
}

// A month the engine pays without tests is g periods of the listing's, bit for bit,
// and a month's extra is shared out over all of them, whatever g is.
TEST(EnginePeriods, AMonthIsEachOfItsPeriods)
{
    for (int g : {1, 2, 3, 4}) {
        SCOPED_TRACE(g);
        const double q = 0.18 / 12 / g;
        const double payment = 40.0;
        double balance = 5000.0, interestPaid = 0.0, interestAfter = 0.0;
        engine::payUntested(balance, interestPaid, interestAfter, q, payment, g);
        double listed = 5000.0, listedInterest = 0.0;
        for (int period = 0; period < g; ++period) {
            const PeriodEnd end = periodAddingInterest(listed, q, payment);
            listed = end.balance;
            listedInterest += end.interest;
        }
        EXPECT_EQ(balance, listed);
        EXPECT_EQ(interestPaid, listedInterest);
        EXPECT_EQ(interestAfter, listedInterest);
        const double perPeriod = engine::extraPerPeriod(120.0, 0.5, engine::perPeriodOf(g));
        EXPECT_DOUBLE_EQ(perPeriod * g, 60.0);
    }
}

// The look-ahead of a month ends a debt in whichever of its periods pays it off.
TEST(EnginePeriods, AMonthForeseenPaysOffInAnyOfItsPeriods)
{
    for (int g : {1, 2, 4}) {
        SCOPED_TRACE(g);
        const engine::MonthEnd end = engine::simulateMonth(100.0 * g - 50.0, 0.0, g, 100.0);
        EXPECT_TRUE(end.paysOff);
        EXPECT_EQ(end.paid, 100.0 * g - 50.0);
    }
}

}
}
