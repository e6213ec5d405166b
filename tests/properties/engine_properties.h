// What must hold for any debt list after the acceleration and the amortization:
// no NaN or infinity anywhere in what they show or write, no negative payment or
// balance, no planned payment below the debt's own but its last, every debt paid
// its principal and interest within the dollar a finished debt may leave, no more
// interest after acceleration than before, plan.dat reading back as written, and a
// list that cannot be computed refused with a message. And one set of figures:
// Compare Methods' minimums only is the listing before acceleration (the same stop,
// months and interest), each way's interest is that of the listing of its schedules,
// which plans no $0.00 and pays off every debt the way paid off, and the interest
// saved by the program's own way is the amortization's savings, all to the cent. Shared by the property test,
// its long-running tool and the acceleration's fuzz target.
#pragma once

#include <optional>
#include <random>
#include <string>

#include "calendar/date.h"

namespace owezap::properties {

struct EngineRun {
    bool refused = false;                  // the simulation told why it could not finish
    std::optional<std::string> violation;  // the first property that failed
};

// Runs the acceleration with the extra amount and then the amortization of all
// debts on mainDebtList, which the caller has filled; leaves it and the working
// list cleared.
EngineRun checkEngineProperties(const std::string& extraText, const Date& today);

struct GeneratedList {
    std::string extraText;
    int debts = 0;
};

// Fills mainDebtList with a random list of valid debts, each made as the entry
// dialog's Add makes it (its totals worked out): every kind, rate 0, tiny and huge
// balances, with or without priorities, now and then 200 debts.
GeneratedList generateValidList(std::mt19937_64& random);

}
