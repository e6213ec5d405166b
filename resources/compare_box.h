// The control ids of the dialog "CompareBox", which compares the ways of paying off.
#pragma once

#include <cstdint>

namespace owezap::CompareId {

constexpr int16_t UseMethod = 1;
constexpr int16_t Cancel = 2;
constexpr int16_t AmountDollar = 601;
constexpr int16_t AmountLabel = 602;
constexpr int16_t Amount = 603;
constexpr int16_t Evaluate = 604;
constexpr int16_t Table = 605;
constexpr int16_t MethodHeading = 606;
constexpr int16_t MonthsHeading = 607;
constexpr int16_t DateHeading = 608;
constexpr int16_t InterestHeading = 609;
constexpr int16_t SavedHeading = 610;
constexpr int16_t FirstPayoffHeading = 611;
constexpr int16_t BestNote = 612;
constexpr int16_t Chart = 613;

}
