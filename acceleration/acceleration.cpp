#include "acceleration/acceleration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <limits>
#include <vector>

#include "debts/debt_list.h"
#include "debts/debt_terms.h"
#include "debts/number_text.h"
#include "text/utf8_text.h"

namespace owezap {

namespace {

// One debt of the evaluation with what its months need. The fields the months change
// are kept here, side by side for all debts in 64 bytes each, and written to the
// debt at the end: a month then walks one compact array instead of every debt
// record and its schedule.
struct alignas(64) Member {
    // The debt's Principle_Balance, Amount_of_Payment, interestShare and
    // acceleratedInterest while the evaluation runs.
    double balanceNow = 0.0;
    double payment = 0.0;
    double periodicRate = 0.0;   // q
    double interestShare = 0.0;
    double interestPaid = 0.0;
    // The run being paid stays here until a payment differs: most periods only
    // count it.
    double runAmount = 0.0;
    // Shares restated for the month (priorities and the classic orders).
    double weight = 0.0;
    uint16_t runCount = 0;
    AccelerationState state = AccelerationState::Open;
    int16_t level = 0;           // Priority, 0 when none
    int8_t periodsPerMonth = 1;  // g: 2 for a semi-monthly debt
    bool receivesExtra = false;

    double balance() const { return balanceNow; }
    bool isOpenWithBalance() const { return state == AccelerationState::Open && balanceNow > 0; }
    // x * perPeriod() is exactly x / g, without a division.
    double perPeriod() const { return periodsPerMonth == 2 ? 0.5 : 1.0; }
};
static_assert(sizeof(Member) == 64, "a member is one cache line");

// What a month rarely needs of a debt, beside its member at the same index.
struct MemberTerms {
    Debt* debt = nullptr;        // the working copy, none when nothing is kept
    int position = 0;            // from 1, in list order
    bool hasPriority = false;
    bool hadBalance = false;
    bool paymentIsSet = false;
    double regularPayment = 0.0; // its own payment per period, before any finishing month
    // Minimums only asks these each month: a percentage debt's payment follows its
    // balance there.
    OwnPayment own;
    double totalInterest = 0.0;  // Total_Interest_on_Debt
    double startBalance = 0.0;
    double statedRate = 0.0;     // Interest_Rate as entered, 0 when none
    uint32_t firstChunk = RunBlock::noChunk;   // of its runs in the block
    // When its runs are kept, a debt paid by the fixed shares' compact array pays
    // regularPayment + X w / g in each period of its first plainMonths months (X the
    // month's extra and pool, logged per month) and then the tail's amounts: its runs
    // are made from these afterwards, one debt at a time. -1 while it still pays.
    int plainMonths = 0;
    int tailCount = 0;
    std::array<double, 2> tail{};
};

// Where a member's next finished run goes in the block, and how many it has.
struct RunCursor {
    uint32_t slot = 0;   // a multiple of the chunk size when its chunk is full (or none yet)
    uint32_t count = 0;
};

// The block of the working debts' schedules, taken up again by the next evaluation
// when nothing else holds it any more, so that evaluating again allocates nothing
// for the runs.
std::shared_ptr<RunBlock> spareBlock;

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

[[gnu::noinline]] bool eachKept(double a, double b, double c, double d) { return allKept({a, b, c, d}); }

// The same for the four amounts every period of the payment pass writes. Their sizes
// added up are below the bound in all but the rarest case, and then each of them is.
inline bool allKept(double a, double b, double c, double d)
{
    if (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d) < keptNumberBound) [[likely]]
        return true;
    return eachKept(a, b, c, d);
}

// The same for amounts never below 0, or no number, whose sum then needs no sizes:
// those of the plain passes, where a payment is a debt's own (never below 0) plus an
// extra of 0 or more, a balance left is 0 or at least a dollar, and each interest is
// a positive balance at a rate of 0 or more.
inline bool allKeptFromZero(double a, double b, double c, double d)
{
    if (a + b + c + d < keptNumberBound) [[likely]]
        return true;
    return eachKept(a, b, c, d);
}

// Whether no amount of a plain pass's month can reach the bound, from the balances
// owing at its start, the largest periodic rate and the interest so far (the
// comment above plainPass says why).
inline bool monthStaysBelowTheBound(double balances, double largestRate, double interestSoFar)
{
    const double grown = (1 + largestRate) * (1 + largestRate);
    return 8 * (balances * grown * (1 + 2 * largestRate) + interestSoFar) < keptNumberBound;
}

// The month of a debt that the month cannot end (g is 1 or 2): each period an
// interest and a payment, with no test.
[[gnu::always_inline]] inline void payUntested(double& balance, double& interestPaid, double& interestAfter, double q,
                                               double payment, int g)
{
    double interest = balance * q;
    interestPaid += interest;
    interestAfter += interest;
    balance = balance + interest - payment;
    if (g == 2) {
        interest = balance * q;
        interestPaid += interest;
        interestAfter += interest;
        balance = balance + interest - payment;
    }
}

// When the amounts grew too large, the debts after the one that stopped keep what
// they owed; returns how many debts are kept.
template <typename Plain>
std::size_t keepTheRest(Plain* debts, std::size_t from, std::size_t count, std::size_t kept, double& balanceLeft)
{
    for (std::size_t i = from; i < count; ++i) {
        balanceLeft += debts[i].balance;
        debts[kept++] = debts[i];
    }
    return kept;
}

// The finishing pass pays a debt off when what it owes, need = I + b, is below its
// payment p = own + (A + E) w / g, which computed in doubles is within a few units
// of the last place of that. So while (A + E) w stays below (need - own) g, less a
// margin far beyond any rounding, the debt is not paid off this month: its reach,
// found when its balance is, lets the passes pass it by.
struct Reach {
    double slack = std::numeric_limits<double>::infinity();   // (need - own) g, less the margin
    double share = 0.0;   // w
    // A debt no longer open keeps the default: out of any finite amount's reach.
    bool within(double amount) const { return !(amount * share < slack); }
};
constexpr double reachMargin = 2e-9;

Reach reachOf(const Member& member)
{
    const double b = member.balance();
    const double need = b * member.periodicRate + b;
    return {(need - member.payment - reachMargin / 2 * need) * member.periodsPerMonth, member.interestShare};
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
    // A balance above g payments and a margin stays above the one-dollar rule and
    // above a dollar in every period (q is never below 0): the month cannot end it.
    if (b > periodsPerMonth * p + 3)
        return end;
    for (int period = 0; period < periodsPerMonth && b > 0; ++period) {
        const PeriodEnd paid = periodAddingInterest(b, q, p);
        p = paid.payment;
        b = paid.balance;
        end.paid += p;
    }
    end.paysOff = b == 0;
    return end;
}

// The open debts with the smallest balances after a payment pass, smallest first and
// on a tie first in the list: where the snowball finds its next debt to serve.
class SmallestBalances {
public:
    void clear() { count_ = 0; }
    void offer(Member* member)
    {
        const double balance = member->balance();
        if (count_ == size && !(balance < members_[size - 1]->balance()))
            return;
        std::size_t at = count_ < size ? count_++ : size - 1;
        for (; at > 0 && balance < members_[at - 1]->balance(); --at)
            members_[at] = members_[at - 1];
        members_[at] = member;
    }
    // The first of them still open, or none when each of them is finishing.
    Member* firstOpen() const
    {
        for (std::size_t i = 0; i < count_; ++i)
            if (members_[i]->isOpenWithBalance())
                return members_[i];
        return nullptr;
    }

private:
    static constexpr std::size_t size = 32;
    std::array<Member*, size> members_{};
    std::size_t count_ = 0;
};

// The same for the plain way: the debts whose balance after the payment pass is below
// a bound, in the order of balance and then of the list. Whatever the bound, the
// first open debt among them is the smallest open debt, unless none of them is open;
// the bound follows the candidates of the month before, so that they are few and
// taking one costs no comparison that could go either way.
class SmallestBelowBound {
public:
    void reserve(std::size_t count) { entries_.resize(count + 1); }
    // Before a payment pass offers the debts still owing.
    void restart()
    {
        order();
        if (count_ >= wanted)
            bound_ = entries_[wanted - 1].balance;
        else
            bound_ *= 2;
        count_ = 0;
        ordered_ = false;
    }
    // All the open debts are offered.
    void restartWithAll()
    {
        bound_ = std::numeric_limits<double>::infinity();
        count_ = 0;
        ordered_ = false;
    }
    void offer(double balance, uint32_t at)
    {
        entries_[count_] = {balance, at};
        count_ += balance < bound_ ? 1 : 0;
    }
    template <class IsOpen>
    const uint32_t* firstOpen(IsOpen isOpen)
    {
        order();
        for (std::size_t i = 0; i < count_; ++i)
            if (isOpen(entries_[i].at))
                return &entries_[i].at;
        return nullptr;
    }

private:
    struct Entry {
        double balance;
        uint32_t at;   // the place in plain_, which is in list order
    };
    // The smallest of them are enough: any left out comes after them.
    void order()
    {
        if (ordered_)
            return;
        auto before = [](const Entry& a, const Entry& b) {
            return a.balance < b.balance || (a.balance == b.balance && a.at < b.at);
        };
        if (count_ > 2 * wanted) {
            std::nth_element(entries_.begin(), entries_.begin() + wanted, entries_.begin() + count_, before);
            count_ = wanted;
        }
        std::sort(entries_.begin(), entries_.begin() + count_, before);
        ordered_ = true;
    }

