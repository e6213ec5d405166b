// owezap-random-lists DIR [LISTS [SEED]]: writes random debt lists as DIR/list-N.dbt,
// with the extra amount to try on each in DIR/list-N.extra, for comparing the outputs
// of two builds (tools/same_outputs.sh). The lists are those of the property checks;
// every tenth is spoilt the way a hand-edited file may be, so that refusals are
// compared too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "debts/debt_file.h"
#include "debts/debt_list.h"

#include "tests/properties/engine_properties.h"

namespace {

// Replaces the value of the first line that begins with key; the text as it was
// when there is none.
std::string replaceValue(std::string text, const std::string& key, const std::string& value)
{
    std::size_t at = text.find("\t" + key + " ");
    if (at == std::string::npos)
        return text;
    std::size_t start = at + key.size() + 2;
    return text.replace(start, text.find('\n', start) - start, value);
}

std::string spoil(const std::string& text, long kind, std::string& extra)
{
    switch (kind % 7) {
    case 0: return replaceValue(text, "Principle_Balance", "12x.00");
    case 1: return replaceValue(text, "Interest_Rate", "-3.00");
    case 2: return replaceValue(text, "Principle_Balance", "1e400");
    case 3: return text.substr(0, text.size() / 2);
    case 4: return "BEGIN\n\tUnheard_Of_Key 1\n" + text.substr(6);
    case 5: extra = "-5"; return text;
    default: return "";
    }
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: owezap-random-lists DIR [LISTS [SEED]]\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    const long lists = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 300;
    const unsigned long long seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    std::filesystem::create_directories(directory);
    std::mt19937_64 random(seed);
    for (long i = 0; i < lists; ++i) {
        owezap::properties::GeneratedList list = owezap::properties::generateValidList(random);
        std::ostringstream file;
        owezap::writeDebtList(file, owezap::mainDebtList);
        owezap::clearList(owezap::mainDebtList);
        std::string text = file.str(), extra = list.extraText;
        if (i % 10 == 9)
            text = spoil(text, i / 10, extra);
        const std::string stem = "list-" + std::to_string(i);
        std::ofstream dbt(directory / (stem + ".dbt"), std::ios::binary);
        std::ofstream amount(directory / (stem + ".extra"), std::ios::binary);
        dbt << text;
        amount << extra << "\n";
        if (!dbt.flush() || !amount.flush()) {
            std::fprintf(stderr, "owezap-random-lists: cannot write into %s\n", directory.c_str());
            return 1;
        }
    }
    return 0;
}
