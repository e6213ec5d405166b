#include "debts/number_text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace owezap {

namespace {

std::string_view withoutPlus(std::string_view text)
{
    // from_chars accepts no leading '+', so one is dropped here. "+-5" keeps its plus and is
    // refused for it, where "-5" alone would pass; a lone "+" stays too and fails.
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

// The value in whole cents, rounded from its exact binary value with ties to the
// even cent, as the fixed form with two decimals rounds it. Money is far below the
// limit; false beyond it (and for infinity and NaN), where the general path writes.
bool roundedCents(double value, uint64_t& cents)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int((bits >> 52) & 0x7ff);
    if (biased == 0x7ff)
        return false;
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    int exponent = -1074;
    // A normal number has a hidden leading bit to put back; a subnormal one, with biased 0, has
    // none and keeps the exponent -1074.
    if (biased != 0) {
        mantissa |= uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    // |value| * 100 = hundredfold * 2^exponent, with hundredfold below 2^60.
    const uint64_t hundredfold = mantissa * 100;
    if (exponent >= 0) {
        // Shifted left by 3 at most, a number below 2^60 stays below 2^63, so cents cannot
        // overflow.
        if (exponent > 3)
            return false;
        cents = hundredfold << exponent;
        return true;
    }
    const int shift = -exponent;
    // This also keeps the shift counts below under 64, beyond which shifting a uint64_t is
    // undefined.
    if (shift > 60) {   // less than half a cent
        cents = 0;
        return true;
    }
    cents = hundredfold >> shift;
    const uint64_t rest = hundredfold & ((uint64_t(1) << shift) - 1);
    const uint64_t half = uint64_t(1) << (shift - 1);
    // 0.125 gives 12 cents and a rest of exactly half: 12 is even and stays, so 0.12. 0.375 gives
    // 37 and a half: 37 is odd and goes up, so 0.38.
    if (rest > half || (rest == half && (cents & 1) != 0))
        ++cents;
    return true;
}

}

char* writeTwoDecimals(char* first, double value)
{
    if (uint64_t cents = 0; roundedCents(value, cents)) {
        char* end = first;
        // Taken from the sign bit, since cents has lost the sign: -0.001 becomes "-0.00", as
        // "%.2f" writes it.
        if (std::signbit(value))
            *end++ = '-';
        end = std::to_chars(end, end + 20, cents / 100).ptr;
        *end++ = '.';
        *end++ = char('0' + cents % 100 / 10);
        *end++ = char('0' + cents % 10);
        return end;
    }
    auto [end, error] = std::to_chars(first, first + twoDecimalsRoom, value, std::chars_format::fixed, 2);
    if (error != std::errc())
        return std::copy_n("0.00", 4, first);
    return end;
}

// The longest value, -9223372036854775808, fills the 20 characters exactly; no terminating zero is
// written.
char* writeWhole(char* first, long long value) { return std::to_chars(first, first + wholeRoom, value).ptr; }

std::string formatTwoDecimals(double value)
{
    char text[twoDecimalsRoom];
    return std::string(text, writeTwoDecimals(text, value));
}

// While the cents are exact in a double, cents / 100 is the double nearest the text
// "%.2f" writes, as reading it back gives; far beyond any kept amount the text is read.
double roundedToCents(double value)
{
    uint64_t cents = 0;
    if (!roundedCents(value, cents) || cents > (uint64_t(1) << 53))
        return parseDecimal(formatTwoDecimals(value)).value_or(value);
    const double rounded = static_cast<double>(cents) / 100;
    return std::signbit(value) ? -rounded : rounded;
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
    // from_chars stops at the first character that does not fit, so the end is checked as well:
    // "12abc" reads as 12 but stops early. It also accepts "inf" and "nan", which isfinite turns
    // away.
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
    // Tested after the sign is gone, so "--5", "+-5" and "- 5" fail here.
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
    // The digits were read without a sign, so the value is zero or more and negating it cannot
    // overflow. The smallest long long is refused, its digits being one too large for a positive
    // value.
    return isNegative ? -*value : *value;
}

}
