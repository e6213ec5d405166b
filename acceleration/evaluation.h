// What the files of the acceleration engine share: the evaluation, its members, its
// compact arrays and the rules of a period, by the notation of acceleration.h. Not
// for use outside acceleration/. The files:
//   acceleration.cpp     the public calls: begin, run, simulate, commit, cancel
//   evaluation.cpp       a run's preparation and its month loop
//   month_passes.cpp     months paid through each debt's member (runs recorded)
//   compact_passes.cpp   months paid through the compact arrays
//   priority_levels.cpp  whom a month serves: levels, snowball and avalanche
//   run_recording.cpp    the compact runs replayed, and the schedules written
//   plan_lines.cpp       the plan block and the messages
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "acceleration/acceleration.h"
#include "debts/debt_list.h"
#include "debts/debt_terms.h"
#include "debts/number_text.h"

namespace owezap::engine {

// One debt of the evaluation with what its months need. The fields the months change
// are held here, side by side for all debts in 64 bytes each, and written to the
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
    int8_t periodsPerMonth = 1;  // g, as its kind has it
    bool receivesExtra = false;

    double balance() const { return balanceNow; }
    bool isOpenWithBalance() const { return state == AccelerationState::Open && balanceNow > 0; }
    double perPeriod() const;
};
static_assert(sizeof(Member) == 64, "a member is one cache line");

// What a month rarely needs of a debt, beside its member at the same index.
struct MemberTerms {
    Debt* debt = nullptr;        // the working copy, none when no runs are recorded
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
    // When its runs are recorded, a debt paid by the fixed shares' compact array pays
    // regularPayment + X w / g in each period of its first compactMonths months (X the
    // month's extra and pool, logged per month) and then the tail's amounts: its runs
    // are made from these afterwards, one debt at a time. -1 while it still pays.
    int compactMonths = 0;
    // The tail: tailCount periods, each but the last paying tailPayment, the last
    // tailLast (less when the one-dollar rule cut it).
    int tailCount = 0;
    double tailPayment = 0.0;
    double tailLast = 0.0;
};

// Where a member's next finished run goes in the block, and how many it has.
struct RunCursor {
    uint32_t slot = 0;   // a multiple of the chunk size when its chunk is full (or none yet)
    uint32_t count = 0;
};

// A loan whose payments were rounded down stores a total interest a little below 0;
// as a share of the extra it would take money away, so it counts as none.
inline double totalInterestOf(const Debt& debt) { return std::max(0.0, debt.Total_Interest_on_Debt.valueOr(0.0)); }

inline bool allWritable(std::initializer_list<double> values)
{
    for (double value : values)
        if (!isKeptNumber(value))
            return false;
    return true;
}

[[gnu::noinline]] bool eachWritable(double a, double b, double c, double d);

// The same for the four amounts every period of the payment pass writes. Their sizes
// added up are below the bound in all but the rarest case, and then each of them is.
inline bool allWritable(double a, double b, double c, double d)
{
    if (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d) < keptNumberBound) [[likely]]
        return true;
    return eachWritable(a, b, c, d);
}

// The same for amounts never below 0, or no number, whose sum then needs no sizes:
// those of the compact passes, where a payment is a debt's own (never below 0) plus an
// extra of 0 or more, a balance left is 0 or at least a dollar, and each interest is
// a positive balance at a rate of 0 or more.
inline bool allWritableFromZero(double a, double b, double c, double d)
{
    if (a + b + c + d < keptNumberBound) [[likely]]
        return true;
    return eachWritable(a, b, c, d);
}

// Whether no amount of a compact pass's month can reach the bound, from the balances
// owing at its start, the largest periodic rate and the interest so far (the
// comment above compactPass says why).
inline bool monthStaysBelowTheBound(double balances, double largestRate, double interestSoFar)
{
    const double grown = (1 + largestRate) * (1 + largestRate);
    return 8 * (balances * grown * (1 + 2 * largestRate) + interestSoFar) < keptNumberBound;
}

// The most periods a month the engine pays: the kinds' table (debts/debt_terms.h)
// gives each kind's, and a test holds every kind to this. Its months' runs then never
// reach the largest count (run_recording.cpp).
inline constexpr int mostPeriodsPerMonth = 32;

// 1 / g for every g up to the most, worked out once: x * perPeriodOf(g) is x / g
// without a division (exactly x / g for 1, 2 and 4 periods).
inline constexpr std::array<double, mostPeriodsPerMonth + 1> perPeriodTable = [] {
    std::array<double, mostPeriodsPerMonth + 1> table{};
    for (int g = 1; g <= mostPeriodsPerMonth; ++g)
        table[static_cast<std::size_t>(g)] = 1.0 / g;
    return table;
}();
inline double perPeriodOf(int g) { return perPeriodTable[static_cast<std::size_t>(g)]; }
inline double Member::perPeriod() const { return perPeriodOf(periodsPerMonth); }

