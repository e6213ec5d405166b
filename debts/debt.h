// The debt record: the terms a user typed, the totals worked out for them, and the
// working fields that the acceleration and the amortization fill in. Every value
// field carries its own isSet flag, since an unset field differs from a zero.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

template <typename T, WhenUnset unsetPolicy = WhenUnset::LeaveUntouched>
class Field {
public:
    void set(T value)
    {
        value_ = value;
        isSet_ = true;
    }
    // Returns the flag; delivers the value when set.
    bool get(T& out) const
    {
        if (isSet_)
            out = value_;
        else if constexpr (unsetPolicy == WhenUnset::DeliverZero)
            out = T{};
        return isSet_;
    }
    bool isSet() const { return isSet_; }
    // The value, or the fallback when unset (for callers that count unset as 0).
    T valueOr(T fallback) const { return isSet_ ? value_ : fallback; }

private:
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
struct PaymentRun {
    Field<double> amount;      // dollars per period
    Field<uint16_t> count;     // consecutive periods paid with it
};

// A debt's payments in period order, as runs of equal payments. The runs lie in one
// array, so a schedule whose payment changes every month costs no allocation per run.
class PaymentSchedule {
public:
    // Takes over a run made with new.
    void append(PaymentRun* run)
    {
        std::unique_ptr<PaymentRun> owned(run);
        runs_.push_back(*owned);
    }
    template <typename F>
    void forEach(F&& visit) const
    {
        for (const PaymentRun& run : runs_)
            visit(&run);
    }
    std::size_t size() const { return runs_.size(); }
    bool hasItems() const { return !runs_.empty(); }
    // Run i from 0, or none past the end.
    const PaymentRun* at(std::size_t i) const { return i < runs_.size() ? &runs_[i] : nullptr; }
    const PaymentRun* last() const { return runs_.empty() ? nullptr : &runs_.back(); }
    void destroyAll() { runs_.clear(); }
    // The array itself, for code that builds a whole schedule at once.
    std::vector<PaymentRun>& runs() { return runs_; }

private:
    std::vector<PaymentRun> runs_;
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
    AccelerationState accelerationState = AccelerationState::Open;
};

// A copy of a schedule run by run; none for none.
std::unique_ptr<PaymentSchedule> copySchedule(const PaymentSchedule* schedule);

}
