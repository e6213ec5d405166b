#include "acceleration/ui/amount_field.h"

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

void AmountField::evaluated(Handle hDlg, const std::string& amount)
{
    evaluatedAmount = amount;
    chooseDefault(hDlg);
}

std::string AmountField::typed(Handle hDlg) const { return getDlgItemText(hDlg, amountId, amountCharacters); }

std::string AmountField::keptAmount() { return formatTwoDecimals(mainDebtList.accelerationAmount); }

void AmountField::chooseDefault(Handle hDlg)
{
    setDefaultButton(hDlg, typed(hDlg) == evaluatedAmount ? keepId : evaluateId);
}

}
