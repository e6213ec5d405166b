// The two "Determine" dialogs of Evaluate: which term of a debt to work out.
// EvaluateDialog serves the fixed-payment debts, EvalpobDialog the percentage-of-
// balance ones. Escape or the close box cancels the evaluation.
#pragma once

#include <optional>

#include "debts/debt.h"
#include "debts/entry_ids.h"
#include "framework/todowin.h"

namespace owezap {

// What both dialogs share: a group of choices, one of them selected on opening.
class DetermineDialog : public ModalDialog {
public:
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;

    int16_t determineChoice = 0;

protected:
    DetermineDialog(Handle owner, int16_t firstChoice, int16_t lastChoice, int16_t initialChoice);

private:
    int32_t onOpen(Handle hDlg);
    int32_t onChoice(Handle hDlg, int16_t choice);
    bool isChoice(Handle hDlg, uint16_t id) const;

    int16_t firstChoice;
    int16_t lastChoice;
    int16_t initialChoice;
};

class EvaluateDialog : public DetermineDialog {
public:
    EvaluateDialog(Handle owner, DetermineChoice initial = DetermineChoice::Payment);
    const char* dialogName() const override { return "EvaluateDialog"; }
};

class EvalpobDialog : public DetermineDialog {
public:
    EvalpobDialog(Handle owner, DetermineChoice initial = DetermineChoice::NumberOfPayments);
    const char* dialogName() const override { return "EvalpobDialog"; }
};

// Runs the Determine dialog of the debt type, opening on the choice suggested for the
// debt read from the fields; answers the choice made, none when it was cancelled.
std::optional<DetermineChoice> askDetermineChoice(Handle owner, const Debt& debt, DebtType type);

}
