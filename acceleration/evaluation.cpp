// One evaluation from the main list's terms to its outcome: the preparation of its
// members, the loop of its months and what it leaves on the run's list, by the
// notation of acceleration.h.
#include "acceleration/evaluation.h"

namespace owezap::engine {

bool eachWritable(double a, double b, double c, double d) { return allWritable({a, b, c, d}); }

void Evaluation::prepare()
{
    startFromMainList();
    startAtFirstLevel();
    int withBalance = 0;
    for (const MemberTerms& terms : terms_)
        withBalance += terms.hadBalance ? 1 : 0;
    for (std::size_t i = 0; i < members_.size(); ++i)
        shareOut(members_[i], terms_[i], withBalance);
    if (list_)
        takeRunBlock();
    listOwing();
    if (method_ == SpreadMethod::Avalanche)
        orderByRate();
    compactClassic_ = !list_ && (method_ == SpreadMethod::Snowball ||
                               (method_ == SpreadMethod::Avalanche && byRate_.size() == owing_.size()));
    compactShares_ = method_ == SpreadMethod::ShareOfInterest && !context_.priorityMode;
    // Debts that have one of these levels but no balance are not waited for.
    if (context_.priorityMode)
        context_.levelOpenCount = countOpenAtLevel(context_.currentLevel, &context_.levelInterest);
}

// Every evaluation starts from the main list's terms and the opening's levels. Each
// debt's terms are taken as soon as it is copied: a long list is out of the cache
// by the time a second walk would come back to its first record.
void Evaluation::startFromMainList()
{
    context_.priorityMode = context_.openingPriorityMode;
    context_.nextLevel = context_.openingNextLevel;
    const std::size_t count = mainDebtList.items().size();
    members_.clear();
    members_.reserve(count);
    terms_.clear();
    terms_.reserve(count);
    totalInterest_ = 0;
    totalPrincipal_ = 0;
    if (list_) {
        copyList(*list_, mainDebtList, [this](Debt& copy) { addMember(copy); });
        list_->totalInterest = totalInterest_;
        list_->totalPrincipal = totalPrincipal_;
    } else {
        for (Debt* debt : mainDebtList.items())
            addMember(*debt);
    }
}

// A debt's member with its terms as the months pay them, from the start of the
// evaluation, and its part of the list's totals and of the highest level of a debt
// owing.
void Evaluation::addMember(Debt& debt)
{
    AccelerationContext& c = context_;
    Member& member = members_.emplace_back();
    MemberTerms& terms = terms_.emplace_back();
    terms.debt = list_ ? &debt : nullptr;
    terms.position = static_cast<int>(terms_.size());
    if (list_) {
        if (debt.paymentSchedule)
            debt.paymentSchedule->destroyAll();
        debt.acceleratedInterest.set(0.0);
    }
    int16_t priority = 0;
    terms.hasPriority = debt.Priority.get(priority);
    if (c.priorityMode && debt.Principle_Balance.valueOr(0.0) > 0 && terms.hasPriority && priority > c.nextLevel)
        c.nextLevel = priority;
    totalPrincipal_ += debt.Principle_Balance.valueOr(0.0);
    totalInterest_ += totalInterestOf(debt);
    member.level = debt.Priority.valueOr(0);

    const DebtKind& kind = debtKindOf(debt);
    terms.own = ownPaymentOf(kind, debt);
    double payment = 0.0;
    bool paymentIsSet = debt.Amount_of_Payment.get(payment);
    // A payment that follows the balance is fixed at its opening value, the lender's
    // minimum included: the months pay it like a monthly debt's own. Minimums only
    // pays what the debt's own terms ask, as the listing before acceleration does, so
    // there it follows the balance month by month and Amount_of_Payment stays as it was.
    bool converted = false;
    if (terms.own.followsBalance()) {
        payment = terms.own.forBalance(debt.Principle_Balance.valueOr(0.0));
        converted = method_ != SpreadMethod::MinimumsOnly;
        paymentIsSet = converted;
        if (converted)
            terms.own = {PaymentRule::OwnPayment, payment};
    }
    // A lender neither pays the borrower nor charges less than nothing.
    const bool belowNothing = payment < 0;
    if (belowNothing)
        payment = 0.0;
    if (terms.debt) {
        if (converted || belowNothing)
            debt.Amount_of_Payment.set(payment);
        if (converted)
            debt.Type_of_Debt.set(DebtType::FixedMonthly);
        debt.accelerationState = AccelerationState::Open;
    }

    member.periodsPerMonth = static_cast<int8_t>(kind.periodsPerMonth);
    member.periodicRate = periodicRate(kind, std::max(0.0, debt.Interest_Rate.valueOr(0.0)));
    terms.regularPayment = payment;
    terms.statedRate = debt.Interest_Rate.valueOr(0.0);

    member.balanceNow = debt.Principle_Balance.valueOr(0.0);
    terms.hadBalance = member.balanceNow > 0;
    terms.startBalance = member.balanceNow;
    member.payment = payment;
    terms.paymentIsSet = paymentIsSet;
    terms.totalInterest = totalInterestOf(debt);
    member.interestPaid = 0.0;
    member.state = AccelerationState::Open;
}

void Evaluation::startAtFirstLevel()
{
    context_.currentLevel = context_.nextLevel;
    context_.levelInterest = 0;
    context_.levelOpenCount = 0;
}

// A debt's share of the extra, and its part of the first level, once the list's
// totals are known.
void Evaluation::shareOut(Member& member, const MemberTerms& terms, int withBalance)
{
    AccelerationContext& c = context_;
    if (c.priorityMode && terms.hasPriority && member.level == c.currentLevel) {
        c.levelInterest += terms.totalInterest;
        ++c.levelOpenCount;
    }
    // Without any interest there is nothing to share by: the debts that are paid
    // share the extra equally.
    member.interestShare = totalInterest_ != 0 ? terms.totalInterest / totalInterest_
                           : terms.hadBalance      ? 1.0 / withBalance
                                                   : 0.0;
}

// The block of the last evaluation is written over unless a schedule still holds it.
void Evaluation::takeRunBlock()
{
    std::shared_ptr<RunBlock>& block = *runBlock_;
    if (!block || block.use_count() != 1)
        block = std::make_shared<RunBlock>();
    block->clear();
    runs_ = block.get();
    cursors_.assign(members_.size(), RunCursor{});
}

// The debts the months pay, and no debt served yet.
void Evaluation::listOwing()
{
    owing_.clear();
    reach_.clear();
    owingWithShare_ = 0;
    for (Member& member : members_) {
        if (member.balance() > 0) {
            owing_.push_back(&member);
            reach_.push_back(
                reachOf(member.balanceNow, member.periodicRate, member.payment, member.periodsPerMonth, member.interestShare));
            owingWithShare_ += member.interestShare > 0 ? 1 : 0;
        }
    }
    served_ = nullptr;
    smallestKnown_ = false;
    byRate_.clear();
    rateCursor_ = 0;
    compact_.clear();
    compactKnown_ = false;
    servedAt_ = noDebt;
    nearPayoff_.clear();
    compactShareDebts_.clear();
    compactSharesKnown_ = false;
    compactExtras_.clear();
    runsToReplay_ = false;
}

void Evaluation::orderByRate()
{
    byRate_ = owing_;
    const bool ordered = std::none_of(byRate_.begin(), byRate_.end(),
                                      [&](const Member* member) { return std::isnan(termsOf(*member).statedRate); });
    if (ordered)
        std::stable_sort(byRate_.begin(), byRate_.end(), [&](const Member* a, const Member* b) {
            return termsOf(*a).statedRate > termsOf(*b).statedRate;
        });
    else
        byRate_.clear();
}

bool Evaluation::noOwingDebtHasAShare() const
{
    return owingWithShare_ == 0 && !(compactShares_ ? compactShareDebts_.empty() : owing_.empty());
}

void Evaluation::recordTotalBalance()
{
    if (!balanceByMonth_)
        return;
    double total = 0.0;
    for (const Member* member : owing_)
        total += member->balance();
    balanceByMonth_->push_back(total);
}

AccelerationOutcome Evaluation::run(double extraPerMonth)
{
    AccelerationContext& c = context_;
    prepare();
    // Priorities are the program's own way; the classic orders know none.
    if (method_ != SpreadMethod::ShareOfInterest)
        c.priorityMode = false;
    // The classic orders restate who is served every month, as the levels do.
    bool restated = c.priorityMode || method_ != SpreadMethod::ShareOfInterest;

    extra_ = extraPerMonth;
    // Less than nothing (or -0, shown as $-0.00) would plan payments below the
    // debts' own.
    if (!(extra_ > 0))
        extra_ = 0.0;
    if (method_ == SpreadMethod::MinimumsOnly)
        extra_ = 0;
    enteredExtra_ = extra_;
    if (list_) {
        list_->accelerationAmount = extra_;
        list_->accelerationMethod = method_;
    }

    c.interestAfter = 0;
    pool_ = 0;
    finishedShare_ = 0;
    paidOffShare_ = 0;

    AccelerationOutcome outcome;
    if (balanceByMonth_)
        balanceByMonth_->clear();
    recordTotalBalance();
    anotherMonth_ = true;
    // An extra beyond the largest number a file can hold could be neither shown nor planned.
    tooLarge_ = isKeptNumber(extra_) ? -1 : 0;
    while (tooLarge_ < 0 && anotherMonth_ && outcome.months < accelerationMonthLimit) {
        month_ = outcome.months + 1;
        // The fixed shares give nothing to a debt without interest (a card entered
        // without its totals, an interest-free loan): once no debt still owing has a
        // share, the amount entered and every payment freed so far go to the debts
        // left by the shares restated over them, or they would never be spent.
        if (!restated && noOwingDebtHasAShare()) {
            restated = true;
            leaveCompactShares();
            // The months from now on record their runs after these.
            if (runsToReplay_) {
                for (std::size_t i = 0; i < members_.size(); ++i)
                    replayCompactRuns(i);
                runsToReplay_ = false;
            }
            extra_ = enteredExtra_;
            for (std::size_t i = 0; i < members_.size(); ++i)
                if (terms_[i].hadBalance && !(members_[i].balance() > 0))
                    extra_ += members_[i].periodsPerMonth * terms_[i].regularPayment;
        }
        if (restated)
            monthWithRestatedShares();
        else
            monthWithFixedShares();
        ++outcome.months;
        if (balanceByMonth_)
            balanceByMonth_->push_back(balanceLeft_);
        if (tooLarge_ >= 0)
            break;
        // A twice-monthly debt that owed after its first half-month asks for another
        // month even when its second half paid it off: that month would pay nothing
        // and count one month too many.
        if (balanceLeft_ == 0)
            anotherMonth_ = false;
    }
    for (const CompactDebt& debt : compact_) {
        Member& member = members_[debt.member];
        member.balanceNow = debt.balance;
        member.interestPaid = debt.interestPaid;
    }
    leaveCompactShares();
    finish();
    outcome.firstPayoffMonth = firstPayoffMonth_;
    outcome.interestPaid = c.interestAfter;
    // Minimums only stops where the listing before acceleration does, whose total
    // cost is the principal and its interest; the others show the list's totals.
    const bool totalsKept = method_ == SpreadMethod::MinimumsOnly
                                ? allWritable({totalPrincipal_, c.interestAfter, totalPrincipal_ + c.interestAfter})
                                : allWritable({totalInterest_, totalPrincipal_, c.interestAfter});
    if (tooLarge_ < 0 && !totalsKept)
        tooLarge_ = 0;
    if (tooLarge_ >= 0) {
        outcome.tooLargeToCompute = true;
        outcome.balanceGrew = balanceGrew_;
        if (tooLarge_ > 0)
            outcome.neverPaidOff.push_back(tooLarge_);
    } else if (anotherMonth_) {
        for (std::size_t i = 0; i < members_.size(); ++i)
            if (members_[i].balance() > 0)
                outcome.neverPaidOff.push_back(terms_[i].position);
    }

    if (totalInterest_ < c.interestAfter)
        c.interestAfter = totalInterest_;
    c.savings = differenceAsShown(totalInterest_, c.interestAfter);
    c.resultsAvailable = outcome.complete();
    return outcome;
}

}
