// Work kept when the desktop session ends without time to ask about it: the unsaved
// plan and debt list go to files of their own in the program's folder, and the next
// start offers to open them again, as unsaved data without a file name.
#include "application/main_window.h"

#include <filesystem>
#include <system_error>

#include "debts/data_files.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "display/shell_globals.h"
#include "plan/plan_file.h"
#include "storage/atomic_file.h"
#include "storage/program_directory.h"

namespace owezap {

using namespace platform;

namespace {

constexpr const char* keptPlanName = "unsaved-plan.pln";
constexpr const char* keptDebtListName = "unsaved-debts.dbt";

bool isKept(const std::filesystem::path& path)
{
    std::error_code status;
    return std::filesystem::is_regular_file(path, status);
}

void removeKept(const std::filesystem::path& path)
{
    std::error_code status;
    std::filesystem::remove(path, status);
}

}

// Nothing here may ask: the data are written as they are, and stay unsaved in memory
// in case the session's end is called off.
void MainWindow::keepUnsavedWork()
{
    if (!plan.isModified() && !mainDebtList.modified)
        return;
    if (makeProgramDirectory())
        return;
    if (plan.isModified())
        saveAtomically(programFile(keptPlanName), [this](std::ostream& out) { return writePlan(out, plan); });
    if (mainDebtList.modified) {
        saveAtomically(programFile(keptDebtListName),
                       [](std::ostream& out) { return writeDebtList(out, mainDebtList); });
        mainDebtList.modified = true;
    }
}

void MainWindow::offerRecoveredWork()
{
    // Below 640 x 480 the plan has no list to show it: the files wait for a start
    // where the work can be used.
    if (screenWidth < 640 || screenHeight < 480)
        return;
    const std::filesystem::path keptPlan = programFile(keptPlanName);
    const std::filesystem::path keptDebts = programFile(keptDebtListName);
    const bool hasPlan = isKept(keptPlan), hasDebts = isKept(keptDebts);
    if (!hasPlan && !hasDebts)
        return;
    const std::string what = hasPlan && hasDebts ? "a payment plan and a debt list" : hasPlan ? "a payment plan" : "a debt list";
    const int32_t answer =
        messageBox(hWnd(),
                   "When the desktop session ended, Owezap kept " + what +
                       " that had not been saved. Open them again? (No discards them.)",
                   "Unsaved Work Kept", MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion);
    if (answer != ButtonId::Yes) {
        removeKept(keptPlan);
        removeKept(keptDebts);
        return;
    }
    // What cannot be read stays on disk, and the user is told where it is.
    if (hasPlan) {
        PlanLoad load = loadPlanFile(keptPlan, plan);
        listBox.fillFromPlan(plan);
        plan.modified = true;
        if (load.failure)
            tellFailure(planLoadFailureMessage(keptPlan.string(), *load.failure));
        else
            removeKept(keptPlan);
    }
    if (hasDebts) {
        if (std::optional<DebtListRefusal> refusal = loadDebtListFile(keptDebts, mainDebtList, false)) {
            tellFailure(refusalText(*refusal, "Cannot read ", keptDebts.string(), "."));
        } else {
            mainDebtList.modified = true;
            removeKept(keptDebts);
        }
    }
}

}
