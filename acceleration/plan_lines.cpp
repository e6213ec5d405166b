// The texts of an acceleration: the plan block of its runs, and the messages of a
// simulation that stopped, by the notation of acceleration.h.
#include <algorithm>
#include <string>
#include <string_view>

#include "acceleration/acceleration.h"
#include "debts/number_text.h"
#include "text/utf8_text.h"

namespace owezap {

namespace {

constexpr std::size_t longestPlanLine = 99;

std::string cutLine(std::string line)
{
    if (line.size() <= longestPlanLine)
        return line;
    line.resize(wholeCharactersWithin(line, longestPlanLine));
    return line;
}

char* copyText(char* end, std::string_view text) { return std::copy(text.begin(), text.end(), end); }

}

std::string debtNames(const DebtList& list, const std::vector<int>& positions)
{
    std::string names;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Debt* debt = list.at(static_cast<std::size_t>(positions[i] - 1));
        std::string name = debt ? debt->Name_of_Debt.value() : std::string();
        if (name.empty())
            name = "debt " + std::to_string(positions[i]);
        if (i > 0)
            names += ", ";
        names += name;
    }
    return names;
}

std::string tooLargeText(const DebtList& list, const std::vector<int>& positions, bool balanceGrew)
{
    if (positions.empty())
        return "the totals grow too large to compute.";
    if (balanceGrew)
        return debtNames(list, positions) + " never pays off (its balance grows too large to compute).";
    return "the amounts of " + debtNames(list, positions) + " grow too large to compute.";
}

std::string neverPaidOffMessage(const DebtList& list, const AccelerationOutcome& outcome)
{
    std::string start = "The simulation stopped after " + std::to_string(outcome.months) + " months: ";
    if (outcome.tooLargeToCompute)
        return start + tooLargeText(list, outcome.neverPaidOff, outcome.balanceGrew);
    const char* verb = outcome.neverPaidOff.size() == 1 ? " never pays off." : " never pay off.";
    return start + debtNames(list, outcome.neverPaidOff) + verb;
}

std::vector<std::string> accelerationPlanLines(const DebtList& list, const AccelerationContext& context,
                                               std::size_t maxLines)
{
    std::vector<std::string> lines;
    std::size_t count = 2;
    list.forEach([&](const Debt* debt) { count += 1 + (debt->paymentSchedule ? debt->paymentSchedule->size() : 0); });
    lines.reserve(std::min(count, maxLines));
    // A plan has a line per run, tens of thousands for a long list, and a list box
    // holds only so many: lines past the limit are never written.
    auto put = [&](std::string line) {
        if (lines.size() < maxLines)
            lines.push_back(cutLine(std::move(line)));
    };
    put("Accelerated Debt Reduction Plan using $" + formatTwoDecimals(list.accelerationAmount) + " extra per month");
    list.forEach([&](const Debt* debt) {
        if (lines.size() >= maxLines)
            return;
        put(debt->Name_of_Debt.value() + ":");
        if (!debt->paymentSchedule)
            return;
        debt->paymentSchedule->forEach([&](const PaymentRun* run) {
            if (lines.size() >= maxLines)
                return;
            // Written in place, so that each line costs one string of its own length.
            constexpr std::string_view make = "    make ", paymentsOf = " payments of $";
            char text[make.size() + wholeRoom + paymentsOf.size() + twoDecimalsRoom];
            char* end = copyText(text, make);
            end = writeWhole(end, run->count.valueOr(0));
            end = copyText(end, paymentsOf);
            end = writeTwoDecimals(end, run->amount.valueOr(0.0));
            if (std::size_t(end - text) <= longestPlanLine)
                lines.emplace_back(text, end);
            else
                lines.push_back(cutLine(std::string(text, end)));
        });
    });
    if (lines.size() < maxLines)
        put("Results in a savings of $" + formatTwoDecimals(context.savings));
    return lines;
}

}
