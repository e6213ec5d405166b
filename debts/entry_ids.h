// Control ids of the debt entry dialog (OZInfoEntry) and of its two Determine
// dialogs (EvaluateDialog, EvalpobDialog): each number is written here once.
#pragma once

#include <cstdint>
#include <span>

#include "debts/debt.h"
#include "display/button_choices.h"

namespace owezap {

// Which term of a debt Evaluate works out.
enum class DetermineChoice : int16_t {
    Payment,
    InterestRate,
    Principal,           // "Amount of Principle"
    NumberOfPayments,
    TotalsOnly,
};

namespace DetermineId {
constexpr int16_t Ok = 1;
constexpr int16_t Payment = 15;
constexpr int16_t InterestRate = 16;
constexpr int16_t Principal = 17;
constexpr int16_t NumberOfPayments = 18;
constexpr int16_t TotalsOnly = 19;
}

// The Determine dialogs' radio buttons and the choice each stands for.
inline constexpr std::array<ButtonChoice<DetermineChoice>, 5> determineButtons{{
    {DetermineId::Payment, DetermineChoice::Payment},
    {DetermineId::InterestRate, DetermineChoice::InterestRate},
    {DetermineId::Principal, DetermineChoice::Principal},
    {DetermineId::NumberOfPayments, DetermineChoice::NumberOfPayments},
    {DetermineId::TotalsOnly, DetermineChoice::TotalsOnly},
}};

namespace EntryId {
constexpr int16_t Ok = 1;
constexpr int16_t Cancel = 2;
constexpr int16_t Next = 150;
constexpr int16_t Previous = 151;
constexpr int16_t Evaluate = 152;
constexpr int16_t Add = 153;
constexpr int16_t Delete = 154;
constexpr int16_t Update = 155;

constexpr int16_t TermsGroup = -1;
constexpr int16_t NameLabel = 216;
constexpr int16_t NameOfDebt = 414;
constexpr int16_t PrincipleLabel = 207;
constexpr int16_t PrincipleDollar = 219;
constexpr int16_t PrincipleBalance = 415;
constexpr int16_t RateLabel = 208;
constexpr int16_t RatePercentSign = 217;
constexpr int16_t InterestRate = 416;
constexpr int16_t PriorityLabel = 223;
constexpr int16_t Priority = 431;
constexpr int16_t StartDateLabel = 222;
constexpr int16_t StartDate = 430;

constexpr int16_t FixedMonthlyButton = 411;
constexpr int16_t FixedSemiMonthlyButton = 412;
constexpr int16_t PercentOfBalanceButton = 413;

constexpr int16_t MonthlyGroup = 201;
constexpr int16_t MonthlyPaymentLabel = 202;
constexpr int16_t MonthlyPaymentDollar = 224;
constexpr int16_t MonthlyPayment = 417;
constexpr int16_t MonthlyDayLabel = 209;
constexpr int16_t MonthlyDay = 419;
constexpr int16_t MonthlyNumberLabel = 213;
constexpr int16_t MonthlyNumberOfPayments = 418;

constexpr int16_t PercentageGroup = 203;
constexpr int16_t PercentageLabel = 204;
constexpr int16_t PercentagePercentSign = 218;
constexpr int16_t PercentOfBalance = 427;
constexpr int16_t PercentageDayLabel = 210;
constexpr int16_t PercentageDay = 426;
constexpr int16_t MinimumLabel = 215;
constexpr int16_t MinimumDollar = 225;
constexpr int16_t MinimumPayment = 428;
constexpr int16_t PercentageNumberLabel = 230;
constexpr int16_t PercentageNumberOfPayments = 429;

constexpr int16_t SemiMonthlyGroup = 205;
constexpr int16_t SemiMonthlyPaymentLabel = 206;
constexpr int16_t SemiMonthlyPaymentDollar = 226;
constexpr int16_t SemiMonthlyPayment = 420;
constexpr int16_t SemiMonthlyFirstDayLabel = 211;
constexpr int16_t SemiMonthlyFirstDay = 421;
constexpr int16_t SemiMonthlySecondDayLabel = 212;
constexpr int16_t SemiMonthlySecondDay = 422;
constexpr int16_t SemiMonthlyNumberLabel = 214;
constexpr int16_t SemiMonthlyNumberOfPayments = 425;

constexpr int16_t TotalsLabel = 220;
constexpr int16_t InterestLabel = 227;
constexpr int16_t InterestDollar = 228;
constexpr int16_t TotalInterest = 433;
constexpr int16_t CostLabel = 229;
constexpr int16_t CostDollar = 221;
constexpr int16_t TotalCost = 432;

// "Every edit control" of the dialog is the range from the first to the last.
constexpr int16_t FirstEdit = NameOfDebt;
constexpr int16_t LastEdit = TotalInterest;
}

// The entry dialog's type buttons and the debt type each stands for.
inline constexpr std::array<ButtonChoice<DebtType>, 3> debtTypeButtons{{
    {EntryId::FixedMonthlyButton, DebtType::FixedMonthly},
    {EntryId::FixedSemiMonthlyButton, DebtType::FixedSemiMonthly},
    {EntryId::PercentOfBalanceButton, DebtType::PercentOfBalance},
}};

// The term group of one debt type: its edit controls (0 where the type has none)
// and every control shown or hidden with the group.
struct TermControls {
    DebtType type;
    int payment;
    int firstDay;
    int secondDay;
    int numberOfPayments;
    int percent;
    int minimum;
    std::span<const int> group;
};

const TermControls& termControls(DebtType type);

}
