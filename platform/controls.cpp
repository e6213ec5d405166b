// The widgets of the controls: buttons, radio groups, check boxes, group boxes, edits,
// list and combo boxes (static controls: static_control.cpp).
#include "platform/list_box.h"
#include "platform/qt_internal.h"
#include "platform/static_control.h"
#include "platform/window_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <type_traits>

namespace owezap::platform {

namespace {

// The radio buttons that follow one another up to a control with the Group style,
// the group of the given one: the buttons that uncheck one another and the ones the
// arrow keys walk through.
std::vector<Handle> radioGroupOf(Handle handle)
{
    WindowRecord* self = findWindow(handle);
    if (!self)
        return {};
    std::vector<Handle> group;
    for (Handle sibling : childrenOf(self->parent)) {
        WindowRecord* record = findWindow(sibling);
        bool isRadio = record->kind == WindowKind::Control &&
                       (record->control == ControlKind::AutoRadioButton || record->control == ControlKind::RadioButton);
        if (!isRadio || (record->style & WindowStyle::Group)) {
            if (std::find(group.begin(), group.end(), handle) != group.end())
                break;
            group.clear();
        }
        if (isRadio)
            group.push_back(sibling);
    }
    return group;
}

// Tab stops once in a group of radio buttons, at its checked button (at its first
// while none is checked); the arrow keys move inside the group.
void keepOneTabStopInGroup(Handle handle)
{
    std::vector<Handle> group = radioGroupOf(handle);
    if (group.empty())
        return;
    Handle stop = group.front();
    for (Handle member : group)
        if (auto* button = qobject_cast<QRadioButton*>(widgetForHandle(member)); button && button->isChecked())
            stop = member;
    for (Handle member : group)
        if (QWidget* widget = widgetForHandle(member))
            widget->setFocusPolicy(member == stop ? Qt::StrongFocus : Qt::ClickFocus);
}


// A radio button or check box that changes its own check mark only when it is an
// "auto" kind; the others wait for the program to check them.
template <class Base>
class CheckableControl : public Base {
public:
    CheckableControl(const QString& text, bool isAuto, Handle handle, QWidget* parent)
        : Base(text, parent), isAuto(isAuto), handle(handle)
    {
        // A screen reader calls a checkable button a radio button only when it is
        // exclusive. Its own group container (dialog_box.cpp) then holds just its group;
        // elsewhere Qt would make every radio button of the window one group.
        if constexpr (std::is_same_v<Base, QRadioButton>)
            this->setAutoExclusive(parent && parent->property("owezapRadioGroup").toBool());
    }
    std::function<void()> onAutoRadio;

protected:
    // The whole control takes the click, not only its mark and text.
    bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }
    void nextCheckState() override
    {
        if (!isAuto)
            return;
        if constexpr (std::is_same_v<Base, QRadioButton>) {
            this->setChecked(true);
            if (onAutoRadio)
                onAutoRadio();
        } else {
            Base::nextCheckState();
        }
    }
    // As in a dialog of the desktop: the arrow keys move to the next or previous
    // button of the group, wrapping round, and choose it as a click would.
    void keyPressEvent(QKeyEvent* event) override
    {
        if constexpr (std::is_same_v<Base, QRadioButton>) {
            const int key = event->key();
            const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
            if (forward || key == Qt::Key_Up || key == Qt::Key_Left) {
                moveInGroup(forward);
                return;
            }
        }
        Base::keyPressEvent(event);
    }

private:
    void moveInGroup(bool forward)
    {
        std::vector<Handle> group = radioGroupOf(handle);
        auto at = std::find(group.begin(), group.end(), handle);
        if (at == group.end())
            return;
        const size_t count = group.size();
        size_t index = size_t(at - group.begin());
        for (size_t step = 1; step < count; ++step) {
            index = forward ? (index + 1) % count : (index + count - 1) % count;
            QWidget* next = widgetForHandle(group[index]);
            if (!next || !isWindowVisible(group[index]) || !isWindowEnabled(group[index]))
                continue;
            next->setFocus(Qt::TabFocusReason);
            if (auto* button = qobject_cast<QRadioButton*>(next); button && !button->isChecked())
                button->click();
            return;
        }
    }

    bool isAuto;
    Handle handle;
};

}

