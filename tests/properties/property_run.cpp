// The engine properties over many random valid lists, for the figure the unit test
// is too short to give: owezap_property [LISTS [SEED]] (100000 lists from seed 1 by
// default). Prints what it ran and every list that broke a property; exits 1 then.
// With OWEZAP_PROPERTY_DUMP=DIR each such list is written there as list-N.dbt.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "debts/debt_file.h"
#include "debts/debt_list.h"

#include "tests/properties/engine_properties.h"

int main(int argc, char** argv)
{
    using owezap::writeDebtList;
    const long lists = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::mt19937_64 random(seed);
    const owezap::Date today(3, 4, 2026);
    long refused = 0, broken = 0, debts = 0;
    for (long i = 0; i < lists; ++i) {
        owezap::properties::GeneratedList list = owezap::properties::generateValidList(random);
        debts += list.debts;
        std::ostringstream file;
        writeDebtList(file, owezap::mainDebtList);
        owezap::properties::EngineRun run = owezap::properties::checkEngineProperties(list.extraText, today);
        refused += run.refused ? 1 : 0;
        if (run.violation) {
            ++broken;
            std::printf("list %ld (seed %llu, %d debts, extra %s): %s\n", i, seed, list.debts,
                        list.extraText.c_str(), run.violation->c_str());
            if (const char* dump = std::getenv("OWEZAP_PROPERTY_DUMP"))
                std::ofstream(std::string(dump) + "/list-" + std::to_string(i) + "-extra-" + list.extraText + ".dbt",
                              std::ios::binary) << file.str();
        }
    }
    std::printf("%ld lists (%ld debts) from seed %llu: %ld refused with a message, %ld broke a property\n", lists,
                debts, seed, refused, broken);
    return broken == 0 ? 0 : 1;
}
