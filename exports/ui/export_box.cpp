/*
 * Runs the export dialog and keeps its answers in public members for the caller to read once it
 * has closed. Opening fills the fields and selects the starting kind; each click on a kind goes
 * through choose, which records it and opens or greys the fields. OK reads just the fields that
 * the kind uses, and refuses a bad one by leaving the dialog open with the cursor in it.
 */
#include "exports/ui/export_box.h"

#include "acceleration/acceleration_amount.h"
#include "debts/number_text.h"
#include "exports/export_text.h"
#include "exports/icalendar.h"
#include "resources/export_box.h"

namespace owezap {

using namespace platform;

int32_t ExportBox::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Command:
        // The buttons of the kinds are tried first; other commands fall through to OK, Cancel or
        // the base class.
        if (std::optional<ExportKind> chosen = valueOfButton(exportKindButtons, wParam))
            return choose(hDlg, *chosen);
        switch (wParam) {
        case ExportId::Ok:     return onOk(hDlg);
        case ExportId::Cancel: return onCancel(hDlg);
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t ExportBox::onOpen(Handle hDlg)
{
    setDlgItemText(hDlg, ExportId::ExtraAmount, formatTwoDecimals(extraPerMonth));
    setDlgItemText(hDlg, ExportId::WayOfPayingOff, wayOfPayingOffLine(method));
    return choose(hDlg, kind);
}

// Each field is open only for the kinds that use it.
int32_t ExportBox::choose(Handle hDlg, ExportKind chosen)
{
    kind = chosen;
    // Checks one button and clears the others between the first and last identifiers, so the table
    // must list the buttons in the order of their numbers.
    checkRadioButton(hDlg, exportKindButtons.front().button, exportKindButtons.back().button,
                     buttonOfValue(exportKindButtons, chosen));
    enableWindow(getDlgItem(hDlg, ExportId::RemindDays), chosen == ExportKind::PlanCalendar);
    enableWindow(getDlgItem(hDlg, ExportId::ExtraAmount), !exportsThePlan(chosen));
    return 1;
}

void ExportBox::refuse(Handle hDlg, const std::string& text, int16_t field)
{
    messageBox(hDlg, text, "ERROR", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
    setFocus(getDlgItem(hDlg, field));
}

int32_t ExportBox::onOk(Handle hDlg)
{
    // Cleared first, so that a reminder accepted earlier does not stay when the field is now empty
    // or another kind is chosen.
    remindDaysBefore.reset();
    if (kind == ExportKind::PlanCalendar) {
        const std::string text(trimmed(getDlgItemText(hDlg, ExportId::RemindDays)));
        if (!text.empty()) {
            std::optional<long long> days = parseWhole(text);
            // The range is tested on the long value, before it is narrowed to int; 0 is a valid
            // reminder, unlike an empty field, which means none.
            if (!days || *days < 0 || *days > maxRemindDays) {
                refuse(hDlg,
                       "The reminder must be a whole number of days from 0 to " + formatWhole(maxRemindDays) +
                           ", or empty for none.",
                       ExportId::RemindDays);
                return 1;
            }
            remindDaysBefore = static_cast<int>(*days);
        }
    }
    if (!exportsThePlan(kind)) {
        const std::string typed = getDlgItemText(hDlg, ExportId::ExtraAmount);
        std::optional<double> amount = readAccelerationAmount(typed);
        if (!amount) {
            refuse(hDlg, accelerationAmountRefusal(typed), ExportId::ExtraAmount);
            return 1;
        }
        extraPerMonth = *amount;
    }
    // Result 0 is what tells exportWork to go on.
    return closeWith(hDlg, 0);
}

int32_t ExportBox::onCancel(Handle hDlg)
{
    return closeWith(hDlg, 1);
}

}