void setButtonChecked(QAbstractButton* button, bool checked)
{
    // An exclusive button refuses to be unchecked while it is its group's checked
    // one; the program unchecks every button of a group at times.
    if (!checked && button->autoExclusive() && button->isChecked()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        return;
    }
    button->setChecked(checked);
}

void setAccessibleName(Handle hWnd, const std::string& name)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return;
    widget->setAccessibleName(toQt(name));
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(toQt(name));
}

QWidget* makeControlWidget(ControlKind kind, const std::string& text, uint32_t style,
                           QWidget* parent, Handle handle)
{
    const QString label = toQt(text);
    QWidget* widget = nullptr;
    switch (kind) {
    case ControlKind::Static:
        widget = new StaticControl((style & StaticStyle::Canvas) ? QString() : label, style, parent);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(label, parent);
        button->setAutoDefault(true);
        button->setDefault(kind == ControlKind::DefaultButton);
        QObject::connect(button, &QPushButton::clicked, [handle] { notifyParent(handle, Notify::Clicked); });
        widget = button;
        break;
    }
    case ControlKind::RadioButton:
    case ControlKind::AutoRadioButton: {
        auto* radio = new CheckableControl<QRadioButton>(label, kind == ControlKind::AutoRadioButton, handle, parent);
        // An automatic radio button unchecks the others of its group.
        radio->onAutoRadio = [handle] {
            for (Handle member : radioGroupOf(handle))
                if (member != handle)
                    if (auto* button = qobject_cast<QRadioButton*>(widgetForHandle(member)))
                        setButtonChecked(button, false);
        };
        QObject::connect(radio, &QRadioButton::clicked, [handle] { notifyParent(handle, Notify::Clicked); });
        QObject::connect(radio, &QRadioButton::toggled, [handle] { keepOneTabStopInGroup(handle); });
        widget = radio;
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox: {
        auto* check = new CheckableControl<QCheckBox>(label, kind == ControlKind::AutoCheckBox, handle, parent);
        QObject::connect(check, &QCheckBox::clicked, [handle] { notifyParent(handle, Notify::Clicked); });
        widget = check;
        break;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(label, parent);
        group->setFocusPolicy(Qt::NoFocus);
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget = group;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(label, parent);
        switch (style & 0x3) {
        case EditStyle::Center: edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
        case EditStyle::Right: edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        default: break;
        }
        edit->setReadOnly(style & EditStyle::ReadOnly);
        edit->setTextMargins(1, 0, 1, 0);
        QObject::connect(edit, &QLineEdit::textChanged, [handle] { notifyParent(handle, Notify::EditChange); });
        widget = edit;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new ListBoxView(style & ListStyle::Sort, parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->setTextElideMode(Qt::ElideNone);
        list->setItemDelegate(new TabStopDelegate(handle, list));
        list->setFrameShape((style & WindowStyle::Border) ? QFrame::StyledPanel : QFrame::NoFrame);
        list->setVerticalScrollBarPolicy((style & WindowStyle::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy((style & WindowStyle::HScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // A click makes the line current before it selects it; the notice waits for the
        // selection, so a handler that asks for it gets the new line. Only a list with
        // the Notify style tells its parent.
        if (style & ListStyle::Notify) {
            list->onSelectionChanged = [handle] { notifyParent(handle, Notify::SelectionChange); };
            QObject::connect(list, &QAbstractItemView::doubleClicked, [handle] { notifyParent(handle, Notify::DoubleClick); });
        }
        if (!label.isEmpty())
            list->setAccessibleName(label);
        widget = list;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        const uint32_t kindBits = style & 0x3;
        combo->setEditable(kindBits != ComboStyle::DropDownList);
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo, qOverload<int>(&QComboBox::activated), [handle] { notifyParent(handle, Notify::SelectionChange); });
        if (combo->lineEdit())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [handle] { notifyParent(handle, Notify::ComboEditChange); });
        if (!label.isEmpty()) {
            combo->setAccessibleName(label);
            if (combo->lineEdit())
                combo->lineEdit()->setAccessibleName(label);
        }
        widget = combo;
        break;
    }
    }
    if (kind != ControlKind::Static && kind != ControlKind::GroupBox)
        widget->setFocusPolicy(Qt::StrongFocus);
    if ((kind == ControlKind::RadioButton || kind == ControlKind::AutoRadioButton) &&
        !(style & (WindowStyle::Group | WindowStyle::TabStop)))
        widget->setFocusPolicy(Qt::ClickFocus);
    return widget;
}

}
