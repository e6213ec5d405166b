/*
 * Carries an export from the dialog to the finished file or printout. exportWork asks for the
 * kind, makes sure there is a plan or a debt list to take it from, and then either prints the
 * report or asks for a target and hands over to writeExport. That function checks the data, picks
 * a writer for the kind and passes it to the atomic save. Failures travel back as text, and an
 * empty optional means success, so that the message is shown in one place after the wait cursor
 * has gone.
 */
#include "exports/ui/export_command.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <system_error>

#include "debts/debt_list.h"
#include "display/shell_globals.h"
#include "exports/accelerated_schedule.h"
#include "exports/csv.h"
#include "exports/icalendar.h"
#include "exports/report.h"
#include "exports/ui/export_box.h"
#include "plan/file_type.h"
#include "platform/document_printer.h"
#include "storage/atomic_file.h"

namespace owezap {

using namespace platform;

namespace {

constexpr const char* exportCaption = "Export to:";
constexpr const char* emptyPlanMessage =
    "The payment plan is empty: there is nothing to export. Make one with Run > Amortization and OK, "
    "or open one with File > Open.";

void tell(Handle owner, const std::string& text)
{
    messageBox(owner, text, "ERROR", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
}

std::string currentDirectory()
{
    // With an error code, a current folder that cannot be read gives an empty path instead of an
    // exception.
    std::error_code status;
    return std::filesystem::current_path(status).string();
}

// The file to write, with the kind's extension when the name has none; none when the
// user chose nothing or would not replace an existing file.
std::optional<std::filesystem::path> chooseTarget(Handle owner, ExportKind kind, const ChooseFileName& chooseFileName)
{
    const std::optional<std::string> chosen =
        chooseFileName(owner, {exportCaption, currentDirectory(), exportPattern(kind)});
    if (!chosen)
        return std::nullopt;
    std::filesystem::path target = *chosen;
    // Whatever follows the last dot counts as an extension: "june" gets the kind's own, while
    // "june.1995" is left as typed. This comes before the checks below, so that they look at the
    // name that will really be written.
    if (!target.has_extension())
        target += exportExtension(kind);
    if (std::optional<std::string> problem = fullPathProblem(target.string())) {
        tell(owner, "Cannot use " + target.string() + ": " + *problem + ".");
        return std::nullopt;
    }
    std::error_code status;
    // A failed query counts as not existing; no question is asked, and the save is left to report
    // the trouble.
    if (std::filesystem::exists(target, status)) {
        int32_t answer = messageBox(owner, target.string() + " exists. Replace it?", "WARNING:",
                                    MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion);
        if (answer != ButtonId::Yes)
            return std::nullopt;
    }
    return target;
}

ReportRequest reportRequest(const ExportedWork& work, const ExportBox& choice)
{
    ReportRequest request;
    request.extraPerMonth = choice.extraPerMonth;
    request.method = choice.method;
    request.today = Date::today();
    request.debtFileName = work.fileNames.forType(DebtListFile).value_or("");
    request.planFileName = work.fileNames.forType(PaymentPlanFile).value_or("");
    // An empty plan leaves the request's plan unset, and the report then lists the plan that the
    // schedule makes.
    if (work.plan.count() > 0)
        request.plan = planItems(work.plan);
    return request;
}

// The reason the file was not written, or none.
std::optional<std::string> writeExport(const ExportedWork& work, const ExportBox& choice,
                                       const std::filesystem::path& target)
{
    std::optional<std::string> computeFailure;
    // The writer is chosen in the switch but called by the save, after the switch has ended. It
    // refers to the locals here by reference, so whatever it uses, the report included, is
    // declared outside the cases.
    std::function<bool(std::ostream&)> write;
    std::optional<ReportOutcome> report;
    const std::vector<PlanItem> items = planItems(work.plan);
    CalendarOptions calendar;
    calendar.stamp = currentUtcStamp();
    calendar.remindDaysBefore = choice.remindDaysBefore;
    switch (choice.kind) {
    case ExportKind::PlanCalendar:
        // Refusals return before the save begins, so an existing target is left untouched.
        if (std::optional<std::string> refusal = calendarRefusal(items, calendar))
            return *refusal + " Nothing was written.";
        write = [&](std::ostream& out) { return writeCalendar(out, items, calendar); };
        break;
    case ExportKind::PlanSpreadsheet:
        if (std::optional<std::string> refusal = outOfRangeItem(items))
            return *refusal + " Nothing was written.";
        write = [&](std::ostream& out) { return writePlanCsv(out, items); };
        break;
    case ExportKind::ListingSpreadsheet:
        write = [&](std::ostream& out) {
            // The writer can answer only true or false, so the reason for a failed computation is
            // put aside here. Answering false makes the save fail as well.
            computeFailure = writeListingCsv(out, choice.extraPerMonth, choice.method, Date::today());
            return !computeFailure && bool(out);
        };
        break;
    case ExportKind::ReportPdf: {
        report = buildReport(reportRequest(work, choice));
        if (!report->document)
            return report->failure + " Nothing was written.";
        write = [&](std::ostream& out) { return writePdf(*report->document, out); };
        break;
    }
    // Printing has no target file; exportWork deals with this kind before it would come here.
    case ExportKind::ReportPrinter: return std::nullopt;
    }
    std::optional<std::string> failure = saveAtomically(target, write);
    // Looked at before the save's own failure, because it names the cause, where the save knows
    // only that its writer gave up.
    if (computeFailure)
        return *computeFailure + " Nothing was written.";
    if (failure)
        return "Cannot write " + target.string() + ": " + *failure + ". Nothing was written.";
    return std::nullopt;
}

}

void exportWork(Handle owner, const ExportedWork& work)
{
    // The extra amount of the plan the acceleration's OK kept, if any.
    double lastExtra = mainDebtList.accelerationAmount;
    // An amount that is negative, infinite or not a number would make a senseless start for the
    // field, so the dialog opens with 0.00 instead.
    ExportBox choice(owner, std::isfinite(lastExtra) && lastExtra >= 0 ? lastExtra : 0.0, mainDebtList.accelerationMethod);
    choice.run();
    if (choice.result != 0)
        return;
    // Tested only after the dialog, since the kind decides what is needed: a plan for the plan
    // exports, debts for the others. An empty plan therefore does not stop a report.
    if (exportsThePlan(choice.kind) && work.plan.count() == 0) {
        tell(owner, emptyPlanMessage);
        return;
    }
    if (!exportsThePlan(choice.kind) && !mainDebtList.hasItems()) {
        tell(owner, noDebtsToExportMessage);
        return;
    }
    if (choice.kind == ExportKind::ReportPrinter) {
        std::optional<PrintDocument> document;
        {
            WaitCursor wait;
            ReportOutcome report = buildReport(reportRequest(work, choice));
            if (!report.document) {
                tell(owner, report.failure + " Nothing was printed.");
                return;
            }
            // Moved out of the block because the outcome ends with it; the wait cursor ends there
            // too, before printing starts.
            document = std::move(report.document);
        }
        PrintOutcome printed = printDocument(owner, *document);
        if (printed.failure)
            tell(owner, "Cannot print the report: " + *printed.failure + ".");
        return;
    }
    std::optional<std::filesystem::path> target = chooseTarget(owner, choice.kind, work.chooseFileName);
    if (!target)
        return;
    std::optional<std::string> failure;
    {
        WaitCursor wait;
        failure = writeExport(work, choice, *target);
    }
    if (failure)
        tell(owner, *failure);
}

}
