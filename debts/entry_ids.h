// Control ids of the debt entry dialog (OZInfoEntry) and of its two Determine
// dialogs (EvaluateDialog, EvalpobDialog): each number is written here once.
#pragma once

#include <cstdint>
#include <span>

#include "debts/debt.h"

namespace owezap {

// The Determine dialogs store the id of the chosen radio button.
enum class DetermineChoice : int16_t {
    Payment = 15,
    InterestRate = 16,
    Principal = 17,           // "Amount of Principle"
    NumberOfPayments = 18,
    TotalsOnly = 19,
};

namespace DetermineId {
inline constexpr int Ok = 1;
inline constexpr int Payment = static_cast<int>(DetermineChoice::Payment);
inline constexpr int InterestRate = static_cast<int>(DetermineChoice::InterestRate);
inline constexpr int Principal = static_cast<int>(DetermineChoice::Principal);
inline constexpr int NumberOfPayments = static_cast<int>(DetermineChoice::NumberOfPayments);
inline constexpr int TotalsOnly = static_cast<int>(DetermineChoice::TotalsOnly);
}

namespace EntryId {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Next = 150;
inline constexpr int Previous = 151;
inline constexpr int Evaluate = 152;
inline constexpr int Add = 153;
inline constexpr int Delete = 154;
inline constexpr int Update = 155;

inline constexpr int TermsGroup = -1;
inline constexpr int NameLabel = 216;
inline constexpr int NameOfDebt = 414;
inline constexpr int PrincipleLabel = 207;
inline constexpr int PrincipleDollar = 219;
inline constexpr int PrincipleBalance = 415;
inline constexpr int RateLabel = 208;
inline constexpr int RatePercentSign = 217;
inline constexpr int InterestRate = 416;
inline constexpr int PriorityLabel = 223;
inline constexpr int Priority = 431;
inline constexpr int StartDateLabel = 222;
inline constexpr int StartDate = 430;

// The radio buttons carry the DebtType codes.
inline constexpr int FixedMonthlyButton = static_cast<int>(DebtType::FixedMonthly);
inline constexpr int FixedSemiMonthlyButton = static_cast<int>(DebtType::FixedSemiMonthly);
inline constexpr int PercentOfBalanceButton = static_cast<int>(DebtType::PercentOfBalance);

inline constexpr int MonthlyGroup = 201;
inline constexpr int MonthlyPaymentLabel = 202;
inline constexpr int MonthlyPaymentDollar = 224;
inline constexpr int MonthlyPayment = 417;
inline constexpr int MonthlyDayLabel = 209;
inline constexpr int MonthlyDay = 419;
inline constexpr int MonthlyNumberLabel = 213;
inline constexpr int MonthlyNumberOfPayments = 418;

inline constexpr int PercentageGroup = 203;
inline constexpr int PercentageLabel = 204;
inline constexpr int PercentagePercentSign = 218;
inline constexpr int PercentOfBalance = 427;
inline constexpr int PercentageDayLabel = 210;
inline constexpr int PercentageDay = 426;
inline constexpr int MinimumLabel = 215;
inline constexpr int MinimumDollar = 225;
inline constexpr int MinimumPayment = 428;
inline constexpr int PercentageNumberLabel = 230;
inline constexpr int PercentageNumberOfPayments = 429;

inline constexpr int SemiMonthlyGroup = 205;
inline constexpr int SemiMonthlyPaymentLabel = 206;
inline constexpr int SemiMonthlyPaymentDollar = 226;
inline constexpr int SemiMonthlyPayment = 420;
inline constexpr int SemiMonthlyFirstDayLabel = 211;
inline constexpr int SemiMonthlyFirstDay = 421;
inline constexpr int SemiMonthlySecondDayLabel = 212;
inline constexpr int SemiMonthlySecondDay = 422;
inline constexpr int SemiMonthlyNumberLabel = 214;
inline constexpr int SemiMonthlyNumberOfPayments = 425;

inline constexpr int TotalsLabel = 220;
inline constexpr int InterestLabel = 227;
inline constexpr int InterestDollar = 228;
inline constexpr int TotalInterest = 433;
inline constexpr int CostLabel = 229;
inline constexpr int CostDollar = 221;
inline constexpr int TotalCost = 432;

// "Every edit control" of the dialog is the range from the first to the last.
inline constexpr int FirstEdit = NameOfDebt;
inline constexpr int LastEdit = TotalInterest;
}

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
