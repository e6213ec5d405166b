// The control ids of the acceleration dialog "AccelBox".
#pragma once

#include <cstdint>

namespace owezap::AccelId {

constexpr int16_t Ok = 1;
// Also the command that the Escape key gives, so the key and the button arrive under one id.
constexpr int16_t Cancel = 2;
// Both pies and Logo lie inside Plan's rectangle (x 6 to 244, y 94 to 214), so they and the list
// would overlap if shown together.
constexpr int16_t BeforePie = 21;
constexpr int16_t AfterPie = 22;
constexpr int16_t Plan = 23;
constexpr int16_t AmountLabel = 231;
constexpr int16_t AmountDollar = 232;
constexpr int16_t TotalDebtLabel = 233;
constexpr int16_t TotalDebtDollar = 234;
constexpr int16_t TotalInterestLabel = 235;
constexpr int16_t TotalInterestDollar = 236;
constexpr int16_t InterestAfterLabel = 237;
constexpr int16_t InterestAfterDollar = 238;
constexpr int16_t SavingsLabel = 239;
constexpr int16_t SavingsDollar = 240;
constexpr int16_t FiguresNote = 241;
constexpr int16_t Logo = 251;
// Of the five edits, 434 to 438, only Amount is a tab stop and starts with a text; the other four
// start empty.
constexpr int16_t TotalDebt = 434;
constexpr int16_t TotalInterest = 435;
constexpr int16_t Amount = 436;
constexpr int16_t InterestAfter = 437;
constexpr int16_t Savings = 438;
constexpr int16_t Evaluate = 439;
constexpr int16_t ShowPlan = 440;

}
