// The loan mathematics every financial result rests on: balances, interest, and the
// payment, principal, number of periods or rate that make a level-payment loan close,
// and the month-by-month payoff of a percentage-of-balance debt.
//
// Rates here are periodic fractions: Interest_Rate divided by the kind's rateDivisor
// (debts/debt_terms.h), 1200 for a month, 2400 for a half-month. The formulas are evaluated in the arrangement written beside them, since
// the simulations compare their results exactly.
//
// Where a formula has no result, the function says so: a rate of 0 is an interest-free
// loan; a payment that never pays the debt off, and a number of periods that does not
// fit a 16-bit count, come back as none.
#pragma once

#include <cstdint>
#include <optional>

namespace owezap {

// The most monthly payments a payoff is followed for: a Number_of_Payments holds no more.
inline constexpr int maxPayoffMonths = 32767;

// Balance left after n payments of P on a balance B at periodic rate r:
//   B(1+r)^n - P((1+r)^n - 1)/r, evaluated as ((e - 1)/r * P + B) * (1/e), e = (1+r)^-n.
// Interest-free (r == 0): B - nP.
double balanceAfter(double payment, double balance, double rate, double periods);

// Interest contained in the payments of periods a to b, counted from 1:
//   balanceAfter(b) - balanceAfter(a - 1) + P (b - a + 1).
double interestForPeriods(double payment, double balance, double rate, double firstPeriod,
                          double lastPeriod);

// Principal that n payments of P pay off: (1 - (1+r)^-n) / r * P; interest-free nP.
double principalFor(double payment, double rate, double periods);

// Level payment that pays off B in n periods: r / (1 - (1+r)^-n) * B; interest-free B/n.
// No finite payment exists for n == 0: the result is then infinite.
double paymentFor(double principal, double rate, double periods);

// Real number of periods in which payments of P pay off B: -(ln(1 - rB/P) / ln(1+r));
// interest-free B/P. None when the payment does not exceed the first period's interest
// (rB >= P): the debt is never paid off.
std::optional<double> periodsFor(double rate, double principal, double payment);

// Rounds a real number of periods to whole ones: a fraction above .46 (not .5) counts
// as one more period.
// None when the result does not fit a 16-bit count (more than 32767).
std::optional<int16_t> wholePeriods(double periods);

// The periodic rate at which n payments of P pay off B, by Newton's method on
// d x - (1 - (1+x)^-n) = 0 with d = B/P, at most 100 corrections. -1.0 when the solve
// fails (no convergence, or values without a finite result); 0.0 when the payments add
// up to exactly the principal, an interest-free loan. Callers accept only > 0.
double rateFor(double principal, double payment, double periods);

// The month-by-month payoff of a percentage-of-balance debt: each month pays B f, at
// least m, the last payment in full even when more than is owed.
struct Payoff {
    bool isPaidOff = false;   // false: still owing after maxPayoffMonths payments
    int months = 0;
    double totalInterest = 0.0;
};
Payoff payoffOf(double rate, double balance, double fraction, double minimumPayment);

// The number of monthly payments of payoffOf, or none when the debt is not paid off
// within maxPayoffMonths. Keeps the payoff's interest for lastPayoffInterest (0.0 when
// not paid off).
std::optional<double> payoffPercentOfBalance(double rate, double balance, double fraction,
                                             double minimumPayment);
// The total interest of the most recent payoffPercentOfBalance; 0.0 before the first.
double lastPayoffInterest();

// Interest of a level-payment loan: n P - B.
double fixedTotalInterest(double payment, double principal, double periods);

// The interest that n payments of P at periodic rate r carry on B: n P - B while the
// payments do not pay more than is owed. When they do, the debt is paid off on the
// way, its last payment only what is left, and the interest is that of the periods
// until then (1000.00 at 1 % paid with 600.00: 14.10, not 200.00).
double levelPaymentInterest(double payment, double principal, double rate, int periods);

// A level-payment debt as the amortization listing pays it: period by period by
// periodAddingInterest (debts/debt_terms.h, the one-dollar rule), past the typed number
// of payments until nothing is owed, since the listing pays a debt off whatever number
// was typed. Takes the rate and payment the listing takes (chargedPeriodicRate,
// nonNegativePayment). 526.54 a month on 60000.00 at 10 % leaves 6.65 after the 360th
// payment, and the listing pays it with a 361st of 6.71.
struct ListedPayoff {
    int typedPayments = 0;
    // Owed after the last typed payment; 0 when they pay it off. When the payoff stops
    // earlier (isPaidOff false), what was owed then, which the payments never lower.
    double restAfterTyped = 0.0;
    int payments = 0;            // the listing's, until nothing is owed
    double lastPayment = 0.0;    // the listing's last
    double totalInterest = 0.0;  // of all the listing's payments
    bool isPaidOff = false;
    // A payment that did not lower the balance: none ever will. Otherwise an unpaid
    // debt is still owing after maxPayoffMonths payments.
    bool neverShrinks = false;

    // The payments the listing makes after the typed ones.
    int addedPayments() const { return payments > typedPayments ? payments - typedPayments : 0; }
};
ListedPayoff listedPayoff(double payment, double principal, double rate, int typedPayments);

// The listing follows its debts for at most this many months (scheduleMonthLimit of
// amortization/schedule.h, which a test holds equal to it), and stops unpaid when the
// first payment of the last month still leaves a balance: the most payments of a debt
// it shows to the payoff.
inline constexpr int listingMonthLimit = 1200;
inline int listedPaymentLimit(int periodsPerMonth) { return (listingMonthLimit - 1) * periodsPerMonth + 1; }

}