    static constexpr std::size_t wanted = 32;
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
    double bound_ = std::numeric_limits<double>::infinity();
    bool ordered_ = true;
};

// A debt still owing when nothing is kept, by the baseline or a classic order, with
// only what its months change or read, so that a month walks a small array in list
// order.
struct PlainDebt {
    double balance;
    double periodicRate;
    double payment;
    double interestPaid;
    uint32_t member;
    int16_t periodsPerMonth;
    bool followsBalance;   // a percentage debt of minimums only: its payment is asked each month
};

// The same for the share of interest with the shares fixed, which also needs the
// debt's share and whether it is finishing.
struct PlainShareDebt {
    double balance;
    double periodicRate;
    double payment;
    double share;
    double interestPaid;
    uint32_t member;
    int16_t periodsPerMonth;
    AccelerationState state;
};

Reach reachOf(const PlainShareDebt& debt)
{
    const double b = debt.balance;
    const double need = b * debt.periodicRate + b;
    return {(need - debt.payment - reachMargin / 2 * need) * debt.periodsPerMonth, debt.share};
}

// The arrays of an evaluation, kept from one to the next: a short list's evaluation
// would otherwise spend much of its time allocating and freeing them. Every
// evaluation empties each before use.
struct EvaluationScratch {
    std::vector<Member> members;
    std::vector<MemberTerms> terms;
    std::vector<RunCursor> cursors;
    std::vector<Member*> owing;
    std::vector<Reach> reach;
    std::vector<Member*> byRate;
    std::vector<PlainDebt> plain;
    std::vector<uint32_t> nearPayoff;
    std::vector<PlainShareDebt> plainShareDebts;
    std::vector<double> plainExtras;
    bool inUse = false;
};

// Taken by one evaluation at a time.
std::unique_ptr<EvaluationScratch> sharedScratch;

class Evaluation {
public:
    // Without a list, the evaluation reads the main list's terms and keeps nothing
    // but its outcome.
    Evaluation(AccelerationContext& context, DebtList* list, SpreadMethod method, std::vector<double>* balanceByMonth)
        : context_(context), list_(list), method_(method), balanceByMonth_(balanceByMonth), scratch_(takeScratch())
    {
    }
    ~Evaluation()
    {
        if (!ownScratch_)
            scratch_.inUse = false;
    }
    Evaluation(const Evaluation&) = delete;
    Evaluation& operator=(const Evaluation&) = delete;

