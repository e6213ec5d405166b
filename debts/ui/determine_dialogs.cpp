/*
 * Asks the user which term of a debt to work out and turns the checked radio button into a
 * DetermineChoice. askDetermineChoice picks the dialog by the debt type's payment rule and opens
 * it on the suggested choice. While it runs, dispatch passes each click on a choice to onChoice,
 * which keeps the button's id in determineChoice. Once it closes, a nonzero result gives no
 * choice; otherwise the id is mapped back through determineButtons.
 */
#include "debts/ui/determine_dialogs.h"

#include "debts/debt_terms.h"
#include "debts/evaluation.h"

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
        // Tested ahead of the switch because the range of choice ids differs per dialog and so
        // cannot be case labels.
        if (isChoice(hDlg, wParam))
            return onChoice(hDlg, int16_t(wParam));
        switch (wParam) {
        case DetermineId::Ok: return closeWith(hDlg, 0);
        // Escape and the close box: no term is worked out.
        case ButtonId::Cancel: return closeWith(hDlg, 1);
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

bool DetermineDialog::isChoice(Handle hDlg, uint16_t id) const
{
    // An id inside the range counts only if this dialog has a control for it, so gaps in the range
    // fall through to the switch.
    return id >= uint16_t(firstChoice) && id <= uint16_t(lastChoice) && getDlgItem(hDlg, int16_t(id)) != 0;
}

int32_t DetermineDialog::onOpen(Handle hDlg)
{
    // Goes through onChoice so that determineChoice matches the checked button even when OK
    // follows without a click.
    return onChoice(hDlg, initialChoice);
}

int32_t DetermineDialog::onChoice(Handle hDlg, int16_t choice)
{
    checkRadioButton(hDlg, firstChoice, lastChoice, choice);
    determineChoice = choice;
    return 1;
}

EvaluateDialog::EvaluateDialog(Handle owner, DetermineChoice initial)
    : DetermineDialog(owner, DetermineId::Payment, DetermineId::TotalsOnly, buttonOfValue(determineButtons, initial))
{
}

EvalpobDialog::EvalpobDialog(Handle owner, DetermineChoice initial)
    : DetermineDialog(owner, DetermineId::NumberOfPayments, DetermineId::TotalsOnly,
                      buttonOfValue(determineButtons, initial))
{
}

std::optional<DetermineChoice> askDetermineChoice(Handle owner, const Debt& debt, DebtType type)
{
    const DetermineChoice suggested = suggestedChoice(debt, type);
    const auto ask = [&](DetermineDialog&& dialog) -> std::optional<DetermineChoice> {
        dialog.run();
        if (dialog.result != 0)
            return std::nullopt;
        // Every opening selects a choice; the fallback is for a dialog that did not open.
        return valueOfButton(determineButtons, dialog.determineChoice).value_or(suggested);
    };
    // Of a percentage debt only the number of payments or the totals can be worked out.
    if (debtKind(type).payment == PaymentRule::PercentOfBalance)
        return ask(EvalpobDialog(owner, suggested));
    return ask(EvaluateDialog(owner, suggested));
}

}
