#include "acceleration/method_comparison.h"

#include <cmath>

#include "calendar/date.h"
#include "debts/number_text.h"

namespace owezap {

namespace {

struct MethodWords {
    SpreadMethod method;
    const char* name;
    const char* key;
};

constexpr MethodWords methodWords[] = {
    {SpreadMethod::ShareOfInterest, "Owezap: by share of interest", "share"},
    {SpreadMethod::Snowball, "Snowball: smallest balance first", "snowball"},
    {SpreadMethod::Avalanche, "Avalanche: highest rate first", "avalanche"},
    {SpreadMethod::MinimumsOnly, "Minimums only", "minimums"},
};

// A method without an entry in the table gets the words of the first one.
const MethodWords& wordsOf(SpreadMethod method)
{
    for (const MethodWords& words : methodWords)
        if (words.method == method)
            return words;
    return methodWords[0];
}

// Rounding to whole cents makes amounts that differ only in a fraction of a cent tie: 10.001 and
// 10.004 are both 1000.
long long cents(double money) { return std::llround(money * 100); }

}

const char* methodName(SpreadMethod method) { return wordsOf(method).name; }

const char* methodKey(SpreadMethod method) { return wordsOf(method).key; }

std::optional<SpreadMethod> methodFromKey(std::string_view key)
{
    for (const MethodWords& words : methodWords)
        if (key == words.key)
            return words.method;
    return std::nullopt;
}

std::vector<MethodResult> compareMethods(const AccelerationRun& run, double extraPerMonth)
{
    std::vector<MethodResult> results;
    for (SpreadMethod method : comparedMethods) {
        MethodResult result;
        result.method = method;
        result.outcome = simulateAcceleration(run, extraPerMonth, method, &result.balanceByMonth);
        results.push_back(std::move(result));
    }
    const MethodResult& baseline = results.back();
    for (MethodResult& result : results)
        if (result.outcome.complete() && baseline.outcome.complete())
            result.interestSaved = differenceAsShown(baseline.outcome.interestPaid, result.outcome.interestPaid);
    return results;
}

std::vector<BestFigures> bestFiguresOf(const std::vector<MethodResult>& results)
{
    std::optional<int> fewestMonths, earliestPayoff;
    std::optional<long long> leastInterest, mostSaved;
    for (const MethodResult& result : results) {
        const AccelerationOutcome& outcome = result.outcome;
        // Stands before the check for completeness because an endless plan can still pay off a
        // debt. A 0 means no payoff and must not win as the smallest month.
        if (outcome.firstPayoffMonth > 0 && (!earliestPayoff || outcome.firstPayoffMonth < *earliestPayoff))
            earliestPayoff = outcome.firstPayoffMonth;
        // An unfinished run has only the months and interest up to where it stopped, which could
        // pass for the best.
        if (!outcome.complete())
            continue;
        if (!fewestMonths || outcome.months < *fewestMonths)
            fewestMonths = outcome.months;
        if (!leastInterest || cents(outcome.interestPaid) < *leastInterest)
            leastInterest = cents(outcome.interestPaid);
        if (result.interestSaved && (!mostSaved || cents(*result.interestSaved) > *mostSaved))
            mostSaved = cents(*result.interestSaved);
    }
    std::vector<BestFigures> best;
    for (const MethodResult& result : results) {
        const AccelerationOutcome& outcome = result.outcome;
        BestFigures figures;
        if (outcome.complete()) {
            // The best values are final only after the first pass, hence a second one; comparing
            // for equality marks every tied row.
            figures.months = outcome.months == fewestMonths;
            figures.interest = cents(outcome.interestPaid) == leastInterest;
            figures.saved = result.interestSaved && cents(*result.interestSaved) == mostSaved;
        }
        // A debt paid off first is a fact even of a plan that never ends.
        figures.firstPayoff = outcome.firstPayoffMonth > 0 && outcome.firstPayoffMonth == earliestPayoff;
        best.push_back(figures);
    }
    return best;
}

std::string monthsFromToday(const Date& today, int months)
{
    // Months are counted from 0 so that December does not carry into the next year: October 2025
    // plus 3 gives index 12, which is January 2026.
    const int index = today.month - 1 + months;
    return std::string(monthName(index % 12 + 1)) + " " + std::to_string(today.year + index / 12);
}

std::string comparisonRow(const MethodResult& result, const BestFigures& best, const Date& today)
{
    auto figure = [](std::string text, bool isBest) { return isBest ? text + " *" : text; };
    const AccelerationOutcome& outcome = result.outcome;
    std::string row = methodName(result.method);
    if (outcome.complete()) {
        row += "\t" + figure(std::to_string(outcome.months), best.months);
        row += "\t" + figure(monthsFromToday(today, outcome.months), best.months);
        row += "\t" + figure(dollarText(outcome.interestPaid), best.interest);
    } else {
        row += "\tnever\t-\t-";
    }
    row += "\t" + (result.interestSaved ? figure(dollarText(*result.interestSaved), best.saved) : "-");
    row += "\t" + (outcome.firstPayoffMonth > 0 ? figure(std::to_string(outcome.firstPayoffMonth), best.firstPayoff)
                                                 : std::string("-"));
    return row;
}

}
