#include "acceleration/acceleration.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <vector>

#include "debts/debt_list.h"
#include "debts/debt_terms.h"
#include "debts/number_text.h"
#include "shell/utf8_text.h"

namespace owezap {

AccelerationContext accelerationContext;

namespace {

// One debt of the evaluation with what its months need. The fields the months change
// are kept here, side by side for all debts, and written to the debt at the end:
// a month then walks one array instead of every debt record and its schedule.
struct alignas(64) Member {
    // What every pass over the debts reads, in the first 64 bytes. The fields are
    // the debt's Principle_Balance, Amount_of_Payment, interestShare and
    // acceleratedInterest while the evaluation runs.
    double balanceNow = 0.0;
    double payment = 0.0;
    double periodicRate = 0.0;   // q
    double interestShare = 0.0;
    double interestPaid = 0.0;
    // The run being paid stays here until a payment differs: most periods only
    // count it, without touching the schedule's array far away in memory.
    double runAmount = 0.0;
    // Shares restated for the month (evaluations with priorities only).
    double weight = 0.0;
    uint16_t runCount = 0;
    AccelerationState state = AccelerationState::Open;
    int16_t level = 0;           // Priority, 0 when none
    int8_t periodsPerMonth = 1;  // g: 2 for a semi-monthly debt
    bool receivesExtra = false;

    bool paidOffThisMonth = false;
    bool hadBalance = false;
    bool paymentIsSet = false;
    Debt* debt = nullptr;
    int position = 0;            // from 1, in list order
    double regularPayment = 0.0; // its own payment per period, before any finishing month
    double totalInterest = 0.0;  // Total_Interest_on_Debt
    double startBalance = 0.0;
    std::vector<PaymentRun> runs;

    double balance() const { return balanceNow; }
    bool isOpenWithBalance() const { return state == AccelerationState::Open && balanceNow > 0; }

    void recordPayment(double amount)
    {
        if (runCount > 0 && runAmount == amount && runCount < UINT16_MAX) {
            ++runCount;
            return;
        }
        closeRun();
        runAmount = amount;
        runCount = 1;
    }
    void closeRun()
    {
        if (runCount == 0)
            return;
        PaymentRun run;
        run.amount.set(runAmount);
        run.count.set(runCount);
        runs.push_back(run);
        runCount = 0;
    }
};

// The run arrays of the working debts' schedules, taken from them before the list
// is copied anew, so that evaluating again allocates nothing for the runs.
std::vector<std::vector<PaymentRun>> spareRunArrays;

void keepRunArrays(DebtList& working)
{
    std::size_t index = 0;
    working.forEach([&](Debt* debt) {
        if (spareRunArrays.size() <= index)
            spareRunArrays.resize(index + 1);
        if (debt->paymentSchedule && spareRunArrays[index].capacity() < debt->paymentSchedule->runs().capacity())
            spareRunArrays[index].swap(debt->paymentSchedule->runs());
        ++index;
    });
}

// A loan whose payments were rounded down stores a total interest a little below 0;
// as a share of the extra it would take money away, so it counts as none.
double totalInterestOf(const Debt& debt) { return std::max(0.0, debt.Total_Interest_on_Debt.valueOr(0.0)); }

bool allKept(std::initializer_list<double> values)
{
    for (double value : values)
        if (!isKeptNumber(value))
            return false;
    return true;
}


// How one month of payments p ends for a balance b, by the same steps as the
// payment pass: whether the debt is then paid off, and what it paid in all.
struct MonthEnd {
    bool paysOff = false;
    double paid = 0.0;
};

MonthEnd simulateMonth(double b, double q, int periodsPerMonth, double p)
{
    MonthEnd end;
    for (int period = 0; period < periodsPerMonth && b > 0; ++period) {
        double interest = b * q;
        if (p + 1 > interest + b)
            p = interest + b;
        b = b * (1 + q) - p;
        if (b < 1)
            b = 0;
        end.paid += p;
    }
    end.paysOff = b == 0;
    return end;
}

class Evaluation {
public:
    Evaluation(AccelerationContext& context, DebtList& list, SpreadMethod method, std::vector<double>* balanceByMonth)
        : context_(context), list_(list), method_(method), balanceByMonth_(balanceByMonth)
    {
    }

