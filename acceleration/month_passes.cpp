// The months of the debts' members (acceleration.h, steps 1 to 3 and the restated
// shares), which every evaluation that records runs, and those with priorities, pays.
#include "acceleration/evaluation.h"

namespace owezap::engine {

// The share of interest's months while the shares are fixed go through the compact
// array of the debts owing (compactShareDebts_), whether runs are recorded or not.
void Evaluation::monthWithFixedShares()
{
    context_.currentLevel = context_.nextLevel;
    anotherMonth_ = false;
    compactSharesMonth();
}

void Evaluation::monthWithRestatedShares()
{
    context_.currentLevel = context_.nextLevel;
    anotherMonth_ = false;
    // The baseline serves no debt, so nothing is handed on and no month is foreseen.
    if (method_ == SpreadMethod::MinimumsOnly) {
        finishingPool_ = 0;
        if (list_)
            paymentPass<Pass::Minimums>();
        else
            compactPass<Pass::Minimums>();
        return;
    }
    if (compactClassic_) {
        compactClassicMonth();
        return;
    }
    restateShares();

    // Finishing pass, with every payoff of the month foreseen by the same steps the
    // payment pass takes, so that what a finishing debt does not need (its second
    // half-month included) reaches the debts still served in the same month.
    double monthExtra = extraOfMonth();
    const std::size_t passLimit = members_.size() + 2;
    const bool servesOne = method_ != SpreadMethod::ShareOfInterest;
    for (std::size_t pass = 0; pass < passLimit; ++pass) {
        double nextExtra = monthExtra;
        bool anyFinishing = false;
        auto foresee = [&](Member& member) {
            if (!member.isOpenWithBalance())
                return;
            double p = member.payment;
            if (member.receivesExtra)
                p += extraPerPeriod(monthExtra, member.weight, member.perPeriod());
            if (foreseePayoff(member, member.balance(), p, nextExtra))
                anyFinishing = true;
        };
        // After the first pass only the debt a classic order serves pays otherwise.
        if (pass > 0 && servesOne) {
            if (served_)
                foresee(*served_);
        } else {
            for (Member* member : owing_)
                foresee(*member);
        }
        // A finishing debt's last payment may pass its own by up to the dollar it
        // would otherwise leave; that is no reason to pay the others less than theirs.
        monthExtra = std::max(0.0, nextExtra);
        if (!anyFinishing)
            break;
        restateShares();
    }
    finishingPool_ = monthExtra;
    if (method_ == SpreadMethod::Snowball)
        paymentPass<Pass::RollingOverToTheSmallest>();
    else
        paymentPass<Pass::RollingOver>();
}

// What a debt's payoff changes beside its balance.
void Evaluation::paidOff(Member& member, bool rollsOver)
{
    AccelerationContext& c = context_;
    if (member.interestShare > 0)
        --owingWithShare_;
    if (rollsOver)
        extra_ += member.periodsPerMonth * termsOf(member).regularPayment;
    if (firstPayoffMonth_ == 0)
        firstPayoffMonth_ = month_;
    if (c.priorityMode && member.level == c.currentLevel)
        --c.levelOpenCount;
}

// Pays the month of every owing debt in list order and keeps only those still owing.
// With rollsOver, the payment of each debt paid off joins the extra.
template <Evaluation::Pass kind>
void Evaluation::paymentPass()
{
    constexpr bool rollsOver = kind == Pass::RollingOver || kind == Pass::RollingOverToTheSmallest;
    constexpr bool findsSmallest = kind == Pass::RollingOverToTheSmallest;
    AccelerationContext& c = context_;
    std::size_t stillOwing = 0;
    // The sums stay in registers through the pass, added in the same order.
    double interestAfter = c.interestAfter;
    double balanceLeft = 0.0;
    bool anotherMonth = false;
    bool stopped = false;
    if constexpr (findsSmallest)
        smallest_.clear();
    Member** const owing = owing_.data();
    const std::size_t owingCount = owing_.size();
    std::size_t i = 0;
    for (; i < owingCount && !stopped; ++i) {
        Member& member = *owing[i];
        const int g = member.periodsPerMonth;
        const double q = rateOfMonth(member.periodicRate);
        const double w = member.weight;
        // Balance and interest stay in registers through the member's periods.
        double b = member.balanceNow;
        if constexpr (kind == Pass::Minimums) {
            const MemberTerms& terms = termsOf(member);
            if (terms.own.followsBalance())
                member.payment = terms.own.forBalance(b);
        }
        double p = member.payment;
        if (kind != Pass::Minimums && member.state == AccelerationState::Open && member.receivesExtra)
            p += extraPerPeriod(finishingPool_, w, member.perPeriod());
        double interestPaid = member.interestPaid;
        for (int period = 0; period < g && b > 0; ++period) {
            // periodAddingInterest written out: through it the compiler stops inlining
            // the run bookkeeping below, and this is the engine's hottest loop.
            const double interest = b * q;
            interestPaid += interest;
            interestAfter += interest;
            // Within a dollar of what is owed, the payment clears the debt.
            if (paysAllWithinADollar(p, interest + b)) {
                p = interest + b;
                member.state = AccelerationState::PaidOff;
            }
            const double after = droppedBelowADollar(b + interest - p);
            if (after != 0)
                anotherMonth = true;
            else
                paidOff(member, rollsOver);
            if (!allWritable(p, after, interestAfter, interestPaid)) {
                stopTooLarge(termsOf(member), after);
                stopped = true;
                break;
            }
            b = after;
            recordPayment(member, p);
        }
        member.balanceNow = b;
        member.interestPaid = interestPaid;
        if (b > 0) {
            balanceLeft += b;
            owing[stillOwing++] = &member;
            if constexpr (findsSmallest)
                smallest_.offer(&member);
        }
    }
    // When the amounts grew too large, the debts after the one that stopped keep
    // what they owed.
    for (; stopped && i < owingCount; ++i) {
        balanceLeft += owing[i]->balance();
        owing[stillOwing++] = owing[i];
    }
    owing_.resize(stillOwing);
    c.interestAfter = interestAfter;
    balanceLeft_ = balanceLeft;
    if (anotherMonth)
        anotherMonth_ = true;
    smallestKnown_ = findsSmallest && !stopped;
}

}
