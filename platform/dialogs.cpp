// Modal dialogs from templates, their items, list and combo boxes, edits and the
// directory listing of the file dialog.
#include "platform/list_box_view.h"
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/resources.h"
#include "platform/window_table.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>

#ifdef OWEZAP_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace owezap::platform {

namespace {

// Builds modal dialogs from templates as Qt widgets and lets the program work on their controls
// through handles. dialogBox registers a window record for the dialog and for each control, sends
// InitDialog to the dialog procedure and then runs a nested message loop until endDialog marks the
// record as ended. It reads the stored result before it destroys the window. The item, list, combo
// and edit functions find the widget anew from its handle at each call. List and combo entries and
// selections change with the widget's signals blocked, and the directory listing is built on those
// list functions.
class ProgramDialog : public QDialog {
public:
    ProgramDialog(Handle handle, QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags), handle(handle) {}

    // Escape and the close button are Command 2 to the dialog; only the program's
    // endDialog closes it.
    void reject() override { cancel(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // An accepted close event would hide the dialog at once, while the modal loop would go on
        // waiting for the record to be marked as ended.
        event->ignore();
        cancel();
    }
    // Draws nothing itself: it only notes on the record that painting is due. A child that is a
    // window of its own is left out of the subtraction, because its geometry is not in this
    // dialog's coordinates.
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
                // The flag alone would not end a wait for events, so the dispatcher is woken to
                // let the message loop notice it. An ended dialog is passed over, as endDialog has
                // already cleared its flag.
                record->paintPending = true;
                if (auto* dispatcher = QAbstractEventDispatcher::instance())
                    dispatcher->wakeUp();
            }
    }

private:
    void cancel()
    {
        // A template without a Cancel button gives handle 0 here, and the command is sent all the
        // same, so Escape works without such a button.
        const Handle cancelButton = getDlgItem(handle, ButtonId::Cancel);
        sendMessage(handle, Message::Command, uint16_t(ButtonId::Cancel), makeLong(cancelButton, Notify::Clicked));
    }
    Handle handle;
};

