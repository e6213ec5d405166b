// The two pie charts of the acceleration dialog as numbers: where each pie and its
// label sit in their area, and the slices. BEFORE splits the total interest by debt;
// AFTER splits the same total, per debt, into the interest still paid and the interest
// saved. Slices are in logical units, centre at 0, 0, y up, counterclockwise from
// 3 o'clock; a part of 1 % or less leaves its sector empty.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace owezap {

class DebtList;

// The palette entries of the pies.
enum class PieColour : uint8_t { Interest = 0, Savings = 1 };

struct PieSlice {
    PieColour colour;
    int32_t startX, startY, endX, endY;
};

// The label's left edge in an area whose client rectangle ends at width: about
// centred, at 4 pixels a character.
int32_t pieLabelX(int32_t width, std::string_view label);

// Where the pie of an area ending at width, height sits under a label labelHeight high.
struct PieFrame {
    int32_t originX, originY;   // the viewport origin, in pixels of the area
    int32_t radius;
};
PieFrame pieFrame(int32_t width, int32_t height, int32_t labelHeight);

// Interest by debt, in list order; none when the list has no interest to split.
std::vector<PieSlice> beforePieSlices(const DebtList& list, int32_t radius);
// Per debt in list order, the interest paid after acceleration and then the interest
// saved, as parts of the total interest before.
std::vector<PieSlice> afterPieSlices(const DebtList& list, int32_t radius);

}
