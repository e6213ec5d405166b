/*
 * Runs a table of typed texts through the reader, expecting an amount or a refusal for each, then
 * checks the refusal's full wording.
 */
#include <gtest/gtest.h>

#include <optional>

#include "acceleration/acceleration_amount.h"

namespace owezap {
namespace {

TEST(AccelerationAmountReader, ReadsWhatTheProgramShowsAndRefusesTheRest)
{
    // A read of nullopt stands for a refusal, which differs from 0.0: blank input is accepted as
    // no extra.
    struct Case { const char* what; const char* typed; std::optional<double> read; };
    const Case cases[] = {
        {"empty is no extra", "", 0.0},
        {"blanks are no extra", " \t ", 0.0},
        {"a vertical tab is a blank too", "\v50", 50.0},
        {"blanks around a number", " 50.50 ", 50.5},
        {"minus nothing is nothing", "-0", 0.0},
        {"an exponent", "1e3", 1000.0},
        {"the largest amount kept", "9999999999999.99", 9999999999999.99},
        {"a fraction of a cent is not rounded away", "50.005", std::nullopt},
        {"a tenth of a cent", "1e-3", std::nullopt},
        {"less than nothing", "-5", std::nullopt},
        {"a thousands comma", "1,500", std::nullopt},
        {"text after the number", "12abc", std::nullopt},
        {"past the largest amount kept", "10000000000000", std::nullopt},
        {"huge", "1e59", std::nullopt},
        {"no number", "nan", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared exactly, without a tolerance; an expected nullopt matches only nullopt. Since
        // -0.0 equals 0.0, the "-0" case does not tell the sign of the zero.
        EXPECT_EQ(readAccelerationAmount(c.typed), c.read);
    }
    EXPECT_EQ(accelerationAmountRefusal("50.005"), "The extra amount per month must be dollars and cents from 0 to "
                                                   "9999999999999.99, such as 100.00, not \"50.005\".");
}

}
}
