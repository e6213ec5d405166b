// owezap-cli accelerate and amortize: the acceleration and the amortization with its
// report files, without their dialogs.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "acceleration/acceleration.h"
#include "amortization/report_files.h"
#include "amortization/schedule.h"
#include "cli/commands.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "platform/text_metric.h"
#include "shell/date.h"
#include "shell/program_directory.h"

namespace owezap::cli {

namespace {

struct ScheduleOptions {
    std::string path;
    std::string extra;
    std::string selection;
    std::string today;
    std::string directory;
};

std::string money(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// The whole text must be a finite number; the dialog would read "12abc" as 12.
bool isAmount(const std::string& text)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    while (*end == ' ')
        ++end;
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

std::optional<Date> dateFromIso(const std::string& text)
{
    int year = 0, month = 0, day = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || month < 1 || month > 12 || day < 1 || day > 31 || year < 1)
        return std::nullopt;
    return Date(month, day, year);
}

// Loads the file as the program's main list; false after saying why on err.
bool loadMainList(const std::string& path, Streams streams)
{
    clearList(mainDebtList);
    clearList(workingDebtList);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        streams.err << "owezap-cli: cannot open " << path << "\n";
        return false;
    }
    std::optional<ReadError> error = readDebtList(in, mainDebtList);
    if (in.bad()) {
        streams.err << "owezap-cli: cannot read " << path << "\n";
        return false;
    }
    if (error) {
        streams.err << path << ": " << error->message << "\n";
        return false;
    }
    if (mainDebtList.isEmpty) {
        streams.err << "owezap-cli: " << path << " holds no debts\n";
        return false;
    }
    return true;
}

bool checkAmount(const std::string& extra, Streams streams)
{
    if (isAmount(extra))
        return true;
    streams.err << "owezap-cli: --extra \"" << extra << "\" is not an amount of money (for example 100.00)\n";
    return false;
}

// The acceleration dialog's Evaluate; false after saying why on err.
bool accelerate(const std::string& extra, Streams streams)
{
    beginAcceleration();
    AccelerationOutcome outcome = runAcceleration(extra);
    if (!outcome.complete()) {
        streams.err << "owezap-cli: " << neverPaidOffMessage(workingDebtList, outcome) << "\n";
        return false;
    }
    return true;
}

int accelerateCommand(const ScheduleOptions& options, Streams streams)
{
    if (!checkAmount(options.extra, streams) || !loadMainList(options.path, streams))
        return 1;
    if (!accelerate(options.extra, streams))
        return 1;
    streams.out << "Total Debt " << money(workingDebtList.totalPrincipal) << "\n";
    streams.out << "Total Interest " << money(workingDebtList.totalInterest) << "\n";
    streams.out << "Total Interest After Acceleration " << money(accelerationContext.interestAfter) << "\n";
    streams.out << "Savings " << money(accelerationContext.savings) << "\n";
    for (const std::string& line : accelerationPlanLines(workingDebtList, accelerationContext))
        streams.out << line << "\n";
    return 0;
}

int amortizeCommand(const ScheduleOptions& options, Streams streams)
{
    if (!options.extra.empty() && !checkAmount(options.extra, streams))
        return 1;
    Date today = Date::today();
    if (!options.today.empty()) {
        std::optional<Date> given = dateFromIso(options.today);
        if (!given) {
            streams.err << "owezap-cli: --today \"" << options.today << "\" is not a date of the form YYYY-MM-DD\n";
            return 1;
        }
        today = *given;
    }
    if (!loadMainList(options.path, streams))
        return 1;
    const long count = static_cast<long>(mainDebtList.size());
    long selection = 0;
    if (!options.selection.empty()) {
        char* end = nullptr;
        selection = std::strtol(options.selection.c_str(), &end, 10);
        if (*end != '\0' || end == options.selection.c_str() || selection < 0 || selection > count) {
            streams.err << "owezap-cli: --select \"" << options.selection
                        << "\" is not 0 (all debts) or the number of a debt, 1 to " << count << "\n";
            return 1;
        }
    }
    if (!options.extra.empty()) {
        if (!accelerate(options.extra, streams))
            return 1;
        commitAcceleration();
    }

    if (options.directory.empty()) {
        if (std::optional<std::string> failure = makeProgramDirectory()) {
            streams.err << "owezap-cli: " << *failure << "\n";
            return 1;
        }
    }
    std::filesystem::path directory = options.directory.empty() ? programDirectory() : std::filesystem::path(options.directory);
    ReportFiles files;
    if (std::optional<ReportError> error = files.create(directory)) {
        streams.err << "owezap-cli: " << error->message << "\n";
        return 1;
    }
    ScheduleTotals totals =
        evaluateSchedule(mainDebtList, static_cast<int>(selection), today, 1, platform::defaultFontTextWidth, files.sinks());
    if (totals.monthLimitReached) {
        files.discard();
        streams.err << "owezap-cli: " << scheduleLimitMessage(mainDebtList, totals)
                    << " No report files were written.\n";
        return 1;
    }
    if (std::optional<ReportError> error = files.commit()) {
        streams.err << "owezap-cli: " << error->message << "\n";
        return 1;
    }
    streams.out << "Total Cost Before " << money(totals.totalCostBefore) << "\n";
    streams.out << "Months Before " << totals.monthsBefore << "\n";
    streams.out << "Total Cost After " << money(totals.totalCostAfter) << "\n";
    streams.out << "Months After " << totals.monthsAfter << "\n";
    streams.out << "Savings " << money(totals.savings) << "\n";
    return 0;
}

}

void addScheduleCommands(CLI::App& app, Streams streams, int& exitCode)
{
    auto accelerateOptions = std::make_shared<ScheduleOptions>();
    CLI::App* accelerate =
        app.add_subcommand("accelerate", "Pay an extra amount every month on a debt list and show the savings");
    accelerate->add_option("FILE", accelerateOptions->path, "the debt list file (*.dbt)")->required();
    accelerate->add_option("--extra", accelerateOptions->extra, "the extra amount per month")->required();
    accelerate->callback([accelerateOptions, streams, &exitCode] {
        exitCode = accelerateCommand(*accelerateOptions, streams);
        clearList(mainDebtList);
        clearList(workingDebtList);
    });

    auto amortizeOptions = std::make_shared<ScheduleOptions>();
    CLI::App* amortize = app.add_subcommand(
        "amortize", "Write the amortization listing (amort.dat) and the payment plan (plan.dat) of a debt list");
    amortize->add_option("FILE", amortizeOptions->path, "the debt list file (*.dbt)")->required();
    amortize->add_option("--extra", amortizeOptions->extra, "accelerate with this extra amount per month first");
    amortize->add_option("--select", amortizeOptions->selection, "0 all debts (the default), i the i-th debt");
    amortize->add_option("--today", amortizeOptions->today, "today's date, YYYY-MM-DD (default: the system's)");
    amortize->add_option("--dir", amortizeOptions->directory, "where to write the report files "
                                                               "(default: $OZDIR, else $XDG_DATA_HOME/owezap)");
    amortize->callback([amortizeOptions, streams, &exitCode] {
        exitCode = amortizeCommand(*amortizeOptions, streams);
        clearList(mainDebtList);
        clearList(workingDebtList);
    });
}

}
