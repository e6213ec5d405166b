// The acceleration dialog "Acceleration Controls": the user types the extra amount per
// month, evaluates, and reads the totals, the savings, the pies or the plan. OK keeps
// the accelerated schedules for the amortization; Cancel discards them. The amount
// opens as last kept, and Enter evaluates a changed one before it presses OK.
#pragma once

#include "acceleration/acceleration.h"
#include "acceleration/ui/amount_field.h"
#include "framework/todowin.h"
#include "resources/accel_box.h"

namespace owezap {

class AccelBox : public ModalDialog {
public:
    explicit AccelBox(Handle owner) : ModalDialog(owner) {}

    // 1 when the dialog's run answered non-zero, else 0.
    int32_t run() override;
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "AccelBox"; }

private:
    int32_t onOpen(Handle hDlg);
    int32_t onPaint(Handle hDlg, uint16_t wParam, int32_t lParam);
    int32_t onOk(Handle hDlg);
    int32_t onCancel(Handle hDlg);
    int32_t onEvaluate(Handle hDlg);
    int32_t onShowPlan(Handle hDlg);

    void showResults(Handle hDlg);
    void draw(Handle hDlg);
    void showPies(Handle hDlg, bool show);

    AccelerationRun acceleration;   // this opening's copy of the debts and its results
    AmountField amount{AccelId::Amount, AccelId::Evaluate, AccelId::Ok};
    bool planShown = false;
    int16_t tutorialStep = 1;   // 2 once this opening's tutorial script was shown
    Handle planList = 0;
};

}
