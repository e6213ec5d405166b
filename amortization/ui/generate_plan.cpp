// The amortization dialog's OK: the accelerated payments of the last evaluation, read
// back from plan.dat, become the entries of a new payment plan.
#include "amortization/ui/amort_box.h"

#include "amortization/report_files.h"
#include "debts/debt_list.h"
#include "platform/platform.h"
#include "storage/program_directory.h"

namespace owezap {

using namespace platform;

namespace {

// The acceleration dialog's OK gives every debt its accelerated payments.
bool isAccelerationKept(const DebtList& list)
{
    bool isKept = false;
    list.forEach([&](const Debt* debt) { isKept = isKept || debt->paymentSchedule != nullptr; });
    return isKept;
}

}

int32_t AmortBox::generatePlan(Handle hDlg)
{
    if (!accelerationPresent) {
        if (!isAccelerationKept(mainDebtList))
            messageBox(hDlg,
                       "No payment plan was made: no extra amount has been kept for the debts, so there are no "
                       "accelerated payments to plan. Run > Acceleration, type the extra amount, Evaluate and OK "
                       "first.",
                       "Warning", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        closeDialog(hDlg, 0);
        return 1;
    }
    // plan.dat is read before anything is replaced: only a plan that reads whole takes
    // the place of the one in the main window.
    PlanFileReading reading = [] {
        WaitCursor wait;
        return readPlanFile(programFile(planFileName));
    }();
    if (reading.error) {
        tellError(hDlg, "The payment plan was not made: " + reading.error->message +
                            ". Evaluate again to write plan.dat anew.");
        return 1;
    }
    if (reading.entries.empty()) {
        messageBox(hDlg,
                   "The last evaluation made no accelerated payment, so there is no payment plan to make. "
                   "The plan in the main window is as it was.",
                   "Warning", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        closeDialog(hDlg, 0);
        return 1;
    }
    // A plan that the user wanted saved and that could not be written stays, and so
    // does the dialog: the user has been told, and may try again or cancel.
    const bool isRoomMade = [this] {
        WaitCursor wait;
        return makeRoomForPlan();
    }();
    if (!isRoomMade)
        return 1;
    planMade = std::move(reading.entries);
    closeDialog(hDlg, 0);
    return 1;
}

}
