// owezap-cli export: the plan as iCalendar or CSV, the listing as CSV and the report
// as PDF, from a debt list or, for the plan, from a saved plan file.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/commands.h"
#include "debts/data_files.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "exports/accelerated_schedule.h"
#include "exports/csv.h"
#include "exports/export_text.h"
#include "exports/icalendar.h"
#include "exports/report.h"
#include "plan/file_kind.h"
#include "plan/payment_plan.h"
#include "storage/atomic_file.h"
#ifdef OWEZAP_HAVE_PDF
#include "platform/document_printer.h"
#endif

namespace owezap::cli {

namespace {

// The option texts as typed; exportCommand parses them, so that each refusal can quote what was
// given. The two Given flags tell an option that was left out from one given with an empty text.
// today and remindDays have no flag, so an empty text there counts as left out.
struct ExportOptions {
    std::string debtFile;
    std::string planFile;
    std::string extra;
    bool extraGiven = false;
    std::string method;
    bool methodGiven = false;
    std::string kind;
    std::string output;
    std::string today;
    std::string remindDays;
};

// Prints one refusal and hands back the exit code 1, so that a check can end the command in a
// single return. The message comes without the program's name.
int fail(Streams streams, const std::string& message)
{
    streams.err << "owezap-cli: " << message << "\n";
    return 1;
}

// Fills mainDebtList for the steps that follow: the plan, listing and report builders get no list
// as an argument, so this has to run before them. A failure comes back as words without the
// program's name, which the caller prints through fail.
std::optional<std::string> loadDebts(const std::string& path)
{
    // loadDebtListFile replaces the list only when the whole file reads. Clearing it first leaves
    // no older debts behind when the read is refused.
    clearList(mainDebtList);
    if (std::optional<DebtListRefusal> refusal = loadDebtListFile(path, mainDebtList, false))
        return refusalText(*refusal, "cannot read ", path);
    if (mainDebtList.isEmpty)
        return path + " holds no debts";
    return std::nullopt;
}

// Runs the writer through saveAtomically and turns its failure into one message that names the
// output. A writer says by returning false that its content must not become the file.
std::optional<std::string> writeOut(const std::string& output, const std::function<bool(std::ostream&)>& write)
{
    if (std::optional<std::string> failure = saveAtomically(output, write))
        return "cannot write " + output + ": " + *failure + "; nothing was written";
    return std::nullopt;
}

// Goes from the cheap checks to the costly steps: options first, then the input file, then whether
// the items can be exported, and the output last. Every refusal before writeOut therefore leaves
// an existing output file as it was. Returns 0 on success and 1 after a message.
int exportCommand(const ExportOptions& options, Streams streams)
{
    // These two kinds are made from plan items, which a saved plan or a debt list can supply. The
    // other two need the debts themselves, so a plan file is refused for them below.
    const bool isPlanKind = options.kind == "ics" || options.kind == "plan-csv";
    if (!isPlanKind && options.kind != "listing-csv" && options.kind != "pdf")
        return fail(streams, "--kind \"" + options.kind + "\" is not one of ics, plan-csv, listing-csv, pdf");
    // Both sides are equal when neither source is named and also when both are, so one comparison
    // refuses the two cases.
    if (options.debtFile.empty() == options.planFile.empty())
        return fail(streams, "name either a debt list (FILE.dbt) or a plan (--plan FILE.pln)");
    if (!options.planFile.empty() && !isPlanKind)
        return fail(streams, "--kind " + options.kind + " is made from a debt list (FILE.dbt), not from a plan");

    SpreadMethod method = SpreadMethod::ShareOfInterest;
    if (options.methodGiven) {
        if (!options.planFile.empty())
            return fail(streams, "--method belongs to a debt list (FILE.dbt): a saved plan is exported as it is");
        // methodOption has the streams to say why it refuses, so nothing is added here.
        std::optional<SpreadMethod> given = methodOption(options.method, streams);
        if (!given)
            return 1;
        method = *given;
    }
    CalendarOptions calendar;
    if (!options.remindDays.empty()) {
        std::optional<long long> days = parseWhole(options.remindDays);
        // The range is checked on the long long before the cast to int, so a number too large for
        // int is refused instead of being narrowed to some other count of days.
        if (!days || *days < 0 || *days > maxRemindDays)
            return fail(streams, "--remind-days \"" + options.remindDays + "\" is not a number of days from 0 to " +
                                     formatWhole(maxRemindDays));
        if (options.kind != "ics")
            return fail(streams, "--remind-days belongs to --kind ics");
        calendar.remindDaysBefore = static_cast<int>(*days);
    }
    // The moment written into the file (the calendar's time stamp, the PDF's creation
    // date). A given --today is the user's own choice and wins; without it, as
    // reproducible builds ask, SOURCE_DATE_EPOCH stands in for the clock.
    Date today = Date::today();
    UtcStamp stamp = currentUtcStamp();
    if (!options.today.empty()) {
        std::optional<Date> given = parseIsoDate(options.today);
        if (!given)
            return fail(streams, "--today \"" + options.today + "\" is not a date of the form YYYY-MM-DD");
        today = *given;
        // With --today 2024-03-05 the plan is reckoned from that day and the stamp is 2024-03-05
        // 00:00 UTC, so the same input gives the same stamp on every run.
        stamp = midnightUtc(today);
    } else if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        std::optional<UtcStamp> given = utcStampOfEpochText(epoch);
        if (!given)
            return fail(streams, "SOURCE_DATE_EPOCH \"" + std::string(epoch) +
                                     "\" is not a whole number of seconds since 1970-01-01 00:00 UTC");
        // Only the stamp comes from the variable; today, which is handed to the plan, listing and
        // report builders, stays the system's date.
        stamp = *given;
    }
    calendar.stamp = stamp;

