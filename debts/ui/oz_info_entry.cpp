#include "debts/ui/oz_info_entry.h"

#include <string>
#include <utility>

#include "debts/debt_list.h"
#include "debts/entry_fields.h"
#include "debts/entry_ids.h"
#include "debts/number_text.h"
#include "debts/sample_debts.h"
#include "debts/ui/determine_dialogs.h"
#include "display/shell_globals.h"
#include "tutorial/ui/show_tutorial_script.h"

namespace owezap {

using namespace platform;

// One state for the whole program, outliving each dialog, so onOpen has to set it afresh before
// anything reads it.
EntryState entryState;

namespace {

// Used both as the typing limit and as the length read back; the two must stay equal, or the end
// of a long text would be lost on reading.
constexpr size_t maxFieldCharacters = 79;

// The totals label belongs to this group, so showing or hiding the interest takes the label along;
// costControls leaves it alone.
constexpr int interestControls[] = {EntryId::TotalsLabel, EntryId::InterestLabel, EntryId::InterestDollar,
                                    EntryId::TotalInterest};
constexpr int costControls[] = {EntryId::CostLabel, EntryId::CostDollar, EntryId::TotalCost};
// Showing a debt shows or hides the totals label with the cost first, then with the
// interest, so that the label goes with the interest.
constexpr int costControlsWithLabel[] = {EntryId::TotalsLabel, EntryId::CostLabel, EntryId::CostDollar,
                                         EntryId::TotalCost};
constexpr int entryOnlyHidden[] = {EntryId::Previous, EntryId::Next, EntryId::Delete, EntryId::Update};

int typeButton(DebtType type) { return buttonOfValue(debtTypeButtons, type); }

void showControl(Handle hDlg, int id)
{
    const Handle control = getDlgItem(hDlg, int16_t(id));
    showWindow(control, ShowCommand::ShowNA);
    enableWindow(control, true);
}

void hideControl(Handle hDlg, int id)
{
    // Hiding alone would leave the control enabled, so it is disabled too. Its text stays, which
    // is why callers that drop a value also empty the field.
    const Handle control = getDlgItem(hDlg, int16_t(id));
    showWindow(control, ShowCommand::Hide);
    enableWindow(control, false);
}

template <typename Ids>
void showControls(Handle hDlg, const Ids& ids, bool isShown)
{
    for (int id : ids)
        isShown ? showControl(hDlg, id) : hideControl(hDlg, id);
}

// Every edit control of the dialog: the ids from the first to the last that exist.
template <typename Visit>
void forEachEdit(Handle hDlg, Visit visit)
{
    // Ids in the range without a control give a null handle and are skipped, so gaps in the
    // numbering do no harm.
    for (int id = EntryId::FirstEdit; id <= EntryId::LastEdit; ++id)
        if (Handle edit = getDlgItem(hDlg, int16_t(id)))
            visit(edit);
}

void focusOn(Handle hDlg, int id) { setFocus(getDlgItem(hDlg, int16_t(id))); }

// An unset total hides its controls and empties its field, which is read even hidden.
template <typename Ids>
void showTotal(Handle hDlg, const Field<double>& total, int control, const Ids& controls)
{
    double value = 0;
    const bool isSet = total.get(value);
    setDlgItemText(hDlg, int16_t(control), isSet ? formatTwoDecimals(value) : "");
    showControls(hDlg, controls, isSet);
}

template <typename Ids>
void putTotalIfSet(Handle hDlg, const Field<double>& total, int control, const Ids& controls)
{
    // Unlike showTotal, an unset total changes nothing here: the controls stay as they are.
    if (total.isSet())
        showTotal(hDlg, total, control, controls);
}

void addSample(SampleDebt which)
{
    workingDebtList.add(sampleDebt(which));
}

}

int32_t OZInfoEntry::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Paint:      return onPaint(hDlg);
    case Message::Command:
        // The type buttons are looked up before the other ids. A command that matches neither goes
        // on to ModalDialog::dispatch.
        if (std::optional<DebtType> type = valueOfButton(debtTypeButtons, wParam))
            return onTypeChosen(hDlg, *type);
        switch (wParam) {
        case EntryId::Ok:                     return onOk(hDlg);
        case EntryId::Cancel:                 return onCancel(hDlg);
        case EntryId::Next:                   return onNext(hDlg);
        case EntryId::Previous:               return onPrevious(hDlg);
        case EntryId::Evaluate:               return onEvaluate(hDlg);
        case EntryId::Add:                    return onAdd(hDlg);
        case EntryId::Delete:                 return onDelete(hDlg);
        case EntryId::Update:                 return onUpdate(hDlg);
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

// ---- Opening and painting ----------------------------------------------------------------

int32_t OZInfoEntry::onOpen(Handle hDlg)
{
    entryState.atEndOfList = false;
    entryState.justAdded = false;
    entryState.shownDebt.reset();
    entryState.fieldsDebt.reset();
    entryState.currentType = DebtType::FixedMonthly;
    // Each opening edits the list it means to, whatever an earlier one left: a new
    // list in entry mode, a copy of the user's in modify mode.
    clearList(workingDebtList);
    workingDebtList.modified = false;
    if (modifyMode) {
        copyList(workingDebtList, mainDebtList);
        workingDebtList.rewind();
    }
    // The dialog opens on the monthly kind, the first.
    for (const DebtKind& kind : debtKinds().subspan(1))
        showControls(hDlg, termControls(kind.type).group, false);
    showControls(hDlg, interestControls, false);
    showControls(hDlg, costControls, false);
    if (!modifyMode)
        showControls(hDlg, entryOnlyHidden, false);
    checkRadioButton(hDlg, EntryId::FixedMonthlyButton, EntryId::PercentOfBalanceButton, EntryId::FixedMonthlyButton);
    // No more can be typed than is read back.
    forEachEdit(hDlg, [](Handle edit) { editLimitText(edit, int32_t(maxFieldCharacters)); });
    emptyEdits(hDlg);
    if (modifyMode) {
        fillDialog(hDlg, workingDebtList.first());
        if (mainDebtList.first() == nullptr) {
            showMessage(hDlg, {"The debt list is empty, unable to modify.", "ERROR:", std::nullopt});
            mainDebtList.rewind();
            endDialog(hDlg, 1);
            return 0;
        }
    }
    entryState.paintPending = true;
    entryState.tutorialStep = 1;
    return 1;
}

int32_t OZInfoEntry::onPaint(Handle hDlg)
{
    if (entryState.paintPending) {
        // Cleared before the script runs, so a paint that arrives while it is showing does not
        // start it again.
        entryState.paintPending = false;
        if (tutorialOn)
            runTutorialStep(hDlg);
    }
    return 0;
}

void OZInfoEntry::runTutorialStep(Handle hDlg)
{
    if (modifyMode) {
        // The examples are added once: fillDialog below goes through showTermGroup, which moves
        // the step past 1, so the paint it asks for returns here.
        if (entryState.tutorialStep != 1)
            return;
        showTutorialScript(hDlg, "j1.tut");
        addSample(SampleDebt::CarLoan);
        addSample(SampleDebt::HomeMortgage);
        emptyEdits(hDlg);
        fillDialog(hDlg, workingDebtList.current());
        return;
    }
    switch (entryState.tutorialStep) {
    case 1: showTutorialScript(hDlg, "f10.tut"); break;
    case 2: showTutorialScript(hDlg, "f20.tut"); break;
    case 3: showTutorialScript(hDlg, "f30.tut"); break;
    case 4:
        showTutorialScript(hDlg, "f40.tut");
        emptyEdits(hDlg);
        fillDialog(hDlg, creditCardAsTyped().get());
        // fillDialog took the example for the debt behind the fields, but it is not one from the
        // list; without this it would count as an edit of a listed debt.
        entryState.fieldsDebt.reset();
        // The example is this step's own doing: its script is not due again.
        entryState.paintPending = false;
        break;
    case 5: showTutorialScript(hDlg, "e10.tut"); break;
    default: break;
    }
}

// ---- Walking the list ------------------------------------------------------------------------

int32_t OZInfoEntry::onNext(Handle hDlg)
{
    entryState.justAdded = false;
    emptyEdits(hDlg);
    showListed(hDlg, workingDebtList.next());
    // The walk reports its end through listStatusMessage. From then on atEndOfList makes Delete do
    // nothing and Update add a debt instead of replacing the current one.
    if (listStatusMessage) {
        entryState.atEndOfList = true;
        hideTotals(hDlg);
        focusOn(hDlg, EntryId::NameOfDebt);
        tellListEnd(hDlg);
    }
    return 1;
}

int32_t OZInfoEntry::onPrevious(Handle hDlg)
{
    entryState.atEndOfList = false;
    emptyEdits(hDlg);
    Debt* debt = nullptr;
    // Add leaves the fields empty, so the first step back shows the list's current debt; calling
    // previous at once would move on from it unseen. A status message left over from before is
    // dropped with it.
    if (entryState.justAdded) {
        debt = workingDebtList.current();
        entryState.justAdded = false;
        listStatusMessage = nullptr;
    } else {
        debt = workingDebtList.previous();
    }
    showListed(hDlg, debt);
    if (listStatusMessage)
        tellListEnd(hDlg);
    return 1;
}

void OZInfoEntry::showListed(Handle hDlg, Debt* debt)
{
    fillDialog(hDlg, debt);
    // A copy is kept only when there is interest to show. The type is stored beside it, so that
    // onTypeChosen brings the totals back under the button they belong to.
    if (debt && debt->Total_Interest_on_Debt.isSet()) {
        entryState.shownDebt = debt->copy();
        entryState.shownType = debt->Type_of_Debt.valueOr(DebtType::FixedMonthly);
    } else {
        entryState.shownDebt.reset();
    }
}

void OZInfoEntry::tellListEnd(Handle hDlg)
{
    messageBox(hDlg, listStatusMessage, "Warning", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
    // The message is used up once shown; left in place, the next step through the list would
    // report the end again.
    listStatusMessage = nullptr;
}

// ---- Changing the list -----------------------------------------------------------------------

int32_t OZInfoEntry::onAdd(Handle hDlg)
{
    addFromFields(hDlg);
    return 1;
}

// Answers whether the debt went into the list. On false the user has been told why and the fields
// are untouched, so settleUnlistedFields can keep the dialog open.
bool OZInfoEntry::addFromFields(Handle hDlg)
{
    std::unique_ptr<Debt> debt;
    if (!readDialog(hDlg, debt))
        return false;
    // The pointer is null when all the fields read were empty, so validateForAdd has to cope with
    // null and refuse it before anything is moved into the list.
    const AddCheck check = owezap::validateForAdd(debt.get(), entryState.currentType);
    if (check.refusal) {
        showMessage(hDlg, *check.refusal);
        return false;
    }
    workingDebtList.add(std::move(debt));
    entryState.justAdded = true;
    workingDebtList.modified = true;
    emptyEdits(hDlg);
    hideTotals(hDlg);
    focusOn(hDlg, EntryId::NameOfDebt);
    // The fields are empty now and stand for no debt: neither old totals nor an old comparison may
    // carry over to the next one typed.
    entryState.shownDebt.reset();
    entryState.fieldsDebt.reset();
    // A note does not stop the add. It comes last, so that the focus it may ask for wins over the
    // name field.
    if (check.note)
        showMessage(hDlg, *check.note);
    return true;
}

int32_t OZInfoEntry::onDelete(Handle hDlg)
{
    // Past the end the list may still have a current debt, but it is not the one on screen, so it
    // must not be removed.
    if (workingDebtList.current() != nullptr && !entryState.atEndOfList) {
        workingDebtList.removeCurrentDebt();
        emptyEdits(hDlg);
        fillDialog(hDlg, workingDebtList.current());
        workingDebtList.modified = true;
    }
    entryState.shownDebt.reset();
    return 1;
}

// Update asks for no field, but the totals it stores are those of the stored terms,
// never what the totals controls happen to hold; they are shown as stored.
int32_t OZInfoEntry::onUpdate(Handle hDlg)
{
    updateFromFields(hDlg);
    return 1;
}

bool OZInfoEntry::updateFromFields(Handle hDlg)
{
    // Null past the end, which turns the update into an add further down.
    Debt* current = entryState.atEndOfList ? nullptr : workingDebtList.current();
    std::unique_ptr<Debt> debt;
    if (!readDialog(hDlg, debt))
        return false;
    std::optional<EntryMessage> note;
    if (debt) {
        // The fields now agree with what is about to be stored, so OK will not ask about them.
        // Like the copy for shownDebt, this has to be taken before debt is moved into the list and
        // becomes null.
        entryState.fieldsDebt = debt->copy();
        note = setTotalsOfTerms(*debt, entryState.currentType, "updated");
        showTotal(hDlg, debt->Total_Cost_of_Debt, EntryId::TotalCost, costControlsWithLabel);
        showTotal(hDlg, debt->Total_Interest_on_Debt, EntryId::TotalInterest, interestControls);
        // The type's button shows the totals of the debt as stored now.
        if (debt->Total_Interest_on_Debt.isSet()) {
            entryState.shownDebt = debt->copy();
            entryState.shownType = entryState.currentType;
        } else {
            entryState.shownDebt.reset();
        }
        if (current) {
            workingDebtList.replaceCurrentDebt(std::move(debt));
        } else {
            // The debt added past the end is the one shown now: a further Update, or
            // OK's offer, updates it instead of adding it once more.
            workingDebtList.add(std::move(debt));
            entryState.atEndOfList = false;
        }
    }
    workingDebtList.modified = true;
    if (note)
        showMessage(hDlg, *note);
    return true;
}

// ---- Evaluate ------------------------------------------------------------------------------

int32_t OZInfoEntry::onEvaluate(Handle hDlg)
{
    std::unique_ptr<Debt> debt;
    bool isRead = false;
    std::optional<EntryMessage> message;
    {
        WaitCursor wait;
        isRead = readDialog(hDlg, debt);
        if (isRead && !debt) {
            message = evaluateMissingTerm(nullptr, entryState.currentType, DetermineChoice::Payment);
        } else if (isRead) {
            const std::optional<DetermineChoice> choice =
                wait.whileAsking([&] { return askDetermineChoice(hDlg, *debt, entryState.currentType); });
            // Cancelled: the fields and the debt shown stay as they were.
            if (!choice)
                return 1;
            message = evaluateMissingTerm(debt.get(), entryState.currentType, *choice);
        }
    }
    if (!isRead)
        return 1;
    if (message) {
        showMessage(hDlg, *message);
    } else {
        roundAsShown(*debt);
        // The fields now hold an edit of the debt they were filled from, if any: OK
        // offers to update that debt, or to add one that was typed anew.
        std::unique_ptr<Debt> listed = std::move(entryState.fieldsDebt);
        emptyEdits(hDlg);
        fillDialog(hDlg, debt.get());
        entryState.fieldsDebt = std::move(listed);
        entryState.tutorialStep = 5;
    }
    if (debt) {
        entryState.shownDebt = std::move(debt);
        entryState.shownType = entryState.currentType;
    }
    // Said of the terms as shown, which Add stores, once they are in the fields.
    if (!message)
        if (std::optional<EntryMessage> note = listingAddsPaymentsNote(*entryState.shownDebt, entryState.currentType))
            showNoteBeforeScript(hDlg, *note);
    return 1;
}

// A tutorial script due at the next paint would open over the note, whose box lets the
// dialog paint: it waits until the note is answered.
void OZInfoEntry::showNoteBeforeScript(Handle hDlg, const EntryMessage& note)
{
    const bool isScriptDue = std::exchange(entryState.paintPending, false);
    showMessage(hDlg, note);
    if (isScriptDue) {
        entryState.paintPending = true;
        invalidateRect(hDlg, false);
    }
}

// ---- Type, OK and Cancel ------------------------------------------------------------------

int32_t OZInfoEntry::onTypeChosen(Handle hDlg, DebtType type)
{
    entryState.currentType = type;
    const Debt* shown = entryState.shownDebt.get();
    // Totals hold for one type only. After a semi-monthly evaluation, choosing monthly hides them,
    // and choosing semi-monthly again brings them back from shownDebt.
    if (shown && entryState.shownType == type) {
        putTotalIfSet(hDlg, shown->Total_Interest_on_Debt, EntryId::TotalInterest, interestControls);
        putTotalIfSet(hDlg, shown->Total_Cost_of_Debt, EntryId::TotalCost, costControls);
    } else {
        hideTotals(hDlg);
    }
    // Text typed for another type stays in its hidden fields and returns with that type;
    // readDialog takes only the rows of the current one.
    showTermGroup(hDlg, type);
    return 1;
}

int32_t OZInfoEntry::onOk(Handle hDlg)
{
    // The tutorial keeps its examples only, so there is nothing of the user's to ask about.
    if (!tutorialOn && !settleUnlistedFields(hDlg))
        return 1;
    if (!tutorialOn && mayReplaceList && !mayReplaceList())
        return 1;
    if (tutorialOn)
        commitExamplesInstead();
    else
        commitWorkingList();
    entryState.shownDebt.reset();
    endDialog(hDlg, 1);
    return 1;
}

int32_t OZInfoEntry::onCancel(Handle hDlg)
{
    result = 1;
    // Drops what was added or changed since opening; in the tutorial the examples are then put in
    // its place.
    clearList(workingDebtList);
    if (tutorialOn)
        commitExamplesInstead();
    entryState.shownDebt.reset();
    endDialog(hDlg, 1);
    return 1;
}

// OK would drop a debt typed but not added, or edits not updated, without a word: the
// user chooses to put them in the list first, to drop them, or to go back (false).
bool OZInfoEntry::settleUnlistedFields(Handle hDlg)
{
    const Debt* listed = entryState.fieldsDebt.get();
    if (!fieldsDiffer(hDlg, listed))
        return true;
    // An update needs fields that came from a debt and a current debt to replace. In a new entry,
    // or past the end, the same fields are offered as an addition.
    const bool isUpdate = listed && modifyMode && !entryState.atEndOfList && workingDebtList.current();
    const int32_t answer = messageBox(hDlg,
                                      isUpdate ? "The changes in the fields are not in the list. Update the debt before closing?"
                                               : "The debt in the fields is not in the list. Add it before closing?",
                                      "WARNING:", MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconQuestion);
    // No drops the fields and lets OK go on; an answer that is neither No nor Yes goes back to the
    // dialog.
    if (answer == ButtonId::No)
        return true;
    if (answer != ButtonId::Yes)
        return false;
    // A refused field or debt gives false here, so the dialog stays open for the user to correct
    // it.
    return isUpdate ? updateFromFields(hDlg) : addFromFields(hDlg);
}

// Fields that are all empty hold nothing to lose. A field matches the listed debt when
// it shows the same text, or a number that the dialog would show the same ("600" for
// 600.00).
bool OZInfoEntry::fieldsDiffer(Handle hDlg, const Debt* listed)
{
    bool anyTyped = false;
    bool anyDiffers = false;
    auto compareRows = [&](std::span<const EntryField> rows) {
        for (const EntryField& row : rows) {
            // The totals are worked out, not typed, so they are no reason to ask.
            if (row.control == EntryId::TotalCost || row.control == EntryId::TotalInterest)
                continue;
            const std::string text = getDlgItemText(hDlg, int16_t(row.control), maxFieldCharacters);
            anyTyped = anyTyped || !text.empty();
            const std::optional<std::string> listedText = listed ? shownText(*listed, row) : std::nullopt;
            if (text == listedText.value_or(""))
                continue;
            Debt asTyped;
            // The typed text is read into an empty debt and shown again: "600" becomes "600.00"
            // and matches. Text that cannot be read counts as different, so the user gets to see
            // it refused. Once one row differs, later ones are not read.
            anyDiffers = anyDiffers || readEntryField(asTyped, row, text) || shownText(asTyped, row) != listedText;
        }
    };
    compareRows(commonEntryFields());
    compareRows(termEntryFields(entryState.currentType));
    if (!anyTyped)
        return false;
    // Choosing another type is a change too, even when the texts compared are the same.
    return anyDiffers || (listed && listed->Type_of_Debt.valueOr(DebtType::FixedMonthly) != entryState.currentType);
}

// The tutorial's list is its examples only: what the user typed is dropped.
void OZInfoEntry::commitExamplesInstead()
{
    // Both lists are emptied first, so neither earlier debts nor examples added by a tutorial step
    // appear beside these. A new entry leaves one example, modify mode three.
    clearList(mainDebtList);
    clearList(workingDebtList);
    addSample(SampleDebt::CreditCard);
    if (modifyMode) {
        addSample(SampleDebt::CarLoan);
        addSample(SampleDebt::HomeMortgage);
    }
    commitWorkingList();
}

// ---- The dialog's own operations ----------------------------------------------------------

bool OZInfoEntry::readDialog(Handle hDlg, std::unique_ptr<Debt>& debt)
{
    // Reads into a debt of its own and hands it over at the end, so a refusal leaves the caller's
    // pointer as it was. True with a null debt means that the fields were all empty; false means
    // that a message has been shown.
    auto read = std::make_unique<Debt>();
    bool anyTyped = false;
    auto readRows = [&](std::span<const EntryField> rows) {
        for (const EntryField& row : rows) {
            const std::string text = getDlgItemText(hDlg, int16_t(row.control), maxFieldCharacters);
            anyTyped = anyTyped || !text.empty();
            // Reading stops at the first refused field, so the user gets one message and the focus
            // goes to that field.
            if (std::optional<FieldRefusal> refused = readEntryField(*read, row, text)) {
                showMessage(hDlg, {refused->text, "ERROR:", refused->control});
                return false;
            }
        }
        return true;
    };
    if (!readRows(commonEntryFields()))
        return false;
    // The type comes from the button, not from a text, so it does not count as something typed.
    read->Type_of_Debt.set(entryState.currentType);
    if (!readRows(termEntryFields(entryState.currentType)))
        return false;
    debt = anyTyped ? std::move(read) : nullptr;
    return true;
}

void OZInfoEntry::fillDialog(Handle hDlg, const Debt* debt)
{
    // A copy, because the debt passed in may later be replaced or removed from the list while the
    // fields still show it.
    entryState.fieldsDebt = debt ? debt->copy() : nullptr;
    if (!debt) {
        entryState.currentType = DebtType::FixedMonthly;
        showTermGroup(hDlg, entryState.currentType);
        emptyEdits(hDlg);
        return;
    }
    // Texts are written even when empty; values only when set.
    auto fillRows = [&](std::span<const EntryField> rows) {
        for (const EntryField& row : rows) {
            if (row.control == EntryId::TotalCost || row.control == EntryId::TotalInterest)
                continue;
            std::optional<std::string> text = shownText(*debt, row);
            // An unset number is skipped and its control keeps the text it had, so callers run
            // emptyEdits first, or a value of the debt shown before would remain.
            if (text || std::holds_alternative<TextField Debt::*>(row.field))
                setDlgItemText(hDlg, int16_t(row.control), text.value_or(""));
        }
    };
    fillRows(commonEntryFields());
    showTotal(hDlg, debt->Total_Cost_of_Debt, EntryId::TotalCost, costControlsWithLabel);
    showTotal(hDlg, debt->Total_Interest_on_Debt, EntryId::TotalInterest, interestControls);
    // The type has to be known before the term rows are filled, since it selects them.
    entryState.currentType = debt->Type_of_Debt.valueOr(DebtType::FixedMonthly);
    showTermGroup(hDlg, entryState.currentType);
    fillRows(termEntryFields(entryState.currentType));
}

void OZInfoEntry::showTermGroup(Handle hDlg, DebtType type)
{
    // The other groups are hidden before the chosen one is shown, so a control that belongs to two
    // groups ends up visible.
    for (const DebtKind& other : debtKinds())
        if (other.type != type)
            showControls(hDlg, termControls(other.type).group, false);
    showControls(hDlg, termControls(type).group, true);
    checkRadioButton(hDlg, EntryId::FixedMonthlyButton, EntryId::PercentOfBalanceButton, int16_t(typeButton(type)));
    focusOn(hDlg, typeButton(type));
    if (!tutorialOn)
        return;
    switch (type) {
    case DebtType::FixedMonthly:
        entryState.tutorialStep = 2;
        break;
    case DebtType::FixedSemiMonthly:
        // With the evaluation script due or shown, a semi-monthly debt neither changes the step
        // nor asks for another paint.
        if (entryState.tutorialStep == 5)
            return;
        entryState.tutorialStep = 3;
        break;
    case DebtType::PercentOfBalance:
        entryState.tutorialStep = 4;
        break;
    }
    entryState.paintPending = true;
    // The script is due at the next paint: make sure there is one.
    invalidateRect(hDlg, false);
}

void OZInfoEntry::hideTotals(Handle hDlg)
{
    showControls(hDlg, interestControls, false);
    showControls(hDlg, costControls, false);
    // readDialog reads these fields even while they are hidden; old totals left in them would go
    // into the next debt.
    setDlgItemText(hDlg, EntryId::TotalInterest, "");
    setDlgItemText(hDlg, EntryId::TotalCost, "");
}

void OZInfoEntry::emptyEdits(Handle hDlg)
{
    // Reaches hidden fields as well, so terms typed for another type are gone too.
    forEachEdit(hDlg, [](Handle edit) { setWindowText(edit, ""); });
}

void OZInfoEntry::showMessage(Handle hDlg, const EntryMessage& message)
{
    messageBox(hDlg, message.text, message.caption, MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
    // Focus is set after the box has closed, since closing it gives the focus back to the dialog.
    if (message.focusControl)
        focusOn(hDlg, *message.focusControl);
}

int16_t runInformationEntry(Handle owner, bool modifyMode, MayReplaceList mayReplaceList)
{
    OZInfoEntry dialog(owner, modifyMode, std::move(mayReplaceList));
    return int16_t(dialog.run());
}

}
