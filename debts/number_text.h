// Numbers as the program writes them into files and fields and reads them back:
// money and rates with two decimals ("%.2f"), whole numbers in plain decimal.
// Independent of the C locale, so a desktop set to decimal commas changes no file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace owezap {

// "%.2f": 60000.00, 10.00, -5.00.
std::string formatTwoDecimals(double value);
std::string formatWhole(long long value);

// The whole text must be one finite decimal number ("12", "-5.5", "+.5", "1e3");
// anything else, "12abc", "inf" and "nan" among them, is none.
std::optional<double> parseDecimal(std::string_view text);
// The whole text must be a whole decimal number; none when it is not.
std::optional<long long> parseWhole(std::string_view text);

// A number as a person types it into a field or an option: blanks around it are
// allowed, anything else is not, so "60,000", "12abc" and "10 %" are none, as are
// "inf" and "nan" (a digit, or a point and a digit, must start the number).
std::optional<double> parseTypedDecimal(std::string_view text);
std::optional<long long> parseTypedWhole(std::string_view text);

inline bool fitsInt16(long long value) { return value >= INT16_MIN && value <= INT16_MAX; }

}
