/*
 * Keeps the text last evaluated beside the number it was read as, and after each change compares
 * the field's text with it to choose the default button. The comparison is of characters, not of
 * values: after "100.00" was evaluated, typing "100" makes Enter evaluate again.
 */
#include "acceleration/ui/amount_field.h"

#include "acceleration/acceleration_amount.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"

namespace owezap {

using namespace platform;

namespace {
constexpr size_t amountCharacters = 79;
}

void AmountField::open(Handle hDlg, const std::string& evaluated)
{
    evaluatedAmount = evaluated;
    setDlgItemText(hDlg, amountId, keptAmount());
    chooseDefault(hDlg);
}

void AmountField::changed(Handle hDlg) { chooseDefault(hDlg); }

std::optional<double> AmountField::read(Handle hDlg) const
{
    const std::string text = typed(hDlg);
    std::optional<double> amount = readAccelerationAmount(text);
    if (!amount) {
        messageBox(hDlg, accelerationAmountRefusal(text), "ERROR:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        setFocus(getDlgItem(hDlg, amountId));
    }
    return amount;
}

void AmountField::evaluated(Handle hDlg, double amount)
{
    // Takes the text from the field again, so this must be called before the user can edit what
    // was read.
    evaluatedAmount = typed(hDlg);
    evaluatedExtra = amount;
    chooseDefault(hDlg);
}

std::string AmountField::typed(Handle hDlg) const { return getDlgItemText(hDlg, amountId, amountCharacters); }

std::string AmountField::keptAmount() { return formatTwoDecimals(mainDebtList.accelerationAmount); }

void AmountField::chooseDefault(Handle hDlg)
{
    setDefaultButton(hDlg, typed(hDlg) == evaluatedAmount ? keepId : evaluateId);
}

}
