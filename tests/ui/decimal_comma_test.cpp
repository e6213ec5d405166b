// The dialog tests run a second time on a desktop set to decimal commas. Qt's start
// sets the C library's locale from the environment, as in the program itself; this
// makes sure it did, so that run would catch a number written or read through it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace owezap {
namespace {

TEST(DecimalCommaRun, QtsStartSwitchedTheCLibraryToTheDesktopsLocale)
{
    char written[16];
    std::snprintf(written, sizeof written, "%.2f", 1.5);
    const char* asked = std::getenv("OWEZAP_TEST_DECIMAL_COMMA");
    EXPECT_STREQ(written, asked && *asked == '1' ? "1,50" : "1.50")
        << "the locale of this run is " << std::setlocale(LC_NUMERIC, nullptr);
}

}
}
