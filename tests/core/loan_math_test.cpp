/*
 * Checks the loan formulas against known figures: payment, balance, interest, principal, number of
 * periods and rate of a fixed loan, and the month-by-month payoff of a debt paid by a percentage
 * with a minimum. Rates are fractions per period, so yearly percentages first go through monthly
 * or halfMonthly, and the periods must count the same unit. A mortgage of 60000 and a car loan of
 * 25000 return in many tests, so one function's result serves as another's input.
 * payoffPercentOfBalance also leaves its interest in state that lastPayoffInterest reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "debts/loan_math.h"

namespace owezap {
namespace {

// 1200 is 12 months times 100 for the percent, so 10 % a year becomes 0.008333 a month;
// halfMonthly divides by twice that.
constexpr double monthly(double annualPercent) { return annualPercent / 1200.0; }
constexpr double halfMonthly(double annualPercent) { return annualPercent / 2400.0; }

// Rounding to whole cents lets EXPECT_EQ compare with a decimal literal, as both end up as the
// same double.
double cents(double value) { return std::round(value * 100.0) / 100.0; }

TEST(LoanMath, PaymentFor)
{
    struct Case { const char* what; double principal, rate, periods, payment, tolerance; };
    // At a rate of 0 the usual annuity formula would divide 0 by 0, so the payment is simply 1200
    // / 12 = 100, exact enough for a tolerance of 0.
    const Case cases[] = {
        {"30-year mortgage at 10 %", 60000, monthly(10), 360, 526.5429, 0.00005},
        {"car loan, half-monthly at 15 %", 25000, halfMonthly(15), 60, 500.9487, 0.00005},
        {"interest-free", 1200, 0.0, 12, 100.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(paymentFor(c.principal, c.rate, c.periods), c.payment, c.tolerance) << c.what;
    EXPECT_TRUE(std::isinf(paymentFor(1000, monthly(10), 0))) << "no payment pays off in 0 periods";
    EXPECT_TRUE(std::isinf(paymentFor(1000, 0.0, 0)));
}

TEST(LoanMath, TotalInterestOfTheUnroundedPayment)
{
    // The interest is payment x periods - principal. The payment cut to 526.54 gives 189554.40 -
    // 60000 = 129554.40, about a dollar less than the unrounded 526.5429.
    EXPECT_EQ(cents(fixedTotalInterest(paymentFor(60000, monthly(10), 360), 60000, 360)), 129555.46);
    EXPECT_EQ(cents(fixedTotalInterest(paymentFor(25000, halfMonthly(15), 60), 25000, 60)), 5056.92);
    EXPECT_EQ(cents(fixedTotalInterest(526.54, 60000, 360)), 129554.40);
}

TEST(LoanMath, BalanceAfter)
{
    EXPECT_EQ(cents(balanceAfter(526.54, 60000, monthly(10), 12)), 59666.51);
    EXPECT_EQ(balanceAfter(100, 1200, 0.0, 5), 700.0);
    EXPECT_EQ(balanceAfter(526.54, 60000, monthly(10), 0), 60000.0);
}

TEST(LoanMath, InterestForPeriods)
{
    // First month of the mortgage: 60000 * 10 / 1200 = 500.00 of interest.
    EXPECT_NEAR(interestForPeriods(526.54, 60000, monthly(10), 1, 1), 500.0, 1e-9);
    // The whole loan holds the total interest.
    double payment = paymentFor(60000, monthly(10), 360);
    EXPECT_NEAR(interestForPeriods(payment, 60000, monthly(10), 1, 360), 129555.46, 0.005);
    // The first year: 12 payments of 526.54 less the 333.49 they took off 60000.00.
    EXPECT_NEAR(interestForPeriods(526.54, 60000, monthly(10), 1, 12), 5984.99, 0.005);
    // Both ends of the range count: leaving out the first month takes its 500.00 off the 5984.99
    // above.
    EXPECT_NEAR(interestForPeriods(526.54, 60000, monthly(10), 2, 12), 5484.99, 0.005);
    EXPECT_EQ(interestForPeriods(100, 1200, 0.0, 1, 12), 0.0);
}

TEST(LoanMath, PrincipalFor)
{
    // The payments carry four decimals, and an error of 0.00005 grows about 114 times in the
    // principal, to 0.006, hence the wider tolerance.
    EXPECT_NEAR(principalFor(526.5429, monthly(10), 360), 60000.0, 0.01);
    EXPECT_NEAR(principalFor(500.9487, halfMonthly(15), 60), 25000.0, 0.01);
    EXPECT_EQ(principalFor(100, 0.0, 12), 1200.0);
}

TEST(LoanMath, PeriodsFor)
{
    // The count keeps its fraction. 526.54 is slightly less than the exact payment and needs a
    // little over 360 periods; 500.95 is slightly more and needs just under 60.
    EXPECT_NEAR(*periodsFor(monthly(10), 60000, 526.54), 360.0127, 0.00005);
    EXPECT_NEAR(*periodsFor(halfMonthly(15), 25000, 500.95), 59.9998, 0.00005);
    EXPECT_EQ(periodsFor(0.0, 1200, 100), 12.0);
}

TEST(LoanMath, PeriodsForAPaymentThatNeverPaysOff)
{
    struct Case { const char* what; double rate, principal, payment; };
    // The first month's interest is 60000 x 10 / 1200 = 500, so a payment of 500 leaves the
    // balance where it was.
    const Case cases[] = {
        {"payment equals the first month's interest", monthly(10), 60000, 500.0},
        {"payment below the interest", monthly(10), 60000, 400.0},
        {"no payment, interest-free", 0.0, 1200, 0.0},
        {"negative payment", monthly(10), 1000, -10.0},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(periodsFor(c.rate, c.principal, c.payment)) << c.what;
}

TEST(LoanMath, WholePeriods)
{
    struct Case { double periods; int16_t whole; };
    // This is not ordinary rounding: 59.455 still goes down while 59.47 goes up.
    const Case cases[] = {
        {360.0127, 360}, {59.9998, 60}, {59.45, 59}, {59.455, 59}, {59.47, 60}, {59.0, 59},
        {32767.2, 32767}, {0.3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholePeriods(c.periods), c.whole) << c.periods;
    // 32767 is the largest int16_t. Infinity and NaN must be refused too, as converting them to an
    // integer is undefined.
    EXPECT_FALSE(wholePeriods(32767.5)) << "32768 periods do not fit";
    EXPECT_FALSE(wholePeriods(1e9));
    EXPECT_FALSE(wholePeriods(INFINITY));
    EXPECT_FALSE(wholePeriods(NAN));
}

TEST(LoanMath, RateFor)
{
    struct Case { const char* what; double principal, payment, periods, rate; };
    const Case cases[] = {
        {"7.42 % a year", 10000, 200, 60, 0.0061834},
        {"5.06 % a year", 10000, 300, 36, 0.0042207},
        {"10.00 % a year", 60000, 526.54, 360, 0.0083333},
        {"15.00 % a year, per half-month", 25000, 500.95, 60, 0.0062501},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rateFor(c.principal, c.payment, c.periods), c.rate, 0.00000005) << c.what;
    // Times 1200 or 2400 turns the rate per period back into a yearly percentage.
    EXPECT_EQ(std::round(rateFor(10000, 200, 60) * 1200 * 100) / 100, 7.42);
    EXPECT_EQ(std::round(rateFor(25000, 500.95, 60) * 2400 * 100) / 100, 15.00);
}

TEST(LoanMath, RateForWithoutAPositiveRate)
{
    // Twelve payments of 100 return 1200 of the 10000, which gives a true negative rate. The -1.0
    // below marks input for which there is no rate to find.
    EXPECT_NEAR(rateFor(10000, 100, 12), -0.2336, 0.00005) << "payments below the principal";
    EXPECT_EQ(rateFor(1200, 100, 12), 0.0) << "payments adding up to the principal";
    EXPECT_EQ(rateFor(1000, 0, 12), -1.0) << "no payment";
    EXPECT_EQ(rateFor(1000, 100, 0), -1.0) << "no periods";
    EXPECT_EQ(rateFor(0, 100, 12), -1.0) << "nothing owed";
}

TEST(LoanMath, LastPayoffInterestBeforeAnyPayoff)
{
    // Other tests of this process may have run a payoff already: the check runs in a
    // fresh run of the test binary, where only this test runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the comparison out of the child process.
    EXPECT_EXIT(std::exit(lastPayoffInterest() == 0.0 ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(LoanMath, PayoffPercentOfBalance)
{
    // 5 % of the balance falls below the minimum of 10 once less than 200 is owed, and from there
    // the minimum sets the payment.
    std::optional<double> months = payoffPercentOfBalance(monthly(15), 1000, 0.05, 10);
    EXPECT_EQ(months, 66.0);
    EXPECT_NEAR(lastPayoffInterest(), 298.2539, 0.00005);
    EXPECT_EQ(cents(lastPayoffInterest()), 298.25);
}

TEST(LoanMath, PayoffOfANothingOwedDebt)
{
    Payoff payoff = payoffOf(monthly(15), 0.0, 0.05, 10);
    EXPECT_TRUE(payoff.isPaidOff);
    EXPECT_EQ(payoff.months, 0);
    EXPECT_EQ(payoff.totalInterest, 0.0);
}

TEST(LoanMath, PayoffThatNeverEndsStopsAtTheBound)
{
    struct Case { const char* what; double rate, balance, fraction, minimum; };
    // 12 % a year is 1 % a month, or 10 on a balance of 1000, and the first two rows pay just
    // that, so the balance stands still. A rate of 10.0 multiplies it by 11 each month and
    // overflows a double long before the bound.
    const Case cases[] = {
        {"percentage equal to the rate, minimum below it", monthly(12), 1000, 0.01, 5},
        {"minimum equal to the first month's interest", monthly(12), 1000, 0.001, 10},
        {"nothing paid", monthly(12), 1000, 0.0, 0},
        {"interest large enough to overflow", 10.0, 1000, 0.0, 0},
    };
    for (const Case& c : cases) {
        Payoff payoff = payoffOf(c.rate, c.balance, c.fraction, c.minimum);
        EXPECT_FALSE(payoff.isPaidOff) << c.what;
        EXPECT_LE(payoff.months, maxPayoffMonths) << c.what;
        // A payoff that succeeds first leaves 298.25 behind, so the 0.0 expected below shows that
        // a failed one resets it.
        payoffPercentOfBalance(monthly(15), 1000, 0.05, 10);
        EXPECT_FALSE(payoffPercentOfBalance(c.rate, c.balance, c.fraction, c.minimum)) << c.what;
        EXPECT_EQ(lastPayoffInterest(), 0.0) << c.what;
    }
}

TEST(LoanMath, PayoffJustWithinTheBound)
{
    // Interest-free, 1.00 a month on 32767.00: the last payment the bound allows.
    Payoff payoff = payoffOf(0.0, 32767.0, 0.0, 1.0);
    EXPECT_TRUE(payoff.isPaidOff);
    EXPECT_EQ(payoff.months, 32767);
    // The extra 0.50 would need payment number 32768.
    EXPECT_FALSE(payoffOf(0.0, 32767.5, 0.0, 1.0).isPaidOff);
}

}
}