    AccelerationOutcome run(double extraPerMonth);

private:
    // The steps of prepare, in their order.
    void prepare();
    void startFromMainList();
    void addMember(Debt& debt);
    void startAtFirstLevel();
    void shareOut(Member& member, const MemberTerms& terms, int withBalance);
    void takeRunBlock();
    void listOwing();
    void orderByRate();
    void finish();
    void monthWithFixedShares();
    void monthWithRestatedShares();
    // The kinds of payment pass: each is its own loop, without the others' tests.
    enum class Pass { Minimums, RollingOver, RollingOverToTheSmallest };
    template <Pass kind>
    void paymentPass();
    // When nothing is kept, the baseline and the classic orders pay their months
    // through a compact array of the debts still owing.
    void makePlain();
    template <Pass kind>
    void plainPass();
    void plainClassicMonth();
    void choosePlainTarget();
    void plainSharesMonth();
    void plainSharesPass();
    void leavePlainShares();
    void replayPlainRuns(std::size_t index);
    void paidOff(Member& member, bool rollsOver);
    // The amounts of this debt grew too large to keep, leaving it with a balance of
    // after: the evaluation stops there.
    // What the month that ended a debt of the compact array (or the evaluation) paid:
    // g is 1 or 2.
    void keepTail(MemberTerms& terms, double first, double second, int periods)
    {
        terms.plainMonths = month_ - 1;
        terms.tailCount = std::min(periods, 2);
        terms.tail = {first, second};
    }
    void stopTooLarge(const MemberTerms& terms, double after)
    {
        tooLarge_ = terms.position;
        balanceGrew_ = !(after <= terms.startBalance);
    }
    void recordPayment(Member& member, double amount)
    {
        // Without a list to keep them on, no runs are made.
        if (!list_)
            return;
        if (member.runCount > 0 && member.runAmount == amount && member.runCount < UINT16_MAX) {
            ++member.runCount;
            return;
        }
        closeRun(member);
        member.runAmount = amount;
        member.runCount = 1;
    }
    void closeRun(Member& member)
    {
        if (member.runCount == 0)
            return;
        putRun(static_cast<std::size_t>(&member - members_.data()), member.runAmount, member.runCount);
        member.runCount = 0;
    }
    // The run goes straight into the member's chunk of the block.
    void putRun(std::size_t index, double amount, uint16_t count)
    {
        RunCursor& cursor = cursors_[index];
        if (cursor.slot % RunBlock::chunkSize == 0) [[unlikely]]
            startChunk(cursor, index);
        PaymentRun& made = runs_->run(cursor.slot++);
        made.amount.set(amount);
        made.count.set(count);
        ++cursor.count;
    }
    [[gnu::noinline]] void startChunk(RunCursor& cursor, std::size_t index)
    {
        const bool first = cursor.count == 0;
        const uint32_t chunk = runs_->addChunk(first ? RunBlock::noChunk : cursor.slot / RunBlock::chunkSize - 1);
        if (first)
            terms_[index].firstChunk = chunk;
        cursor.slot = static_cast<uint32_t>(chunk * RunBlock::chunkSize);
    }
    MemberTerms& termsOf(const Member& member) { return terms_[static_cast<std::size_t>(&member - members_.data())]; }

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
    DebtList* const list_;
    const SpreadMethod method_;
    std::vector<double>* balanceByMonth_;
    // An evaluation started while another one holds the shared arrays has its own.
    std::unique_ptr<EvaluationScratch> ownScratch_;
    EvaluationScratch& scratch_;
    EvaluationScratch& takeScratch()
    {
        if (!sharedScratch)
            sharedScratch = std::make_unique<EvaluationScratch>();
        if (!sharedScratch->inUse) {
            sharedScratch->inUse = true;
            return *sharedScratch;
        }
        ownScratch_ = std::make_unique<EvaluationScratch>();
        return *ownScratch_;
    }
    std::vector<Member>& members_ = scratch_.members;
    std::vector<MemberTerms>& terms_ = scratch_.terms;
    RunBlock* runs_ = nullptr;       // the block the runs go into, when they are kept
    std::vector<RunCursor>& cursors_ = scratch_.cursors;
    double totalInterest_ = 0.0;  // the list's totals
    double totalPrincipal_ = 0.0;
    double enteredExtra_ = 0.0;
    // The members still owing, in list order: the others take no part in any pass.
    std::vector<Member*>& owing_ = scratch_.owing;
    // For each of them, with the shares fixed: how far A + E may grow before the
    // debt could be paid off this month.
    std::vector<Reach>& reach_ = scratch_.reach;
    double balanceLeft_ = 0.0;    // of the owing debts, after the last payment pass
    int owingWithShare_ = 0;      // how many of them have a share of the interest
    Member* served_ = nullptr;    // the one debt a classic order serves
    // The snowball's candidates, valid from the second month on.
    SmallestBalances smallest_;
    bool smallestKnown_ = false;
    // The avalanche's order: highest rate first, on a tie first in the list; the
    // debts before the cursor are no longer open.
    std::vector<Member*>& byRate_ = scratch_.byRate;
    std::size_t rateCursor_ = 0;
    // The owing debts of the baseline and the classic orders when nothing is kept:
    // there owing_ is not kept up.
    std::vector<PlainDebt>& plain_ = scratch_.plain;
    bool plainKnown_ = false;
    // For the plain passes' bound on their amounts: the largest periodic rate over
    // plain_ as made (no number when a debt has more than two periods a month), and
    // the balances owing at the start of the coming month added up.
    double plainLargestRate_ = 0.0;
    double plainBalanceSum_ = 0.0;
    // The classic orders go the plain way too when nothing is kept.
    bool plainClassic_ = false;
    // Where in plain_ the debt a classic order serves now is; none is noDebt.
    static constexpr std::size_t noDebt = std::numeric_limits<std::size_t>::max();
    std::size_t servedAt_ = noDebt;
    // Where in plain_ the debts are that their own payments may pay off in the coming
    // month (by the test that simulateMonth makes first), in list order: no other
    // debt but the one served can finish in it.
    std::vector<uint32_t>& nearPayoff_ = scratch_.nearPayoff;
    // The snowball's candidates in plain_, valid as smallestKnown_ says.
    SmallestBelowBound plainSmallest_;
    // The share of interest pays its months through plainShareDebts_ while its shares
    // are fixed; reach_ then goes with plainShareDebts_.
    bool plainShares_ = false;
    std::vector<PlainShareDebt>& plainShareDebts_ = scratch_.plainShareDebts;
    bool plainSharesKnown_ = false;
    // X of each month plainSharesPass paid, when runs are kept: those runs are made
    // from it once the compact array is left (replayPlainRuns).
    std::vector<double>& plainExtras_ = scratch_.plainExtras;
    bool runsToReplay_ = false;
    // The same for plainShareDebts_ as plainLargestRate_ and plainBalanceSum_ for plain_.
    double plainShareLargestRate_ = 0.0;
    double plainShareBalanceSum_ = 0.0;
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
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Member& member = members_[i];
        if (member.level == level && member.isOpenWithBalance()) {
            ++count;
            sum += terms_[i].totalInterest;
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
    if (method_ == SpreadMethod::Snowball) {
        if (Member* target = smallestKnown_ ? smallest_.firstOpen() : nullptr)
            return target;
        // Each of them is finishing (or it is the first month): the next smallest,
        // from the debts still open.
        smallest_.clear();
        for (Member* member : owing_)
            if (member->isOpenWithBalance())
                smallest_.offer(member);
        smallestKnown_ = true;
        return smallest_.firstOpen();
    }
    if (method_ == SpreadMethod::Avalanche && !byRate_.empty()) {
        while (rateCursor_ < byRate_.size() && !byRate_[rateCursor_]->isOpenWithBalance())
            ++rateCursor_;
        return rateCursor_ < byRate_.size() ? byRate_[rateCursor_] : nullptr;
    }
    Member* target = nullptr;
    for (Member* member : owing_) {
        if (!member->isOpenWithBalance())
            continue;
        if (!target) {
            target = member;
        } else if (method_ == SpreadMethod::Snowball) {
            if (member->balance() < target->balance())
                target = member;
        } else if (termsOf(*member).statedRate > termsOf(*target).statedRate) {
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
            interestSum += termsOf(*member).totalInterest;
            ++servedCount;
        }
    }
    for (Member* member : owing_) {
        if (!member->receivesExtra)
            member->weight = 0.0;
        else if (interestSum != 0)
            member->weight = termsOf(*member).totalInterest / interestSum;
        else
            member->weight = 1.0 / servedCount;
    }
}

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
    plainClassic_ = !list_ && (method_ == SpreadMethod::Snowball ||
                               (method_ == SpreadMethod::Avalanche && byRate_.size() == owing_.size()));
    plainShares_ = method_ == SpreadMethod::ShareOfInterest && !context_.priorityMode;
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
    if (!spareBlock || spareBlock.use_count() != 1)
        spareBlock = std::make_shared<RunBlock>();
    spareBlock->clear();
    runs_ = spareBlock.get();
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
            reach_.push_back(reachOf(member));
            owingWithShare_ += member.interestShare > 0 ? 1 : 0;
        }
    }
    served_ = nullptr;
    smallestKnown_ = false;
    byRate_.clear();
    rateCursor_ = 0;
    plain_.clear();
    plainKnown_ = false;
    servedAt_ = noDebt;
    nearPayoff_.clear();
    plainShareDebts_.clear();
    plainSharesKnown_ = false;
    plainExtras_.clear();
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

