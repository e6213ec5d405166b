// Modal dialogs made from templates, and their loop.
#include "platform/list_box.h"
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/resources.h"
#include "platform/static_control.h"
#include "platform/window_table.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>

#ifdef OWEZAP_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace owezap::platform {

namespace {

class ProgramDialog : public QDialog {
public:
    ProgramDialog(Handle handle, QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags), handle(handle) {}

    // Escape and the close button are Command 2 to the dialog; only the program's
    // endDialog closes it.
    void reject() override { cancel(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        cancel();
    }
    void paintEvent(QPaintEvent* event) override
    {
        // Only a part of the dialog itself (not covered by a control) makes it paint:
        // a control that repaints never makes its dialog paint again.
        QRegion own = event->region();
        for (QObject* child : children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isVisible() && !widget->isWindow())
                own -= widget->geometry();
        if (!own.isEmpty())
            if (WindowRecord* record = findWindow(handle); record && !record->isEnded) {
                record->paintPending = true;
                if (auto* dispatcher = QAbstractEventDispatcher::instance())
                    dispatcher->wakeUp();
            }
    }

private:
    void cancel()
    {
        const Handle cancelButton = getDlgItem(handle, ButtonId::Cancel);
        sendMessage(handle, Message::Command, uint16_t(ButtonId::Cancel), makeLong(cancelButton, Notify::Clicked));
    }
    Handle handle;
};

// The static text that names a control for a screen reader: the nearest one before
// it in the template among the statics just before it, skipping mere signs ("$", "%").
std::string labelFor(const std::vector<ControlTemplate>& controls, size_t index, size_t& labelIndex)
{
    for (size_t j = index; j-- > 0;) {
        const ControlTemplate& candidate = controls[j];
        if (candidate.kind != ControlKind::Static)
            break;
        if (std::any_of(candidate.text.begin(), candidate.text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            labelIndex = j;
            return candidate.text;
        }
    }
    return {};
}

// A dialog with a modal frame has a fixed size: the window manager offers it no
// resizing, maximizing or minimizing, and a close box only with a system menu. Qt
// asks for resizing always, and for a title without buttons leaves the decorations
// to the window manager, so the layer writes the Motif hints itself.
void giveFixedDialogHints(QWidget* dialog, bool hasCloseBox)
{
#ifdef OWEZAP_HAVE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    constexpr uint32_t functionsGiven = 1, decorationsGiven = 2;
    constexpr uint32_t move = 4, close = 32;
    constexpr uint32_t border = 2, title = 8, menu = 16;
    const uint32_t hints[5] = {functionsGiven | decorationsGiven, move | (hasCloseBox ? close : 0),
                               border | title | (hasCloseBox ? menu : 0), 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(dialog->winId()), atom->atom, atom->atom, 32, 5, hints);
    xcb_flush(connection);
    std::free(atom);
#else
    (void)dialog;
    (void)hasCloseBox;
#endif
}

bool isRadio(ControlKind kind) { return kind == ControlKind::RadioButton || kind == ControlKind::AutoRadioButton; }

// The radio buttons of one group in a container of their own, which a screen reader
// announces as the group, by the name of the group box around them (or the label
// before them, or the dialog's caption). It draws nothing: the template's group box
// stays what a person sees.
class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString& name, QWidget* parent) : QGroupBox(parent)
    {
        setProperty("owezapRadioGroup", true);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

struct RadioGroupPlace {
    size_t first = 0, last = 0;   // template indexes of its buttons
    QRect geometry;               // pixels of the dialog
};

// The groups of radio buttons of a template: a group starts at a button with the
// Group style or after a control that is no radio button (as radioGroupOf sees them).
std::vector<RadioGroupPlace> radioGroupsOf(const std::vector<ControlTemplate>& items, int32_t baseX, int32_t baseY)
{
    std::vector<RadioGroupPlace> groups;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!isRadio(items[i].kind))
            continue;
        const ControlTemplate& item = items[i];
        const QRect box(scaled(item.x, baseX, 4), scaled(item.y, baseY, 8), scaled(item.width, baseX, 4), scaled(item.height, baseY, 8));
        const bool startsGroup = groups.empty() || groups.back().last + 1 != i || (item.style & WindowStyle::Group);
        if (startsGroup)
            groups.push_back({i, i, box});
        else {
            groups.back().last = i;
            groups.back().geometry |= box;
        }
    }
    return groups;
}

std::string radioGroupName(const DialogTemplate& dialog, const RadioGroupPlace& group)
{
    const auto& items = dialog.controls;
    const ControlTemplate* around = nullptr;
    for (const ControlTemplate& item : items) {
        if (item.kind != ControlKind::GroupBox)
            continue;
        const bool holdsAll = std::all_of(items.begin() + long(group.first), items.begin() + long(group.last) + 1, [&](const ControlTemplate& button) {
            return button.x >= item.x && button.y >= item.y && button.x + button.width <= item.x + item.width &&
                   button.y + button.height <= item.y + item.height;
        });
        if (holdsAll && (!around || item.width * item.height < around->width * around->height))
            around = &item;
    }
    if (around && !around->text.empty())
        return around->text;
    size_t labelIndex = 0;
    const std::string label = labelFor(items, group.first, labelIndex);
    return label.empty() ? dialog.caption : label;
}

}

