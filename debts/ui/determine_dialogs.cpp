#include "debts/ui/determine_dialogs.h"

#include "debts/debt_terms.h"

namespace owezap {

using namespace platform;

DetermineDialog::DetermineDialog(Handle owner, int16_t firstChoice, int16_t lastChoice, int16_t initialChoice)
    : ModalDialog(owner), firstChoice(firstChoice), lastChoice(lastChoice), initialChoice(initialChoice)
{
}

int32_t DetermineDialog::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Command:
        if (isChoice(hDlg, wParam))
            return onChoice(hDlg, int16_t(wParam));
        switch (wParam) {
        case DetermineId::Ok: return onOk(hDlg);
        // Escape and the close box: there is nothing to cancel, the choice stands.
        case ButtonId::Cancel: return onOk(hDlg);
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

bool DetermineDialog::isChoice(Handle hDlg, uint16_t id) const
{
    return id >= uint16_t(firstChoice) && id <= uint16_t(lastChoice) && getDlgItem(hDlg, int16_t(id)) != 0;
}

int32_t DetermineDialog::onOpen(Handle hDlg)
{
    return onChoice(hDlg, initialChoice);
}

int32_t DetermineDialog::onChoice(Handle hDlg, int16_t choice)
{
    checkRadioButton(hDlg, firstChoice, lastChoice, choice);
    determineChoice = choice;
    return 1;
}

int32_t DetermineDialog::onOk(Handle hDlg)
{
    endDialog(hDlg, 1);
    return 1;
}

EvaluateDialog::EvaluateDialog(Handle owner)
    : DetermineDialog(owner, DetermineId::Payment, DetermineId::TotalsOnly, DetermineId::Payment)
{
}

EvalpobDialog::EvalpobDialog(Handle owner)
    : DetermineDialog(owner, DetermineId::NumberOfPayments, DetermineId::TotalsOnly, DetermineId::NumberOfPayments)
{
}

DetermineChoice askDetermineChoice(Handle owner, DebtType type)
{
    int16_t chosen = 0;
    // Of a percentage debt only the number of payments or the totals can be worked out.
    if (debtKind(type).payment == PaymentRule::PercentOfBalance) {
        EvalpobDialog dialog(owner);
        dialog.run();
        chosen = dialog.determineChoice;
    } else {
        EvaluateDialog dialog(owner);
        dialog.run();
        chosen = dialog.determineChoice;
    }
    // Every opening selects a choice; the fallback is for a dialog that did not open.
    return valueOfButton(determineButtons, chosen).value_or(DetermineChoice::Payment);
}

}
