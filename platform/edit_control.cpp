// Edit controls: the user's limit and the selection.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace owezap::platform {

namespace {
// Gives the field inside an editable combo box or the line edit itself, and nullptr for any other
// control, which callers must check.
QLineEdit* editOf(Handle edit)
{
    QWidget* widget = widgetForHandle(edit);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

class CharacterLimit : public QValidator {
public:
    CharacterLimit(int32_t limit, QObject* parent) : QValidator(parent), limit(limit) {}
    State validate(QString& input, int&) const override
    {
        // Counts whole code points, so a character stored as two UTF-16 units counts once. Invalid
        // makes the field refuse the change.
        return input.toUcs4().size() <= limit ? Acceptable : Invalid;
    }

private:
    int32_t limit;
};
}

void editLimitText(Handle edit, int32_t maxChars)
{
    QLineEdit* widget = editOf(edit);
    WindowRecord* record = findWindow(edit);
    if (!widget || !record)
        return;
    record->textLimit = std::max(0, maxChars);
    // setValidator does not delete the previous validator, which would otherwise stay with the
    // field until that is destroyed.
    if (const QValidator* old = widget->validator())
        delete old;
    // Zero or less removes the limit.
    widget->setValidator(maxChars > 0 ? new CharacterLimit(maxChars, widget) : nullptr);
}

void editSetSelection(Handle edit, int32_t start, int32_t end)
{
    QLineEdit* widget = editOf(edit);
    if (!widget)
        return;
    const int32_t length = int32_t(widget->text().size());
    start = std::clamp(start, 0, length);
    // A negative end means the end of the text: in "hello", 0 and -1 select all five letters,
    // while 4 and 2 are swapped to select from 2 to 4.
    end = end < 0 ? length : std::clamp(end, 0, length);
    if (end < start)
        std::swap(start, end);
    widget->setSelection(start, end - start);
}

int32_t editGetSelection(Handle edit)
{
    QLineEdit* widget = editOf(edit);
    if (!widget)
        return 0;
    // Without a selection, start and end are both the cursor position.
    if (!widget->hasSelectedText())
        return makeLong(uint16_t(widget->cursorPosition()), uint16_t(widget->cursorPosition()));
    const int start = widget->selectionStart();
    return makeLong(uint16_t(start), uint16_t(start + widget->selectedText().size()));
}

}
