/*
 * Fills the two fields from a plan entry held by reference, and writes them back only when OK
 * finds a date it can read. The owner therefore sees the change in place and must keep the entry
 * alive while the dialog runs. OK closes with 0 and Cancel with 1, which leaves the entry
 * untouched.
 */
#include "application/todo_edit.h"

#include "plan/parse_date.h"
#include "resources/plan_dialogs.h"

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

// A date that cannot be read is refused, so that no entry silently moves to today;
// the entry stays as it was and the dialog open.
int32_t TodoEdit::onOk(Handle hDlg)
{
    const std::string typed = getDlgItemText(hDlg, TodoId::DueDate, maxDateCharacters);
    const std::optional<Date> due = readTypedDate(typed);
    if (!due) {
        messageBox(hDlg, unreadableDateMessage(typed), "ERROR:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        setFocus(getDlgItem(hDlg, TodoId::DueDate));
        return 1;
    }
    entry.dueDate = *due;
    entry.text = getDlgItemText(hDlg, TodoId::Text);
    // Set on every accepted OK, even when neither field was changed.
    entry.modified = true;
    return closeWith(hDlg, 0);
}

int32_t TodoEdit::onCancel(Handle hDlg)
{
    return closeWith(hDlg, 1);
}

}
