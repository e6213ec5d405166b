// The fixture of every dialog test: a fresh window layer before each test, and no
// fault of the driver (a dialog or box the test did not expect) left after it.
#pragma once

#include "platform/test_driver.h"

#include <gtest/gtest.h>

namespace owezap::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { platform::driver::reset(); }
    void TearDown() override
    {
        for (const std::string& error : platform::driver::errors())
            ADD_FAILURE() << "driver: " << error;
        platform::driver::reset();
    }
};

}
