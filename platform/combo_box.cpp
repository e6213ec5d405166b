// Combo boxes: their entries and the chosen one.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QComboBox>
#include <QLineEdit>

namespace owezap::platform {

namespace {
// Gives null when the widget is not a combo box, which the callers test before using it.
QComboBox* comboOf(Handle combo) { return qobject_cast<QComboBox*>(widgetForHandle(combo)); }
}

// Index -1 stands for the end of the list, as in the Windows combo box messages.
int32_t comboAddString(Handle combo, const std::string& text) { return comboInsertString(combo, -1, text); }

int32_t comboInsertString(Handle combo, int32_t index, const std::string& text)
{
    QComboBox* widget = comboOf(combo);
    if (!widget)
        return ListError;
    const int32_t count = widget->count();
    const int32_t row = insertionRow(count, index);
    if (row < 0)
        return row;
    Quiet quiet(widget);
    // Inserting can change what the edit shows, so the user's text is saved here and put back
    // after the insertion.
    const QString editText = widget->isEditable() ? widget->currentText() : QString();
    widget->insertItem(row, toQt(text));
    // A combo box shows no entry until one is selected.
    if (count == 0)
        widget->setCurrentIndex(-1);
    if (widget->isEditable())
        widget->setEditText(editText);
    return row;
}

int32_t comboDeleteString(Handle combo, int32_t index)
{
    QComboBox* widget = comboOf(combo);
    if (!widget || index < 0 || index >= widget->count())
        return ListError;
    Quiet quiet(widget);
    widget->removeItem(index);
    // Returns the number of entries left, so 0 means the last one was removed, not a failure.
    return widget->count();
}

void comboResetContent(Handle combo)
{
    if (QComboBox* widget = comboOf(combo)) {
        Quiet quiet(widget);
        widget->clear();
        if (widget->isEditable())
            widget->setEditText(QString());
    }
}

int32_t comboGetCount(Handle combo)
{
    QComboBox* widget = comboOf(combo);
    return widget ? widget->count() : ListError;
}

int32_t comboGetCurSel(Handle combo)
{
    QComboBox* widget = comboOf(combo);
    if (!widget)
        return ListError;
    const int32_t index = widget->currentIndex();
    // Typing over the entry in the edit leaves no entry selected.
    if (index >= 0 && widget->isEditable() && widget->currentText() != widget->itemText(index))
        return -1;
    return index;
}

int32_t comboSetCurSel(Handle combo, int32_t index)
{
    QComboBox* widget = comboOf(combo);
    if (!widget || index < -1 || index >= widget->count())
        return ListError;
    Quiet quiet(widget);
    widget->setCurrentIndex(index);
    // Clearing the selection also empties the edit, so no old text remains.
    if (index == -1 && widget->isEditable())
        widget->setEditText(QString());
    // Clearing with -1 returns ListError even though it succeeded, as the Windows message does;
    // callers cannot take that value as proof of failure.
    return index == -1 ? ListError : index;
}

std::string comboGetLBText(Handle combo, int32_t index)
{
    QComboBox* widget = comboOf(combo);
    // A bad handle or index gives an empty string, which looks the same as an entry with no text.
    if (!widget || index < 0 || index >= widget->count())
        return {};
    return fromQt(widget->itemText(index));
}

}
