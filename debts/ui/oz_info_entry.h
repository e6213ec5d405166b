// The debt information entry dialog: one debt of the working list at a time, with its
// type's terms and its totals. Adds, walks, updates and deletes debts, and hands
// Evaluate to the Determine dialogs. OK commits the working list, Cancel drops it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "debts/debt.h"
#include "debts/evaluation.h"
#include "framework/todowin.h"

namespace owezap {

// Kept for the whole run and reset each time the dialog opens.
struct EntryState {
    DebtType currentType = DebtType::FixedMonthly;   // whose term group is read and shown
    // A copy of the debt last shown by Next or Previous when it had totals, or the
    // debt last evaluated; a copy, so that a later Update or Delete cannot take it away.
    std::unique_ptr<Debt> shownDebt;
    DebtType shownType = DebtType::FixedMonthly;
    // A copy of the listed debt whose values the fields were given (by opening, Next,
    // Previous, Delete or Update), or none: OK compares the fields with it.
    std::unique_ptr<Debt> fieldsDebt;
    bool atEndOfList = false;       // Next ran past the last debt
    bool justAdded = false;         // the next Previous shows the current debt
    bool paintPending = false;      // a tutorial script is due at the next paint
    int16_t tutorialStep = 1;       // 1 to 5: which script that is
};

extern EntryState entryState;

// Asked by OK before the list typed replaces the main list: the owner may offer the
// debts it replaces for saving. False keeps the dialog open as it is.
using MayReplaceList = std::function<bool()>;

class OZInfoEntry : public ModalDialog {
public:
    OZInfoEntry(Handle owner, bool isModifyMode, MayReplaceList mayReplaceList = {})
        : ModalDialog(owner), modifyMode(isModifyMode ? 1 : 0), mayReplaceList(std::move(mayReplaceList)) {}

    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "OZInfoEntry"; }

    int16_t modifyMode = 0;   // 1: Information Modify, on a copy of the main list

private:
    int32_t onOpen(Handle hDlg);
    int32_t onPaint(Handle hDlg);
    int32_t onNext(Handle hDlg);
    int32_t onPrevious(Handle hDlg);
    int32_t onEvaluate(Handle hDlg);
    int32_t onAdd(Handle hDlg);
    int32_t onDelete(Handle hDlg);
    int32_t onUpdate(Handle hDlg);
    int32_t onTypeChosen(Handle hDlg, DebtType type);
    int32_t onOk(Handle hDlg);
    int32_t onCancel(Handle hDlg);

    // A new debt from the controls: none when every control is empty. False, after a
    // message naming the field, when a numeric control does not hold a number.
    bool readDialog(Handle hDlg, std::unique_ptr<Debt>& debt);
    void fillDialog(Handle hDlg, const Debt* debt);
    void showTermGroup(Handle hDlg, DebtType type);
    void hideTotals(Handle hDlg);
    // Add and Update from the fields; false when the fields were refused.
    bool addFromFields(Handle hDlg);
    bool updateFromFields(Handle hDlg);
    // False when the user went back to the dialog instead of closing it.
    bool settleUnlistedFields(Handle hDlg);
    bool fieldsDiffer(Handle hDlg, const Debt* listed);

    void emptyEdits(Handle hDlg);
    void showListed(Handle hDlg, Debt* debt);
    void tellListEnd(Handle hDlg);
    void showMessage(Handle hDlg, const EntryMessage& message);
    void showNoteBeforeScript(Handle hDlg, const EntryMessage& note);
    void runTutorialStep(Handle hDlg);
    void commitExamplesInstead();

    MayReplaceList mayReplaceList;
};

// Runs the dialog over owner; answers its result (1: cancelled).
int16_t runInformationEntry(Handle owner, bool modifyMode, MayReplaceList mayReplaceList = {});

}
