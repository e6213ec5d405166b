/*
 * Runs the order form: the dialog opens filled from the caller's details, recalculates the total
 * as the copies change, and closes with 0 to go on or 1 to stop. Typed text stays in the controls
 * until OK or Cancel copies it into the details, while a payment choice is stored there at once.
 * The details belong to the caller, so a form opened again shows what was given before. The
 * question asked before an order is given up serves the survey dialog too.
 */
#include "order/ui/order_form.h"

#include <algorithm>
#include <array>

#include "debts/number_text.h"
#include "display/shell_globals.h"
#include "resources/order_form.h"
#include "tutorial/ui/show_tutorial_script.h"

namespace owezap {

using namespace platform;

namespace {

struct FieldControl {
    OrderField field;
    int16_t control;
};
// Both filling and reading the form walk this table, so a field without a row would be neither
// shown nor kept. The size is fixed at nine: a row left out would become a zeroed one, which
// stands for Name with control 0 and would overwrite the name on reading.
const std::array<FieldControl, 9> fieldControls = {{
    {OrderField::Name, OrderFormId::Name},
    {OrderField::Company, OrderFormId::Company},
    {OrderField::Street, OrderFormId::Street},
    {OrderField::City, OrderFormId::City},
    {OrderField::State, OrderFormId::State},
    {OrderField::PostalCode, OrderFormId::PostalCode},
    {OrderField::Country, OrderFormId::Country},
    {OrderField::Telephone, OrderFormId::Telephone},
    {OrderField::Email, OrderFormId::Email},
}};

// Four characters hold at most 9999, which fits the int16_t that copiesOf returns.
constexpr size_t copiesCharacters = 4;
// Inclusive: with three buttons this is the first id plus 2.
constexpr int16_t lastPaymentWay = OrderFormId::FirstPaymentWay + OrderFormId::PaymentWays - 1;

// A field missing from the table falls back to the copies control, so a refusal still has
// somewhere to put the focus.
int16_t controlOf(OrderField field)
{
    for (const FieldControl& row : fieldControls)
        if (row.field == field)
            return row.control;
    return OrderFormId::Copies;
}

size_t maxCharactersOf(OrderField field)
{
    for (const OrderFieldRow& row : orderFieldRows())
        if (row.field == field)
            return row.maxCharacters;
    return 0;
}

// Compares with newly built details, so the preset "1" copy and first payment way count as nothing
// given, while "2" copies or another payment way count as input.
bool isFreshForm(const OrderDetails& details)
{
    const OrderDetails fresh;
    return details.fields == fresh.fields && details.copies == fresh.copies && details.paymentWay == fresh.paymentWay;
}

}

// Judges only what is already stored, so a dialog must copy its controls into the details or
// answers before calling this. Otherwise text typed last would be lost without the question.
bool mayGiveUpOrder(Handle hDlg, const OrderDetails& details, const SurveyAnswers& answers)
{
    const bool isAnswered = std::any_of(answers.begin(), answers.end(), [](const SurveyAnswer& a) { return !a.isEmpty(); });
    if (isFreshForm(details) && !isAnswered)
        return true;
    // Only Yes gives the order up; any other result keeps the dialog open.
    return messageBox(hDlg, "Give up this order? What you typed is lost.", "WARNING:",
                      MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion) == ButtonId::Yes;
}

int32_t OrderForm::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Paint:      return onPaint(hDlg);
    case Message::Command:
        switch (wParam) {
        case OrderFormId::Ok:     return onOk(hDlg);
        case OrderFormId::Cancel: return onCancel(hDlg);
        case OrderFormId::Copies: return onCopiesChanged(hDlg, highWord(lParam));
        }
        if (wParam >= OrderFormId::FirstPaymentWay && wParam <= lastPaymentWay)
            return onPaymentWay(hDlg, static_cast<int16_t>(wParam));
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t OrderForm::onOpen(Handle hDlg)
{
    // Starting at 1 again lets the first Paint after each opening show the script.
    tutorialStep = 1;
    setDlgItemText(hDlg, OrderFormId::Summary, offerSummary(offer));
    setDlgItemText(hDlg, OrderFormId::Needed, neededFieldsNote());
    for (const FieldControl& row : fieldControls) {
        editLimitText(getDlgItem(hDlg, row.control), static_cast<int32_t>(maxCharactersOf(row.field)));
        setDlgItemText(hDlg, row.control, details[row.field]);
    }
    editLimitText(getDlgItem(hDlg, OrderFormId::Copies), static_cast<int32_t>(copiesCharacters));
    setDlgItemText(hDlg, OrderFormId::Copies, details.copies);
    // The dialog has a fixed number of buttons and the offer may fill fewer. With two ways
    // offered, the third button onward is hidden and also disabled, because a hidden button could
    // still be reached by its keyboard shortcut.
    for (int16_t way = 0; way < OrderFormId::PaymentWays; ++way) {
        const Handle button = getDlgItem(hDlg, static_cast<int16_t>(OrderFormId::FirstPaymentWay + way));
        const bool isOffered = static_cast<size_t>(way) < offer.paymentWays.size();
        if (isOffered)
            setWindowText(button, offer.paymentWays[static_cast<size_t>(way)]);
        showWindow(button, isOffered ? ShowCommand::ShowNA : ShowCommand::Hide);
        enableWindow(button, isOffered);
    }
    checkRadioButton(hDlg, OrderFormId::FirstPaymentWay, lastPaymentWay,
                     static_cast<int16_t>(OrderFormId::FirstPaymentWay + details.paymentWay));
    setDlgItemText(hDlg, OrderFormId::PriceEach, dollarText(offer.priceEach));
    setDlgItemText(hDlg, OrderFormId::Shipping, dollarText(offer.shippingPerOrder));
    // Comes after the copies are set, since the total is worked out from the control's text.
    showTotal(hDlg);
    return 1;
}

// In the tutorial the script explains the form instead of the user filling it in.
int32_t OrderForm::onPaint(Handle hDlg)
{
    if (tutorialOn && tutorialStep == 1) {
        // Moved on before the script is shown, so that a Paint arriving meanwhile does not start
        // it a second time.
        tutorialStep = 2;
        showTutorialScript(hDlg, "l1.tut");
        endedByTutorial = true;
        closeWith(hDlg, 1);
    }
    return 0;
}

int32_t OrderForm::onOk(Handle hDlg)
{
    // checkOrder sees the details, not the controls, so they are brought up to date first.
    read(hDlg);
    if (const std::optional<OrderRefusal> refusal = checkOrder(details, offer)) {
        messageBox(hDlg, refusal->text, "ERROR:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        const Handle edit = getDlgItem(hDlg, refusal->field ? controlOf(*refusal->field) : OrderFormId::Copies);
        setFocus(edit);
        // From 0 to -1 selects the whole text, so typing replaces the refused entry.
        editSetSelection(edit, 0, -1);
        return 1;
    }
    return closeWith(hDlg, 0);
}

int32_t OrderForm::onCancel(Handle hDlg)
{
    // Read before asking, so that text typed since the form opened counts as something to lose.
    read(hDlg);
    if (!mayGiveUpOrder(hDlg, details, answers))
        return 1;
    return closeWith(hDlg, 1);
}

int32_t OrderForm::onPaymentWay(Handle hDlg, int16_t id)
{
    // Ignores a button beyond the offer's list, which keeps paymentWay from being set to an index
    // the offer lacks.
    if (static_cast<size_t>(id - OrderFormId::FirstPaymentWay) >= offer.paymentWays.size())
        return 1;
    checkRadioButton(hDlg, OrderFormId::FirstPaymentWay, lastPaymentWay, id);
    details.paymentWay = static_cast<int16_t>(id - OrderFormId::FirstPaymentWay);
    return 1;
}

int32_t OrderForm::onCopiesChanged(Handle hDlg, uint16_t notification)
{
    if (notification != Notify::EditChange)
        return 0;
    showTotal(hDlg);
    return 1;
}

// Stores the text unchecked, also on Cancel. The payment way is left out because onPaymentWay has
// already stored it.
void OrderForm::read(Handle hDlg)
{
    for (const FieldControl& row : fieldControls)
        details[row.field] = getDlgItemText(hDlg, row.control, maxCharactersOf(row.field));
    details.copies = getDlgItemText(hDlg, OrderFormId::Copies, copiesCharacters);
}

// A count that is no count has no total: the field shows none rather than a guess.
void OrderForm::showTotal(Handle hDlg)
{
    // Takes the text from the control, as details.copies lags behind while the user types.
    // Replacing "1" with "12" may pass through an empty field, and the total is blank for that
    // moment.
    const std::optional<int16_t> copies = copiesOf(getDlgItemText(hDlg, OrderFormId::Copies, copiesCharacters), offer);
    setDlgItemText(hDlg, OrderFormId::Total, copies ? dollarText(orderPrice(offer, *copies).total) : "");
}

}