// What a month's extra X adds to each period's payment of a debt with share w of it:
// X w / g. Every pass and look-ahead asks here.
inline double extraPerPeriod(double extra, double share, double perPeriod) { return extra * share * perPeriod; }

// The month of a debt that the month cannot end: each of its g periods an interest
// and a payment, with no test.
[[gnu::always_inline]] inline void payUntested(double& balance, double& interestPaid, double& interestAfter, double q,
                                               double payment, int g)
{
    // g is at least 1: the first period is paid before any test.
    int period = 0;
    do {
        const double interest = balance * q;
        interestPaid += interest;
        interestAfter += interest;
        balance = balance + interest - payment;
    } while (++period < g);
}

// The largest periodic rate over a compact array (no number when a debt has more
// than two periods a month, which the bound below does not cover) and its balances
// added up: what monthStaysBelowTheBound asks.
struct BoundTerms {
    double largestRate = 0.0;
    double balances = 0.0;
};

template <typename Compact>
BoundTerms boundTermsOf(const std::vector<Compact>& debts)
{
    // The largest rate keeps a NaN once it meets one.
    double rate = 0.0, balances = 0.0;
    for (const Compact& debt : debts) {
        if (debt.periodicRate > rate || debt.periodicRate != debt.periodicRate || debt.periodsPerMonth > 2)
            rate = debt.periodsPerMonth > 2 ? std::numeric_limits<double>::quiet_NaN() : debt.periodicRate;
        balances += debt.balance;
    }
    return {rate, balances};
}

