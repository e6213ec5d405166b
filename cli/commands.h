// owezap-cli: the program's computations without windows, for scripts and checks.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "debts/debt_file.h"
#include "debts/spread_method.h"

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

// Once per key, with the line where it first came: "FILE: line 3: unknown key
// \"Principal_Balance\", the line was passed over".
void warnUnknownKeys(const std::string& source, const std::vector<UnknownKey>& unknownKeys, std::ostream& err);

// "cannot open FILE: No such file or directory", from errno of the failed open.
std::string cannotOpen(const std::string& path);

// The value of --extra, read as the dialogs read their amount; none after saying why
// on err.
std::optional<double> extraAmountOption(const std::string& text, Streams streams);
// The value of --method: share, snowball, avalanche or minimums; none after saying
// why on err.
std::optional<SpreadMethod> methodOption(const std::string& key, Streams streams);

// Exit codes: 0 done, 1 bad input or a failure, 2 a command line that is not understood.
inline constexpr int exitDone = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// Runs one command line (arguments without the program name); returns the exit code.
int runCli(const std::vector<std::string>& arguments, Streams streams);

}
