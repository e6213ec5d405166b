// How the extra amount and every payment freed by a paid-off debt are spread over the
// open debts. Here beside the debt list, which keeps the way its accelerated plan was
// made with; the acceleration carries out each way.
#pragma once

#include <cstdint>

namespace owezap {

// Every way keeps the same rules: periods and rates per kind of debt, the one-dollar
// rule and the month limit; the ways that pay extra also convert percentage debts to
// their opening payment.
enum class SpreadMethod : int16_t {
    ShareOfInterest,   // by each debt's share of the interest, within priority levels
    Snowball,          // all to the open debt with the smallest balance
    Avalanche,         // all to the open debt with the highest annual rate
    MinimumsOnly,      // no extra and no roll-over: every debt pays what its own terms ask
};

}
