// The debt record: the terms a user typed, the totals worked out for them, and the
// working fields that the acceleration and the amortization fill in. Every value
// field carries its own isSet flag, since an unset field differs from a zero.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debts/cursor_list.h"

namespace owezap {

// The codes are also the ids of the entry dialog's radio buttons.
enum class DebtType : int16_t {
    FixedMonthly = 411,
    FixedSemiMonthly = 412,
    PercentOfBalance = 413,
};

enum class AccelerationState : int16_t { Open = 0, Finishing = 1, PaidOff = 2 };

// What a getter delivers for an unset field: most leave the caller's variable as
// it was, Priority and Principle_Balance deliver zero.
enum class WhenUnset { LeaveUntouched, DeliverZero };

// The interface of a value field over the value_ and isSet_ of the field itself.
template <typename Self, typename T, WhenUnset unsetPolicy>
class FieldAccess {
public:
    void set(T value)
    {
        self().value_ = value;
        self().isSet_ = true;
    }
    // Returns the flag; delivers the value when set.
    bool get(T& out) const
    {
        if (self().isSet_)
            out = self().value_;
        else if constexpr (unsetPolicy == WhenUnset::DeliverZero)
            out = T{};
        return self().isSet_;
    }
    bool isSet() const { return self().isSet_; }
    // The value, or the fallback when unset (for callers that count unset as 0).
    T valueOr(T fallback) const { return self().isSet_ ? self().value_ : fallback; }

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

template <typename T, WhenUnset unsetPolicy = WhenUnset::LeaveUntouched>
class Field : public FieldAccess<Field<T, unsetPolicy>, T, unsetPolicy> {
    friend class FieldAccess<Field, T, unsetPolicy>;
    T value_{};
    bool isSet_ = false;
};

// The same without padding, for the runs that schedules keep by the hundred
// thousand: the flag follows the value's last byte.
template <typename T>
class [[gnu::packed]] PackedField : public FieldAccess<PackedField<T>, T, WhenUnset::LeaveUntouched> {
    friend class FieldAccess<PackedField, T, WhenUnset::LeaveUntouched>;
    T value_{};
    bool isSet_ = false;
};

// A text field owns its copy; an empty text leaves the field unset.
class TextField {
public:
    void set(std::string_view text)
    {
        value_.assign(text);
        if (!text.empty())
            isSet_ = true;
    }
    // Returns the flag; delivers the empty text when unset.
    bool get(std::string& out) const
    {
        out = isSet_ ? value_ : std::string();
        return isSet_;
    }
    bool isSet() const { return isSet_; }
    std::string value() const { return isSet_ ? value_ : std::string(); }

private:
    std::string value_;
    bool isSet_ = false;
};

// One run of equal payments in a payment schedule.
// 12 bytes: the runs of a long list are most of the memory an acceleration writes.
struct alignas(4) PaymentRun {
    PackedField<double> amount;      // dollars per period
    PackedField<uint16_t> count;     // consecutive periods paid with it
};
static_assert(sizeof(PaymentRun) == 12, "a run is packed");

// The runs of many schedules in chunks of a few runs: a schedule's runs fill its
// chunks in order, and each chunk names the next. An acceleration writes every debt's
// runs into one block as the months make them, each debt into a chunk of its own, so
// that no run is written twice and no schedule needs an allocation of its own.
class RunBlock {
public:
    static constexpr std::size_t chunkSize = 8;
    static constexpr uint32_t noChunk = UINT32_MAX;

