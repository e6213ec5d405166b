// owezap-report-floor LINES AMORT PLAN: the floor of owezap-cli amortize as a whole
// process. Reads the lines that the benchmark saved and writes them with
// std::to_chars, as report_floor.h does, into the two files.
#include "bench/report_floor.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: owezap-report-floor LINES AMORT PLAN\n");
        return 2;
    }
    std::vector<floor_bench::Line> lines;
    if (!floor_bench::loadLines(argv[1], lines))
        return 1;
    floor_bench::Writer writer;
    return writer.write(lines, argv[2], argv[3]) ? 0 : 1;
}
