// The dialog tests' own main: the window layer and its driver exist before any test.
#include "platform/test_driver.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run this program; a fork of a running Qt application is not safe.
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    owezap::platform::driver::start(argc, argv);
    return RUN_ALL_TESTS();
}
