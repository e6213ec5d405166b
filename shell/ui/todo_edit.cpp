#include "shell/ui/todo_edit.h"

#include "resources/plan_dialogs.h"
#include "shell/parse_date.h"

namespace owezap {

using namespace platform;

namespace {
constexpr size_t maxDateCharacters = 99;
}

int32_t TodoEdit::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Command:
        switch (wParam) {
        case TodoId::Ok:     return onOk(hDlg);
        case TodoId::Cancel: return onCancel(hDlg);
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t TodoEdit::onOpen(Handle hDlg)
{
    setDlgItemText(hDlg, TodoId::DueDate, entry.dueDate.text());
    setDlgItemText(hDlg, TodoId::Text, entry.text);
    return 1;
}

// A date that cannot be read becomes today, without a word: the field shows the
// date the entry got when the dialog is opened again.
int32_t TodoEdit::onOk(Handle hDlg)
{
    entry.dueDate = parseDate(getDlgItemText(hDlg, TodoId::DueDate, maxDateCharacters));
    entry.text = getDlgItemText(hDlg, TodoId::Text);
    entry.modified = true;
    result = 0;
    endDialog(hDlg, 1);
    return 1;
}

int32_t TodoEdit::onCancel(Handle hDlg)
{
    result = 1;
    endDialog(hDlg, 1);
    return 1;
}

}
