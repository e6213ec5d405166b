// The export dialog: which export, the calendar's reminder and the extra amount; it
// names the way of paying off kept with the plan, which the listing and the report
// follow. OK refuses a reminder or an amount that is not a number, naming the field.
#pragma once

#include <optional>
#include <string>

#include "debts/spread_method.h"
#include "exports/export_kind.h"
#include "framework/todowin.h"

namespace owezap {

class ExportBox : public ModalDialog {
public:
    ExportBox(Handle owner, double extraPerMonth, SpreadMethod method)
        : ModalDialog(owner), extraPerMonth(extraPerMonth), method(method)
    {
    }

    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "ExportBox"; }

    // After OK.
    ExportKind kind = ExportKind::PlanCalendar;
    std::optional<int> remindDaysBefore;
    double extraPerMonth = 0.0;
    const SpreadMethod method;

private:
    int32_t onOpen(Handle hDlg);
    int32_t choose(Handle hDlg, ExportKind chosen);
    int32_t onOk(Handle hDlg);
    int32_t onCancel(Handle hDlg);
    void refuse(Handle hDlg, const std::string& text, int16_t field);
};

}
