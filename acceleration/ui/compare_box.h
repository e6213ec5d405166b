// The dialog "Compare Methods": the user types the extra amount, evaluates, and reads
// side by side what each way of paying off gives (the program's share of interest,
// snowball, avalanche, minimums only), with the best figures marked and the total
// balance month by month in a chart. "Use this method" keeps the chosen way's
// schedules for the amortization, as the acceleration's OK does; Cancel keeps nothing.
// The amount opens as the acceleration last kept it; Enter evaluates a changed one,
// then uses the chosen way.
#pragma once

#include <string>
#include <vector>

#include "acceleration/method_comparison.h"
#include "acceleration/ui/amount_field.h"
#include "framework/todowin.h"
#include "resources/compare_box.h"

namespace owezap {

class CompareBox : public ModalDialog {
public:
    explicit CompareBox(Handle owner) : ModalDialog(owner) {}

    int32_t run() override;
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "CompareBox"; }

private:
    int32_t onOpen(Handle hDlg);
    int32_t onPaint(Handle hDlg, uint16_t wParam, int32_t lParam);
    int32_t onUseMethod(Handle hDlg);
    int32_t onCancel(Handle hDlg);
    int32_t onEvaluate(Handle hDlg);
    int32_t onTable(Handle hDlg, int32_t lParam);

    void fillTable(Handle hDlg);
    void drawChart(Handle hDlg);

    AccelerationRun acceleration;   // this opening's copy of the debts, and the chosen way's run
    std::vector<MethodResult> results;
    // Its last evaluated amount is the one the table shows, kept by Use this method.
    AmountField amount{CompareId::Amount, CompareId::Evaluate, CompareId::UseMethod};
};

}
