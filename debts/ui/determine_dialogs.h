// The two "Determine" dialogs of Evaluate: which term of a debt to work out.
// EvaluateDialog serves the fixed-payment debts, EvalpobDialog the percentage-of-
// balance ones. Neither can be cancelled: the evaluation goes on with the choice.
#pragma once

#include "debts/debt.h"
#include "debts/entry_ids.h"
#include "framework/todowin.h"

namespace owezap {

// What both dialogs share: a group of choices, the first one selected on opening.
class DetermineDialog : public ModalDialog {
public:
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;

    int16_t determineChoice = 0;

protected:
    DetermineDialog(Handle owner, int16_t firstChoice, int16_t lastChoice, int16_t initialChoice);

private:
    int32_t onOpen(Handle hDlg);
    int32_t onChoice(Handle hDlg, int16_t choice);
    int32_t onOk(Handle hDlg);
    bool isChoice(Handle hDlg, uint16_t id) const;

    int16_t firstChoice;
    int16_t lastChoice;
    int16_t initialChoice;
};

class EvaluateDialog : public DetermineDialog {
public:
    explicit EvaluateDialog(Handle owner);
    const char* dialogName() const override { return "EvaluateDialog"; }
};

class EvalpobDialog : public DetermineDialog {
public:
    explicit EvalpobDialog(Handle owner);
    const char* dialogName() const override { return "EvalpobDialog"; }
};

// Runs the Determine dialog of the debt type and answers the choice made in it.
DetermineChoice askDetermineChoice(Handle owner, DebtType type);

}
