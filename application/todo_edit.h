// The "To Do" dialog: edits one plan entry's text and due date.
#pragma once

#include "framework/todowin.h"
#include "plan/plan_entry.h"

namespace owezap {

class TodoEdit : public ModalDialog {
public:
    TodoEdit(Handle owner, PlanEntry& entry) : ModalDialog(owner), entry(entry) {}

    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "TodoEdit"; }

private:
    int32_t onOpen(Handle hDlg);
    int32_t onOk(Handle hDlg);
    int32_t onCancel(Handle hDlg);

    PlanEntry& entry;
};

}
