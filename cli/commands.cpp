/*
 * Takes a command line from its words to an exit code, and holds the checks and messages that
 * commands share. runCli registers the commands, turns away an unknown command name, then lets
 * CLI11 parse, which runs the chosen command's callback. The callbacks report through one exitCode
 * that lives in runCli. The output is flushed last, because a failed write overrides whatever the
 * command returned.
 */
#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>

#include "acceleration/acceleration_amount.h"
#include "acceleration/method_comparison.h"

namespace owezap::cli {

void warnUnknownKeys(const std::string& source, const std::vector<UnknownKey>& unknownKeys, std::ostream& err)
{
    std::set<std::string> told;
    for (const UnknownKey& unknown : unknownKeys)
        if (told.insert(unknown.key).second)
            err << source << ": line " << unknown.line << ": unknown key \"" << unknown.key
                << "\", the line was passed over\n";
}

std::string cannotOpen(const std::string& path)
{
    // Call this straight after the failed open, since another library call may overwrite errno.
    return "cannot open " + path + ": " + (errno != 0 ? std::strerror(errno) : "unknown error");
}

std::optional<double> extraAmountOption(const std::string& text, Streams streams)
{
    std::optional<double> amount = readAccelerationAmount(text);
    // The test is on the optional, not on the number: an amount read as 0 is returned, not
    // refused.
    if (!amount)
        streams.err << "owezap-cli: --extra: " << accelerationAmountRefusal(text) << "\n";
    return amount;
}

std::optional<SpreadMethod> methodOption(const std::string& key, Streams streams)
{
    std::optional<SpreadMethod> method = methodFromKey(key);
    if (!method)
        streams.err << "owezap-cli: --method \"" << key << "\" is not share, snowball, avalanche or minimums\n";
    return method;
}

namespace {

// The first word that is no option names the command; CLI11 would call an unknown
// one "not expected" or ask for a subcommand.
std::optional<std::string> unknownCommand(const CLI::App& app, const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument.starts_with("-"))
            continue;
        // The filter that accepts everything makes CLI11 list the registered subcommands; without
        // one it lists those already parsed, and nothing is parsed yet.
        for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
            if (command->get_name() == argument)
                return std::nullopt;
        // Only the first bare word is judged: in "list debts.dbt" the loop ends at "list" and the
        // file name is not looked at.
        return argument;
    }
    return std::nullopt;
}

}

int runCli(const std::vector<std::string>& arguments, Streams streams)
{
    CLI::App app{"owezap-cli: solve loan terms, accelerate and amortize debt lists", "owezap-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("owezap-cli ") + OWEZAP_VERSION);
    app.footer("Exit codes: 0 done, 1 bad input or a failure, 2 a usage error.\n"
               "Files: amortize writes amort.dat and plan.dat into --dir, else $OZDIR, else\n"
               "$XDG_DATA_HOME/owezap (~/.local/share/owezap).");
    int exitCode = exitDone;
    addDebtCommands(app, streams, exitCode);
    addScheduleCommands(app, streams, exitCode);
    addExportCommands(app, streams, exitCode);

    if (std::optional<std::string> name = unknownCommand(app, arguments)) {
        streams.err << "owezap-cli: unknown command " << *name << "\n"
                    << "Run with --help for the commands.\n";
        return exitUsage;
    }
    // CLI11 takes a vector of arguments from its back, so "list debts.dbt" must be handed over as
    // "debts.dbt", "list".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // Help and version answer 0; every error, whatever CLI11's own code, answers 2.
        exitCode = app.exit(error, streams.out, streams.err) == 0 ? exitDone : exitUsage;
    }
    // A full disk or a closed standard output shows only now, when the output is flushed.
    errno = 0;
    streams.out.flush();
    // Saved at once, before writing the message can change it. If it is 0, the message leaves the
    // reason out.
    const int writeError = errno;
    if (!streams.out) {
        streams.err << "owezap-cli: cannot write the output"
                    << (writeError != 0 ? std::string(": ") + std::strerror(writeError) : std::string()) << "\n";
        return exitFailure;
    }
    return exitCode;
}

}
