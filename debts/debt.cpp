/*
 * Implements payment schedules that share their runs until one of them grows, and the copying of
 * debt records built on that. Copying a schedule shares its RunBlock, and append moves a schedule
 * to a block of its own before writing to a shared one. Debt::assignFrom relies on this, so
 * copying a debt copies its terms but not its runs.
 */
#include "debts/debt.h"

namespace owezap {

const char* listStatusMessage = nullptr;
bool endReached = false;

void PaymentSchedule::append(PaymentRun* run)
{
    std::unique_ptr<PaymentRun> owned(run);
    // A block that another schedule holds stays as it is: this schedule goes on in a
    // block of its own, with a copy of its runs.
    if (!block_ || block_.use_count() != 1) {
        auto own = std::make_shared<RunBlock>();
        uint32_t last = RunBlock::noChunk;
        std::size_t copied = 0;
        forEach([&](const PaymentRun* kept) {
            if (copied % RunBlock::chunkSize == 0)
                last = own->addChunk(last);
            own->run(last * RunBlock::chunkSize + copied % RunBlock::chunkSize) = *kept;
            ++copied;
        });
        block_ = std::move(own);
        // In the fresh block the copied chunks are numbered from 0, whatever their numbers were in
        // the old one.
        first_ = size_ > 0 ? 0 : RunBlock::noChunk;
        last_ = last;
    }
    // A multiple of 8 means the last chunk is full or there is none yet. Run 9 (size 8) opens a
    // chunk; with size 11 the new run goes to offset 3 of the last chunk.
    if (size_ % RunBlock::chunkSize == 0) {
        last_ = block_->addChunk(last_);
        if (size_ == 0)
            first_ = last_;
    }
    block_->run(last_ * RunBlock::chunkSize + size_ % RunBlock::chunkSize) = *owned;
    ++size_;
}

const PaymentRun* PaymentSchedule::at(std::size_t i) const
{
    if (i >= size_)
        return nullptr;
    uint32_t chunk = first_;
    // The last chunk is reached directly, which keeps last() quick. Of 20 runs, at(17) uses last_
    // with offset 1, while at(9) follows one link from first_.
    if (i / RunBlock::chunkSize == (size_ - 1) / RunBlock::chunkSize)
        chunk = last_;
    else
        for (std::size_t skip = i / RunBlock::chunkSize; skip > 0; --skip)
            chunk = block_->next(chunk);
    return &block_->run(chunk * RunBlock::chunkSize + i % RunBlock::chunkSize);
}

void PaymentSchedule::destroyAll()
{
    // Drops only this schedule's share; other holders keep the block and its runs.
    block_.reset();
    first_ = RunBlock::noChunk;
    last_ = RunBlock::noChunk;
    size_ = 0;
}

std::unique_ptr<PaymentSchedule> copySchedule(const PaymentSchedule* schedule)
{
    if (schedule == nullptr)
        return nullptr;
    return std::make_unique<PaymentSchedule>(*schedule);
}

std::unique_ptr<Debt> Debt::copy() const
{
    auto target = std::make_unique<Debt>();
    target->assignFrom(*this);
    return target;
}

void Debt::assignFrom(const Debt& other)
{
    if (this == &other)
        return;
    if (!other.paymentSchedule)
        paymentSchedule.reset();
    else if (paymentSchedule)
        *paymentSchedule = *other.paymentSchedule;
    else
        paymentSchedule = copySchedule(other.paymentSchedule.get());
    Type_of_Debt = other.Type_of_Debt;
    Priority = other.Priority;
    Day_First_Payment_Due = other.Day_First_Payment_Due;
    Day_Second_Payment_Due = other.Day_Second_Payment_Due;
    Number_of_Payments = other.Number_of_Payments;
    Amount_of_Payment = other.Amount_of_Payment;
    Minimum_Payment = other.Minimum_Payment;
    Principle_Balance = other.Principle_Balance;
    // Results of an acceleration are not carried over, so the copy starts open.
    acceleratedBalance = {};
    Interest_Rate = other.Interest_Rate;
    Percent_of_Balance = other.Percent_of_Balance;
    interestShare = other.interestShare;
    acceleratedInterest = {};
    Total_Cost_of_Debt = other.Total_Cost_of_Debt;
    Total_Interest_on_Debt = other.Total_Interest_on_Debt;
    Name_of_Debt = other.Name_of_Debt;
    Start_Date = other.Start_Date;
    accelerationState = AccelerationState::Open;
}

}
