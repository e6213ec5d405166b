// The engine properties on a few hundred random valid lists; owezap_property runs
// the same checks on as many lists as asked.
#include <gtest/gtest.h>

#include <random>

#include "tests/properties/engine_properties.h"

namespace owezap {
namespace {

TEST(EngineProperties, HoldOnRandomValidLists)
{
    std::mt19937_64 random(20261220);
    const Date today(3, 4, 2026);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        properties::GeneratedList list = properties::generateValidList(random);
        properties::EngineRun run = properties::checkEngineProperties(list.extraText, today);
        EXPECT_FALSE(run.violation) << "list " << i << " (" << list.debts << " debts, extra " << list.extraText
                                    << "): " << *run.violation;
        checked += run.refused ? 0 : 1;
    }
    // Slow percentage debts may need more than the schedule's 1200 months.
    EXPECT_GT(checked, 200) << "most valid lists must run to their end";
}

}
}
