#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

namespace owezap::cli {

int runCli(const std::vector<std::string>& arguments, Streams streams)
{
    CLI::App app{"owezap-cli: solve loan terms, accelerate and amortize debt lists", "owezap-cli"};
    app.require_subcommand(1);
    int exitCode = 0;
    addDebtCommands(app, streams, exitCode);
    addScheduleCommands(app, streams, exitCode);
    addExportCommands(app, streams, exitCode);

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // Help answers 0; every error, whatever CLI11's own code for it, answers 1.
        return app.exit(error, streams.out, streams.err) == 0 ? 0 : 1;
    }
    return exitCode;
}

}
