// The items of a dialog by their ids: texts, numbers and check marks.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>

#include <charconv>

namespace owezap::platform {

// The first child with this id wins if several share it, and 0 means that none has it.
Handle getDlgItem(Handle hDlg, int16_t id)
{
    for (Handle child : childrenOf(hDlg))
        if (findWindow(child)->id == id)
            return child;
    return 0;
}

void setDefaultButton(Handle hDlg, int16_t id)
{
    // Two passes: the first takes the default mark off every other push button, the second gives
    // it to the one asked for, so two never hold it at once. An id that matches no push button
    // only clears the mark.
    for (const bool isNewDefault : {false, true})
        for (Handle child : childrenOf(hDlg))
            if (auto* button = qobject_cast<QPushButton*>(widgetForHandle(child)); button && (findWindow(child)->id == id) == isNewDefault)
                button->setDefault(isNewDefault);
}

int16_t getDlgCtrlId(Handle hWnd)
{
    // A 0 may also be the id of a real control, so it does not prove that the handle is unknown.
    WindowRecord* record = findWindow(hWnd);
    return record ? record->id : 0;
}

void setDlgItemText(Handle hDlg, int16_t id, const std::string& text) { setWindowText(getDlgItem(hDlg, id), text); }

std::string getDlgItemText(Handle hDlg, int16_t id, size_t maxChars)
{
    return cutCharacters(getWindowText(getDlgItem(hDlg, id)), maxChars);
}

void setDlgItemInt(Handle hDlg, int16_t id, int32_t value, bool isSigned)
{
    // Widened to 64 bits so that both readings fit: -1 shows as "-1" when signed and as
    // "4294967295" when not.
    const int64_t shown = isSigned ? int64_t(value) : int64_t(uint32_t(value));
    setDlgItemText(hDlg, id, std::to_string(shown));
}

// Returns 0 on failure too; only translated tells that from a typed 0.
int32_t getDlgItemInt(Handle hDlg, int16_t id, bool* translated, bool isSigned)
{
    if (translated)
        *translated = false;
    const std::string text = getDlgItemText(hDlg, id);
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // Without the sign check, "-0" would parse to 0 and pass the unsigned range test below.
    if (begin == end || (!isSigned && text[begin] == '-') || text[begin] == '+')
        return 0;
    int64_t value = 0;
    auto [last, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The number must reach the end of the trimmed text, so "12a" is refused rather than read as
    // 12.
    if (error != std::errc() || last != text.data() + end)
        return 0;
    // The range is 16 bits although setDlgItemInt writes 32: "40000" reads as 40000 unsigned but
    // fails as signed.
    if (isSigned ? (value < INT16_MIN || value > INT16_MAX) : (value < 0 || value > UINT16_MAX))
        return 0;
    if (translated)
        *translated = true;
    return int32_t(value);
}

// A check id outside first to last leaves the whole range unchecked.
void checkRadioButton(Handle hDlg, int16_t first, int16_t last, int16_t check)
{
    for (Handle child : childrenOf(hDlg)) {
        WindowRecord* record = findWindow(child);
        if (record->id < first || record->id > last)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(record->widget.data()); button && button->isCheckable())
            setButtonChecked(button, record->id == check);
    }
}

void checkDlgButton(Handle hDlg, int16_t id, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widgetForHandle(getDlgItem(hDlg, id))); button && button->isCheckable())
        setButtonChecked(button, checked);
}

bool isDlgButtonChecked(Handle hDlg, int16_t id)
{
    auto* button = qobject_cast<QAbstractButton*>(widgetForHandle(getDlgItem(hDlg, id)));
    // False also when the id names no button.
    return button && button->isChecked();
}

}
