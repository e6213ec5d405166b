#include "debts/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace owezap {

namespace {

std::string_view withoutPlus(std::string_view text)
{
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The sign, taken off the number, so that a second sign is refused; true for '-'.
bool takeSign(std::string_view& text)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool isNegative = text.front() == '-';
    text.remove_prefix(1);
    return isNegative;
}

}

std::string formatTwoDecimals(double value)
{
    char buffer[400];   // the largest double has 309 digits before the point
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, 2);
    if (error != std::errc())
        return "0.00";
    return std::string(buffer, end);
}

std::string formatWhole(long long value)
{
    return std::to_string(value);
}

std::optional<double> parseDecimal(std::string_view text)
{
    text = withoutPlus(text);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> parseWhole(std::string_view text)
{
    text = withoutPlus(text);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseTypedDecimal(std::string_view text)
{
    text = withoutBlanks(text);
    const bool isNegative = takeSign(text);
    const bool startsWithDigit = !text.empty() && (isDigit(text[0]) || (text[0] == '.' && text.size() > 1 && isDigit(text[1])));
    if (!startsWithDigit)
        return std::nullopt;
    std::optional<double> value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    // "-0" is no negative amount, and shows as "0.00".
    return isNegative && *value != 0 ? -*value : *value;
}

std::optional<long long> parseTypedWhole(std::string_view text)
{
    text = withoutBlanks(text);
    const bool isNegative = takeSign(text);
    if (text.empty() || !isDigit(text[0]))
        return std::nullopt;
    std::optional<long long> value = parseWhole(text);
    if (!value)
        return std::nullopt;
    return isNegative ? -*value : *value;
}

}