// When the amounts grew too large, the debts after the one that stopped keep what
// they owed; returns how many debts still owe.
template <typename Compact>
std::size_t carryTheRest(Compact* debts, std::size_t from, std::size_t count, std::size_t stillOwing,
                         double& balanceLeft)
{
    for (std::size_t i = from; i < count; ++i) {
        balanceLeft += debts[i].balance;
        debts[stillOwing++] = debts[i];
    }
    return stillOwing;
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

inline Reach reachOf(double b, double q, double payment, int g, double w)
{
    const double need = b * q + b;
    return {(need - payment - reachMargin / 2 * need) * g, w};
}

// How one month of payments p ends for a balance b, by the same steps as the
// payment pass: whether the debt is then paid off, and what it paid in all.
struct MonthEnd {
    bool paysOff = false;
    double paid = 0.0;
};

inline MonthEnd simulateMonth(double b, double q, int periodsPerMonth, double p)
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

// The same for the compact way: the debts whose balance after the payment pass is below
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
        uint32_t at;   // the place in compact_, which is in list order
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

// A debt still owing when no runs are recorded, by the baseline or a classic order, with
// only what its months change or read, so that a month walks a small array in list
// order.
struct CompactDebt {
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
struct CompactShareDebt {
    double balance;
    double periodicRate;
    double payment;
    double share;
    double interestPaid;
    uint32_t member;
    int16_t periodsPerMonth;
    AccelerationState state;
};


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
    std::vector<CompactDebt> compact;
    std::vector<uint32_t> nearPayoff;
    std::vector<CompactShareDebt> compactShareDebts;
    std::vector<double> compactExtras;
    bool inUse = false;
};


class Evaluation {
public:
    // Without a list, the evaluation reads the main list's terms and records nothing
    // but its outcome.
    Evaluation(AccelerationContext& context, DebtList* list, SpreadMethod method, std::vector<double>* balanceByMonth,
               std::unique_ptr<EvaluationScratch>& scratch, std::shared_ptr<RunBlock>* runBlock)
        : context_(context), list_(list), method_(method), balanceByMonth_(balanceByMonth), runBlock_(runBlock),
          scratch_(takeScratch(scratch))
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
    // When no runs are recorded, the baseline and the classic orders pay their months
    // through a compact array of the debts still owing.
    void makeCompact();
    template <Pass kind>
    void compactPass();
    void compactClassicMonth();
    void chooseCompactTarget();
    void compactSharesMonth();
    void compactSharesPass();
    void leaveCompactShares();
    void replayCompactRuns(std::size_t index);
    void paidOff(Member& member, bool rollsOver);
    // Asked for each debt of each finishing pass: inline, so that the debts a month
    // cannot end cost only simulateMonth's first test.
    bool foreseePayoff(Member& member, double balance, double payment, double& nextExtra);
    // What the month that ended a debt of the compact array (or the evaluation) paid.
    void recordTail(MemberTerms& terms, double payment, double last, int periods)
    {
        terms.compactMonths = month_ - 1;
        terms.tailCount = periods;
        terms.tailPayment = payment;
        terms.tailLast = last;
    }
    // The amounts of this debt grew too large to write, leaving it with a balance of
    // after: the evaluation stops there.
    void stopTooLarge(const MemberTerms& terms, double after)
    {
        tooLarge_ = terms.position;
        balanceGrew_ = !(after <= terms.startBalance);
    }
    void recordPayment(Member& member, double amount)
    {
        // Without a list to hold them, no runs are recorded.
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

    // The two things of a month that could change from one month to the next, each
    // asked in one place by every pass and look-ahead (the kept passes, the compact
    // passes and the finishing passes of both):
    // A, the extra of month_: the amount typed and every payment freed so far. An
    // amount typed that changes by month would be added here.
    double extraOfMonth() const { return extra_; }
    // q of a debt in month_, from the rate its kind gave it. A rate that changes by
    // month would be looked up here (and the compact passes' bound and the reach of
    // the next month asked again with it).
    double rateOfMonth(double periodicRate) const { return periodicRate; }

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
    // The run's block, where a list keeps the runs.
    std::shared_ptr<RunBlock>* const runBlock_;
    // An evaluation started while another one holds the run's arrays has its own.
    std::unique_ptr<EvaluationScratch> ownScratch_;
    EvaluationScratch& scratch_;
    EvaluationScratch& takeScratch(std::unique_ptr<EvaluationScratch>& runScratch)
    {
        if (!runScratch)
            runScratch = std::make_unique<EvaluationScratch>();
        if (!runScratch->inUse) {
            runScratch->inUse = true;
            return *runScratch;
        }
        ownScratch_ = std::make_unique<EvaluationScratch>();
        return *ownScratch_;
    }
    std::vector<Member>& members_ = scratch_.members;
    std::vector<MemberTerms>& terms_ = scratch_.terms;
    RunBlock* runs_ = nullptr;       // the block the runs go into, when they are recorded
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
    // The owing debts of the baseline and the classic orders when no runs are recorded:
    // there owing_ is not brought up to date.
    std::vector<CompactDebt>& compact_ = scratch_.compact;
    bool compactKnown_ = false;
    // For the compact passes' bound on their amounts: the largest periodic rate over
    // compact_ as made (no number when a debt has more than two periods a month), and
    // the balances owing at the start of the coming month added up.
    double compactLargestRate_ = 0.0;
    double compactBalanceSum_ = 0.0;
    // The classic orders go the compact way too when no runs are recorded.
    bool compactClassic_ = false;
    // Where in compact_ the debt a classic order serves now is; none is noDebt.
    static constexpr std::size_t noDebt = std::numeric_limits<std::size_t>::max();
    std::size_t servedAt_ = noDebt;
    // Where in compact_ the debts are that their own payments may pay off in the coming
    // month (by the test that simulateMonth makes first), in list order: no other
    // debt but the one served can finish in it.
    std::vector<uint32_t>& nearPayoff_ = scratch_.nearPayoff;
    // The snowball's candidates in compact_, valid as smallestKnown_ says.
    SmallestBelowBound compactSmallest_;
    // The share of interest pays its months through compactShareDebts_ while its shares
    // are fixed; reach_ then goes with compactShareDebts_.
    bool compactShares_ = false;
    std::vector<CompactShareDebt>& compactShareDebts_ = scratch_.compactShareDebts;
    bool compactSharesKnown_ = false;
    // X of each month compactSharesPass paid, when runs are recorded: those runs are made
    // from it once the compact array is left (replayCompactRuns).
    std::vector<double>& compactExtras_ = scratch_.compactExtras;
    bool runsToReplay_ = false;
    // The same for compactShareDebts_ as compactLargestRate_ and compactBalanceSum_ for compact_.
    double compactShareLargestRate_ = 0.0;
    double compactShareBalanceSum_ = 0.0;
    int month_ = 0;               // from 1, the month being paid
    int firstPayoffMonth_ = 0;
    double extra_ = 0.0;          // A: the extra amount of the month
    double pool_ = 0.0;           // D
    double finishingPool_ = 0.0;  // E
    double finishedShare_ = 0.0;  // Sf
    double paidOffShare_ = 0.0;   // Sp
    bool anotherMonth_ = false;   // a debt still owes after the month's payments
    int tooLarge_ = -1;   // the position of the debt whose amounts grew too large
    bool balanceGrew_ = false;
};

// Whether the month's payment p pays off this open debt, whose balance is b now, by
// the same steps as the payment pass. If so it is finishing, paying p, and what it
// does not need of its own g payments joins the month's extra.
inline bool Evaluation::foreseePayoff(Member& member, double b, double p, double& nextExtra)
{
    const int g = member.periodsPerMonth;
    const MonthEnd end = simulateMonth(b, rateOfMonth(member.periodicRate), g, p);
    if (!end.paysOff)
        return false;
    MemberTerms& terms = termsOf(member);
    nextExtra += g * terms.regularPayment - end.paid;
    member.payment = p;
    terms.paymentIsSet = true;
    member.state = AccelerationState::Finishing;
    return true;
}

}