// The share of interest's months while the shares are fixed go through the compact
// array of the debts owing (plainShareDebts_), whether runs are kept or not.
void Evaluation::monthWithFixedShares()
{
    context_.currentLevel = context_.nextLevel;
    more_ = false;
    plainSharesMonth();
}

void Evaluation::monthWithRestatedShares()
{
    context_.currentLevel = context_.nextLevel;
    more_ = false;
    // The baseline serves no debt, so nothing is handed on and no month is foreseen.
    if (method_ == SpreadMethod::MinimumsOnly) {
        finishingPool_ = 0;
        if (list_)
            paymentPass<Pass::Minimums>();
        else
            plainPass<Pass::Minimums>();
        return;
    }
    if (plainClassic_) {
        plainClassicMonth();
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
                p += monthExtra * member.weight * member.perPeriod();
            MonthEnd end = simulateMonth(member.balance(), member.periodicRate, member.periodsPerMonth, p);
            if (end.paysOff) {
                MemberTerms& terms = termsOf(member);
                nextExtra += member.periodsPerMonth * terms.regularPayment - end.paid;
                member.payment = p;
                terms.paymentIsSet = true;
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
    if (method_ == SpreadMethod::Snowball)
        paymentPass<Pass::RollingOverToTheSmallest>();
    else
        paymentPass<Pass::RollingOver>();
}

// Pays the month of every owing debt in list order and keeps only those still owing.
// With rollsOver, the payment of each debt paid off joins the extra.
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

template <Evaluation::Pass kind>
void Evaluation::paymentPass()
{
    constexpr bool rollsOver = kind == Pass::RollingOver || kind == Pass::RollingOverToTheSmallest;
    constexpr bool findsSmallest = kind == Pass::RollingOverToTheSmallest;
    AccelerationContext& c = context_;
    std::size_t kept = 0;
    // The sums stay in registers through the pass, added in the same order.
    double interestAfter = c.interestAfter;
    double balanceLeft = 0.0;
    bool more = false;
    bool stopped = false;
    if constexpr (findsSmallest)
        smallest_.clear();
    Member** const owing = owing_.data();
    const std::size_t owingCount = owing_.size();
    std::size_t i = 0;
    for (; i < owingCount && !stopped; ++i) {
        Member& member = *owing[i];
        const int g = member.periodsPerMonth;
        const double q = member.periodicRate;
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
            p += finishingPool_ * w * member.perPeriod();
        double interestPaid = member.interestPaid;
        for (int period = 0; period < g && b > 0; ++period) {
            // periodAddingInterest written out: through it the compiler stops inlining
            // the run bookkeeping below, and this is the engine's hottest loop.
            const double interest = b * q;
            interestPaid += interest;
            interestAfter += interest;
            // Within a dollar of what is owed, the payment clears the debt.
            if (p + 1 > interest + b) {
                p = interest + b;
                member.state = AccelerationState::PaidOff;
            }
            double after = b + interest - p;
            if (after < 1)
                after = 0;
            if (after != 0)
                more = true;
            else
                paidOff(member, rollsOver);
            if (!allKept(p, after, interestAfter, interestPaid)) {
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
            owing[kept++] = &member;
            if constexpr (findsSmallest)
                smallest_.offer(&member);
        }
    }
    // When the amounts grew too large, the debts after the one that stopped keep
    // what they owed.
    for (; stopped && i < owingCount; ++i) {
        balanceLeft += owing[i]->balance();
        owing[kept++] = owing[i];
    }
    owing_.resize(kept);
    c.interestAfter = interestAfter;
    balanceLeft_ = balanceLeft;
    if (more)
        more_ = true;
    smallestKnown_ = findsSmallest && !stopped;
}

void Evaluation::makePlain()
{
    plain_.clear();
    plain_.reserve(owing_.size());
    nearPayoff_.clear();
    for (const Member* member : owing_) {
        if (plainClassic_ && !(member->balanceNow > member->periodsPerMonth * member->payment + 3))
            nearPayoff_.push_back(static_cast<uint32_t>(plain_.size()));
        const uint32_t index = static_cast<uint32_t>(member - members_.data());
        plain_.push_back({member->balanceNow, member->periodicRate, member->payment, member->interestPaid, index,
                          member->periodsPerMonth, terms_[index].own.followsBalance()});
    }
    // The largest rate keeps a NaN once it meets one.
    double rate = 0.0, balances = 0.0;
    for (const PlainDebt& debt : plain_) {
        if (debt.periodicRate > rate || debt.periodicRate != debt.periodicRate || debt.periodsPerMonth > 2)
            rate = debt.periodsPerMonth > 2 ? std::numeric_limits<double>::quiet_NaN() : debt.periodicRate;
        balances += debt.balance;
    }
    plainLargestRate_ = rate;
    plainBalanceSum_ = balances;
    plainSmallest_.reserve(plain_.size());
    plainKnown_ = true;
}

// The month of a classic order when nothing is kept: the same steps as
// monthWithRestatedShares and the rolling-over payment pass, in the same order.
void Evaluation::plainClassicMonth()
{
    if (!plainKnown_)
        makePlain();
    choosePlainTarget();
    double monthExtra = extra_;
    const std::size_t passLimit = members_.size() + 2;
    for (std::size_t pass = 0; pass < passLimit; ++pass) {
        double nextExtra = monthExtra;
        bool anyFinishing = false;
        auto foresee = [&](std::size_t at) {
            PlainDebt& debt = plain_[at];
            Member& member = members_[debt.member];
            if (member.state != AccelerationState::Open)
                return;
            double p = debt.payment;
            if (at == servedAt_)
                p += monthExtra * member.perPeriod();
            MonthEnd end = simulateMonth(debt.balance, debt.periodicRate, debt.periodsPerMonth, p);
            if (end.paysOff) {
                MemberTerms& terms = terms_[debt.member];
                nextExtra += debt.periodsPerMonth * terms.regularPayment - end.paid;
                debt.payment = p;
                member.payment = p;
                terms.paymentIsSet = true;
                member.state = AccelerationState::Finishing;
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
        choosePlainTarget();
    }
    finishingPool_ = monthExtra;
    if (method_ == SpreadMethod::Snowball)
        plainPass<Pass::RollingOverToTheSmallest>();
    else
        plainPass<Pass::RollingOver>();
}

// The debt that classicTarget would choose, as a place in plain_.
void Evaluation::choosePlainTarget()
{
    servedAt_ = noDebt;
    auto isOpen = [&](uint32_t at) { return members_[plain_[at].member].state == AccelerationState::Open; };
    if (method_ == SpreadMethod::Snowball) {
        const uint32_t* target = smallestKnown_ ? plainSmallest_.firstOpen(isOpen) : nullptr;
        if (!target) {
            plainSmallest_.restartWithAll();
            for (std::size_t at = 0; at < plain_.size(); ++at)
                if (isOpen(static_cast<uint32_t>(at)))
                    plainSmallest_.offer(plain_[at].balance, static_cast<uint32_t>(at));
            smallestKnown_ = true;
            target = plainSmallest_.firstOpen(isOpen);
        }
        if (target)
            servedAt_ = *target;
        return;
    }
    while (rateCursor_ < byRate_.size() && !byRate_[rateCursor_]->isOpenWithBalance())
        ++rateCursor_;
    if (rateCursor_ == byRate_.size())
        return;
    // plain_ is in list order.
    const uint32_t member = static_cast<uint32_t>(byRate_[rateCursor_] - members_.data());
    auto found = std::lower_bound(plain_.begin(), plain_.end(), member,
                                  [](const PlainDebt& debt, uint32_t index) { return debt.member < index; });
    if (found != plain_.end() && found->member == member)
        servedAt_ = static_cast<std::size_t>(found - plain_.begin());
}

// The payment pass of the baseline and of the classic orders when no runs are kept,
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
// at most) is above L (1 + Q)^2, no interest above that times Q, and the month's
// interests add up to at most 2 L (1 + Q)^2 Q. Such a debt's payment is below its
// balance, and its interest paid is part of the interest so far and the month's. So
// with X = L (1 + Q)^2 (1 + 2 Q) + A each of the four amounts the test adds is at most
// X, their sum at most 4 X. Each is a sum of non-negative terms, fewer than 2^40 of
// them, so rounding moves it by far less than a factor of 2: with 8 X below the bound
// the test would pass in each of its periods. A NaN in L, Q or A fails the comparison.
template <Evaluation::Pass kind>
void Evaluation::plainPass()
{
    constexpr bool rollsOver = kind == Pass::RollingOver || kind == Pass::RollingOverToTheSmallest;
    constexpr bool findsSmallest = kind == Pass::RollingOverToTheSmallest;
    if (!plainKnown_)
        makePlain();
    double interestAfter = context_.interestAfter;
    const bool bounded = monthStaysBelowTheBound(plainBalanceSum_, plainLargestRate_, interestAfter);
    double balanceLeft = 0.0;
    bool more = false;
    bool stopped = false;
    PlainDebt* const debts = plain_.data();
    const std::size_t count = plain_.size();
    const std::size_t served = rollsOver ? servedAt_ : noDebt;
    if constexpr (rollsOver)
        nearPayoff_.clear();
    if constexpr (findsSmallest)
        plainSmallest_.restart();
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i < count; ++i) {
        // The debt's amounts stay in registers through its periods and are written
        // back whole.
        const PlainDebt& debt = debts[i];
        const double q = debt.periodicRate;
        const uint32_t index = debt.member;
        const int g = debt.periodsPerMonth;
        const bool followsBalance = debt.followsBalance;
        double balance = debt.balance;
        double ownPayment = debt.payment;
        if (kind == Pass::Minimums && followsBalance) [[unlikely]]
            ownPayment = terms_[index].own.forBalance(balance);
        double payment = ownPayment;
        if (rollsOver && i == served)
            payment += finishingPool_ * (g == 2 ? 0.5 : 1.0);
        double interestPaid = debt.interestPaid;
        if (bounded && !(rollsOver && i == served) && balance > g * ownPayment + 3) [[likely]] {
            payUntested(balance, interestPaid, interestAfter, q, ownPayment, g);
            more = true;
            balanceLeft += balance;
            if constexpr (rollsOver) {
                if (!(balance > g * ownPayment + 3))
                    nearPayoff_.push_back(static_cast<uint32_t>(kept));
            }
            if constexpr (findsSmallest)
                plainSmallest_.offer(balance, static_cast<uint32_t>(kept));
            debts[kept++] = {balance, q, ownPayment, interestPaid, index, static_cast<int16_t>(g), followsBalance};
            continue;
        }
        // A debt still owing has a balance, so its first period is always paid.
        int period = 0;
        do {
            const double b = balance;
            const double interest = b * q;
            interestPaid += interest;
            interestAfter += interest;
            if (payment + 1 > interest + b)
                payment = interest + b;
            double after = b + interest - payment;
            if (after < 1)
                after = 0;
            if (after != 0) {
                more = true;
            } else if constexpr (rollsOver) {
                paidOff(members_[index], true);
            } else if (firstPayoffMonth_ == 0) {
                firstPayoffMonth_ = month_;
            }
            if (!allKeptFromZero(payment, after, interestAfter, interestPaid)) {
                stopTooLarge(terms_[index], after);
                stopped = true;
                break;
            }
            balance = after;
        } while (++period < g && balance > 0);
        if (balance > 0) {
            balanceLeft += balance;
            if constexpr (rollsOver) {
                if (!(balance > g * ownPayment + 3))
                    nearPayoff_.push_back(static_cast<uint32_t>(kept));
            }
            if constexpr (findsSmallest)
                plainSmallest_.offer(balance, static_cast<uint32_t>(kept));
            debts[kept++] = {balance, q, ownPayment, interestPaid, index, static_cast<int16_t>(g), followsBalance};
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
        kept = keepTheRest(debts, i, count, kept, balanceLeft);
    plain_.resize(kept);
    context_.interestAfter = interestAfter;
    balanceLeft_ = balanceLeft;
    plainBalanceSum_ = balanceLeft;
    if (more)
        more_ = true;
    if constexpr (rollsOver)
        smallestKnown_ = findsSmallest && !stopped;
}

// A month with fixed shares over the compact array of the debts owing, made from
// their members in the first such month.
void Evaluation::plainSharesMonth()
{
    if (!plainSharesKnown_) {
        plainShareDebts_.clear();
        plainShareDebts_.reserve(owing_.size());
        for (const Member* member : owing_)
            plainShareDebts_.push_back({member->balanceNow, member->periodicRate, member->payment,
                                        member->interestShare, member->interestPaid,
                                        static_cast<uint32_t>(member - members_.data()), member->periodsPerMonth,
                                        member->state});
        double rate = 0.0, balances = 0.0;
        for (const PlainShareDebt& debt : plainShareDebts_) {
            if (debt.periodicRate > rate || debt.periodicRate != debt.periodicRate || debt.periodsPerMonth > 2)
                rate = debt.periodsPerMonth > 2 ? std::numeric_limits<double>::quiet_NaN() : debt.periodicRate;
            balances += debt.balance;
        }
        plainShareLargestRate_ = rate;
        plainShareBalanceSum_ = balances;
        plainSharesKnown_ = true;
        if (list_) {
            for (const PlainShareDebt& debt : plainShareDebts_)
                terms_[debt.member].plainMonths = -1;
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
        const double amount = (extra_ + finishingPool_) * (1 + reachMargin);
        for (std::size_t i = 0; i < plainShareDebts_.size(); ++i) {
            if (!reach_[i].within(amount))
                continue;
            PlainShareDebt& debt = plainShareDebts_[i];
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
            const double p = debt.payment + (extra_ + finishingPool_) * w * (g == 2 ? 0.5 : 1.0);
            // The balance stays as it is in this pass, so each of the g periods
            // would ask the same.
            const double need = b * debt.periodicRate + b;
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
                // A half-monthly debt paid off in its first half needs none of its second.
                if (g == 2)
                    pool_ += p / w;
            }
            debt.payment = p;
            terms_[debt.member].paymentIsSet = true;
            debt.state = AccelerationState::Finishing;
            reach_[i] = {};
        }
    } while (pool_ != finishingPool_ && ++passes < passLimit);

    pool_ = 0;
    plainSharesPass();
}

void Evaluation::plainSharesPass()
{
    AccelerationContext& c = context_;
    double freed = 0.0;   // U
    double interestAfter = c.interestAfter;
    double balanceLeft = 0.0;
    bool more = false;
    bool stopped = false;
    PlainShareDebt* const debts = plainShareDebts_.data();
    const std::size_t count = plainShareDebts_.size();
    const double extra = extra_ + finishingPool_;
    if (list_)
        plainExtras_.push_back(extra);
    // Debts the month cannot end are paid without tests while no amount can reach the
    // bound, as in plainPass (which says why).
    const bool bounded = monthStaysBelowTheBound(plainShareBalanceSum_, plainShareLargestRate_, interestAfter);
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i < count; ++i) {
        PlainShareDebt& debt = debts[i];
        const int g = debt.periodsPerMonth;
        const double q = debt.periodicRate;
        const double w = debt.share;
        double p = debt.payment;
        if (debt.state == AccelerationState::Open)
            p += extra * w * (g == 2 ? 0.5 : 1.0);
        double b = debt.balance;
        double interestPaid = debt.interestPaid;
        if (bounded && b > g * p + 3) [[likely]] {
            payUntested(b, interestPaid, interestAfter, q, p, g);
            more = true;
            balanceLeft += b;
            // Written whole from registers: reading the debt back just after storing
            // two of its fields would wait for the stores.
            const PlainShareDebt paid{b, q, debt.payment, w, interestPaid, debt.member, debt.periodsPerMonth, debt.state};
            reach_[kept] = reachOf(paid);
            debts[kept++] = paid;
            continue;
        }
        // A debt still owing has a balance, so its first period is always paid.
        // Only a month that ends the debt (or the evaluation) pays other than X w / g.
        // Kept apart: an array of them written by halves and read whole would wait.
        double paidFirst = 0.0, paidSecond = 0.0;
        int period = 0;
        do {
            const double interest = b * q;
            interestPaid += interest;
            interestAfter += interest;
            const double p0 = p;
            if (p + 1 > interest + b) {
                p = interest + b;
                if (debt.state != AccelerationState::PaidOff) {
                    debt.state = AccelerationState::PaidOff;
                    paidOffShare_ += w;
                }
            }
            double after = b + interest - p;
            if (after < 1)
                after = 0;
            if (after != 0) {
                more = true;
            } else {
                freed += g * p0;
                // paidOff without its member, which a long list no longer has in the
                // cache: the compact array has no levels, and nothing rolls over.
                if (w > 0)
                    --owingWithShare_;
                if (firstPayoffMonth_ == 0)
                    firstPayoffMonth_ = month_;
            }
            if (!allKeptFromZero(p, after, interestAfter, interestPaid)) {
                stopTooLarge(terms_[debt.member], after);
                stopped = true;
                break;
            }
            b = after;
            (period == 0 ? paidFirst : paidSecond) = p;
        } while (++period < g && b > 0);
        debt.balance = b;
        debt.interestPaid = interestPaid;
        if (list_ && (stopped || !(b > 0)))
            keepTail(terms_[debt.member], paidFirst, paidSecond, period);
        if (b > 0) {
            balanceLeft += b;
            reach_[kept] = reachOf(debt);
            if (kept != i)
                debts[kept] = debt;
            ++kept;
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
            terms_[debts[rest].member].plainMonths = month_ - 1;
    }
    if (stopped)
        kept = keepTheRest(debts, i, count, kept, balanceLeft);
    plainShareDebts_.resize(kept);
    c.interestAfter = interestAfter;
    balanceLeft_ = balanceLeft;
    plainShareBalanceSum_ = balanceLeft;
    if (more)
        more_ = true;
    if (stopped)
        return;
    if (paidOffShare_ < 1)
        extra_ += freed / (1 - paidOffShare_);
}

// The debts still owing go back to their members, where the restated months and the
// outcome read them.
void Evaluation::leavePlainShares()
{
    if (!plainShares_)
        return;
    plainShares_ = false;
    if (!plainSharesKnown_)
        return;
    owing_.clear();
    const int months = static_cast<int>(plainExtras_.size());
    for (const PlainShareDebt& debt : plainShareDebts_) {
        Member& member = members_[debt.member];
        member.balanceNow = debt.balance;
        member.interestPaid = debt.interestPaid;
        member.payment = debt.payment;
        member.state = debt.state;
        owing_.push_back(&member);
        if (list_ && terms_[debt.member].plainMonths < 0)
            terms_[debt.member].plainMonths = months;
    }
    plainShareDebts_.clear();
    plainSharesKnown_ = false;
}

// The compact array pays from the first month, so a debt's first run starts there and
// no run of its months can reach the largest count.
static_assert(2 * accelerationMonthLimit < UINT16_MAX);

// A debt's runs of the months plainSharesPass paid, as recordPayment would have made
// them period by period (the g periods of a month pay the same), written straight
// into consecutive chunks of its own; the last run stays open, as recordPayment
// leaves it. The debt has no runs before: the compact array pays from the first month.
void Evaluation::replayPlainRuns(std::size_t index)
{
    MemberTerms& terms = terms_[index];
    const std::size_t mostRuns = static_cast<std::size_t>(std::max(terms.plainMonths, 0) + terms.tailCount);
    if (mostRuns == 0)
        return;
    Member& member = members_[index];
    RunCursor& cursor = cursors_[index];
    // Each month and each amount of the tail starts at most one run.
    const uint32_t first = runs_->addChunks((mostRuns + RunBlock::chunkSize - 1) / RunBlock::chunkSize);
    PaymentRun* const out = &runs_->run(std::size_t(first) * RunBlock::chunkSize);
    std::size_t written = 0;
    double amount = 0.0;
    int count = 0;
    auto put = [&] {
        out[written].amount.set(amount);
        out[written].count.set(static_cast<uint16_t>(count));
        ++written;
    };
    const double payment = terms.regularPayment;
    const double w = member.interestShare;
    const double perPeriod = member.perPeriod();
    const int g = member.periodsPerMonth;
    const double* extras = plainExtras_.data();
    for (int month = 0; month < terms.plainMonths; ++month) {
        const double p = payment + extras[month] * w * perPeriod;
        if (count > 0 && p == amount) {
            count += g;
            continue;
        }
        if (count > 0)
            put();
        amount = p;
        count = g;
    }
    for (int period = 0; period < terms.tailCount; ++period) {
        const double p = terms.tail[static_cast<std::size_t>(period)];
        if (count > 0 && p == amount) {
            ++count;
            continue;
        }
        if (count > 0)
            put();
        amount = p;
        count = 1;
    }
    member.runAmount = amount;
    member.runCount = static_cast<uint16_t>(count);
    const std::size_t chunksUsed = (written + RunBlock::chunkSize - 1) / RunBlock::chunkSize;
    runs_->releaseFrom(first + static_cast<uint32_t>(chunksUsed));
    if (written > 0)
        terms.firstChunk = first;
    cursor.slot = static_cast<uint32_t>(std::size_t(first) * RunBlock::chunkSize + written);
    cursor.count = static_cast<uint32_t>(written);
}

bool Evaluation::noOwingDebtHasAShare() const
{
    return owingWithShare_ == 0 && !(plainShares_ ? plainShareDebts_.empty() : owing_.empty());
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

void Evaluation::finish()
{
    if (!list_)
        return;
    // The records and the slots of the last runs are asked for ahead, or a long list
    // waits for each in turn.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i + ahead < members_.size()) {
            const char* next = reinterpret_cast<const char*>(terms_[i + ahead].debt);
            for (std::size_t offset : {0, 64, 128, 159})
                __builtin_prefetch(next + offset, 1);
            const uint32_t slot = cursors_[i + ahead].slot;
            if (slot % RunBlock::chunkSize != 0)
                __builtin_prefetch(&runs_->run(slot), 1);
        }
        Member& member = members_[i];
        if (runsToReplay_)
            replayPlainRuns(i);
        closeRun(member);
        MemberTerms& terms = terms_[i];
        Debt& debt = *terms.debt;
        if (terms.hadBalance)
            debt.Principle_Balance.set(member.balanceNow);
        if (terms.paymentIsSet)
            debt.Amount_of_Payment.set(member.payment);
        debt.interestShare.set(member.interestShare);
        debt.acceleratedInterest.set(member.interestPaid);
        debt.accelerationState = member.state;
        const RunCursor& cursor = cursors_[i];
        if (cursor.count > 0 && !debt.paymentSchedule)
            debt.paymentSchedule = std::make_unique<PaymentSchedule>();
        if (debt.paymentSchedule)
            *debt.paymentSchedule =
                cursor.count > 0 ? PaymentSchedule(spareBlock, terms.firstChunk,
                                                   (cursor.slot - 1) / RunBlock::chunkSize, cursor.count)
                                 : PaymentSchedule();
    }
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
            leavePlainShares();
            // The months from now on record their runs after these.
            if (runsToReplay_) {
                for (std::size_t i = 0; i < members_.size(); ++i)
                    replayPlainRuns(i);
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
            more_ = false;
    }
    for (const PlainDebt& debt : plain_) {
        Member& member = members_[debt.member];
        member.balanceNow = debt.balance;
        member.interestPaid = debt.interestPaid;
    }
    leavePlainShares();
    finish();
    outcome.firstPayoffMonth = firstPayoffMonth_;
    outcome.interestPaid = c.interestAfter;
    // Minimums only stops where the listing before acceleration does, whose total
    // cost is the principal and its interest; the others show the list's totals.
    const bool totalsKept = method_ == SpreadMethod::MinimumsOnly
                                ? allKept({totalPrincipal_, c.interestAfter, totalPrincipal_ + c.interestAfter})
                                : allKept({totalInterest_, totalPrincipal_, c.interestAfter});
    if (tooLarge_ < 0 && !totalsKept)
        tooLarge_ = 0;
    if (tooLarge_ >= 0) {
        outcome.tooLargeToCompute = true;
        outcome.balanceGrew = balanceGrew_;
        if (tooLarge_ > 0)
            outcome.neverPaidOff.push_back(tooLarge_);
    } else if (more_) {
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

constexpr std::size_t longestPlanLine = 99;

std::string cutLine(std::string line)
{
    if (line.size() <= longestPlanLine)
        return line;
    line.resize(wholeCharactersWithin(line, longestPlanLine));
    return line;
}

char* copyText(char* end, std::string_view text) { return std::copy(text.begin(), text.end(), end); }

std::string money(double value) { return formatTwoDecimals(value); }

}

int beginAcceleration(AccelerationRun& run)
{
    AccelerationContext& c = run.context;
    c.priorityMode = false;
    c.maxPriority = 0;
    int count = 0;
    double totalPrincipal = 0;
    double totalInterest = 0;
    copyList(run.working, mainDebtList, [&](Debt& debt) {
        ++count;
        int16_t priority = 0;
        if (debt.Priority.get(priority)) {
            c.nextLevel = priority;
            if (priority > c.maxPriority)
                c.maxPriority = priority;
            c.priorityMode = true;
        }
        totalPrincipal += debt.Principle_Balance.valueOr(0.0);
        totalInterest += totalInterestOf(debt);
        debt.acceleratedInterest.set(0.0);
        debt.accelerationState = AccelerationState::Open;
    });
    run.working.totalPrincipal = totalPrincipal;
    run.working.totalInterest = totalInterest;
    c.openingPriorityMode = c.priorityMode;
    c.openingNextLevel = c.nextLevel;
    c.resultsAvailable = false;
    return count;
}

AccelerationOutcome runAcceleration(AccelerationRun& run, double extraPerMonth, SpreadMethod method,
                                    std::vector<double>* balanceByMonth)
{
    return Evaluation(run.context, &run.working, method, balanceByMonth).run(extraPerMonth);
}

AccelerationOutcome simulateAcceleration(const AccelerationRun& run, double extraPerMonth, SpreadMethod method,
                                         std::vector<double>* balanceByMonth)
{
    AccelerationContext context = run.context;
    return Evaluation(context, nullptr, method, balanceByMonth).run(extraPerMonth);
}

void commitAcceleration(const AccelerationRun& run)
{
    std::vector<const Debt*> working;
    run.working.forEach([&](const Debt* debt) { working.push_back(debt); });
    std::size_t index = 0;
    mainDebtList.forEach([&](Debt* debt) {
        if (index < working.size() && working[index]->paymentSchedule)
            debt->paymentSchedule = copySchedule(working[index]->paymentSchedule.get());
        ++index;
    });
    mainDebtList.accelerationAmount = run.working.accelerationAmount;
    mainDebtList.accelerationMethod = run.working.accelerationMethod;
    spareBlock.reset();
    sharedScratch.reset();
}

// The run block and the arrays stay for the next opening, whose first evaluation
// then finds its memory at hand; no schedule holds the block any more.
void cancelAcceleration(AccelerationRun& run) { clearList(run.working); }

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
            // Written in place, so that each line costs one string of its own length.
            constexpr std::string_view make = "    make ", paymentsOf = " payments of $";
            char text[make.size() + wholeRoom + paymentsOf.size() + twoDecimalsRoom];
            char* end = copyText(text, make);
            end = writeWhole(end, run->count.valueOr(0));
            end = copyText(end, paymentsOf);
            end = writeTwoDecimals(end, run->amount.valueOr(0.0));
            if (std::size_t(end - text) <= longestPlanLine)
                lines.emplace_back(text, end);
            else
                lines.push_back(cutLine(std::string(text, end)));
        });
    });
    if (lines.size() < maxLines)
        put("Results in a savings of $" + money(context.savings));
    return lines;
}

}
