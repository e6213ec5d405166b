// The file-type dialog: debt lists or payment plans. It always opens on "Debt List"
// and has no Cancel.
#pragma once

#include "framework/todowin.h"
#include "plan/file_type.h"

namespace owezap {

class TypeSel : public ModalDialog {
public:
    explicit TypeSel(Handle owner) : ModalDialog(owner) {}

    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "TypeSel"; }

    FileType selection = DebtListFile;

private:
    int32_t choose(Handle hDlg, FileType type);
    int32_t onOk(Handle hDlg);
};

}
