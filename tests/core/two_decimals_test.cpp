// Money text is written with std::to_chars and must read exactly as "%.2f" in the
// C locale wrote it: the files of earlier versions and every report depend on it.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <clocale>
#include <locale.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "debts/number_text.h"

namespace owezap {
namespace {

// "%.2f" as the C locale writes it, whatever locale the tests run in.
std::string printfTwoDecimals(double value)
{
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(c);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    uselocale(previous);
    freelocale(c);
    return buffer;
}

struct Case {
    const char* what;
    double value;
    const char* text;
};

// Each value's exact binary expansion decides its rounding; ties go to the even digit.
const Case cases[] = {
    {"a tie below rounds to even", 0.125, "0.12"},
    {"a tie above rounds to even", 0.375, "0.38"},
    {"2.675 is stored just below the tie", 2.675, "2.67"},
    {"1.005 is stored just below the tie", 1.005, "1.00"},
    {"0.005 is stored just above the tie", 0.005, "0.01"},
    {"a small negative keeps its sign", -0.001, "-0.00"},
    {"negative zero keeps its sign", -0.0, "-0.00"},
    {"the smallest double", 5e-324, "0.00"},
    {"whole dollars", 60000.0, "60000.00"},
    {"a payment", 500.9487, "500.95"},
    {"beyond the digits of a double", 1e22, "10000000000000000000000.00"},
    {"a tie far from zero", 1099511627776.125, "1099511627776.12"},
};

TEST(TwoDecimals, WritesWhatPercentTwoFWrites)
{
    for (const Case& c : cases) {
        EXPECT_EQ(formatTwoDecimals(c.value), c.text) << c.what;
        EXPECT_EQ(formatTwoDecimals(c.value), printfTwoDecimals(c.value)) << c.what;
    }
    EXPECT_EQ(formatTwoDecimals(DBL_MAX), printfTwoDecimals(DBL_MAX)) << "309 digits before the point";
    EXPECT_EQ(formatTwoDecimals(-DBL_MAX), printfTwoDecimals(-DBL_MAX));
}

// Numbers written into a line in place: after the text before them, the same
// characters as the strings, and never past their room.
TEST(TwoDecimals, WrittenInPlaceAfterTheTextBeforeThem)
{
    for (double value : {0.125, -0.0, 500.9487, 1e22, -DBL_MAX}) {
        std::string line(8 + twoDecimalsRoom, '#');
        line.replace(0, 8, "pay  $  ");
        char* end = writeTwoDecimals(line.data() + 8, value);
        EXPECT_LE(end, line.data() + line.size());
        EXPECT_EQ(std::string(line.data(), end), "pay  $  " + formatTwoDecimals(value));
    }
    for (long long value : {0LL, -1LL, 65535LL, LLONG_MAX, LLONG_MIN}) {
        char text[2 + wholeRoom] = "x ";
        char* end = writeWhole(text + 2, value);
        EXPECT_LE(end, text + sizeof text);
        EXPECT_EQ(std::string(text, end), "x " + formatWhole(value));
        EXPECT_EQ(formatWhole(value), std::to_string(value));
    }
}

// Random money of every size, and values one unit in the last place from a cent's
// tie, where a rounding by any other rule than the exact one shows.
TEST(TwoDecimals, AgreesWithPercentTwoFOnRandomValues)
{
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> exponent(-4, 16);
    std::uniform_int_distribution<long long> cents(0, 99999999999);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 5; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        const double tie = (static_cast<double>(cents(random)) + 0.5) / 100;
        for (double value : {magnitude, -magnitude, tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) {
            if (formatTwoDecimals(value) != printfTwoDecimals(value)) {
                char shown[40];
                std::snprintf(shown, sizeof shown, "%.17g", value);
                ADD_FAILURE() << shown << ": " << formatTwoDecimals(value) << " vs " << printfTwoDecimals(value);
                ++mismatches;
            }
        }
    }
}

// Every binary exponent, from the subnormals to the largest, and its neighbours; then
// random bit patterns, so that values of every size and sign are written.
TEST(TwoDecimals, AgreesWithPercentTwoFAtEveryExponent)
{
    int mismatches = 0;
    auto check = [&](double value) {
        if (mismatches < 5 && formatTwoDecimals(value) != printfTwoDecimals(value)) {
            char shown[40];
            std::snprintf(shown, sizeof shown, "%a", value);
            ADD_FAILURE() << shown << ": " << formatTwoDecimals(value) << " vs " << printfTwoDecimals(value);
            ++mismatches;
        }
    };
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL), 1.5 * power,
                             std::ldexp(0x1.fffffffffffffp0, exponent)})
            if (std::isfinite(value)) {
                check(value);
                check(-value);
            }
    }
    std::mt19937_64 random(1220);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isnan(value))
            check(value);
    }
    check(HUGE_VAL);
    check(-HUGE_VAL);
}

}
}
