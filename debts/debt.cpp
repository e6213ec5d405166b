#include "debts/debt.h"

namespace owezap {

const char* listStatusMessage = nullptr;
bool endReached = false;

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