int32_t dialogBox(Handle, const std::string& templateName, Handle owner, DialogProc proc)
{
    const DialogTemplate* dialogTemplate = findDialogTemplate(templateName);
    if (!dialogTemplate || !qApp)
        return -1;
    const Handle handle = newHandle();
    if (!handle)
        return -1;
    installKeyRouter();

    QWidget* ownerWidget = widgetForHandle(owner);
    if (ownerWidget)
        ownerWidget = ownerWidget->window();
    const uint32_t style = dialogTemplate->style;
    Qt::WindowFlags flags = Qt::Dialog;
    if ((style & WindowStyle::Caption) != WindowStyle::Caption)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 ((style & WindowStyle::SysMenu) ? Qt::WindowCloseButtonHint : Qt::WindowFlags());
    auto* dialog = new ProgramDialog(handle, ownerWidget, flags);
    dialog->setObjectName(toQt(templateName));
    const DialogFont dialogFont = dialogFontFor(dialogTemplate->fontName, dialogTemplate->fontPointSize);
    dialog->setFont(dialogFont.font);
    dialog->setWindowTitle(toQt(dialogTemplate->caption));
    dialog->setAccessibleName(toQt(dialogTemplate->caption));
    dialog->setSizeGripEnabled(false);

    WindowRecord& record = addWindow(handle, WindowKind::Dialog, dialog, owner, style, dialogFont.baseUnitX,
                                     dialogFont.baseUnitY);
    record.dialogProc = proc;
    record.templateName = templateName;
    const int32_t baseX = record.baseUnitX, baseY = record.baseUnitY;

    const bool isMaximized = style & WindowStyle::Maximize;
    int32_t width = isMaximized ? displayCapability(DisplayCapability::Width) : scaled(dialogTemplate->width, baseX, 4);
    // A dialog narrower than its caption would cut it off in the title bar ("Det…mine"):
    // it grows to the right, and its controls stay where the template puts them.
    if (!isMaximized && (style & WindowStyle::Caption) == WindowStyle::Caption)
        width = std::max(width, titleBarWidthFor(dialogTemplate->caption));
    const int32_t height = isMaximized ? displayCapability(DisplayCapability::Height) : scaled(dialogTemplate->height, baseY, 8);
    dialog->setFixedSize(std::max(1, width), std::max(1, height));

    std::vector<Handle> controls;
    std::vector<QWidget*> widgets;
    const auto& items = dialogTemplate->controls;
    const std::vector<RadioGroupPlace> radioGroups = radioGroupsOf(items, baseX, baseY);
    auto radioGroup = radioGroups.begin();
    RadioGroup* groupWidget = nullptr;
    for (size_t index = 0; index < items.size(); ++index) {
        const ControlTemplate& item = items[index];
        QWidget* parent = dialog;
        QPoint offset;
        if (radioGroup != radioGroups.end() && index >= radioGroup->first) {
            if (index == radioGroup->first) {
                groupWidget = new RadioGroup(toQt(radioGroupName(*dialogTemplate, *radioGroup)), dialog);
                groupWidget->setGeometry(radioGroup->geometry);
            }
            parent = groupWidget;
            offset = radioGroup->geometry.topLeft();
            if (index == radioGroup->last)
                ++radioGroup;
        }
        const Handle control = newHandle();
        uint32_t controlStyle = item.style;
        if (!(controlStyle & ControlFlag::Hidden))
            controlStyle |= WindowStyle::Visible;
        QWidget* widget = makeControlWidget(item.kind, item.text, controlStyle, parent, control);
        addControl(control, item.kind, item.id, widget, handle, controlStyle);
        int32_t controlHeight = scaled(item.height, baseY, 8);
        if (item.kind == ControlKind::ComboBox)
            controlHeight = widget->sizeHint().height();   // the template's height includes its list
        widget->setGeometry(QRect(scaled(item.x, baseX, 4), scaled(item.y, baseY, 8), scaled(item.width, baseX, 4), controlHeight).translated(-offset));
        if (item.kind == ControlKind::ListBox) {
            findWindow(control)->requestedHeight = controlHeight;
            keepWholeLines(control);
        }
        widget->setEnabled(!(controlStyle & WindowStyle::Disabled));
        widget->setVisible(!(controlStyle & ControlFlag::Hidden));
        controls.push_back(control);
        widgets.push_back(widget);
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == ControlKind::GroupBox)
            widgets[i]->lower();
    // A one-line edit right on top of a list box and as wide is the list's title line
    // (its column titles): it scrolls sideways with the list, so each title stays over
    // its column.
    for (size_t i = 1; i < items.size(); ++i) {
        const ControlTemplate &title = items[i - 1], &list = items[i];
        if (list.kind != ControlKind::ListBox || title.kind != ControlKind::Edit || title.x != list.x ||
            title.width != list.width || title.y + title.height != list.y)
            continue;
        auto* listWidget = dynamic_cast<ListBoxView*>(widgets[i]);
        auto* titleWidget = qobject_cast<QLineEdit*>(widgets[i - 1]);
        if (!listWidget || !titleWidget)
            continue;
        const QMargins margins = titleWidget->textMargins();
        QObject::connect(listWidget->horizontalScrollBar(), &QScrollBar::valueChanged, titleWidget, [titleWidget, margins](int offset) {
            titleWidget->setTextMargins(margins.left() - offset, margins.top(), margins.right(), margins.bottom());
        });
    }

    // Keyboard order is the template's; labels name the controls they precede.
    QWidget* previous = nullptr;
    Handle firstTabStop = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        QWidget* widget = widgets[i];
        const ControlKind kind = items[i].kind;
        if (kind == ControlKind::Edit || kind == ControlKind::ListBox || kind == ControlKind::ComboBox) {
            size_t labelIndex = 0;
            const std::string label = labelFor(items, i, labelIndex);
            if (!label.empty()) {
                widget->setAccessibleName(accessibleTextOf(label));
                if (auto* labelWidget = dynamic_cast<StaticControl*>(widgets[labelIndex]))
                    labelWidget->labelControl(widget);
            }
        } else if (kind != ControlKind::Static) {
            widget->setAccessibleName(accessibleTextOf(items[i].text));
        }
        if (!items[i].accessibleName.empty())
            setAccessibleName(controls[i], items[i].accessibleName);
        else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(combo->accessibleName());
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (!firstTabStop && !(items[i].style & (ControlFlag::Hidden | WindowStyle::Disabled)))
            firstTabStop = controls[i];
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }

    QPoint origin(0, 0);
    if (!isMaximized) {
        if (WindowRecord* ownerRecord = findWindow(owner); ownerRecord && ownerRecord->client)
            origin = ownerRecord->client->mapToGlobal(QPoint(0, 0));
        origin += QPoint(scaled(dialogTemplate->x, baseX, 4), scaled(dialogTemplate->y, baseY, 8));
    }
    dialog->move(origin);

    if (proc && proc(handle, Message::InitDialog, firstTabStop, 0) && firstTabStop)
        setFocus(firstTabStop);

    ModalFrame frame;
    frame.dialog = handle;
    frame.name = templateName;
    if (auto actions = driverTakeDialogActions(templateName))
        frame.pendingActions = [actions, handle] { actions(handle); };
    frame.isDone = [handle] {
        WindowRecord* self = findWindow(handle);
        return !self || self->isEnded;
    };
    frame.forceEnd = [handle] {
        // First as a person would (Escape); then, for a dialog that ignores it, by force.
        static Handle lastForced = 0;
        if (lastForced != handle) {
            lastForced = handle;
            if (QWidget* widget = widgetForHandle(handle))
                static_cast<QDialog*>(widget)->reject();
        } else {
            endDialog(handle, -1);
        }
    };

    WindowRecord* self = findWindow(handle);
    if (self && !self->isEnded) {
        dialog->setWindowModality(Qt::ApplicationModal);
        if ((style & WindowStyle::ModalFrame) && (style & WindowStyle::Caption) == WindowStyle::Caption)
            giveFixedDialogHints(dialog, style & WindowStyle::SysMenu);
        dialog->show();
        // A dialog that has just appeared needs painting, even one whose controls
        // cover it all (the About screen's picture area).
        self->paintPending = true;
        bringToFront(dialog);
        if (QWidget* focus = dialog->focusWidget())
            focus->setFocus(Qt::ActiveWindowFocusReason);
        runModalLoop(std::move(frame));
    }
    self = findWindow(handle);
    const int32_t result = self ? self->endResult : -1;
    destroyWindow(handle);
    if (ownerWidget)
        ownerWidget->activateWindow();
    return result;
}

bool endDialog(Handle hDlg, int32_t result)
{
    WindowRecord* record = findWindow(hDlg);
    if (!record || record->kind != WindowKind::Dialog)
        return false;
    record->isEnded = true;
    record->endResult = result;
    record->paintPending = false;
    postMessage(hDlg, Message::Null, 0, 0);
    return true;
}

int32_t defDialogProc(Handle hDlg, Message message, uint16_t, int32_t)
{
    if (!findWindow(hDlg))
        return 0;
    switch (message) {
    case Message::QueryEndSession: return 1;
    default: return 0;
    }
}

void runModalLoop(ModalFrame frame)
{
    auto& frames = modalFrames();
    frames.push_back(std::move(frame));
    const size_t level = frames.size() - 1;
    while (!frames[level].isDone()) {
        Msg msg;
        if (!getMessage(msg)) {
            // The program is ending: the loop that waits for the quit message gets it.
            postQuitMessage(int16_t(msg.wParam));
            break;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    frames.resize(level);
}

}
