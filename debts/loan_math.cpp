/*
 * Solves level-payment loans by closed formula and follows debts payment by payment where a
 * formula can't tell how they end. The functions for balance, principal, payment, periods and rate
 * keep nothing between calls and give a zero rate its own branch or result. payoffOf and
 * listedPayoff step a balance down until it is cleared or a stop condition ends the loop.
 * payoffPercentOfBalance also stores its interest in a variable shared by the namespace, so
 * lastPayoffInterest must be read before the next such call overwrites it.
 */
#include "debts/loan_math.h"

#include <cmath>

#include "debts/debt_terms.h"

namespace owezap {

namespace {

// The one value the mathematics keeps between calls.
double lastPayoffInterestValue = 0.0;

constexpr int maxRateCorrections = 100;
// Compared with the size of the last correction to the periodic rate, not with the error in the
// payment.
constexpr double rateTolerance = 0.00001;
// Above .46 a fraction of a period counts as a whole one.
constexpr double wholePeriodThreshold = 0.46;

}

double balanceAfter(double payment, double balance, double rate, double periods)
{
    // The general formula would divide by the zero rate.
    if (rate == 0.0)
        return balance - periods * payment;
    double e = std::pow(1.0 + rate, -periods);
    return ((e - 1.0) / rate * payment + balance) * (1.0 / e);
}

double interestForPeriods(double payment, double balance, double rate, double firstPeriod,
                          double lastPeriod)
{
    // What was paid less the fall in the balance is interest: 100 paid on 1000 at 1 % leaves 910,
    // so 910 - 1000 + 100 = 10.
    return balanceAfter(payment, balance, rate, lastPeriod)
        - balanceAfter(payment, balance, rate, firstPeriod - 1.0)
        + payment * (lastPeriod - firstPeriod + 1.0);
}

double principalFor(double payment, double rate, double periods)
{
    if (rate == 0.0)
        return periods * payment;
    return (1.0 - std::pow(1.0 + rate, -periods)) / rate * payment;
}

double paymentFor(double principal, double rate, double periods)
{
    if (rate == 0.0)
        return principal / periods;
    return rate / (1.0 - std::pow(1.0 + rate, -periods)) * principal;
}

std::optional<double> periodsFor(double rate, double principal, double payment)
{
    // Keeps the logarithm's argument above 0. At rate 0 it also refuses a payment of 0 before the
    // division below.
    if (rate * principal >= payment)
        return std::nullopt;
    if (rate == 0.0)
        return principal / payment;
    double periods = -(std::log(1.0 - rate * principal / payment) / std::log(1.0 + rate));
    if (!std::isfinite(periods))
        return std::nullopt;
    return periods;
}

std::optional<int16_t> wholePeriods(double periods)
{
    if (!std::isfinite(periods))
        return std::nullopt;
    double whole = std::trunc(periods);
    if (periods - whole > wholePeriodThreshold)
        whole += 1.0;
    // Tested after rounding, since 32767.5 has become 32768 by now; the cast needs a value in
    // range.
    if (whole > INT16_MAX || whole < INT16_MIN)
        return std::nullopt;
    return static_cast<int16_t>(whole);
}

double rateFor(double principal, double payment, double periods)
{
    const double failed = -1.0;
    double d = principal / payment;
    // For 12 payments of 100 on 1000, d is 10 and the start is 0.1 - 10/144 = 0.0306; the first
    // correction brings it to about 0.0292.
    double x = 1.0 / d - d / (periods * periods);
    // The start value is 0 exactly when the payments add up to the principal.
    if (x == 0.0)
        return 0.0;
    for (int correction = 1; correction <= maxRateCorrections + 1; ++correction) {
        if (x == 0.0 || !std::isfinite(x))
            return failed;
        double p = std::pow(1.0 + x, -periods);
        double u = d * x - (1.0 - p);
        // At the solution (1 - p) / x equals d, which makes w the negated derivative of u; that is
        // why the correction is added, not subtracted.
        double w = (p * (periods / (1.0 / x + 1.0) + 1.0) - 1.0) / x;
        double delta = u / w;
        x = x + delta;
        if (correction > maxRateCorrections || !std::isfinite(delta))
            return failed;
        if (std::fabs(delta) < rateTolerance)
            return std::isfinite(x) ? x : failed;
    }
    return failed;
}

Payoff payoffOf(double rate, double balance, double fraction, double minimumPayment)
{
    Payoff payoff;
    while (balance > 0.0) {
        // Checked before paying, so a debt cleared by exactly the last allowed payment still
        // counts as paid off.
        if (payoff.months == maxPayoffMonths)
            return payoff;
        double payment = percentOfBalancePayment(fraction, balance, minimumPayment);
        double next = balanceAfter(payment, balance, rate, 1.0);
        if (!std::isfinite(next))
            return payoff;
        // The part of the payment that did not lower the balance; this holds for the last payment
        // too, when next falls below 0.
        payoff.totalInterest = payoff.totalInterest + (payment - (balance - next));
        ++payoff.months;
        balance = next;
    }
    payoff.isPaidOff = true;
    return payoff;
}

std::optional<double> payoffPercentOfBalance(double rate, double balance, double fraction,
                                             double minimumPayment)
{
    Payoff payoff = payoffOf(rate, balance, fraction, minimumPayment);
    // An unfinished payoff stores 0.0, so its partial interest is never handed out.
    lastPayoffInterestValue = payoff.isPaidOff ? payoff.totalInterest : 0.0;
    if (!payoff.isPaidOff)
        return std::nullopt;
    return static_cast<double>(payoff.months);
}

double lastPayoffInterest()
{
    return lastPayoffInterestValue;
}

double fixedTotalInterest(double payment, double principal, double periods)
{
    return periods * payment - principal;
}

double levelPaymentInterest(double payment, double principal, double rate, int periods)
{
    if (!(balanceAfter(payment, principal, rate, periods) < 0))
        return fixedTotalInterest(payment, principal, periods);
    double balance = principal;
    double interest = 0.0;
    // Interest is charged before each payment: 1000.00 at 1 % paid with 600.00 gives 10.00, then
    // 4.10 on the remaining 410.00.
    for (int period = 0; period < periods && balance > 0; ++period) {
        const double periodInterest = balance * rate;
        interest += periodInterest;
        balance = balance + periodInterest - payment;
    }
    return interest;
}

ListedPayoff listedPayoff(double payment, double principal, double rate, int typedPayments)
{
    ListedPayoff payoff;
    payoff.typedPayments = typedPayments;
    double balance = principal;
    // No payment typed (a debt list may hold 0): all of it is left.
    if (typedPayments <= 0 && balance > 0)
        payoff.restAfterTyped = balance;
    while (balance > 0) {
        if (payoff.payments == maxPayoffMonths)
            break;
        const PeriodEnd end = periodAddingInterest(balance, rate, payment);
        // With the same payment and a rate not below 0, a balance that one payment does
        // not lower grows or stays for ever (also one past what a double holds).
        if (!end.isCleared && !(end.balance < balance)) {
            // Leaves before the sums below, so the payment that lowered nothing is not counted.
            payoff.neverShrinks = true;
            break;
        }
        payoff.totalInterest += end.interest;
        payoff.lastPayment = end.payment;
        balance = end.balance;
        // Records the balance right after the last typed payment, while the loop goes on to clear
        // the rest.
        if (++payoff.payments == typedPayments)
            payoff.restAfterTyped = balance;
    }
    payoff.isPaidOff = !(balance > 0);
    // Stopped before the typed number was reached, so the line in the loop never recorded a rest.
    if (!payoff.isPaidOff && payoff.payments < typedPayments)
        payoff.restAfterTyped = balance;
    return payoff;
}

}
