// How an evaluation's payments become the debts' schedules: the runs the compact
// array's months replay, and the runs and amounts written to the run's list at the
// end, by the notation of acceleration.h.
#include "acceleration/evaluation.h"

#include <initializer_list>

namespace owezap::engine {

// The compact array pays from the first month, so a debt's first run starts there and
// no run of its months can reach the largest count.
static_assert(mostPeriodsPerMonth * accelerationMonthLimit < UINT16_MAX);

// A debt's runs of the months compactSharesPass paid, as recordPayment would have made
// them period by period (the g periods of a month pay the same), written straight
// into consecutive chunks of its own; the last run stays open, as recordPayment
// leaves it. The debt has no runs before: the compact array pays from the first month.
void Evaluation::replayCompactRuns(std::size_t index)
{
    MemberTerms& terms = terms_[index];
    const std::size_t mostRuns = static_cast<std::size_t>(std::max(terms.compactMonths, 0) + terms.tailCount);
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
    const double* extras = compactExtras_.data();
    for (int month = 0; month < terms.compactMonths; ++month) {
        const double p = payment + extraPerPeriod(extras[month], w, perPeriod);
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
        const double p = period + 1 < terms.tailCount ? terms.tailPayment : terms.tailLast;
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

void Evaluation::finish()
{
    if (!list_)
        return;
    // The records and the slots of the last runs are asked for ahead, or a long list
    // waits for each in turn.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i + ahead < members_.size()) {
            Debt& next = *terms_[i + ahead].debt;
            // The fields written below, wherever Debt places them.
            const std::initializer_list<const void*> fields = {&next.paymentSchedule,   &next.accelerationState,
                                                               &next.Amount_of_Payment, &next.Principle_Balance,
                                                               &next.interestShare,     &next.acceleratedInterest};
            for (const void* field : fields)
                __builtin_prefetch(field, 1);
            const uint32_t slot = cursors_[i + ahead].slot;
            if (slot % RunBlock::chunkSize != 0)
                __builtin_prefetch(&runs_->run(slot), 1);
        }
        Member& member = members_[i];
        if (runsToReplay_)
            replayCompactRuns(i);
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
                cursor.count > 0 ? PaymentSchedule(*runBlock_, terms.firstChunk,
                                                   (cursor.slot - 1) / RunBlock::chunkSize, cursor.count)
                                 : PaymentSchedule();
    }
}

}
