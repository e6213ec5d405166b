// Numbers as the program writes them into files and fields and reads them back:
// money and rates with two decimals ("%.2f"), whole numbers in plain decimal.
// Independent of the C locale, so a desktop set to decimal commas changes no file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace owezap {

// "%.2f": 60000.00, 10.00, -5.00.
std::string formatTwoDecimals(double value);
// An amount of money as a sentence or a field shows it: "$63.90".
inline std::string dollarText(double amount) { return "$" + formatTwoDecimals(amount); }
std::string formatWhole(long long value);
// The value as formatTwoDecimals writes it, read back. A shown difference is taken of
// these, so that it is the difference of the amounts shown beside it to the cent.
double roundedToCents(double value);
inline double differenceAsShown(double a, double b) { return roundedToCents(a) - roundedToCents(b); }
// The same text written at first, for lines built without a string per number;
// answers the end. There must be room for twoDecimalsRoom or wholeRoom characters.
inline constexpr std::size_t twoDecimalsRoom = 400;   // the largest double has 309 digits before the point
inline constexpr std::size_t wholeRoom = 20;
char* writeTwoDecimals(char* first, double value);
char* writeWhole(char* first, long long value);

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

// The largest amount, rate or percentage the program keeps, 9999999999999.99: with
// its cents that is 15 significant digits, all that a double holds exactly, so a
// kept value is written and read back as the same text. (The bound is the double
// nearest 9999999999999.995: anything from there on would be written as
// 10000000000000.00.) The two engines agree to the cent all the way up to it: they
// pay a period in one arrangement (debt_terms.h), so the listing of the
// acceleration's payments gives the acceleration's interest bit for bit; in two
// arrangements they parted by $13.55 on a 1e12 debt, and by a cent from about 1e8.
inline constexpr double keptNumberBound = 9999999999999.995;
inline constexpr const char* largestKeptNumberText = "9999999999999.99";
// Finite and below the bound in size; NaN and infinity are not kept.
inline bool isKeptNumber(double value) { return value < keptNumberBound && value > -keptNumberBound; }

}
