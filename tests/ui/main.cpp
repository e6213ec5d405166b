// The dialog tests' own main: the window layer and its driver exist before any test.
#include "platform/test_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "calendar/date.h"
#include "storage/program_directory.h"

namespace {

// Each test starts with no settings kept by the one before it in this process, and on
// a fixed today: a dialog that dates a schedule gives the same lines on every day the
// suite runs. A fixture may fix another day in its SetUp, which runs after this.
class FreshTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::error_code error;
        std::filesystem::remove(owezap::filePlaces().settingsFolder / "settings", error);
        owezap::setTodayForTesting(owezap::Date(12, 20, 2026));
    }
};

}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run this program; a fork of a running Qt application is not safe.
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The settings, reports and files of the tests' runs stay out of the user's folders.
    // A death test runs this program again and ends it before its end: that run shares
    // the home of the run that started it, which removes it.
    const char* sharedHome = std::getenv("OWEZAP_UI_TESTS_HOME");
    const bool ownsHome = sharedHome == nullptr || *sharedHome == '\0';
    const std::filesystem::path home =
        ownsHome ? std::filesystem::temp_directory_path() / ("owezap-ui-tests-home-" + std::to_string(::getpid()))
                 : std::filesystem::path(sharedHome);
    if (ownsHome)
        setenv("OWEZAP_UI_TESTS_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home);
    // A file dialog that starts in the home folder starts in the tests' own.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    owezap::setFilePlaces(owezap::placesFromEnvironment());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshTest);
    owezap::platform::driver::start(argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    if (ownsHome)
        std::filesystem::remove_all(home, error);
    return result;
}
