// owezap-bench-list COUNT FILE: writes the benchmarks' debt list of COUNT debts as a
// debt list file, for measuring owezap-cli on it (tools/report_memory.sh).
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/bench_lists.h"
#include "debts/debt_file.h"

int main(int argc, char** argv)
{
    const long count = argc == 3 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (count < 1 || count > 100000) {
        std::fprintf(stderr, "usage: owezap-bench-list COUNT FILE (COUNT 1 to 100000)\n");
        return 2;
    }
    owezap::bench::fillMainList(static_cast<int>(count), false);
    std::ofstream out(argv[2], std::ios::binary);
    if (!owezap::writeDebtList(out, owezap::mainDebtList) || !out.flush()) {
        std::fprintf(stderr, "owezap-bench-list: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s\n", owezap::bench::extraFor(static_cast<int>(count)).c_str());
    return 0;
}
