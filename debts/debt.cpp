#include "debts/debt.h"

namespace owezap {

const char* listStatusMessage = nullptr;
bool endReached = false;

std::unique_ptr<PaymentSchedule> copySchedule(const PaymentSchedule* schedule)
{
    if (schedule == nullptr)
        return nullptr;
    auto copied = std::make_unique<PaymentSchedule>();
    schedule->forEach([&](const PaymentRun* run) { copied->append(new PaymentRun(*run)); });
    return copied;
}

std::unique_ptr<Debt> Debt::copy() const
{
    auto target = std::make_unique<Debt>();
    target->paymentSchedule = copySchedule(paymentSchedule.get());
    target->Type_of_Debt = Type_of_Debt;
    target->Priority = Priority;
    target->Day_First_Payment_Due = Day_First_Payment_Due;
    target->Day_Second_Payment_Due = Day_Second_Payment_Due;
    target->Number_of_Payments = Number_of_Payments;
    target->Amount_of_Payment = Amount_of_Payment;
    target->Minimum_Payment = Minimum_Payment;
    target->Principle_Balance = Principle_Balance;
    target->Interest_Rate = Interest_Rate;
    target->Percent_of_Balance = Percent_of_Balance;
    target->interestShare = interestShare;
    target->Total_Cost_of_Debt = Total_Cost_of_Debt;
    target->Total_Interest_on_Debt = Total_Interest_on_Debt;
    target->Name_of_Debt = Name_of_Debt;
    target->Start_Date = Start_Date;
    return target;
}

}
