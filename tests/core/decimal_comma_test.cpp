// The program's own start (Qt) sets the C library's locale from the desktop; these
// tests do the same, so that the decimal-comma run of them meets what the program
// meets. The check below makes sure that run really has a decimal comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace owezap {
namespace {

class DesktopLocale : public ::testing::Environment {
public:
    void SetUp() override { std::setlocale(LC_ALL, ""); }
};

const auto* const desktopLocale = ::testing::AddGlobalTestEnvironment(new DesktopLocale);

TEST(DecimalCommaRun, TheCLibraryWritesWhatTheDesktopAsksFor)
{
    char written[16];
    std::snprintf(written, sizeof written, "%.2f", 1.5);
    const char* asked = std::getenv("OWEZAP_TEST_DECIMAL_COMMA");
    EXPECT_STREQ(written, asked && *asked == '1' ? "1,50" : "1.50")
        << "the locale of this run is " << std::setlocale(LC_NUMERIC, nullptr);
}

}
}
