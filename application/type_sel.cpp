/*
 * Keeps the current choice of file type in selection, in step with the radio buttons. Opening and
 * each click on a type button go through choose, so onOk has nothing left to read. Both ways of
 * closing pass 0, so that value cannot tell Escape from OK.
 */
#include "application/type_sel.h"

#include "resources/plan_dialogs.h"

namespace owezap {

using namespace platform;

int32_t TypeSel::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return choose(hDlg, DebtListFile);
    case Message::Command:
        if (std::optional<FileType> type = valueOfButton(typeSelButtons, wParam))
            return choose(hDlg, *type);
        switch (wParam) {
        case TypeSelId::Ok:          return onOk(hDlg);
        case TypeSelId::Cancel:      return onOk(hDlg);   // Escape and the close box: as OK, there is no Cancel
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t TypeSel::choose(Handle hDlg, FileType type)
{
    checkRadioButton(hDlg, TypeSelId::DebtList, TypeSelId::PaymentPlan, buttonOfValue(typeSelButtons, type));
    selection = type;
    return 1;
}

int32_t TypeSel::onOk(Handle hDlg)
{
    return closeWith(hDlg, 0);
}

}
