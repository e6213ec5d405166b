// Every core test starts on a fixed today, so that nothing dated by the program's
// clock differs from one day's run to the next. A test may fix another day itself.
#include <gtest/gtest.h>

#include "calendar/date.h"

namespace {

class FixedToday : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { owezap::setTodayForTesting(owezap::Date(12, 20, 2026)); }
};

// gtest_main runs no code of ours before the tests: the listener joins as the
// program's statics are made, which is before main.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FixedToday);
    return true;
}();

}