    // A new chunk after every chunk in use, following after (noChunk for a first
    // chunk); its index.
    uint32_t addChunk(uint32_t after)
    {
        const uint32_t chunk = chunks_++;
        // The storage only grows, so a block taken up again fills what it holds.
        if (next_.size() < chunks_) {
            next_.resize(std::max<std::size_t>(chunks_, 2 * next_.size()));
            runs_.resize(next_.size() * chunkSize);
        }
        if (after != noChunk)
            next_[after] = chunk;
        return chunk;
    }
    // count chunks after every chunk in use, each followed by the next: their slots
    // are consecutive. The index of the first.
    uint32_t addChunks(std::size_t count)
    {
        const uint32_t first = chunks_;
        for (std::size_t i = 0; i < count; ++i)
            addChunk(i == 0 ? noChunk : first + static_cast<uint32_t>(i) - 1);
        return first;
    }
    // Gives back the chunks from chunk on, which must be the last ones added.
    void releaseFrom(uint32_t chunk) { chunks_ = chunk; }
    // The run at slot chunk * chunkSize + i, for i below chunkSize.
    PaymentRun& run(std::size_t slot) { return runs_[slot]; }
    const PaymentRun& run(std::size_t slot) const { return runs_[slot]; }
    uint32_t next(uint32_t chunk) const { return next_[chunk]; }
    // Every chunk free again; the storage stays.
    void clear() { chunks_ = 0; }

private:
    std::vector<PaymentRun> runs_;
    std::vector<uint32_t> next_;
    uint32_t chunks_ = 0;
};

// A debt's payments in period order, as runs of equal payments, in chunks of a block
// that copies of the schedule share. A block is never changed while another schedule
// holds it, so a copy costs no run.
class PaymentSchedule {
public:
    PaymentSchedule() = default;
    // The count runs of block from the chunk first on, which end in the chunk last.
    PaymentSchedule(std::shared_ptr<RunBlock> block, uint32_t first, uint32_t last, std::size_t count)
        : block_(std::move(block)), first_(first), last_(last), size_(count)
    {
    }
    // Takes over a run made with new.
    void append(PaymentRun* run);
    template <typename F>
    void forEach(F&& visit) const
    {
        std::size_t left = size_;
        for (uint32_t chunk = first_; left > 0; chunk = block_->next(chunk)) {
            const std::size_t inChunk = std::min(left, RunBlock::chunkSize);
            for (std::size_t i = 0; i < inChunk; ++i)
                visit(&block_->run(chunk * RunBlock::chunkSize + i));
            left -= inChunk;
            if (left == 0)
                break;
        }
    }
    std::size_t size() const { return size_; }
    bool hasItems() const { return size_ > 0; }
    // Run i from 0, or none past the end.
    const PaymentRun* at(std::size_t i) const;
    const PaymentRun* last() const { return size_ > 0 ? at(size_ - 1) : nullptr; }
    void destroyAll();

private:
    std::shared_ptr<RunBlock> block_;
    uint32_t first_ = RunBlock::noChunk;
    uint32_t last_ = RunBlock::noChunk;
    std::size_t size_ = 0;
};

class Debt {
public:
    Debt() { Type_of_Debt.set(DebtType::FixedMonthly); }
    Debt(const Debt&) = delete;
    Debt& operator=(const Debt&) = delete;

    // A fresh record with every flag and set value of this one, texts and schedule
    // copied anew; acceleratedBalance, acceleratedInterest and accelerationState
    // stay as a new record has them.
    std::unique_ptr<Debt> copy() const;
    // Makes this record such a copy of other, reusing what it holds.
    void assignFrom(const Debt& other);

    std::unique_ptr<PaymentSchedule> paymentSchedule;   // none until an acceleration ran
    Field<DebtType> Type_of_Debt;
    Field<int16_t, WhenUnset::DeliverZero> Priority;
    Field<int16_t> Day_First_Payment_Due;
    Field<int16_t> Day_Second_Payment_Due;
    Field<int16_t> Number_of_Payments;
    // Here, beside the small fields, every field an acceleration reads or writes lies
    // in the record's first three cache lines.
    AccelerationState accelerationState = AccelerationState::Open;
    Field<double> Amount_of_Payment;
    Field<double> Minimum_Payment;
    Field<double, WhenUnset::DeliverZero> Principle_Balance;
    Field<double> acceleratedBalance;
    Field<double> Interest_Rate;         // percent per year
    Field<double> Percent_of_Balance;    // percent of the balance per month
    Field<double> interestShare;
    Field<double> acceleratedInterest;
    Field<double> Total_Cost_of_Debt;
    Field<double> Total_Interest_on_Debt;
    TextField Name_of_Debt;
    TextField Start_Date;
};

// A copy of a schedule run by run; none for none.
std::unique_ptr<PaymentSchedule> copySchedule(const PaymentSchedule* schedule);

}