    AccelerationOutcome run(std::string_view amountText);

private:
    void prepare();
    void finish();
    void monthWithFixedShares();
    void monthWithRestatedShares();
    void paymentPass(bool restated);

    // Evaluations with priorities: the extra of the month goes to the debts served now.
    void restateShares();
    void shareByInterest();
    void giveAllTo(Member* target);
    Member* classicTarget();
    void recordTotalBalance();
    bool noOwingDebtHasAShare() const;
    void serveNextLevelWhileDone();
    void chooseNextLevel();
    int16_t countOpenAtLevel(int16_t level, double* interest) const;

    AccelerationContext& context_;
    DebtList& list_;
    const SpreadMethod method_;
    std::vector<double>* balanceByMonth_;
    std::vector<Member> members_;
    // The members still owing, in list order: the others take no part in any pass.
    std::vector<Member*> owing_;
    int owingWithShare_ = 0;      // how many of them have a share of the interest
    Member* served_ = nullptr;    // the one debt a classic order serves
    int month_ = 0;               // from 1, the month being paid
    int firstPayoffMonth_ = 0;
    double extra_ = 0.0;          // A: the extra amount of the month
    double pool_ = 0.0;           // D
    double finishingPool_ = 0.0;  // E
    double finishedShare_ = 0.0;  // Sf
    double paidOffShare_ = 0.0;   // Sp
    bool more_ = false;
    int tooLarge_ = -1;   // the position of the debt whose amounts grew too large
    bool balanceGrew_ = false;
};

int16_t Evaluation::countOpenAtLevel(int16_t level, double* interest) const
{
    int16_t count = 0;
    double sum = 0.0;
    for (const Member& member : members_) {
        if (member.level == level && member.isOpenWithBalance()) {
            ++count;
            sum += member.totalInterest;
        }
    }
    if (interest)
        *interest = sum;
    return count;
}

// Where a lower level may follow, the next one down that still has open debts is
// served; otherwise every open debt shares the extra from now on.
void Evaluation::chooseNextLevel()
{
    if (context_.currentLevel < context_.maxPriority) {
        bool found = false;
        int16_t best = 0;
        for (const Member& member : members_) {
            if (member.isOpenWithBalance() && member.level < context_.currentLevel && (!found || member.level > best)) {
                best = member.level;
                found = true;
            }
        }
        if (found) {
            context_.nextLevel = best;
            context_.currentLevel = best;
            context_.levelOpenCount = countOpenAtLevel(best, &context_.levelInterest);
            return;
        }
    }
    context_.priorityMode = false;
}

// A level whose debts are all paid off (or that never had one with a balance) ends.
void Evaluation::serveNextLevelWhileDone()
{
    while (context_.priorityMode) {
        context_.levelOpenCount = countOpenAtLevel(context_.currentLevel, &context_.levelInterest);
        if (context_.levelOpenCount >= 1)
            return;
        chooseNextLevel();
    }
}

void Evaluation::restateShares()
{
    switch (method_) {
    case SpreadMethod::ShareOfInterest: shareByInterest(); return;
    case SpreadMethod::Snowball:
    case SpreadMethod::Avalanche:       giveAllTo(classicTarget()); return;
    case SpreadMethod::MinimumsOnly:    giveAllTo(nullptr); return;
    }
}

// The open debt that the classic orders serve: the smallest balance of the month, or
// the highest annual rate; on a tie the first in the list.
Member* Evaluation::classicTarget()
{
    Member* target = nullptr;
    for (Member* member : owing_) {
        if (!member->isOpenWithBalance())
            continue;
        if (!target) {
            target = member;
        } else if (method_ == SpreadMethod::Snowball) {
            if (member->balance() < target->balance())
                target = member;
        } else if (member->debt->Interest_Rate.valueOr(0.0) > target->debt->Interest_Rate.valueOr(0.0)) {
            target = member;
        }
    }
    return target;
}

// Every other member keeps weight 0 and no extra from the start of the evaluation.
void Evaluation::giveAllTo(Member* target)
{
    if (served_) {
        served_->receivesExtra = false;
        served_->weight = 0.0;
    }
    served_ = target;
    if (served_) {
        served_->receivesExtra = true;
        served_->weight = 1.0;
    }
}

// The shares of the debts served now, over those debts alone, so that all of the
// month's extra reaches them whoever has been paid off before.
void Evaluation::shareByInterest()
{
    serveNextLevelWhileDone();
    double interestSum = 0.0;
    int servedCount = 0;
    for (Member* member : owing_) {
        member->receivesExtra =
            member->isOpenWithBalance() && (!context_.priorityMode || member->level == context_.currentLevel);
        if (member->receivesExtra) {
            interestSum += member->totalInterest;
            ++servedCount;
        }
    }
    for (Member* member : owing_) {
        if (!member->receivesExtra)
            member->weight = 0.0;
        else if (interestSum != 0)
            member->weight = member->totalInterest / interestSum;
        else
            member->weight = 1.0 / servedCount;
    }
}

void Evaluation::prepare()
{
    AccelerationContext& c = context_;
    // Every evaluation starts from the main list's terms and the opening's levels.
    list_.totalInterest = 0;
    list_.totalPrincipal = 0;
    keepRunArrays(list_);
    copyList(list_, mainDebtList);
    c.priorityMode = c.openingPriorityMode;
    c.nextLevel = c.openingNextLevel;

    members_.clear();
    members_.reserve(list_.size());
    int position = 0;
    list_.forEach([&](Debt* debt) {
        if (debt->paymentSchedule)
            debt->paymentSchedule->destroyAll();
        int16_t priority = 0;
        if (c.priorityMode && debt->Principle_Balance.valueOr(0.0) > 0 && debt->Priority.get(priority) &&
            priority > c.nextLevel)
            c.nextLevel = priority;
        list_.totalPrincipal += debt->Principle_Balance.valueOr(0.0);
        list_.totalInterest += totalInterestOf(*debt);
        debt->acceleratedInterest.set(0.0);
        Member& member = members_.emplace_back();
        member.debt = debt;
        member.position = ++position;
        member.level = debt->Priority.valueOr(0);
    });

    c.currentLevel = c.nextLevel;
    c.levelInterest = 0;
    c.levelOpenCount = 0;

    int withBalance = 0;
    for (const Member& member : members_)
        withBalance += member.debt->Principle_Balance.valueOr(0.0) > 0 ? 1 : 0;

    for (Member& member : members_) {
        Debt& debt = *member.debt;
        int16_t priority = 0;
        if (c.priorityMode && debt.Priority.get(priority) && priority == c.currentLevel) {
            c.levelInterest += totalInterestOf(debt);
            ++c.levelOpenCount;
        }
        // Without any interest there is nothing to share by: the debts that are paid
        // share the extra equally.
        if (list_.totalInterest != 0)
            debt.interestShare.set(totalInterestOf(debt) / list_.totalInterest);
        else
            debt.interestShare.set(debt.Principle_Balance.valueOr(0.0) > 0 ? 1.0 / withBalance : 0.0);
        const DebtKind& kind = debtKindOf(debt);
        // A payment that follows the balance is fixed at its opening value, the
        // lender's minimum included: the months pay it like a monthly debt's own.
        if (kind.payment != PaymentRule::OwnPayment) {
            debt.Amount_of_Payment.set(periodPayment(kind, debt, debt.Principle_Balance.valueOr(0.0)));
            debt.Type_of_Debt.set(DebtType::FixedMonthly);
        }
        debt.accelerationState = AccelerationState::Open;
        // A lender neither pays the borrower nor charges less than nothing.
        if (debt.Amount_of_Payment.valueOr(0.0) < 0)
            debt.Amount_of_Payment.set(0.0);

        member.periodsPerMonth = static_cast<int8_t>(kind.periodsPerMonth);
        member.periodicRate = periodicRate(kind, std::max(0.0, debt.Interest_Rate.valueOr(0.0)));
        member.regularPayment = debt.Amount_of_Payment.valueOr(0.0);

        member.balanceNow = debt.Principle_Balance.valueOr(0.0);
        member.hadBalance = member.balanceNow > 0;
        member.startBalance = member.balanceNow;
        member.payment = debt.Amount_of_Payment.valueOr(0.0);
        member.paymentIsSet = debt.Amount_of_Payment.isSet();
        member.interestShare = debt.interestShare.valueOr(0.0);
        member.totalInterest = totalInterestOf(debt);
        member.interestPaid = 0.0;
        member.state = AccelerationState::Open;
    }
    if (spareRunArrays.size() < members_.size())
        spareRunArrays.resize(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) {
        members_[i].runs.swap(spareRunArrays[i]);
        members_[i].runs.clear();
    }
    owing_.clear();
    owingWithShare_ = 0;
    for (Member& member : members_) {
        if (member.balance() > 0) {
            owing_.push_back(&member);
            owingWithShare_ += member.interestShare > 0 ? 1 : 0;
        }
    }
    served_ = nullptr;
    // Debts that have one of these levels but no balance are not waited for.
    if (c.priorityMode)
        c.levelOpenCount = countOpenAtLevel(c.currentLevel, &c.levelInterest);
}

void Evaluation::monthWithFixedShares()
{
    context_.currentLevel = context_.nextLevel;
    more_ = false;

    // Finishing pass: a debt that needs less than its payment this month pays only
    // what it owes, and the rest goes to the other open debts in the same month.
    const std::size_t passLimit = members_.size() + 2;
    std::size_t passes = 0;
    do {
        finishingPool_ = pool_;
        for (Member& member : members_) {
            if (member.state != AccelerationState::Open)
                continue;
            const int g = member.periodsPerMonth;
            const double q = member.periodicRate;
            double w = member.interestShare;
            double p = member.payment + (extra_ + finishingPool_) * w / g;
            for (int period = 0; period < g; ++period) {
                double b = member.balance();
                if (!(b > 0))
                    continue;
                double interest = b * q;
                if (interest + b < p) {
                    double p0 = p;
                    p = interest + b;
                    finishedShare_ += w;
                    // The rest goes to the open debts by their shares, which add up
                    // to 1 - Sf. Once the finishing shares reach 1 (by rounding
                    // they may pass it), no open debt has a share to take it, and
                    // dividing by 0 or less would make the others' payments NaN or
                    // negative.
                    w = 1 - finishedShare_;
                    if (w > 0) {
                        pool_ += (p0 - p) / w;
                        if (period == 0 && g == 2)
                            pool_ += p0 / w;
                    }
                    member.payment = p0;
                    member.paymentIsSet = true;
                    member.state = AccelerationState::Finishing;
                }
            }
        }
    } while (pool_ != finishingPool_ && ++passes < passLimit);

    pool_ = 0;
    paymentPass(false);
}

void Evaluation::monthWithRestatedShares()
{
    context_.currentLevel = context_.nextLevel;
    more_ = false;
    // The baseline serves no debt, so nothing is handed on and no month is foreseen.
    if (method_ == SpreadMethod::MinimumsOnly) {
        finishingPool_ = 0;
        paymentPass(true);
        return;
    }
    restateShares();

    // Finishing pass, with every payoff of the month foreseen by the same steps the
    // payment pass takes, so that what a finishing debt does not need (its second
    // half-month included) reaches the debts still served in the same month.
    double monthExtra = extra_;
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
                p += monthExtra * member.weight / member.periodsPerMonth;
            MonthEnd end = simulateMonth(member.balance(), member.periodicRate, member.periodsPerMonth, p);
            if (end.paysOff) {
                nextExtra += member.periodsPerMonth * member.regularPayment - end.paid;
                member.payment = p;
                member.paymentIsSet = true;
                member.state = AccelerationState::Finishing;
                anyFinishing = true;
            }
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
    paymentPass(true);

    for (Member* member : owing_) {
        if (member->paidOffThisMonth)
            extra_ += member->periodsPerMonth * member->regularPayment;
        member->paidOffThisMonth = false;
    }
}

void Evaluation::paymentPass(bool restated)
{
    AccelerationContext& c = context_;
    double freed = 0.0;   // U
    for (Member* owingMember : owing_) {
        Member& member = *owingMember;
        const int g = member.periodsPerMonth;
        const double q = member.periodicRate;
        const double w = restated ? member.weight : member.interestShare;
        double p = member.payment;
        if (member.state == AccelerationState::Open) {
            if (!restated)
                p += (extra_ + finishingPool_) * w / g;
            else if (member.receivesExtra)
                p += finishingPool_ * w / g;
        }
        for (int period = 0; period < g; ++period) {
            double b = member.balance();
            if (!(b > 0))
                continue;
            double interest = b * q;
            member.interestPaid += interest;
            c.interestAfter += interest;
            double p0 = p;
            // Within a dollar of what is owed, the payment clears the debt.
            if (p + 1 > interest + b) {
                p = interest + b;
                if (member.state != AccelerationState::PaidOff) {
                    member.state = AccelerationState::PaidOff;
                    paidOffShare_ += w;
                }
            }
            b = b * (1 + q) - p;
            if (b < 1)
                b = 0;
            if (b != 0) {
                more_ = true;
            } else {
                freed += g * p0;
                if (member.interestShare > 0)
                    --owingWithShare_;
                member.paidOffThisMonth = true;
                if (firstPayoffMonth_ == 0)
                    firstPayoffMonth_ = month_;
                if (c.priorityMode && member.level == c.currentLevel)
                    --c.levelOpenCount;
            }
            if (!allKept({p, b, c.interestAfter, member.interestPaid})) {
                tooLarge_ = member.position;
                balanceGrew_ = !(b <= member.startBalance);
                return;
            }
            member.balanceNow = b;
            member.recordPayment(p);
        }
    }
    if (!restated && paidOffShare_ < 1)
        extra_ += freed / (1 - paidOffShare_);
}

bool Evaluation::noOwingDebtHasAShare() const { return owingWithShare_ == 0 && !owing_.empty(); }

void Evaluation::recordTotalBalance()
{
    if (!balanceByMonth_)
        return;
    double total = 0.0;
    for (const Member* member : owing_)
        total += member->balance();
    balanceByMonth_->push_back(total);
}

void Evaluation::finish()
{
    for (std::size_t i = 0; i < members_.size(); ++i) {
        Member& member = members_[i];
        Debt& debt = *member.debt;
        member.closeRun();
        if (member.hadBalance)
            debt.Principle_Balance.set(member.balanceNow);
        if (member.paymentIsSet)
            debt.Amount_of_Payment.set(member.payment);
        debt.acceleratedInterest.set(member.interestPaid);
        debt.accelerationState = member.state;
        if (!member.runs.empty() && !debt.paymentSchedule)
            debt.paymentSchedule = std::make_unique<PaymentSchedule>();
        if (debt.paymentSchedule)
            debt.paymentSchedule->runs().swap(member.runs);
    }
}

AccelerationOutcome Evaluation::run(std::string_view amountText)
{
    AccelerationContext& c = context_;
    prepare();
    // Priorities are the program's own way; the classic orders know none.
    if (method_ != SpreadMethod::ShareOfInterest)
        c.priorityMode = false;
    // The classic orders restate who is served every month, as the levels do.
    bool restated = c.priorityMode || method_ != SpreadMethod::ShareOfInterest;

    // The dialog and the command line refuse what is no amount; here it counts as 0.
    extra_ = readAccelerationAmount(amountText.substr(0, 79)).value_or(0.0);
    // Less than nothing (or -0, shown as $-0.00) would plan payments below the
    // debts' own.
    if (!(extra_ > 0))
        extra_ = 0.0;
    if (method_ == SpreadMethod::MinimumsOnly)
        extra_ = 0;
    list_.accelerationAmount = extra_;

    c.interestAfter = 0;
    pool_ = 0;
    finishedShare_ = 0;
    paidOffShare_ = 0;

    AccelerationOutcome outcome;
    if (balanceByMonth_)
        balanceByMonth_->clear();
    recordTotalBalance();
    more_ = true;
    // An extra beyond the largest kept number could be neither shown nor planned.
    tooLarge_ = isKeptNumber(extra_) ? -1 : 0;
    while (tooLarge_ < 0 && more_ && outcome.months < accelerationMonthLimit) {
        month_ = outcome.months + 1;
        // The fixed shares give nothing to a debt without interest (a card entered
        // without its totals, an interest-free loan): once no debt still owing has a
        // share, the amount entered and every payment freed so far go to the debts
        // left by the shares restated over them, or they would never be spent.
        if (!restated && noOwingDebtHasAShare()) {
            restated = true;
            extra_ = list_.accelerationAmount;
            for (const Member& member : members_)
                if (member.hadBalance && !(member.balance() > 0))
                    extra_ += member.periodsPerMonth * member.regularPayment;
        }
        if (restated)
            monthWithRestatedShares();
        else
            monthWithFixedShares();
        ++outcome.months;
        std::erase_if(owing_, [](const Member* member) { return !(member->balance() > 0); });
        recordTotalBalance();
        if (tooLarge_ >= 0)
            break;
    }
    finish();
    outcome.firstPayoffMonth = firstPayoffMonth_;
    outcome.interestPaid = c.interestAfter;
    if (tooLarge_ < 0 && !allKept({list_.totalInterest, list_.totalPrincipal, c.interestAfter}))
        tooLarge_ = 0;
    if (tooLarge_ >= 0) {
        outcome.tooLargeToCompute = true;
        outcome.balanceGrew = balanceGrew_;
        if (tooLarge_ > 0)
            outcome.neverPaidOff.push_back(tooLarge_);
    } else if (more_) {
        for (const Member& member : members_)
            if (member.balance() > 0)
                outcome.neverPaidOff.push_back(member.position);
    }

    if (list_.totalInterest < c.interestAfter)
        c.interestAfter = list_.totalInterest;
    c.savings = list_.totalInterest - c.interestAfter;
    c.resultsAvailable = outcome.complete();
    return outcome;
}

std::string cutLine(std::string line)
{
    constexpr std::size_t longest = 99;
    if (line.size() <= longest)
        return line;
    line.resize(wholeCharactersWithin(line, longest));
    return line;
}

std::string money(double value) { return formatTwoDecimals(value); }

}

int beginAcceleration()
{
    AccelerationContext& c = accelerationContext;
    keepRunArrays(workingDebtList);
    copyList(workingDebtList, mainDebtList);
    workingDebtList.totalPrincipal = 0;
    workingDebtList.totalInterest = 0;
    c.priorityMode = false;
    c.maxPriority = 0;
    int count = 0;
    workingDebtList.forEach([&](Debt* debt) {
        ++count;
        int16_t priority = 0;
        if (debt->Priority.get(priority)) {
            c.nextLevel = priority;
            if (priority > c.maxPriority)
                c.maxPriority = priority;
            c.priorityMode = true;
        }
        workingDebtList.totalPrincipal += debt->Principle_Balance.valueOr(0.0);
        workingDebtList.totalInterest += totalInterestOf(*debt);
        debt->acceleratedInterest.set(0.0);
        debt->accelerationState = AccelerationState::Open;
    });
    c.openingPriorityMode = c.priorityMode;
    c.openingNextLevel = c.nextLevel;
    c.resultsAvailable = false;
    return count;
}

std::optional<double> readAccelerationAmount(std::string_view text)
{
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return 0.0;
    std::optional<double> amount = parseTypedDecimal(text);
    if (!amount || *amount < 0)
        return std::nullopt;
    return amount;
}

std::string accelerationAmountRefusal(std::string_view text)
{
    return "Monthly Acceleration Amount must be a number of 0 or more, such as 100.00, not \"" +
           std::string(text) + "\".";
}

AccelerationOutcome runAcceleration(std::string_view amountText, SpreadMethod method, std::vector<double>* balanceByMonth)
{
    return Evaluation(accelerationContext, workingDebtList, method, balanceByMonth).run(amountText);
}

void commitAcceleration()
{
    std::vector<Debt*> working;
    workingDebtList.forEach([&](Debt* debt) { working.push_back(debt); });
    std::size_t index = 0;
    mainDebtList.forEach([&](Debt* debt) {
        if (index < working.size() && working[index]->paymentSchedule)
            debt->paymentSchedule = copySchedule(working[index]->paymentSchedule.get());
        ++index;
    });
    spareRunArrays = {};
}

void cancelAcceleration()
{
    clearList(workingDebtList);
    spareRunArrays = {};
}

std::string debtNames(const DebtList& list, const std::vector<int>& positions)
{
    std::string names;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Debt* debt = list.at(static_cast<std::size_t>(positions[i] - 1));
        std::string name = debt ? debt->Name_of_Debt.value() : std::string();
        if (name.empty())
            name = "debt " + std::to_string(positions[i]);
        if (i > 0)
            names += ", ";
        names += name;
    }
    return names;
}

