// Telling a debt list from a payment plan by what the file holds.
#include <gtest/gtest.h>

#include <sstream>

#include "plan/file_kind.h"

namespace owezap {
namespace {

// Blank lines are skipped and the first other line decides, so a BEGIN further down does not
// count. BEGIN must be a word of its own, with blanks around it allowed. A plan line needs three
// numbers, the third ending at a blank or the line's end: "12 31 2026" passes with no text, "1 5
// 1992x" does not. Otherwise there is no value, as for an empty file.
TEST(FileKind, TheFirstLineThatIsNotBlankTellsTheKind)
{
    struct Case { const char* what; std::string text; std::optional<FileType> expected; };
    const Case cases[] = {
        {"a debt list", "BEGIN\r\n\tName_of_Debt Visa\r\nEND\r\n", DebtListFile},
        {"a debt list after blank lines", "\r\n  \r\n\tBEGIN \r\nEND\r\n", DebtListFile},
        {"a plan line", "1 5 1992  pay $100.00 to Car Loan\r\n", PaymentPlanFile},
        {"a plan line with an empty text", "12 31 2026\r\n", PaymentPlanFile},
        {"a line of plan.dat", "8 1 2026 pay $526.54 to   Home Mortgage\n", PaymentPlanFile},
        {"two numbers are no date", "1 5 pay\r\n", std::nullopt},
        {"numbers run into a word", "1 5 1992x\r\n", std::nullopt},
        {"a word before BEGIN", "Name_of_Debt Visa\r\nBEGIN\r\n", std::nullopt},
        {"BEGIN inside a longer word", "BEGINNING\r\n", std::nullopt},
        {"any text", "root:x:0:0:root:/root:/bin/bash\n", std::nullopt},
        {"an empty file", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(plainKindOf(in), c.expected) << c.what;
    }
}

}
}
