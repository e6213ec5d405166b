#include "debts/number_text.h"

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

}
