// owezap-cli accelerate, compare and amortize: the acceleration, the comparison of the
// ways of paying off and the amortization with its report files, without their dialogs.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "acceleration/acceleration.h"
#include "acceleration/method_comparison.h"
#include "amortization/report_files.h"
#include "amortization/schedule.h"
#include "calendar/date.h"
#include "cli/commands.h"
#include "debts/data_files.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "exports/export_text.h"
#include "platform/text_metric.h"
#include "storage/program_directory.h"

namespace owezap::cli {

namespace {

// Shared by the three commands, each with an object of its own. accelerate and compare fill only
// path and extra; the flags and the other texts belong to amortize. directory has no flag: an
// empty text means the program's own directory.
struct ScheduleOptions {
    std::string path;
    std::string extra;
    bool extraGiven = false;
    bool selectionGiven = false;
    bool todayGiven = false;
    bool methodGiven = false;
    std::string method;
    std::string selection;
    std::string today;
    std::string directory;
};

// Loads the file as the program's main list; false after saying why on err.
bool loadMainList(const std::string& path, Streams streams)
{
    // readDebtList below reads straight into mainDebtList, so a read that fails halfway may leave
    // some debts there. Callers must stop on false; the command callbacks then clear the list.
    clearList(mainDebtList);
    // Asked before opening, because opening a directory for reading can succeed on Linux, and a
    // pipe may never end.
    if (std::optional<std::string> failure = notAFile(path)) {
        streams.err << "owezap-cli: cannot read " << path << ": " << *failure << "\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        streams.err << "owezap-cli: " << cannotOpen(path) << "\n";
        return false;
    }
    std::vector<UnknownKey> unknownKeys;
    std::optional<ReadError> error = readDebtList(in, mainDebtList, &unknownKeys);
    // Asked before the parse error: a device that fails in the middle of a file can look like a
    // file that ends too soon, and the read failure is the real reason.
    if (in.bad()) {
        streams.err << "owezap-cli: cannot read " << path << "\n";
        return false;
    }
    if (error) {
        streams.err << readErrorText(*error, path) << "\n";
        return false;
    }
    if (mainDebtList.isEmpty) {
        streams.err << "owezap-cli: " << path << " holds no debts\n";
        return false;
    }
    // Keys that are not known do not refuse the file. They are told only once the list is
    // accepted, so a refused file gives its one reason and no warnings.
    warnUnknownKeys(path, unknownKeys, streams.err);
    return true;
}

// The acceleration dialog's Evaluate; false after saying why on err.
bool accelerate(AccelerationRun& acceleration, double extra, Streams streams,
                SpreadMethod method = SpreadMethod::ShareOfInterest)
{
    // The run works on what this call sets up, so it has to come first. The result stays in
    // acceleration, where accelerateCommand reads the figures and amortizeCommand commits them.
    beginAcceleration(acceleration);
    AccelerationOutcome outcome = runAcceleration(acceleration, extra, method);
    // A run that is not complete has no payoff to report, so the caller must not use its totals.
    if (!outcome.complete()) {
        streams.err << "owezap-cli: " << neverPaidOffMessage(acceleration.working, outcome) << "\n";
        return false;
    }
    return true;
}

// Only shows the figures: the run is never committed to mainDebtList and no file is written.
int accelerateCommand(const ScheduleOptions& options, Streams streams)
{
    const std::optional<double> extra = extraAmountOption(options.extra, streams);
    // The amount is judged first and || stops there, so a bad --extra is told without the file
    // being read.
    if (!extra || !loadMainList(options.path, streams))
        return 1;
    AccelerationRun acceleration;
    // This command has no --method option, so the default, by share of interest, applies.
    if (!accelerate(acceleration, *extra, streams))
        return 1;
    streams.out << "Total Debt " << formatTwoDecimals(acceleration.working.totalPrincipal) << "\n";
    streams.out << "Total Interest " << formatTwoDecimals(acceleration.working.totalInterest) << "\n";
    streams.out << "Total Interest After Acceleration " << formatTwoDecimals(acceleration.context.interestAfter) << "\n";
    streams.out << "Savings " << formatTwoDecimals(acceleration.context.savings) << "\n";
    // The plan follows the totals, one line each, taken from the same run.
    for (const std::string& line : accelerationPlanLines(acceleration.working, acceleration.context))
        streams.out << line << "\n";
    return 0;
}

// One line per method: KEY, months, interest, interest saved against minimums only,
// the month of the first payoff. A method that never pays off says "never" and "-",
// and why on err.
int compareCommand(const ScheduleOptions& options, Streams streams)
{
    const std::optional<double> extra = extraAmountOption(options.extra, streams);
    if (!extra || !loadMainList(options.path, streams))
        return 1;
    AccelerationRun acceleration;
    // Begun once for all methods; compareMethods does the single runs on it.
    beginAcceleration(acceleration);
    for (const MethodResult& result : compareMethods(acceleration, *extra)) {
        const AccelerationOutcome& outcome = result.outcome;
        // A method that never pays off does not end the loop or change the exit code. Its reason
        // goes to err, so that out keeps one line of five tab-separated fields for each method.
        if (!outcome.complete())
            streams.err << "owezap-cli: " << methodName(result.method) << ": "
                        << neverPaidOffMessage(acceleration.working, outcome) << "\n";
        // Each field has its own test. A method done in 34 months with the first payoff in month 5
        // gives KEY, 34, its interest, the interest saved, 5. One that never finishes gives never
        // and - for the interest, yet still shows month 5 if a debt was paid off by then. A first
        // payoff month of 0 means there was none.
        streams.out << methodKey(result.method) << "\t" << (outcome.complete() ? std::to_string(outcome.months) : "never")
                    << "\t" << (outcome.complete() ? formatTwoDecimals(outcome.interestPaid) : "-") << "\t"
                    << (result.interestSaved ? formatTwoDecimals(*result.interestSaved) : "-") << "\t"
                    << (outcome.firstPayoffMonth > 0 ? std::to_string(outcome.firstPayoffMonth) : "-") << "\n";
    }
    return 0;
}

// Checks the options, loads the list, accelerates it if asked, and then lets evaluateSchedule
// write into report files that are put in place only at the end. The order matters: the selection
// needs the loaded count, the schedule needs the committed acceleration, and the files are
// committed only after a full schedule.
int amortizeCommand(const ScheduleOptions& options, Streams streams)
{
    // Left out gives 0.0, while an amount that was given but refused gives none. The test below
    // therefore ends the command only for a refused amount.
    const std::optional<double> extra = options.extraGiven ? extraAmountOption(options.extra, streams) : 0.0;
    if (!extra)
        return 1;
    // The same split as for the amount: left out means the default method, and none means a
    // refused one.
    const std::optional<SpreadMethod> method =
        options.methodGiven ? methodOption(options.method, streams) : SpreadMethod::ShareOfInterest;
    if (!method)
        return 1;
    Date today = Date::today();
    if (options.todayGiven) {
        std::optional<Date> given = parseIsoDate(options.today);
        if (!given) {
            streams.err << "owezap-cli: --today \"" << options.today
                        << "\" is not a date of the form YYYY-MM-DD that the calendar has\n";
            return 1;
        }
        today = *given;
    }
    // Options that can be judged without the debts come before this; --select has to wait, as its
    // upper bound is the number of debts.
    if (!loadMainList(options.path, streams))
        return 1;
    const long count = static_cast<long>(mainDebtList.size());
    long selection = 0;
    if (options.selectionGiven) {
        std::optional<long long> given = parseWhole(options.selection);
        // With three debts 0 to 3 are accepted and 4 is refused. The check against count also
        // makes the cast to long below lossless.
        if (!given || *given < 0 || *given > count) {
            streams.err << "owezap-cli: --select \"" << options.selection
                        << "\" is not 0 (all debts) or the number of a debt, 1 to " << count << "\n";
            return 1;
        }
        selection = static_cast<long>(*given);
    }
    // A method without an extra amount still rolls each paid-off payment on.
    if (options.extraGiven || options.methodGiven) {
        AccelerationRun acceleration;
        if (!accelerate(acceleration, *extra, streams, *method))
            return 1;
        // evaluateSchedule is handed mainDebtList and not this run, so the accelerated plan has to
        // be committed to the list before the schedule is made.
        commitAcceleration(acceleration);
    }

    if (options.directory.empty()) {
        // Only the program's own directory is made here; one named with --dir goes to files.create
        // as it is.
        if (std::optional<std::string> failure = makeProgramDirectory()) {
            streams.err << "owezap-cli: " << *failure << "\n";
            return 1;
        }
    }
    std::filesystem::path directory = options.directory.empty() ? programDirectory() : std::filesystem::path(options.directory);
    ReportFiles files;
    // The files must be ready before the schedule is evaluated, because their sinks take the rows
    // while it is being worked out.
    if (std::optional<ReportError> error = files.create(directory)) {
        streams.err << "owezap-cli: " << error->message << "; nothing was written\n";
        return 1;
    }
    ScheduleTotals totals =
        evaluateSchedule(mainDebtList, static_cast<int>(selection), today, 1, platform::defaultFontTextWidth, files.sinks());
    // The limit shows only after rows have gone to the sinks, so the files are discarded here and
    // a cut-off schedule is never committed.
    if (totals.stoppedEarly()) {
        files.discard();
        streams.err << "owezap-cli: " << scheduleLimitMessage(mainDebtList, totals)
                    << " No report files were written.\n";
        return 1;
    }
    // The totals are printed only after this succeeds, so figures on out mean that the report
    // files are in place.
    if (std::optional<ReportError> error = files.commit()) {
        streams.err << "owezap-cli: " << error->message << "\n";
        return 1;
    }
    streams.out << "Total Cost Before " << formatTwoDecimals(totals.totalCostBefore) << "\n";
    streams.out << "Months Before " << totals.monthsBefore << "\n";
    streams.out << "Total Cost After " << formatTwoDecimals(totals.totalCostAfter) << "\n";
    streams.out << "Months After " << totals.monthsAfter << "\n";
    streams.out << "Savings " << formatTwoDecimals(totals.savings) << "\n";
    return 0;
}

}

// Each command gets its own options object, shared with its callback, because the parser fills it
// and the callback reads it after this function has returned. exitCode is captured by reference
// and must outlive the parsing.
void addScheduleCommands(CLI::App& app, Streams streams, int& exitCode)
{
    auto accelerateOptions = std::make_shared<ScheduleOptions>();
    // This local name hides the function accelerate from here on; the callback reaches it through
    // accelerateCommand.
    CLI::App* accelerate =
        app.add_subcommand("accelerate", "Pay an extra amount every month on a debt list and show the savings");
    accelerate->add_option("FILE", accelerateOptions->path, "the debt list file (*.dbt)")->required();
    accelerate->add_option("--extra", accelerateOptions->extra, "the extra amount per month")->required();
    accelerate->callback([accelerateOptions, streams, &exitCode] {
        exitCode = accelerateCommand(*accelerateOptions, streams);
        clearList(mainDebtList);
    });

    auto compareOptions = std::make_shared<ScheduleOptions>();
    CLI::App* compare = app.add_subcommand(
        "compare", "Compare the ways of paying off a debt list: by share of interest, snowball, avalanche, minimums");
    compare->add_option("FILE", compareOptions->path, "the debt list file (*.dbt)")->required();
    compare->add_option("--extra", compareOptions->extra, "the extra amount per month")->required();
    compare->callback([compareOptions, streams, &exitCode] {
        exitCode = compareCommand(*compareOptions, streams);
        clearList(mainDebtList);
    });

    auto amortizeOptions = std::make_shared<ScheduleOptions>();
    CLI::App* amortize = app.add_subcommand(
        "amortize", "Write the amortization listing (amort.dat) and the payment plan (plan.dat) of a debt list");
    amortize->add_option("FILE", amortizeOptions->path, "the debt list file (*.dbt)")->required();
    // The handles of these options are kept because only their count tells an option left out from
    // one given with an empty text.
    CLI::Option* extra =
        amortize->add_option("--extra", amortizeOptions->extra, "accelerate with this extra amount per month first");
    CLI::Option* method = amortize->add_option(
        "--method", amortizeOptions->method,
        "how the extra is spread: share (the default), snowball, avalanche or minimums");
    CLI::Option* select =
        amortize->add_option("--select", amortizeOptions->selection, "0 all debts (the default), i the i-th debt");
    CLI::Option* today =
        amortize->add_option("--today", amortizeOptions->today, "today's date, YYYY-MM-DD (default: the system's)");
    amortize->add_option("--dir", amortizeOptions->directory, "where to write the report files "
                                                               "(default: $OZDIR, else $XDG_DATA_HOME/owezap)");
    // An option given with an empty value is refused, not taken as left out.
    amortize->callback([amortizeOptions, extra, method, select, today, streams, &exitCode] {
        amortizeOptions->extraGiven = extra->count() > 0;
        amortizeOptions->methodGiven = method->count() > 0;
        amortizeOptions->selectionGiven = select->count() > 0;
        amortizeOptions->todayGiven = today->count() > 0;
        exitCode = amortizeCommand(*amortizeOptions, streams);
        // The list may hold a committed acceleration by now, so it is cleared whether the command
        // succeeded or not.
        clearList(mainDebtList);
    });
}

}