std::string tooLargeText(const DebtList& list, const std::vector<int>& positions, bool balanceGrew)
{
    if (positions.empty())
        return "the totals grow too large to compute.";
    if (balanceGrew)
        return debtNames(list, positions) + " never pays off (its balance grows too large to compute).";
    return "the amounts of " + debtNames(list, positions) + " grow too large to compute.";
}

std::string neverPaidOffMessage(const DebtList& list, const AccelerationOutcome& outcome)
{
    std::string start = "The simulation stopped after " + std::to_string(outcome.months) + " months: ";
    if (outcome.tooLargeToCompute)
        return start + tooLargeText(list, outcome.neverPaidOff, outcome.balanceGrew);
    const char* verb = outcome.neverPaidOff.size() == 1 ? " never pays off." : " never pay off.";
    return start + debtNames(list, outcome.neverPaidOff) + verb;
}

std::vector<std::string> accelerationPlanLines(const DebtList& list, const AccelerationContext& context,
                                               std::size_t maxLines)
{
    std::vector<std::string> lines;
    std::size_t count = 2;
    list.forEach([&](const Debt* debt) { count += 1 + (debt->paymentSchedule ? debt->paymentSchedule->size() : 0); });
    lines.reserve(std::min(count, maxLines));
    // A plan has a line per run, tens of thousands for a long list, and a list box
    // holds only so many: lines past the limit are never written.
    auto put = [&](std::string line) {
        if (lines.size() < maxLines)
            lines.push_back(cutLine(std::move(line)));
    };
    put("Accelerated Debt Reduction Plan using $" + money(list.accelerationAmount) + " extra per month");
    list.forEach([&](const Debt* debt) {
        if (lines.size() >= maxLines)
            return;
        put(debt->Name_of_Debt.value() + ":");
        if (!debt->paymentSchedule)
            return;
        debt->paymentSchedule->forEach([&](const PaymentRun* run) {
            if (lines.size() >= maxLines)
                return;
            std::string line;
            line.reserve(48);
            line += "    make ";
            line += formatWhole(run->count.valueOr(0));
            line += " payments of $";
            line += money(run->amount.valueOr(0.0));
            lines.push_back(cutLine(std::move(line)));
        });
    });
    if (lines.size() < maxLines)
        put("Results in a savings of $" + money(context.savings));
    return lines;
}

}
