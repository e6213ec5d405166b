// The amortization dialog's OK: the accelerated payments of the last evaluation, read
// back from plan.dat, become the main window's new payment plan.
#include "amortization/ui/amort_box.h"

#include <memory>

#include "amortization/report_files.h"
#include "platform/platform.h"
#include "shell/program_directory.h"
#include "shell/ui/main_window.h"
#include "shell/ui/plan_list_box.h"

namespace owezap {

using namespace platform;

namespace {

constexpr const char* planWarning =
    "Out of space. Payment plan will be truncated. Look for the complete plan in the file plan.dat "
    "in the directory where the Owezap program is located.";

}

int32_t AmortBox::generatePlan(Handle hDlg)
{
    warningText = planWarning;
    if (!accelerationPresent) {
        closeDialog(hDlg, 0);
        return 1;
    }
    const Handle previousCursor = setCursor(loadCursor(StandardCursor::Wait));
    // plan.dat is read before anything is replaced: only a plan that reads whole takes
    // the place of the one in the main window.
    PlanFileReading reading = readPlanFile(programFile(planFileName));
    if (reading.error) {
        setCursor(previousCursor);
        tellError(hDlg, "The payment plan was not made: " + reading.error->message +
                            ". Evaluate again to write plan.dat anew.");
        return 1;
    }
    if (reading.entries.empty()) {
        setCursor(previousCursor);
        messageBox(hDlg,
                   "The last evaluation made no accelerated payment, so there is no payment plan to make. "
                   "The plan in the main window is as it was.",
                   "Warning", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        closeDialog(hDlg, 0);
        return 1;
    }
    mainWindow.fileType = PaymentPlanFileType;
    // A plan that the user wanted saved and that could not be written stays, and so
    // does the dialog: the user has been told, and may try again or cancel.
    if (!mainWindow.newFile()) {
        setCursor(previousCursor);
        return 1;
    }
    for (PlanFileEntry& line : reading.entries) {
        auto entry = std::make_unique<PlanEntry>(line.dueDate, std::move(line.text));
        const PlanEntry& added = *entry;
        mainWindow.plan.add(std::move(entry));
        mainWindow.listBox.showEntryLine(mainWindow.plan.indexOf(added), added);
        if (lastListInsert == ListErrorSpace)
            warnOutOfSpace(hDlg);
    }
    setCursor(previousCursor);
    closeDialog(hDlg, 0);
    return 1;
}

}