// The static text that names a control for a screen reader: the nearest one before
// it in the template among the statics just before it, skipping mere signs ("$", "%").
std::string labelFor(const std::vector<ControlTemplate>& controls, size_t index, size_t& labelIndex)
{
    // The test comes before the decrement, so the unsigned index never wraps: index 3 visits 2, 1
    // and 0, and index 0 visits nothing. The first control that is no static ends the search, and
    // labelIndex is written only when a label is found.
    for (size_t j = index; j-- > 0;) {
        const ControlTemplate& candidate = controls[j];
        if (candidate.kind != ControlKind::Static)
            break;
        // The cast matters because std::isalnum is undefined for negative values, which the bytes
        // of UTF-8 text can be where char is signed.
        if (std::any_of(candidate.text.begin(), candidate.text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            labelIndex = j;
            return candidate.text;
        }
    }
    return {};
}

// Turns template units into pixels, rounded to the nearest by adding half the divisor first.
// Callers pass 4 as the divisor across and 8 down: 50 units with a base of 7 give (350 + 2) / 4 =
// 88.
int32_t scaled(int32_t units, int32_t base, int32_t divisor) { return (units * base + divisor / 2) / divisor; }

// A dialog with a modal frame has a fixed size: the window manager offers it no
// resizing, maximizing or minimizing, and a close box only with a system menu. Qt
// asks for resizing always, and for a title without buttons leaves the decorations
// to the window manager, so the layer writes the Motif hints itself.
void giveFixedDialogHints(QWidget* dialog, bool hasCloseBox)
{
#ifdef OWEZAP_HAVE_XCB
    // On a platform other than X11 there is no such interface, and the dialog simply keeps the
    // hints Qt gave it.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_MOTIF_WM_HINTS";
    // The reply is allocated by xcb and belongs to the caller, hence the std::free at the end. The
    // 0 lets the server create the atom if it does not exist yet.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    constexpr uint32_t functionsGiven = 1, decorationsGiven = 2;
    constexpr uint32_t move = 4, close = 32;
    constexpr uint32_t border = 2, title = 8, menu = 16;
    // The first word says which of the following ones count: functions, then decorations. With a
    // close box they are 4 | 32 = 36 and 2 | 8 | 16 = 26; without one, 4 and 10.
    const uint32_t hints[5] = {functionsGiven | decorationsGiven, move | (hasCloseBox ? close : 0),
                               border | title | (hasCloseBox ? menu : 0), 0, 0};
    // winId() creates the native window if there is none yet, so the property is in place before
    // dialogBox shows the dialog.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(dialog->winId()), atom->atom, atom->atom, 32, 5, hints);
    // xcb only queues requests; the flush sends this one now instead of with some later request.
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
    // The name goes only to the accessible name. The title stays empty, since the visible one
    // belongs to the template's group box.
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
    // Both ends are inclusive, so a group of one button has first equal to last.
    size_t first = 0, last = 0;   // template indexes of its buttons
    // The union of the buttons' boxes, which becomes the geometry of the RadioGroup container.
    QRect geometry;               // pixels of the dialog
};

// The groups of radio buttons of a template: a group starts at a button with the
// Group style or after a control that is no radio button (as radioGroupOf sees them).
std::vector<RadioGroupPlace> radioGroupsOf(const std::vector<ControlTemplate>& items, int32_t baseX, int32_t baseY)
{
    // Filled in template order with ranges that never overlap; dialogBox relies on this when it
    // walks controls and groups side by side.
    std::vector<RadioGroupPlace> groups;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!isRadio(items[i].kind))
            continue;
        const ControlTemplate& item = items[i];
        // Scaled just as dialogBox scales the controls, so that the container and its buttons
        // agree to the pixel.
        const QRect box(scaled(item.x, baseX, 4), scaled(item.y, baseY, 8), scaled(item.width, baseX, 4), scaled(item.height, baseY, 8));
        // Radio buttons at 2, 3, 4 and 6 make the groups 2 to 4 and 6 to 6, because 4 + 1 is not
        // 6. With the Group style on button 4 they would be 2 to 3, 4 to 4 and 6 to 6. The test
        // for empty must come first, as back() needs an element.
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

// Tries the smallest group box that holds all the buttons, then the label before the first button,
// then the dialog's caption. If that smallest box has no text, a larger one around it is not
// tried.
std::string radioGroupName(const DialogTemplate& dialog, const RadioGroupPlace& group)
{
    const auto& items = dialog.controls;
    const ControlTemplate* around = nullptr;
    for (const ControlTemplate& item : items) {
        if (item.kind != ControlKind::GroupBox)
            continue;
        // The end iterator is one past last, because last is inclusive. Edges that touch count as
        // inside.
        const bool holdsAll = std::all_of(items.begin() + long(group.first), items.begin() + long(group.last) + 1, [&](const ControlTemplate& button) {
            return button.x >= item.x && button.y >= item.y && button.x + button.width <= item.x + item.width &&
                   button.y + button.height <= item.y + item.height;
        });
        // Of nested boxes the smallest area wins: 100 by 40 (4000) goes before 200 by 90 (18000).
        // Between equal areas the earlier one in the template stays.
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

// ---- Modal dialogs ---------------------------------------------------------------------

int32_t dialogBox(Handle, const std::string& templateName, Handle owner, DialogProc proc)
{
    // An unknown template, a missing application object or a lack of handles gives -1 before
    // anything is created. The program may pass -1 to endDialog too, so the value alone does not
    // prove a failure.
    const DialogTemplate* dialogTemplate = findDialogTemplate(templateName);
    if (!dialogTemplate || !qApp)
        return -1;
    const Handle handle = newHandle();
    if (!handle)
        return -1;
    installKeyRouter();

    QWidget* ownerWidget = widgetForHandle(owner);
    // The owner handle may be that of a control, so the top-level window around it becomes the Qt
    // parent.
    if (ownerWidget)
        ownerWidget = ownerWidget->window();
    const uint32_t style = dialogTemplate->style;
    Qt::WindowFlags flags = Qt::Dialog;
    // The comparison with the full mask asks for every bit of Caption; a plain test would be
    // content with one of them. CustomizeWindowHint switches off Qt's default title bar buttons,
    // so the close button appears only with SysMenu.
    if ((style & WindowStyle::Caption) != WindowStyle::Caption)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 ((style & WindowStyle::SysMenu) ? Qt::WindowCloseButtonHint : Qt::WindowFlags());
    auto* dialog = new ProgramDialog(handle, ownerWidget, flags);
    dialog->setObjectName(toQt(templateName));
    // The font decides the base units, so the size and place of the dialog and its controls all
    // grow with it.
    const DialogFont dialogFont = dialogFontFor(dialogTemplate->fontName, dialogTemplate->fontPointSize);
    dialog->setFont(dialogFont.font);
    dialog->setWindowTitle(toQt(dialogTemplate->caption));
    dialog->setAccessibleName(toQt(dialogTemplate->caption));
    dialog->setSizeGripEnabled(false);

    WindowRecord record;
    record.handle = handle;
    record.kind = WindowKind::Dialog;
    record.widget = dialog;
    record.parent = owner;
    record.style = style;
    record.dialogProc = proc;
    record.templateName = templateName;
    record.baseUnitX = dialogFont.baseUnitX;
    record.baseUnitY = dialogFont.baseUnitY;
    // Taken before the record is moved into the table, since the moved-from record should not be
    // read afterwards.
    const int32_t baseX = record.baseUnitX, baseY = record.baseUnitY;
    // The dialog must be registered before InitDialog is sent: the item functions and endDialog
    // reach it only through its record.
    addWindow(std::move(record));

    // A maximized dialog takes the whole display at the origin, and the size and position in the
    // template are ignored.
    const bool isMaximized = style & WindowStyle::Maximize;
    int32_t width = isMaximized ? displayCapability(DisplayCapability::Width) : scaled(dialogTemplate->width, baseX, 4);
    // A dialog narrower than its caption would cut it off in the title bar ("Det…mine"):
    // it grows to the right, and its controls stay where the template puts them.
    if (!isMaximized && (style & WindowStyle::Caption) == WindowStyle::Caption)
        width = std::max(width, titleBarWidthFor(dialogTemplate->caption));
    const int32_t height = isMaximized ? displayCapability(DisplayCapability::Height) : scaled(dialogTemplate->height, baseY, 8);
    dialog->setFixedSize(std::max(1, width), std::max(1, height));

    // These two lists run parallel to the template's items: index i means the same control in all
    // three. The passes below depend on it, so each item must add exactly one entry to both.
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
        // True from the first to the last button of the current group, because the iterator moves
        // on at the last one. For a group 2 to 4, index 2 creates the container, 3 and 4 reuse it,
        // and 4 then advances to the next group.
        if (radioGroup != radioGroups.end() && index >= radioGroup->first) {
            if (index == radioGroup->first) {
                groupWidget = new RadioGroup(toQt(radioGroupName(*dialogTemplate, *radioGroup)), dialog);
                groupWidget->setGeometry(radioGroup->geometry);
            }
            parent = groupWidget;
            // A widget's position counts from its parent, so the container's corner is subtracted
            // below: a button at x 40 in a container at x 30 gets x 10.
            offset = radioGroup->geometry.topLeft();
            if (index == radioGroup->last)
                ++radioGroup;
        }
        const Handle control = newHandle();
        uint32_t controlStyle = item.style;
        // The stored style must say whether the control is visible, so Visible is added to each
        // control the template does not hide.
        if (!(controlStyle & ControlFlag::Hidden))
            controlStyle |= WindowStyle::Visible;
        WindowRecord controlRecord;
        controlRecord.handle = control;
        controlRecord.kind = WindowKind::Control;
        controlRecord.control = item.kind;
        // The dialog is the recorded parent even of a radio button whose widget sits in a
        // RadioGroup; the container has no handle or record of its own.
        controlRecord.parent = handle;
        controlRecord.id = item.id;
        controlRecord.style = controlStyle;
        controlRecord.baseUnitX = baseX;
        controlRecord.baseUnitY = baseY;
        QWidget* widget = makeControlWidget(item.kind, item.text, controlStyle, parent, control);
        controlRecord.widget = widget;
        // The record must be in the table before the list box branch below, which looks it up by
        // its handle.
        addWindow(std::move(controlRecord));
        int32_t controlHeight = scaled(item.height, baseY, 8);
        if (item.kind == ControlKind::ComboBox)
            controlHeight = widget->sizeHint().height();   // the template's height includes its list
        widget->setGeometry(QRect(scaled(item.x, baseX, 4), scaled(item.y, baseY, 8), scaled(item.width, baseX, 4), controlHeight).translated(-offset));
        if (item.kind == ControlKind::ListBox) {
            // The template's height is kept before keepWholeLines runs, because that call can come
            // again later, when listSetHorizontalExtent changes the room for lines.
            findWindow(control)->requestedHeight = controlHeight;
            keepWholeLines(control);
        }
        widget->setEnabled(!(controlStyle & WindowStyle::Disabled));
        // The dialog is not shown yet, so this only settles which controls will appear together
        // with it.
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
        // Compared in template units, before any rounding to pixels, so the match is exact: a
        // title at y 10 with height 12 belongs to a list at y 22.
        const ControlTemplate &title = items[i - 1], &list = items[i];
        if (list.kind != ControlKind::ListBox || title.kind != ControlKind::Edit || title.x != list.x ||
            title.width != list.width || title.y + title.height != list.y)
            continue;
        auto* listWidget = dynamic_cast<ListBoxView*>(widgets[i]);
        auto* titleWidget = qobject_cast<QLineEdit*>(widgets[i - 1]);
        if (!listWidget || !titleWidget)
            continue;
        // The margins are read once as the fixed starting point, so offsets do not add up: with a
        // left margin of 2, a scroll position of 30 gives -28 and a return to 0 gives 2 again.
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
        // These kinds show content instead of a caption, so their name comes from the label before
        // them. Other kinds but statics are named by their own text.
        if (kind == ControlKind::Edit || kind == ControlKind::ListBox || kind == ControlKind::ComboBox) {
            size_t labelIndex = 0;
            const std::string label = labelFor(items, i, labelIndex);
            if (!label.empty()) {
                widget->setAccessibleName(accessibleTextOf(label));
                // The buddy makes the label's mnemonic key move the focus to this control.
                if (auto* labelWidget = qobject_cast<QLabel*>(widgets[labelIndex]))
                    labelWidget->setBuddy(widget);
            }
        } else if (kind != ControlKind::Static) {
            widget->setAccessibleName(accessibleTextOf(items[i].text));
        }
        // A name given in the template replaces the one found above. Otherwise an editable combo
        // box passes its name to its inner line edit, which is the widget that takes the focus.
        if (!items[i].accessibleName.empty())
            setAccessibleName(controls[i], items[i].accessibleName);
        else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(combo->accessibleName());
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        // The first control that can take the focus and is neither hidden nor disabled; InitDialog
        // receives its handle.
        if (!firstTabStop && !(items[i].style & (ControlFlag::Hidden | WindowStyle::Disabled)))
            firstTabStop = controls[i];
        // Hidden and disabled controls join the chain as well, so they have their right place in
        // the tab order if the program shows or enables them later.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }

    QPoint origin(0, 0);
    if (!isMaximized) {
        // The template's position counts from the owner's client area, or from the screen's origin
        // when the owner has none.
        if (WindowRecord* ownerRecord = findWindow(owner); ownerRecord && ownerRecord->client)
            origin = ownerRecord->client->mapToGlobal(QPoint(0, 0));
        origin += QPoint(scaled(dialogTemplate->x, baseX, 4), scaled(dialogTemplate->y, baseY, 8));
    }
    dialog->move(origin);

    // A nonzero return asks for the default focus. A procedure that has set the focus itself
    // returns 0 and keeps it. It may also call endDialog here, which is why the record is checked
    // again before the dialog is shown.
    if (proc && proc(handle, Message::InitDialog, firstTabStop, 0) && firstTabStop)
        setFocus(firstTabStop);

    ModalFrame frame;
    frame.dialog = handle;
    frame.name = templateName;
    if (auto actions = driverTakeDialogActions(templateName))
        frame.pendingActions = [actions, handle] { actions(handle); };
    frame.isDone = [handle] {
        // A record that is gone counts as done, so the loop also ends when the dialog is destroyed
        // without endDialog.
        WindowRecord* self = findWindow(handle);
        return !self || self->isEnded;
    };
    frame.forceEnd = [handle] {
        // First as a person would (Escape); then, for a dialog that ignores it, by force.
        static Handle lastForced = 0;
        // The first call for a handle sends Cancel through reject(), which leaves the decision to
        // the procedure. A further call in a row for the same handle ends the dialog with -1.
        if (lastForced != handle) {
            lastForced = handle;
            if (QWidget* widget = widgetForHandle(handle))
                static_cast<QDialog*>(widget)->reject();
        } else {
            endDialog(handle, -1);
        }
    };

    // Looked up afresh, since the procedure has run in between. A dialog that ended during
    // InitDialog is never shown and goes straight to its result.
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
        // The focus was chosen while the window was still hidden, so it is given once more now
        // that the window can be active.
        if (QWidget* focus = dialog->focusWidget())
            focus->setFocus(Qt::ActiveWindowFocusReason);
        runModalLoop(std::move(frame));
    }
    self = findWindow(handle);
    // Must come before destroyWindow, because the result lives in the record.
    const int32_t result = self ? self->endResult : -1;
    destroyWindow(handle);
    if (ownerWidget)
        ownerWidget->activateWindow();
    return result;
}

// Only marks the record; dialogBox destroys the window after its loop has returned. So a procedure
// can call this in the middle of a message and still use its controls until it returns. If it is
// called twice, the later result counts.
bool endDialog(Handle hDlg, int32_t result)
{
    WindowRecord* record = findWindow(hDlg);
    if (!record || record->kind != WindowKind::Dialog)
        return false;
    record->isEnded = true;
    record->endResult = result;
    record->paintPending = false;
    // The loop tests isDone only between messages. This empty one makes a waiting getMessage
    // return, so the end is noticed at once.
    postMessage(hDlg, Message::Null, 0, 0);
    return true;
}

int32_t defDialogProc(Handle hDlg, Message message, uint16_t, int32_t)
{
    if (!findWindow(hDlg))
        return 0;
    switch (message) {
    // Agrees to the end of the session; 0 for other messages says that nothing was done with them.
    case Message::QueryEndSession: return 1;
    default: return 0;
    }
}

void runModalLoop(ModalFrame frame)
{
    auto& frames = modalFrames();
    frames.push_back(std::move(frame));
    // An index is kept instead of a reference, because a dialog opened from this one pushes its
    // own frame onto the same container, which may move the elements.
    const size_t level = frames.size() - 1;
    while (!frames[level].isDone()) {
        Msg msg;
        // With dialogs nested, each level posts the quit message again and leaves, until the
        // outermost loop receives it.
        if (!getMessage(msg)) {
            // The program is ending: the loop that waits for the quit message gets it.
            postQuitMessage(int16_t(msg.wParam));
            break;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    // Drops this loop's frame along with anything still above it.
    frames.resize(level);
}

// ---- Dialog items ---------------------------------------------------------------------

Handle getDlgItem(Handle hDlg, int16_t id)
{
    // If several controls share an id, the first one is returned, so the later ones cannot be
    // reached by id. Handle 0 means no such control.
    for (Handle child : childrenOf(hDlg))
        if (findWindow(child)->id == id)
            return child;
    return 0;
}

int16_t getDlgCtrlId(Handle hWnd)
{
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
    // Widened to 64 bits so that both readings fit: -1 is shown as -1 when signed and as
    // 4294967295 when not.
    const int64_t shown = isSigned ? int64_t(value) : int64_t(uint32_t(value));
    setDlgItemText(hDlg, id, std::to_string(shown));
}

int32_t getDlgItemInt(Handle hDlg, int16_t id, bool* translated, bool isSigned)
{
    // Set to false first, so that each early return below reports a failure. The returned 0 alone
    // does not tell a failure from a real zero.
    if (translated)
        *translated = false;
    const std::string text = getDlgItemText(hDlg, id);
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // Blank text and a leading plus are refused, and so is a minus in unsigned mode, even in "-0".
    if (begin == end || (!isSigned && text[begin] == '-') || text[begin] == '+')
        return 0;
    int64_t value = 0;
    auto [last, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The whole trimmed text must be the number: " 12 " gives 12, but "12ab" stops early and
    // fails. Text too large for 64 bits fails here through the error code.
    if (error != std::errc() || last != text.data() + end)
        return 0;
    // Accepts 16-bit values only, though the result is wider: "40000" fails when signed and gives
    // 40000 when unsigned.
    if (isSigned ? (value < INT16_MIN || value > INT16_MAX) : (value < 0 || value > UINT16_MAX))
        return 0;
    if (translated)
        *translated = true;
    return int32_t(value);
}

void checkRadioButton(Handle hDlg, int16_t first, int16_t last, int16_t check)
{
    for (Handle child : childrenOf(hDlg)) {
        WindowRecord* record = findWindow(child);
        // Buttons are picked by id, both ends included, and not by their place in the template or
        // their group.
        if (record->id < first || record->id > last)
            continue;
        // Plain push buttons and other controls whose id falls into the range are left alone.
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
    // An id that is missing or belongs to something other than a button reads as not checked.
    return button && button->isChecked();
}

// ---- List boxes ---------------------------------------------------------------------------

namespace {
// Null when the handle leads to no ListBoxView; the functions below turn that into ListError, an
// empty text or no action.
ListBoxView* listOf(Handle list) { return dynamic_cast<ListBoxView*>(widgetForHandle(list)); }
QComboBox* comboOf(Handle combo) { return qobject_cast<QComboBox*>(widgetForHandle(combo)); }

// Blocks the signals of one object for the length of a scope, so that a change made by the program
// is not reported like a choice made by a person. Signals of the widget's model or selection model
// are not blocked by it.
struct Quiet {
    QSignalBlocker blocker;
    explicit Quiet(QObject* object) : blocker(object) {}
};
}

int32_t listAddString(Handle list, const std::string& text) { return listInsertString(list, -1, text); }

int32_t listAddStrings(Handle list, const std::vector<std::string>& texts)
{
    ListBoxView* widget = listOf(list);
    if (!widget)
        return ListError;
    // The clamp keeps a negative difference from turning into a huge unsigned number.
    const std::size_t room = std::size_t(std::max(0, ListMaxLines - widget->count()));
    const std::size_t taken = std::min(room, texts.size());
    Quiet quiet(widget);
    widget->appendLines(texts.begin(), texts.begin() + std::ptrdiff_t(taken));
    // With room for 3 of 5 texts, the first 3 are added and ListErrorSpace is returned. Otherwise
    // the result is the index of the last line, which is -1 if the list is still empty.
    return taken < texts.size() ? ListErrorSpace : widget->count() - 1;
}

int32_t listInsertString(Handle list, int32_t index, const std::string& text)
{
    ListBoxView* widget = listOf(list);
    if (!widget)
        return ListError;
    const int32_t count = widget->count();
    // A full list is reported before a bad index is, so the caller sees ListErrorSpace when both
    // apply.
    if (count >= ListMaxLines)
        return ListErrorSpace;
    if (index < -1 || index > count)
        return ListError;
    Quiet quiet(widget);
    // Both -1 and the current count append the line; a smaller index puts it before the line that
    // is there now.
    return widget->insertLine(index == -1 ? count : index, text);
}

int32_t listDeleteString(Handle list, int32_t index)
{
    ListBoxView* widget = listOf(list);
    if (!widget || index < 0 || index >= widget->count())
        return ListError;
    Quiet quiet(widget);
    widget->lines().remove(index);
    // The result is the number of lines left, not an index.
    return widget->count();
}

void listResetContent(Handle list)
{
    if (ListBoxView* widget = listOf(list)) {
        Quiet quiet(widget);
        widget->lines().clear();
    }
}

int32_t listGetCount(Handle list)
{
    ListBoxView* widget = listOf(list);
    return widget ? widget->count() : ListError;
}

int32_t listGetCurSel(Handle list)
{
    ListBoxView* widget = listOf(list);
    return widget ? widget->selectedRow() : ListError;
}

int32_t listSetCurSel(Handle list, int32_t index)
{
    ListBoxView* widget = listOf(list);
    if (!widget || index < -1 || index >= widget->count())
        return ListError;
    Quiet quiet(widget);
    // Taking the selection away gives ListError as its regular result, not only when something
    // went wrong.
    if (index == -1) {
        widget->clearSelection();
        widget->setCurrentRow(-1);
        return ListError;
    }
    // Scrolling, and the view's own repaint of the selection, lay out every line
    // first: both wait until the program is idle, so that filling a long list line
    // by line stays linear.
    const bool scrolls = widget->hasAutoScroll();
    // Switched off for the change of row, which would otherwise scroll at once; the old setting
    // comes back below.
    widget->setAutoScroll(false);
    {
        // Quiet covers the list widget alone, so the selection model needs a blocker of its own to
        // keep the view from reacting.
        QSignalBlocker viewStaysOut(widget->selectionModel());
        widget->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    // The view was not told of the new selection, so the repaint has to be asked for; update()
    // only queues it.
    widget->viewport()->update();
    widget->setAutoScroll(scrolls);
    // The property lets just one scroll wait at a time. If a program adds and selects 1000 lines
    // in one go, a single call is queued, and it scrolls to the line that is current when it runs.
    if (!widget->property("owezapScrollPending").toBool()) {
        widget->setProperty("owezapScrollPending", true);
        // With the widget as context object, Qt drops the queued call if the list is destroyed
        // first.
        QMetaObject::invokeMethod(widget, [widget] {
            widget->setProperty("owezapScrollPending", false);
            if (const QModelIndex current = widget->currentIndex(); current.isValid())
                widget->scrollTo(current);
        }, Qt::QueuedConnection);
    }
    return index;
}

int32_t listGetTopIndex(Handle list)
{
    ListBoxView* widget = listOf(list);
    if (!widget)
        return ListError;
    // A point just inside the upper left corner finds the line shown there; an empty list answers
    // 0.
    const QModelIndex top = widget->indexAt(QPoint(2, 2));
    return top.isValid() ? top.row() : 0;
}

std::string listGetText(Handle list, int32_t index)
{
    ListBoxView* widget = listOf(list);
    if (!widget || index < 0 || index >= widget->count())
        return {};
    // As Qt shows it: bytes that are no UTF-8 come back as the replacement character.
    return fromQt(toQt(widget->lines().line(index)));
}

void listSetTabStops(Handle list, const std::vector<int32_t>& dialogUnits)
{
    WindowRecord* record = findWindow(list);
    if (!record || !listOf(list))
        return;
    // The new stops replace the old ones, and an empty vector removes them all. With a base unit
    // of 7, a stop at 20 units lies at (140 + 2) / 4 = 35 pixels.
    record->tabStopsPixels.clear();
    for (int32_t units : dialogUnits)
        record->tabStopsPixels.push_back(scaled(units, record->baseUnitX, 4));
    record->widget->update();
}

void listSetHorizontalExtent(Handle list, int32_t pixels)
{
    WindowRecord* record = findWindow(list);
    ListBoxView* widget = listOf(list);
    if (!record || !widget)
        return;
    record->horizontalExtent = std::max(0, pixels);
    // A scroll bar that comes or goes changes how many whole lines fit.
    keepWholeLines(list);
    // Makes the view lay out its lines again, so that the new extent takes effect.
    emit widget->model()->layoutChanged();
}

// ---- Combo boxes ---------------------------------------------------------------------------

int32_t comboAddString(Handle combo, const std::string& text) { return comboInsertString(combo, -1, text); }

int32_t comboInsertString(Handle combo, int32_t index, const std::string& text)
{
    QComboBox* widget = comboOf(combo);
    if (!widget)
        return ListError;
    const int32_t count = widget->count();
    if (count >= ListMaxLines)
        return ListErrorSpace;
    if (index < -1 || index > count)
        return ListError;
    Quiet quiet(widget);
    // The first entry put into an empty combo box becomes current and would replace what a person
    // has typed. The text is therefore saved here and put back after the selection is cleared.
    const QString editText = widget->isEditable() ? widget->currentText() : QString();
    const int32_t row = index == -1 ? count : index;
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
    // Typed text belongs to no entry, so it is cleared explicitly along with the selection.
    if (index == -1 && widget->isEditable())
        widget->setEditText(QString());
    // As with list boxes, clearing the selection returns ListError.
    return index == -1 ? ListError : index;
}

std::string comboGetLBText(Handle combo, int32_t index)
{
    QComboBox* widget = comboOf(combo);
    if (!widget || index < 0 || index >= widget->count())
        return {};
    return fromQt(widget->itemText(index));
}

// ---- Edit controls ---------------------------------------------------------------------------

namespace {
// For a combo box this is its inner line edit, so the edit functions accept its handle too. A
// combo box that is not editable has none and gives null.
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
        // Counts whole code points, while QString's own size counts UTF-16 units: "ab" with an
        // emoji is four units but three characters, and so fits a limit of 3. Invalid makes the
        // edit refuse the input.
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
    // The line edit does not own its validator through setValidator. Without the delete, each new
    // limit would leave an old object behind until the widget is destroyed.
    if (const QValidator* old = widget->validator())
        delete old;
    // A limit of 0 or less removes the restriction.
    widget->setValidator(maxChars > 0 ? new CharacterLimit(maxChars, widget) : nullptr);
}

void editSetSelection(Handle edit, int32_t start, int32_t end)
{
    QLineEdit* widget = editOf(edit);
    if (!widget)
        return;
    const int32_t length = int32_t(widget->text().size());
    start = std::clamp(start, 0, length);
    // A negative end means the end of the text, so 0 and -1 select everything. In a text of 5, the
    // pair 4 and 2 is swapped to 2 and 4, and a start of 9 is cut to 5.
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
    // With nothing selected, both halves hold the cursor position, so an empty range still tells
    // where the cursor is.
    if (!widget->hasSelectedText())
        return makeLong(uint16_t(widget->cursorPosition()), uint16_t(widget->cursorPosition()));
    const int start = widget->selectionStart();
    // The end is one past the last selected unit: "ell" selected in "hello" gives 1 and 4.
    return makeLong(uint16_t(start), uint16_t(start + widget->selectedText().size()));
}

// ---- Directory listing -------------------------------------------------------------------------

namespace {

bool hasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// '*' any run of characters, '?' one character; letters match in either case, as
// people type patterns without minding the case of file names.
bool matchesPattern(const std::string& name, const std::string& pattern)
{
    // starP is the place of the latest star and starN the place in the name where its run ends at
    // present. Going back to the latest star alone is enough, so no recursion is needed.
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
    while (n < name.size()) {
        // A star in the pattern is kept out of the letter comparison, so that a name containing a
        // real star cannot use it up as a plain character.
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star takes an empty run at first and grows only when what follows does not fit.
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // Lengthens the star's run by one and tries the rest again. For "abab.c" and "a*b.c",
            // the first b fits but the next a does not match the dot; the run grows to "ba", and
            // then "b.c" fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a" fits "a**". Anything else left over fails: "*.*" needs
    // a dot and does not match "README".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}

// Both strings are input and output. pathSpec may carry a folder before its pattern and comes back
// as the pattern alone, while folder comes back as the resolved path. On failure neither they nor
// the controls have been changed.
bool dlgDirList(Handle hDlg, std::string& pathSpec, std::string& folder, int16_t listId, int16_t staticId,
                bool withDirectories)
{
    namespace fs = std::filesystem;
    std::string directory, pattern;
    std::error_code error;
    const fs::path base = folder.empty() ? fs::current_path(error) : fs::path(folder);
    // An absolute path stands for itself; a relative one counts from the folder passed in, or from
    // the working directory if that is empty.
    const auto within = [&base](const std::string& path) { return fs::path(path).is_absolute() ? fs::path(path) : base / path; };
    const size_t slash = pathSpec.rfind('/');
    if (slash == std::string::npos) {
        pattern = pathSpec;
    } else {
        directory = pathSpec.substr(0, slash + 1);
        pattern = pathSpec.substr(slash + 1);
    }
    // A name of a directory alone enters it and lists everything.
    if (!hasWildcard(pattern) && !pattern.empty() && fs::is_directory(within(pathSpec), error)) {
        // The whole text names the folder here, so "docs" becomes "docs/" and ".." goes to the
        // parent; the emptied pattern then turns into a star.
        directory = pathSpec;
        directory.push_back('/');
        pattern.clear();
    }
    if (pattern.empty())
        pattern.assign(1, '*');
    // As entering it would: links and ".." resolved, and only a folder that is there.
    const fs::path current = fs::canonical(directory.empty() ? base : within(directory), error);
    if (error || !fs::is_directory(current, error))
        return false;

    std::vector<std::string> files, directories;
    // A read error ends the loop without failing the call: the entries gathered so far are still
    // listed.
    for (fs::directory_iterator entry(current, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Names that start with a dot are left out, whatever the pattern says.
        if (name.empty() || name[0] == '.')
            continue;
        // A separate error code, so that an entry whose kind cannot be read, such as a broken
        // link, is skipped without ending the loop.
        std::error_code kindError;
        // Folders are not tested against the pattern, so one can always move on. The slash at the
        // end is what dlgDirSelect recognises them by.
        if (entry->is_directory(kindError))
            directories.push_back(name + "/");
        else if (entry->is_regular_file(kindError) && matchesPattern(name, pattern))
            files.push_back(name);
    }
    // The order is by byte value, so "Zeta" comes before "alpha".
    std::sort(files.begin(), files.end());
    std::sort(directories.begin(), directories.end());

    // An id of 0 means that there is no such control to fill; the same goes for the static below.
    if (listId) {
        const Handle list = getDlgItem(hDlg, listId);
        listResetContent(list);
        for (const std::string& file : files)
            listAddString(list, file);
        if (withDirectories) {
            // The root has nothing after its slash and so gets no entry for a parent. The list
            // shows files first, then the parent, then the folders.
            if (current.has_relative_path())
                listAddString(list, "../");
            for (const std::string& name : directories)
                listAddString(list, name);
        }
    }
    if (staticId)
        setDlgItemText(hDlg, staticId, current.string());
    pathSpec = pattern;
    folder = current.string();
    return true;
}

bool dlgDirSelect(Handle hDlg, std::string& selection, int16_t listId)
{
    const Handle list = getDlgItem(hDlg, listId);
    const int32_t index = listGetCurSel(list);
    // Without a selection the text is empty and the result false.
    selection = index < 0 ? std::string() : listGetText(list, index);
    // True means that a folder was chosen. Its text can go straight to dlgDirList as pathSpec:
    // "../" splits into that folder and an empty pattern, which lists everything there.
    return !selection.empty() && selection.back() == '/';
}

}
