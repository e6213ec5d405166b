// The ways of paying off side by side: each is a run of the acceleration on the same
// list, the same extra amount and the same rules, summed up as the comparison table
// and its chart show it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acceleration/acceleration.h"

namespace owezap {

struct Date;

// The rows of the comparison, in this order; the baseline last.
inline constexpr SpreadMethod comparedMethods[] = {SpreadMethod::ShareOfInterest, SpreadMethod::Snowball,
                                                   SpreadMethod::Avalanche, SpreadMethod::MinimumsOnly};

// "Snowball: smallest balance first"
const char* methodName(SpreadMethod method);
// The word of the command line: "share", "snowball", "avalanche" or "minimums".
const char* methodKey(SpreadMethod method);
std::optional<SpreadMethod> methodFromKey(std::string_view key);

struct MethodResult {
    SpreadMethod method = SpreadMethod::ShareOfInterest;
    AccelerationOutcome outcome;
    // The total balance at the start and after every month.
    std::vector<double> balanceByMonth;
    // Interest saved against minimums only; none when either never pays off.
    std::optional<double> interestSaved;
};

// Runs every compared method on the terms of the main list, as the run opened by
// beginAcceleration would; the run stays as it was.
std::vector<MethodResult> compareMethods(const AccelerationRun& run, double extraPerMonth);

// Which figures of a row are the best of their column (ties all marked): the fewest
// months (and so the earliest date), the least interest, the most saved, the
// earliest first payoff. Money is compared in whole cents, as it is shown.
struct BestFigures {
    bool months = false;
    bool interest = false;
    bool saved = false;
    bool firstPayoff = false;
};
std::vector<BestFigures> bestFiguresOf(const std::vector<MethodResult>& results);

// The month a plan of so many months from today ends: "October 2027".
std::string monthsFromToday(const Date& today, int months);

// A row of the table, its columns parted by tabs: the name, the months, the month the
// plan ends, the interest, the interest saved and the month of the first payoff, each
// best figure followed by " *"; "never" and "-" where a method never pays off.
std::string comparisonRow(const MethodResult& result, const BestFigures& best, const Date& today);

}
