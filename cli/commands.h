// owezap-cli: the program's computations without windows, for scripts and checks.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace owezap::cli {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Registers list and evaluate; their callbacks set exitCode.
void addDebtCommands(CLI::App& app, Streams streams, int& exitCode);
// Registers accelerate and amortize.
void addScheduleCommands(CLI::App& app, Streams streams, int& exitCode);
// Registers export.
void addExportCommands(CLI::App& app, Streams streams, int& exitCode);

// Runs one command line (arguments without the program name); returns the exit code.
int runCli(const std::vector<std::string>& arguments, Streams streams);

}
