/*
 * Runs the amortization dialog, where the user picks all debts or one, evaluates, and switches
 * between a listing and a bar graph of the result. onOpen measures the graph area first, because
 * the sampling interval that evaluations use depends on its width. onEvaluate goes through
 * runSchedule, which feeds the listing, the report files and the graph samples in one pass, and
 * then finishReports, which decides whether the evaluation counts. Its answer sets hasTotals and
 * accelerationPresent, so these describe reports that were really saved.
 */
#include "amortization/ui/amort_box.h"

#include <cstdio>

#include "amortization/report_files.h"
#include "calendar/date.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "platform/text_metric.h"
#include "resources/amort_box.h"
#include "storage/program_directory.h"

namespace owezap {

using namespace platform;

// Shared by the listing's and the plan's warnings: whichever comes first sets it and silences
// both.
bool outOfSpaceWarned = false;

namespace {

constexpr const char* listingWarning =
    "Out of space. Amortization list will be truncated. Look for the complete list in the file amort.dat "
    "in the directory where the Owezap program is located.";

// Hiding alone would leave the control enabled; disabling it as well keeps the keyboard from
// operating a view that is not on the screen. ShowNA shows a control without activating it.
void showControl(Handle hDlg, int16_t id, bool shown)
{
    const Handle control = getDlgItem(hDlg, id);
    showWindow(control, shown ? ShowCommand::ShowNA : ShowCommand::Hide);
    enableWindow(control, shown);
}

}

AmortBox::AmortBox(Handle owner, std::function<bool()> makeRoomForPlan)
    : ModalDialog(owner), makeRoomForPlan(std::move(makeRoomForPlan))
{
}

// Runs the dialog to its end and takes the plan from planMade, not from the run's return value.
// The move is written out because a member of a local object is not moved by a plain return.
std::optional<std::vector<PlanFileEntry>> AmortBox::makePlan(Handle owner, std::function<bool()> makeRoomForPlan)
{
    AmortBox dialog(owner, std::move(makeRoomForPlan));
    dialog.run();
    return std::move(dialog.planMade);
}

AmortBox::~AmortBox() { releaseBarColours(); }

int32_t AmortBox::run() { return ModalDialog::run() != 0 ? 1 : 0; }

int32_t AmortBox::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Paint:      return onPaint(hDlg);
    case Message::Command:
        switch (wParam) {
        case AmortId::Ok:        return onOk(hDlg);
        case AmortId::Cancel:    return onCancel(hDlg);
        case AmortId::Evaluate:  return onEvaluate(hDlg);
        case AmortId::ShowGraph: return onShowGraph(hDlg);
        }
        break;
    default: break;
    }
    // Commands without a case above leave the inner switch and reach the base class here, as other
    // messages do.
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t AmortBox::onOpen(Handle hDlg)
{
    accelerationPresent = false;
    hasTotals = false;
    samples.clear();
    WaitCursor wait;
    isListView = false;
    showView(hDlg);
    // The column titles start at the Date column, above the listing's first column.
    editSetSelection(getDlgItem(hDlg, AmortId::ColumnTitles), 0, 0);
    // With no debts the dialog closes before the selection, the axes and the colours are set up.
    if (mainDebtList.size() == 0) {
        messageBox(hDlg, "There are no debts available to amortize. Perhaps you forgot to 'Add' them to the list.",
                   "ERROR:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        closeDialog(hDlg, 1);
        return 1;
    }
    fillSelection(hDlg);
    axes = measureGraphArea(hDlg);
    // Needs the axes measured just above: the samples of the longest term must fit a quarter of
    // the x axis' units.
    monthsPerSample = monthsPerSampleFor(longestTermMonths(mainDebtList), axes.xLength);
    makeBarColours();
    tutorialStep = 1;
    return 1;
}

// Entry 0 stands for all debts and entry i for the i-th debt; a single debt is all of them.
void AmortBox::fillSelection(Handle hDlg)
{
    const Handle combo = getDlgItem(hDlg, AmortId::Selection);
    // The indexes are handed to evaluateSchedule as they are, where 0 pays every debt. Only
    // selection 0 yields accelerated lines, so a single debt standing at index 0 still gets them.
    if (mainDebtList.size() > 1)
        comboAddString(combo, "All Debts Simultaneously");
    mainDebtList.forEach([&](const Debt* debt) { comboAddString(combo, debt->Name_of_Debt.value()); });
    comboSetCurSel(combo, 0);
}

int32_t AmortBox::onPaint(Handle hDlg)
{
    repaintNeeded = true;
    if (!isListView)
        drawGraph(hDlg);
    return 0;
}

int32_t AmortBox::onEvaluate(Handle hDlg)
{
    // A typed text leaves no entry selected, and amortizing no debt would show totals
    // of nothing over the last evaluation; a name typed in full chooses its entry.
    const Handle combo = getDlgItem(hDlg, AmortId::Selection);
    // The comparison is exact, and of two debts with the same name the first is chosen. Typing the
    // entry for all debts in full works too, as it is searched like the others.
    if (comboGetCurSel(combo) < 0) {
        const std::string typed = getDlgItemText(hDlg, AmortId::Selection);
        for (int32_t index = 0; index < comboGetCount(combo); ++index)
            if (comboGetLBText(combo, index) == typed) {
                comboSetCurSel(combo, index);
                break;
            }
        if (comboGetCurSel(combo) < 0) {
            tellError(hDlg, "\"" + typed +
                                "\" is not in the list. Choose \"All Debts Simultaneously\" or one debt from the "
                                "list, then Evaluate.");
            return 1;
        }
    }
    if (std::optional<std::string> failure = makeProgramDirectory()) {
        tellError(hDlg, "Nothing was evaluated: " + *failure + ".");
        return 1;
    }
    ReportFiles files;
    // Opened before the schedule runs, so a folder that cannot be written stops the evaluation
    // while the last totals and samples still stand.
    if (std::optional<ReportError> error = files.create(programDirectory())) {
        tellError(hDlg, "Nothing was evaluated: " + error->message + ".");
        return 1;
    }
    const ScheduleTotals evaluated = runSchedule(hDlg, files);
    if (std::optional<std::string> failure = finishReports(evaluated, files)) {
        // plan.dat does not hold this evaluation, so OK must not load it.
        samples.clear();
        hasTotals = false;
        accelerationPresent = false;
        showTotals(hDlg, ScheduleTotals{});
        tellError(hDlg, *failure);
    } else {
        // Stored only once both report files are in place; until then the earlier evaluation's
        // totals are kept.
        totals = evaluated;
        hasTotals = true;
        accelerationPresent = evaluated.accelerationPresent;
        showTotals(hDlg, totals);
    }
    repaintNeeded = true;
    drawGraph(hDlg);
    return 1;
}

// Every line goes to the listing and to amort.dat, every plan line to plan.dat.
ScheduleTotals AmortBox::runSchedule(Handle hDlg, ReportFiles& files)
{
    WaitCursor wait;
    samples.clear();
    const Handle list = getDlgItem(hDlg, AmortId::Listing);
    const int32_t selected = comboGetCurSel(getDlgItem(hDlg, AmortId::Selection));
    // No selected entry amortizes no debt.
    const int selection = selected < 0 ? -1 : selected;
    // Half as wide again as the visible part, so long lines can be scrolled sideways: a client
    // width of 400 gives 600.
    listSetHorizontalExtent(list, getClientRect(list).width() * 3 / 2);
    // The lambdas refer to locals of this call, which is enough because evaluateSchedule uses the
    // sinks only until it returns.
    const ScheduleSinks sinks{
        [&](const std::string& line) {
            scheduleLine(hDlg, list, line);
            files.writeScheduleLine(line);
        },
        [&](const Date& due, const std::string& text) { files.writePlanLine(due, text); },
        [this](const GraphSample& sample) { samples.push_back(sample); },
    };
    return evaluateSchedule(mainDebtList, selection, Date::today(), monthsPerSample, defaultFontTextWidth, sinks);
}

// What went wrong with the evaluation's report files, if anything; complete, they
// replace the last ones.
std::optional<std::string> AmortBox::finishReports(const ScheduleTotals& evaluated, ReportFiles& files)
{
    // A schedule that stopped early still wrote its lines to the temporary files; discarding them
    // leaves the last complete reports in the folder.
    if (evaluated.stoppedEarly()) {
        files.discard();
        return scheduleLimitMessage(mainDebtList, evaluated) +
               " The totals are not shown and amort.dat and plan.dat were not written.";
    }
    if (std::optional<ReportError> error = files.commit())
        return "The report files are incomplete: " + error->message + ".";
    return std::nullopt;
}

void AmortBox::scheduleLine(Handle hDlg, Handle list, const std::string& line)
{
    // A full list box loses only the line on the screen: the sink that calls this writes the same
    // line to amort.dat afterwards.
    if (listAddString(list, line) == ListErrorSpace)
        warnOutOfSpace(hDlg);
}

// A default ScheduleTotals sets every field to zero, which is how a failed evaluation wipes the
// figures of the one before.
void AmortBox::showTotals(Handle hDlg, const ScheduleTotals& shown)
{
    setDlgItemText(hDlg, AmortId::TotalCostBefore, formatTwoDecimals(shown.totalCostBefore));
    setDlgItemInt(hDlg, AmortId::MonthsBefore, shown.monthsBefore, false);
    setDlgItemText(hDlg, AmortId::TotalCostAfter, formatTwoDecimals(shown.totalCostAfter));
    setDlgItemText(hDlg, AmortId::Savings, formatTwoDecimals(shown.anyAccelerated ? shown.savings : 0.0));
    setDlgItemInt(hDlg, AmortId::MonthsAfter, shown.monthsAfter, false);
    // What the graph shows, for those who cannot see it.
    setAccessibleName(getDlgItem(hDlg, AmortId::GraphArea),
                      "Graph of money over time: before acceleration " + std::to_string(shown.monthsBefore) +
                          " months, total cost " + formatTwoDecimals(shown.totalCostBefore) + "; after acceleration " +
                          std::to_string(shown.monthsAfter) + " months, total cost " +
                          formatTwoDecimals(shown.totalCostAfter));
}

namespace {

void warnOutOfSpaceOnce(Handle owner, const std::string& text)
{
    if (outOfSpaceWarned)
        return;
    // Set before the box opens, since a message box handles messages while it waits and another
    // full list could otherwise open a second one.
    outOfSpaceWarned = true;
    messageBox(owner, text, "WARNING:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
}

}

void warnPlanOutOfSpace(Handle owner)
{
    warnOutOfSpaceOnce(owner, "Out of space. Payment plan will be truncated. Look for the complete plan in the file "
                              "plan.dat in the directory where the Owezap program is located.");
}

void AmortBox::warnOutOfSpace(Handle owner) { warnOutOfSpaceOnce(owner, listingWarning); }

void AmortBox::tellError(Handle hDlg, const std::string& text)
{
    messageBox(hDlg, text, "ERROR:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
}

int32_t AmortBox::onShowGraph(Handle hDlg)
{
    isListView = !isListView;
    showView(hDlg);
    // The graph comes with the next paint.
    if (!isListView)
        invalidateRect(hDlg, false);
    return 1;
}

void AmortBox::showView(Handle hDlg)
{
    showControl(hDlg, AmortId::Listing, isListView);
    showControl(hDlg, AmortId::ColumnTitles, isListView);
    showControl(hDlg, AmortId::GraphArea, !isListView);
    showControl(hDlg, AmortId::Legend, !isListView);
    // The button names the view it leads to, not the one being shown.
    setDlgItemText(hDlg, AmortId::ShowGraph, isListView ? "Show Graph" : "Show List");
}

int32_t AmortBox::onCancel(Handle hDlg)
{
    WaitCursor wait;
    closeDialog(hDlg, 1);
    return 1;
}

// The closing code goes into result, while endDialog gets 1 whatever that code is. result is set
// first, so it is in place when the dialog ends.
void AmortBox::closeDialog(Handle hDlg, int16_t closingResult)
{
    samples.clear();
    releaseBarColours();
    result = closingResult;
    endDialog(hDlg, 1);
}

}
