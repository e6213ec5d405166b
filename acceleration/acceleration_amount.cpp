/*
 * Turns typed text into an amount in whole cents, or into nothing, and words the refusal for text
 * that gave nothing.
 */
#include "acceleration/acceleration_amount.h"

#include <algorithm>
#include <cctype>

#include "debts/number_text.h"

namespace owezap {

std::optional<double> readAccelerationAmount(std::string_view text)
{
    // The blanks are those that parseTypedDecimal allows around a number.
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }))
        return 0.0;
    std::optional<double> amount = parseTypedDecimal(text);
    // Writing the amount with two decimals and reading it back must give the same double: 100.1
    // returns from "100.10" unchanged, 0.001 does not.
    if (!amount || *amount < 0 || !isKeptNumber(*amount) || parseDecimal(formatTwoDecimals(*amount)) != *amount)
        return std::nullopt;
    return amount;
}

std::string accelerationAmountRefusal(std::string_view text)
{
    return "The extra amount per month must be dollars and cents from 0 to " + std::string(largestKeptNumberText) +
           ", such as 100.00, not \"" + std::string(text) + "\".";
}

}