    // Stays empty for listing-csv and pdf, whose builders work from extra, method and today
    // instead.
    std::vector<PlanItem> items;
    double extra = 0;
    if (!options.planFile.empty()) {
        // Asked before the plan is read, so that a file of another kind gets this hint rather than
        // a complaint about a line that is no plan line.
        if (std::optional<std::string> refusal = otherKindRefusal(options.planFile, PaymentPlanFile))
            return fail(streams, *refusal + " A debt list is exported without --plan, with --extra.");
        PaymentPlan plan;
        PlanLoad load = loadPlanFile(options.planFile, plan);
        if (load.failure)
            return fail(streams, planLoadFailureMessage(options.planFile, *load.failure));
        if (plan.count() == 0)
            return fail(streams, options.planFile + " holds no plan entries: there is nothing to export.");
        // Shortened texts are a warning only: the export goes on with their first 127 characters.
        if (std::optional<std::string> warning = planReadWarning(options.planFile, load.read))
            streams.err << "owezap-cli: " << *warning << "\n";
        items = planItems(plan);
    } else {
        // The flag is asked, not the text: an empty --extra passes here and is left to
        // extraAmountOption to judge.
        if (!options.extraGiven)
            return fail(streams, "a debt list is exported with --extra AMOUNT, the extra amount per month (such as 100.00)");
        std::optional<double> amount = extraAmountOption(options.extra, streams);
        if (!amount)
            return 1;
        extra = *amount;
        if (std::optional<std::string> failure = loadDebts(options.debtFile))
            return fail(streams, *failure);
        if (isPlanKind) {
            std::optional<std::string> failure;
            // A failure comes back through the last argument, so it must be looked at before the
            // items are used.
            items = generatedPlanItems(extra, method, today, failure);
            if (failure)
                return fail(streams, *failure + " Nothing was written.");
        }
    }

    // Asked while the output is still untouched. A calendar is checked together with its options,
    // a plan CSV for an item out of range; the other kinds have no items to check.
    std::optional<std::string> refusal = options.kind == "ics"        ? calendarRefusal(items, calendar)
                                         : options.kind == "plan-csv" ? outOfRangeItem(items)
                                                                      : std::nullopt;
    if (refusal)
        return fail(streams, *refusal + " Nothing was written.");
    std::optional<std::string> failure;
    if (options.kind == "ics") {
        failure = writeOut(options.output, [&](std::ostream& out) { return writeCalendar(out, items, calendar); });
    } else if (options.kind == "plan-csv") {
        failure = writeOut(options.output, [&](std::ostream& out) { return writePlanCsv(out, items); });
    } else if (options.kind == "listing-csv") {
        // The writer can only answer true or false, so the reason is kept out here, where it
        // outlives the call.
        std::optional<std::string> scheduleFailure;
        failure = writeOut(options.output, [&](std::ostream& out) {
            scheduleFailure = writeListingCsv(out, extra, method, today);
            // False either for a schedule that failed or for a stream that did, so a half-written
            // listing does not replace the output.
            return !scheduleFailure && bool(out);
        });
        // The schedule's own reason takes the place of writeOut's more general one.
        if (scheduleFailure)
            failure = *scheduleFailure + " Nothing was written.";
    } else {
#ifdef OWEZAP_HAVE_PDF
        ReportRequest request;
        request.extraPerMonth = extra;
        request.method = method;
        request.today = today;
        request.created = stamp;
        request.debtFileName = options.debtFile;
        // The whole document is built before writeOut is called, so a report that cannot be made
        // never reaches the output file.
        ReportOutcome report = buildReport(request);
        if (!report.document)
            return fail(streams, report.failure + " Nothing was written.");
        failure = writeOut(options.output, [&](std::ostream& out) { return platform::writePdf(*report.document, out); });
#else
        failure = "this owezap-cli was built without Qt 6 and cannot write PDF";
#endif
    }
    if (failure)
        return fail(streams, *failure);
    return 0;
}

}

void addExportCommands(CLI::App& app, Streams streams, int& exitCode)
{
    // The parser fills these fields and the callback reads them after this function has returned,
    // so the callback shares ownership of the object. exitCode is captured by reference and must
    // outlive the parsing.
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the payment plan as iCalendar or CSV, the listing as CSV, or the report as PDF");
    command->add_option("FILE", options->debtFile, "the debt list file (*.dbt)");
    command->add_option("--plan", options->planFile, "a saved plan (*.pln) instead of a debt list (ics, plan-csv)");
    CLI::Option* extra = command->add_option("--extra", options->extra, "the extra amount per month (with a debt list)");
    CLI::Option* method = command->add_option(
        "--method", options->method,
        "how the extra is spread (with a debt list): share (the default), snowball, avalanche or minimums");
    command->add_option("--kind", options->kind, "ics, plan-csv, listing-csv or pdf")->required();
    command->add_option("-o,--output", options->output, "the file to write")->required();
    command->add_option("--today", options->today, "today's date, YYYY-MM-DD (default: the system's); also the "
                        "file's time stamp, midnight UTC (default: SOURCE_DATE_EPOCH when set, else the clock)");
    command->add_option("--remind-days", options->remindDays, "ics: a reminder this many days before each payment");
    command->callback([options, extra, method, streams, &exitCode] {
        // The counts are known only once the command line has been parsed, so they are taken here
        // and not when the options are added.
        options->extraGiven = extra->count() > 0;
        options->methodGiven = method->count() > 0;
        exitCode = exportCommand(*options, streams);
        // Runs after success and failure alike, so the debts of one command do not stay in the
        // shared list for the next.
        clearList(mainDebtList);
    });
}

}
