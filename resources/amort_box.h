// The control ids of the amortization dialog "AmortBox".
#pragma once

#include <cstdint>

namespace owezap::AmortId {

// Numbers the controls of the amortization template that code has to address. Apart from Ok and
// Cancel, the values differ from those of the acceleration dialog.
constexpr int16_t Ok = 1;
constexpr int16_t Cancel = 2;
constexpr int16_t Listing = 24;
constexpr int16_t GraphArea = 25;
constexpr int16_t TotalCostBefore = 26;
constexpr int16_t TotalCostAfter = 27;
constexpr int16_t MonthsBefore = 28;
constexpr int16_t MonthsAfter = 29;
constexpr int16_t Savings = 30;
constexpr int16_t ColumnTitles = 31;
constexpr int16_t Legend = 252;
constexpr int16_t Evaluate = 441;
// ShowGraph is the button, while GraphArea is the surface for the picture.
constexpr int16_t ShowGraph = 442;
constexpr int16_t Selection = 443;

}
