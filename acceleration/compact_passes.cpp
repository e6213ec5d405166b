// The months paid through the compact arrays of the debts owing: the baseline and the
// classic orders when nothing is stillOwing, and the share of interest while its shares are
// fixed, by the notation of acceleration.h and the same steps as month_passes.cpp.
#include "acceleration/evaluation.h"

namespace owezap::engine {

void Evaluation::makeCompact()
{
    compact_.clear();
    compact_.reserve(owing_.size());
    nearPayoff_.clear();
    for (const Member* member : owing_) {
        if (compactClassic_ && !(member->balanceNow > member->periodsPerMonth * member->payment + 3))
            nearPayoff_.push_back(static_cast<uint32_t>(compact_.size()));
        const uint32_t index = static_cast<uint32_t>(member - members_.data());
        compact_.push_back({member->balanceNow, member->periodicRate, member->payment, member->interestPaid, index,
                          member->periodsPerMonth, terms_[index].own.followsBalance()});
    }
    const BoundTerms bound = boundTermsOf(compact_);
    compactLargestRate_ = bound.largestRate;
    compactBalanceSum_ = bound.balances;
    compactSmallest_.reserve(compact_.size());
    compactKnown_ = true;
}

// The month of a classic order when no runs are recorded: the same steps as
// monthWithRestatedShares and the rolling-over payment pass, in the same order.
void Evaluation::compactClassicMonth()
{
    if (!compactKnown_)
        makeCompact();
    chooseCompactTarget();
    double monthExtra = extraOfMonth();
    const std::size_t passLimit = members_.size() + 2;
    for (std::size_t pass = 0; pass < passLimit; ++pass) {
        double nextExtra = monthExtra;
        bool anyFinishing = false;
        auto foresee = [&](std::size_t at) {
            CompactDebt& debt = compact_[at];
            Member& member = members_[debt.member];
            if (member.state != AccelerationState::Open)
                return;
            double p = debt.payment;
            if (at == servedAt_)
                p += extraPerPeriod(monthExtra, 1.0, member.perPeriod());
            if (foreseePayoff(member, debt.balance, p, nextExtra)) {
                debt.payment = p;
                anyFinishing = true;
            }
        };
        if (pass > 0) {
            if (servedAt_ != noDebt)
                foresee(servedAt_);
        } else {
            // Every debt in list order; those not near their payoff cannot finish.
            bool servedSeen = servedAt_ == noDebt;
            for (uint32_t at : nearPayoff_) {
                if (!servedSeen && servedAt_ <= at) {
                    servedSeen = true;
                    if (servedAt_ != at)
                        foresee(servedAt_);
                }
                foresee(at);
            }
            if (!servedSeen)
                foresee(servedAt_);
        }
        monthExtra = std::max(0.0, nextExtra);
        if (!anyFinishing)
            break;
        chooseCompactTarget();
    }
    finishingPool_ = monthExtra;
    if (method_ == SpreadMethod::Snowball)
        compactPass<Pass::RollingOverToTheSmallest>();
    else
        compactPass<Pass::RollingOver>();
}


// The payment pass of the baseline and of the classic orders when no runs are stillOwing,
// by the same steps in the same order (so every sum keeps its bits): a debt needs
// only its balance, rate, payment and interest, and the one served its extra.
//
// A debt not served whose balance is above g payments and a margin (the test
// simulateMonth makes first) cannot be ended by the month, taken under the one-dollar
// rule or left below a dollar: each of its periods is an interest and a payment. When
// besides no amount of such a debt can reach the bound this month, it is paid without
// any test. Why none can: let L be the balances owing at the month's start added up, Q
// the largest periodic rate and A the interest so far. No payment is below 0, so a
// period leaves at most b (1 + Q) of a balance b: no balance of the month (two periods
// at most; a debt of more makes Q no number) is above L (1 + Q)^2, no interest above that times Q, and the month's
// interests add up to at most 2 L (1 + Q)^2 Q. Such a debt's payment is below its
// balance, and its interest paid is part of the interest so far and the month's. So
// with X = L (1 + Q)^2 (1 + 2 Q) + A each of the four amounts the test adds is at most
// X, their sum at most 4 X. Each is a sum of non-negative terms, fewer than 2^40 of
// them, so rounding moves it by far less than a factor of 2: with 8 X below the bound
// the test would pass in each of its periods. A NaN in L, Q or A fails the comparison.
template <Evaluation::Pass kind>
void Evaluation::compactPass()
{
    constexpr bool rollsOver = kind == Pass::RollingOver || kind == Pass::RollingOverToTheSmallest;
    constexpr bool findsSmallest = kind == Pass::RollingOverToTheSmallest;
    if (!compactKnown_)
        makeCompact();
    double interestAfter = context_.interestAfter;
    const bool bounded = monthStaysBelowTheBound(compactBalanceSum_, compactLargestRate_, interestAfter);
    double balanceLeft = 0.0;
    bool anotherMonth = false;
    bool stopped = false;
    CompactDebt* const debts = compact_.data();
    const std::size_t count = compact_.size();
    const std::size_t served = rollsOver ? servedAt_ : noDebt;
    if constexpr (rollsOver)
        nearPayoff_.clear();
    if constexpr (findsSmallest)
        compactSmallest_.restart();
    std::size_t stillOwing = 0;
    std::size_t i = 0;
    for (; i < count; ++i) {
        // The debt's amounts stay in registers through its periods and are written
        // back whole.
        const CompactDebt& debt = debts[i];
        const double rate = debt.periodicRate;
        const double q = rateOfMonth(rate);
        const uint32_t index = debt.member;
        const int g = debt.periodsPerMonth;
        const bool followsBalance = debt.followsBalance;
        double balance = debt.balance;
        double ownPayment = debt.payment;
        if (kind == Pass::Minimums && followsBalance) [[unlikely]]
            ownPayment = terms_[index].own.forBalance(balance);
        double payment = ownPayment;
        if (rollsOver && i == served)
            payment += extraPerPeriod(finishingPool_, 1.0, perPeriodOf(g));
        double interestPaid = debt.interestPaid;
        // A debt that still owes after its month goes on to the next, near its payoff or
        // among the smallest as it now stands.
        auto carryOn = [&] {
            balanceLeft += balance;
            if constexpr (rollsOver) {
                if (!(balance > g * ownPayment + 3))
                    nearPayoff_.push_back(static_cast<uint32_t>(stillOwing));
            }
            if constexpr (findsSmallest)
                compactSmallest_.offer(balance, static_cast<uint32_t>(stillOwing));
            debts[stillOwing++] = {balance, rate, ownPayment, interestPaid, index, static_cast<int16_t>(g), followsBalance};
        };
        if (bounded && !(rollsOver && i == served) && balance > g * ownPayment + 3) [[likely]] {
            payUntested(balance, interestPaid, interestAfter, q, ownPayment, g);
            anotherMonth = true;
            carryOn();
            continue;
        }
        // A debt still owing has a balance, so its first period is always paid.
        int period = 0;
        do {
            const double b = balance;
            const double interest = b * q;
            interestPaid += interest;
            interestAfter += interest;
            if (paysAllWithinADollar(payment, interest + b))
                payment = interest + b;
            const double after = droppedBelowADollar(b + interest - payment);
            if (after != 0) {
                anotherMonth = true;
            } else if constexpr (rollsOver) {
                paidOff(members_[index], true);
            } else if (firstPayoffMonth_ == 0) {
                firstPayoffMonth_ = month_;
            }
            if (!allWritableFromZero(payment, after, interestAfter, interestPaid)) {
                stopTooLarge(terms_[index], after);
                stopped = true;
                break;
            }
            balance = after;
        } while (++period < g && balance > 0);
        if (balance > 0) {
            carryOn();
        } else {
            Member& member = members_[index];
            member.balanceNow = balance;
            member.interestPaid = interestPaid;
            member.state = AccelerationState::PaidOff;
        }
        if (stopped) [[unlikely]] {
            ++i;
            break;
        }
    }
    if (stopped)
        stillOwing = carryTheRest(debts, i, count, stillOwing, balanceLeft);
    compact_.resize(stillOwing);
    context_.interestAfter = interestAfter;
    balanceLeft_ = balanceLeft;
    compactBalanceSum_ = balanceLeft;
    if (anotherMonth)
        anotherMonth_ = true;
    if constexpr (rollsOver)
        smallestKnown_ = findsSmallest && !stopped;
}

// A month with fixed shares over the compact array of the debts owing, made from
// their members in the first such month.
void Evaluation::compactSharesMonth()
{
    if (!compactSharesKnown_) {
        compactShareDebts_.clear();
        compactShareDebts_.reserve(owing_.size());
        for (const Member* member : owing_)
            compactShareDebts_.push_back({member->balanceNow, member->periodicRate, member->payment,
                                        member->interestShare, member->interestPaid,
                                        static_cast<uint32_t>(member - members_.data()), member->periodsPerMonth,
                                        member->state});
        const BoundTerms bound = boundTermsOf(compactShareDebts_);
        compactShareLargestRate_ = bound.largestRate;
        compactShareBalanceSum_ = bound.balances;
        compactSharesKnown_ = true;
        if (list_) {
            for (const CompactShareDebt& debt : compactShareDebts_)
                terms_[debt.member].compactMonths = -1;
            runsToReplay_ = true;
        }
    }
    // Finishing pass: a debt that needs less than its payment this month pays only
    // what it owes, and the rest goes to the other open debts in the same month.
    // It looks only at the debts that A + E reaches: no other could be paid off.
    const std::size_t passLimit = members_.size() + 2;
    std::size_t passes = 0;
    do {
        finishingPool_ = pool_;
        const double amount = (extraOfMonth() + finishingPool_) * (1 + reachMargin);
        for (std::size_t i = 0; i < compactShareDebts_.size(); ++i) {
            if (!reach_[i].within(amount))
                continue;
            CompactShareDebt& debt = compactShareDebts_[i];
            if (debt.state != AccelerationState::Open) {
                reach_[i] = {};
                continue;
            }
            const int g = debt.periodsPerMonth;
            const double b = debt.balance;
            if (!(b > 0)) {
                reach_[i] = {};
                continue;
            }
            double w = debt.share;
            const double p = debt.payment + extraPerPeriod(extraOfMonth() + finishingPool_, w, perPeriodOf(g));
            // The balance stays as it is in this pass, so each of the g periods
            // would ask the same.
            const double need = b * rateOfMonth(debt.periodicRate) + b;
            if (!(need < p))
                continue;
            finishedShare_ += w;
            // The rest goes to the open debts by their shares, which add up to 1 - Sf.
            // Once the finishing shares reach 1 (by rounding they may pass it), no
            // open debt has a share to take it, and dividing by 0 or less would make
            // the others' payments NaN or negative.
            w = 1 - finishedShare_;
            if (w > 0) {
                pool_ += (p - need) / w;
                // A debt paid off in its first period needs none of its later ones (a
                // half-monthly debt's second half).
                for (int later = 1; later < g; ++later)
                    pool_ += p / w;
            }
            debt.payment = p;
            terms_[debt.member].paymentIsSet = true;
            debt.state = AccelerationState::Finishing;
            reach_[i] = {};
        }
    } while (pool_ != finishingPool_ && ++passes < passLimit);

    pool_ = 0;
    compactSharesPass();
}

void Evaluation::compactSharesPass()
{
    AccelerationContext& c = context_;
    double freed = 0.0;   // U
    double interestAfter = c.interestAfter;
    double balanceLeft = 0.0;
    bool anotherMonth = false;
    bool stopped = false;
    CompactShareDebt* const debts = compactShareDebts_.data();
    const std::size_t count = compactShareDebts_.size();
    const double extra = extraOfMonth() + finishingPool_;
    if (list_)
        compactExtras_.push_back(extra);
    // Debts the month cannot end are paid without tests while no amount can reach the
    // bound, as in compactPass (which says why).
    const bool bounded = monthStaysBelowTheBound(compactShareBalanceSum_, compactShareLargestRate_, interestAfter);
    std::size_t stillOwing = 0;
    std::size_t i = 0;
    for (; i < count; ++i) {
        CompactShareDebt& debt = debts[i];
        const int g = debt.periodsPerMonth;
        const double rate = debt.periodicRate;
        const double q = rateOfMonth(rate);
        const double w = debt.share;
        double p = debt.payment;
        if (debt.state == AccelerationState::Open)
            p += extraPerPeriod(extra, w, perPeriodOf(g));
        double b = debt.balance;
        double interestPaid = debt.interestPaid;
        if (bounded && b > g * p + 3) [[likely]] {
            payUntested(b, interestPaid, interestAfter, q, p, g);
            anotherMonth = true;
            balanceLeft += b;
            // Written whole from registers: reading the debt back just after storing
            // two of its fields would wait for the stores.
            const CompactShareDebt paid{b, rate, debt.payment, w, interestPaid, debt.member, debt.periodsPerMonth, debt.state};
            reach_[stillOwing] = reachOf(b, q, debt.payment, g, w);
            debts[stillOwing++] = paid;
            continue;
        }
        // A debt still owing has a balance, so its first period is always paid.
        // Only a month that ends the debt (or the evaluation) pays other than X w / g.
        // Every period but the last the month pays pays the same.
        const double monthPayment = p;
        double paidLast = 0.0;
        int period = 0;
        do {
            const double interest = b * q;
            interestPaid += interest;
            interestAfter += interest;
            if (paysAllWithinADollar(p, interest + b)) {
                p = interest + b;
                if (debt.state != AccelerationState::PaidOff) {
                    debt.state = AccelerationState::PaidOff;
                    paidOffShare_ += w;
                }
            }
            const double after = droppedBelowADollar(b + interest - p);
            if (after != 0) {
                anotherMonth = true;
            } else {
                freed += g * monthPayment;
                // paidOff without its member, which a long list no longer has in the
                // cache: the compact array has no levels, and nothing rolls over.
                if (w > 0)
                    --owingWithShare_;
                if (firstPayoffMonth_ == 0)
                    firstPayoffMonth_ = month_;
            }
            if (!allWritableFromZero(p, after, interestAfter, interestPaid)) {
                stopTooLarge(terms_[debt.member], after);
                stopped = true;
                break;
            }
            b = after;
            paidLast = p;
        } while (++period < g && b > 0);
        debt.balance = b;
        debt.interestPaid = interestPaid;
        if (list_ && (stopped || !(b > 0)))
            recordTail(terms_[debt.member], monthPayment, paidLast, period);
        if (b > 0) {
            balanceLeft += b;
            reach_[stillOwing] = reachOf(b, q, debt.payment, g, w);
            if (stillOwing != i)
                debts[stillOwing] = debt;
            ++stillOwing;
        } else {
            Member& member = members_[debt.member];
            member.balanceNow = b;
            member.interestPaid = interestPaid;
            member.payment = debt.payment;
            member.state = debt.state;
        }
        if (stopped) [[unlikely]] {
            ++i;
            break;
        }
    }
    if (stopped && list_) {
        // The debts after the one that stopped paid nothing this month.
        for (std::size_t rest = i; rest < count; ++rest)
            terms_[debts[rest].member].compactMonths = month_ - 1;
    }
    if (stopped)
        stillOwing = carryTheRest(debts, i, count, stillOwing, balanceLeft);
    compactShareDebts_.resize(stillOwing);
    c.interestAfter = interestAfter;
    balanceLeft_ = balanceLeft;
    compactShareBalanceSum_ = balanceLeft;
    if (anotherMonth)
        anotherMonth_ = true;
    if (stopped)
        return;
    if (paidOffShare_ < 1)
        extra_ += freed / (1 - paidOffShare_);
}

// The debts still owing go back to their members, where the restated months and the
// outcome read them.
void Evaluation::leaveCompactShares()
{
    if (!compactShares_)
        return;
    compactShares_ = false;
    if (!compactSharesKnown_)
        return;
    owing_.clear();
    const int months = static_cast<int>(compactExtras_.size());
    for (const CompactShareDebt& debt : compactShareDebts_) {
        Member& member = members_[debt.member];
        member.balanceNow = debt.balance;
        member.interestPaid = debt.interestPaid;
        member.payment = debt.payment;
        member.state = debt.state;
        owing_.push_back(&member);
        if (list_ && terms_[debt.member].compactMonths < 0)
            terms_[debt.member].compactMonths = months;
    }
    compactShareDebts_.clear();
    compactSharesKnown_ = false;
}

// Asked for by the months of month_passes.cpp.
template void Evaluation::compactPass<Evaluation::Pass::Minimums>();

}
