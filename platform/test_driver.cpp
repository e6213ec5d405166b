// The test driver: acts in the modal loops as a person would, with real Qt input
// events, and keeps the log of message boxes.
#include "platform/test_driver.h"
#include "platform/list_box.h"
#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <deque>

// Qt's own test library feeds keys in through this; QtGui exports it for that.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
QT_END_NAMESPACE

namespace owezap::platform {

namespace {

// One record for the whole process, shared by the hooks the platform calls and the functions the
// tests call. The hooks take from the queues and append to the logs; the tests do the reverse.
struct DriverState {
    bool isActive = false;
    // Pairs in a deque, not a map: the same template name may be queued several times, and the
    // earliest entry must be served first.
    std::deque<std::pair<std::string, driver::DialogActions>> dialogActions;
    std::deque<int32_t> answers;
    std::vector<driver::MessageBoxRecord> boxes;
    std::vector<std::string> errors;
    bool simulatesDisplay = false;
    // These count only while simulatesDisplay is true; otherwise they may hold the numbers of an
    // earlier test.
    int32_t width = 0, height = 0, planes = 0, bitsPerPixel = 0;
    int beeps = 0;
};

// The record is built on the first call, so it can be used whatever the order in which static
// objects are made.
DriverState& state()
{
    static DriverState driverState;
    return driverState;
}

// Walks the modal frames from newest to oldest. A frame with no dialog, or whose dialog has
// already left the window table, is passed over, so the dialog beneath it is still found. Gives 0
// when no frame holds a live dialog.
Handle innermostDialog()
{
    auto& frames = modalFrames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (frame->dialog && findWindow(frame->dialog))
            return frame->dialog;
    return 0;
}

// A null result stays null through qobject_cast and dynamic_cast, so a caller's single test covers
// both a missing control and one of the wrong type.
QWidget* controlWidget(Handle hDlg, int16_t id) { return widgetForHandle(getDlgItem(hDlg, id)); }

// sendEvent delivers at once and does not take ownership, so the events can live on the stack and
// the press is fully handled before the release goes out. The events go straight to the widget,
// past Qt's shortcut handling; pressKeyAsTyped is the way through that.
void sendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Follows the order Qt gives for a real double click: press, release, double-click event, release.
// The third event stands in place of a second press. A release carries NoButton as its button
// state because the left button is already up by then.
void sendClick(QWidget* target, QPoint at, bool isDouble)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    if (isDouble) {
        QMouseEvent second(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &second);
        QMouseEvent secondRelease(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &secondRelease);
    }
}

// Function keys map by their distance from F1: F3 is 2 above it and becomes Qt::Key_F1 + 2. Digits
// and capital letters have the same codes in Qt, so they pass unchanged. A key outside the table
// gives 0, which Qt takes as an unknown key.
int qtKeyOf(Key key)
{
    const auto code = uint16_t(key);
    if (code >= uint16_t(Key::F1) && code <= uint16_t(Key::F12))
        return Qt::Key_F1 + (code - uint16_t(Key::F1));
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code;
    switch (key) {
    case Key::Back: return Qt::Key_Backspace;
    case Key::Tab: return Qt::Key_Tab;
    case Key::Return: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Space: return Qt::Key_Space;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::End: return Qt::Key_End;
    case Key::Home: return Qt::Key_Home;
    case Key::Left: return Qt::Key_Left;
    case Key::Up: return Qt::Key_Up;
    case Key::Right: return Qt::Key_Right;
    case Key::Down: return Qt::Key_Down;
    case Key::Insert: return Qt::Key_Insert;
    case Key::Delete: return Qt::Key_Delete;
    default: return 0;
    }
}

// The text a key event carries when the key is pressed with pressKey. Control or Alt leaves it
// empty, so an edit inserts nothing for such a combination. Shift matters for letters only: Shift
// with 1 still gives "1", since no keyboard layout is applied. Arrows and other keys without a
// character give an empty text.
QString textOfKey(Key key, uint16_t modifiers)
{
    const auto code = uint16_t(key);
    if (modifiers & (KeyModifier::Control | KeyModifier::Alt))
        return {};
    // Letter codes are capitals, and the small letter lies 32 higher: 'A' is 65 and 'a' is 97.
    if (code >= 'A' && code <= 'Z')
        return QString(QChar((modifiers & KeyModifier::Shift) ? code : code + 32));
    if ((code >= '0' && code <= '9') || key == Key::Space)
        return QString(QChar(code));
    if (key == Key::Return)
        return QStringLiteral("\r");
    if (key == Key::Escape)
        return QString(QChar(0x1B));
    if (key == Key::Tab)
        return QStringLiteral("\t");
    return {};
}

// Each bit is tested by itself, so combinations such as Control with Shift carry over as both.
Qt::KeyboardModifiers qtModifiersOf(uint16_t modifiers)
{
    Qt::KeyboardModifiers qtModifiers;
    if (modifiers & KeyModifier::Shift)
        qtModifiers |= Qt::ShiftModifier;
    if (modifiers & KeyModifier::Control)
        qtModifiers |= Qt::ControlModifier;
    if (modifiers & KeyModifier::Alt)
        qtModifiers |= Qt::AltModifier;
    return qtModifiers;
}

// The text X gives a key: Alt keeps the character, Control makes a letter a control
// character.
QString textAsTyped(Key key, uint16_t modifiers)
{
    const auto code = uint16_t(key);
    // Control+C, for example, gives 67 - 65 + 1 = 3. Control+A gives 1, so the result never falls
    // to the null character.
    if ((modifiers & KeyModifier::Control) && code >= 'A' && code <= 'Z')
        return QString(QChar(code - 'A' + 1));
    // Only the Shift bit is passed on. With Alt left in, textOfKey would return nothing, and Alt+N
    // must carry "n".
    return textOfKey(key, modifiers & KeyModifier::Shift);
}

// In an editable combo box the text and caret belong to its inner line edit, so focus and keys
// must go there. A combo box without one, and every other control, is its own target.
QWidget* focusTarget(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        return combo->lineEdit();
    return control;
}

}

bool driverIsActive() { return state().isActive; }

void driverCountBeep() { ++state().beeps; }

void driverRecordError(const std::string& error) { state().errors.push_back(error); }

// Takes out the first entry queued for this template and leaves the rest in order. With A1, B1, A2
// queued, opening A takes A1 and leaves B1, A2, so the order between different templates does not
// matter. An empty function means nothing was queued.
std::function<void(Handle)> driverTakeDialogActions(const std::string& templateName)
{
    auto& queue = state().dialogActions;
    for (auto entry = queue.begin(); entry != queue.end(); ++entry) {
        if (entry->first == templateName) {
            // The actions are moved out first, because erase destroys the entry that holds them.
            auto actions = std::move(entry->second);
            queue.erase(entry);
            return actions;
        }
    }
    return {};
}

// Uses up one scripted answer per call. The 0 for an empty queue differs from PressEscape (-1) and
// CloseTheBox (-2), so it can mean that nothing was scripted.
int32_t driverTakeAnswer()
{
    auto& answers = state().answers;
    if (answers.empty())
        return 0;
    const int32_t answer = answers.front();
    answers.pop_front();
    return answer;
}

// The values fill MessageBoxRecord by position, so their order must match its fields. The single
// style word is split by its masks into buttons, icon and the modal flag.
void driverLogMessageBox(const MessageBoxRecordInternal& box, int32_t answer)
{
    state().boxes.push_back({box.owner, box.text, box.caption, box.style & MessageBoxStyle::ButtonsMask,
                             box.style & MessageBoxStyle::IconMask, (box.style & MessageBoxStyle::SystemModal) != 0, answer,
                             box.width, driver::captionWidth(box.caption)});
}

// Leaves the four outputs untouched when it returns false, so they hold simulated values only
// after true.
bool driverDisplay(int32_t& width, int32_t& height, int32_t& planes, int32_t& bitsPerPixel)
{
    const DriverState& driverState = state();
    if (!driverState.simulatesDisplay)
        return false;
    width = driverState.width;
    height = driverState.height;
    planes = driverState.planes;
    bitsPerPixel = driverState.bitsPerPixel;
    return true;
}

// Takes at most one step for the innermost modal frame per call: runs its waiting actions, or else
// reports it stuck and tries to end it. With no modal frame, the program's own loop is the one
// waiting, and a quit ends it. Every path returns true.
bool driverOnIdle()
{
    auto& frames = modalFrames();
    if (frames.empty()) {
        driverRecordError("the program's message loop waits for input the test did not give");
        postQuitMessage(-1);
        return true;
    }
    ModalFrame& frame = frames.back();
    if (frame.pendingActions) {
        // The actions are taken out of the frame before they run. They may open another dialog,
        // whose loop comes back into this function, and they must not be found and run a second
        // time. The frame is not touched after the call either, since running them may end it.
        auto actions = std::move(frame.pendingActions);
        frame.pendingActions = nullptr;
        actions();
        return true;
    }
    // The count makes the fault appear once per frame, while forceEnd below is tried on every
    // round. The first round records and forces; the second only forces.
    if (frame.stuckRounds++ == 0)
        driverRecordError(frame.name + " waits for input the test did not give");
    if (frame.forceEnd)
        frame.forceEnd();
    return true;
}

namespace driver {

// Turns the driver on as the last step, once the window system is up. If that fails, the process
// prints the reason and exits with 2, as no test could run.
void start(int& argc, char** argv)
{
    // Must come before the window system starts, because Qt reads the variable when the
    // application object is made. A value already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string error;
    if (!startWindowSystem(argc, argv, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(2);
    }
    state().isActive = true;
}

// Windows go first, so whatever their destruction logs or queues is cleared with the rest, and the
// classes are forgotten only after their windows. The driver itself stays active, and the
// simulated sizes stay stored but unused.
void reset()
{
    DriverState& driverState = state();
    // Only windows without a parent are destroyed directly. findWindow is asked again for each
    // handle because destroying one window may already have taken a later one in the list with it.
    for (Handle hWnd : allWindows())
        if (findWindow(hWnd) && !getParent(hWnd))
            destroyWindow(hWnd);
    driverState.dialogActions.clear();
    driverState.answers.clear();
    driverState.boxes.clear();
    driverState.errors.clear();
    driverState.simulatesDisplay = false;
    driverState.beeps = 0;
    unregisterAllClasses();
    setCursor(0);
    // Messages left for windows that are gone must not reach the next test.
    Msg msg;
    // The messages are taken off the queue and dropped, not dispatched.
    while (peekMessage(msg, true)) {
    }
    // Objects given to deleteLater wait for an event loop to delete them, and none may be running
    // between tests. The null receiver means the deletions of all objects are carried out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void whenDialogOpens(const std::string& templateName, DialogActions actions)
{
    state().dialogActions.emplace_back(templateName, std::move(actions));
}

bool hasPendingDialogActions() { return !state().dialogActions.empty(); }

// A missing, disabled or hidden control is recorded as a fault of the test and nothing is sent,
// since direct events would otherwise reach controls a person could not type into.
void typeText(Handle hDlg, int16_t id, const std::string& text)
{
    QWidget* control = controlWidget(hDlg, id);
    if (!control || !control->isEnabled() || !isWindowVisible(getDlgItem(hDlg, id))) {
        driverRecordError("typing into control " + std::to_string(id) + ", which cannot take input");
        return;
    }
    QWidget* target = focusTarget(control);
    // The Tab reason makes the focus arrive as it would from the keyboard, on which a QLineEdit
    // that had no focus and no selection selects its text.
    target->setFocus(Qt::TabFocusReason);
    // The key code is 0 because the edit inserts the event's text, not the key. The loop goes by
    // UTF-16 units, so a character beyond the first 65536 would arrive as two events.
    for (const QChar character : toQt(text))
        sendKey(target, 0, Qt::NoModifier, QString(character));
}

// Selects the old text and leaves the typing to typeText, whose first character overwrites the
// selection. Replacing "500" by "75": the 7 takes the place of all three digits, and the 5 follows
// it.
void replaceText(Handle hDlg, int16_t id, const std::string& text)
{
    QWidget* control = controlWidget(hDlg, id);
    if (!control || !control->isEnabled() || !isWindowVisible(getDlgItem(hDlg, id))) {
        driverRecordError("typing into control " + std::to_string(id) + ", which cannot take input");
        return;
    }
    QWidget* target = focusTarget(control);
    target->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->selectAll();
        // An empty text gives typeText no character to overwrite the selection with, so Delete
        // removes it. An edit that is already empty has no selection and gets no key.
        if (text.empty() && edit->hasSelectedText())
            sendKey(target, Qt::Key_Delete, Qt::NoModifier, QString());
    }
    typeText(hDlg, id, text);
}

// A control that is no button is a mistake in the test and is recorded. A disabled or hidden
// button is not: the click has no effect, as it would for a person.
void click(Handle hDlg, int16_t id)
{
    auto* button = qobject_cast<QAbstractButton*>(controlWidget(hDlg, id));
    if (!button) {
        driverRecordError("clicking control " + std::to_string(id) + ", which is no button");
        return;
    }
    if (!button->isEnabled() || !isWindowVisible(getDlgItem(hDlg, id)))
        return;
    sendClick(button, button->rect().center(), false);
}

void pickLine(Handle hDlg, int16_t id, int32_t index)
{
    QWidget* control = controlWidget(hDlg, id);
    if (auto* list = dynamic_cast<ListBoxView*>(control)) {
        if (index < 0 || index >= list->count()) {
            driverRecordError("picking line " + std::to_string(index) + " of list " + std::to_string(id) + ", which has no such line");
            return;
        }
        // Scrolling comes before lineRect is read, because the line's place in the viewport
        // depends on it, and a line out of view could not be clicked. The click goes to the
        // viewport, the child widget that receives the mouse in a Qt scroll area.
        list->scrollTo(list->indexOfRow(index));
        sendClick(list->viewport(), list->lineRect(index).center(), false);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (index < 0 || index >= combo->count()) {
            driverRecordError("picking line " + std::to_string(index) + " of combo box " + std::to_string(id) + ", which has no such line");
            return;
        }
        // As a person picks from the opened list: the entry becomes the current one.
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted here. It is sent even when the line was already the current one, as
        // happens when a person picks the same line again.
        emit combo->activated(index);
    } else {
        driverRecordError("picking a line of control " + std::to_string(id) + ", which is no list");
    }
}

// The first click of the pair selects the line and the second event is the double click, so both
// effects come from one sendClick. A control that is no list box and an index out of range give
// the same fault.
void doubleClickLine(Handle hDlg, int16_t id, int32_t index)
{
    auto* list = dynamic_cast<ListBoxView*>(controlWidget(hDlg, id));
    if (!list || index < 0 || index >= list->count()) {
        driverRecordError("double-clicking line " + std::to_string(index) + " of control " + std::to_string(id));
        return;
    }
    list->scrollTo(list->indexOfRow(index));
    sendClick(list->viewport(), list->lineRect(index).center(), true);
}

void pressKey(Handle hWnd, Key key, uint16_t modifiers)
{
    QWidget* window = widgetForHandle(hWnd);
    if (!window) {
        driverRecordError("pressing a key in window " + std::to_string(hWnd) + ", which does not exist");
        return;
    }
    window = window->window();
    // QWidget::focusWidget remembers which child was last given the focus even while the window is
    // not active, so this does not depend on activation. Without such a child the window takes the
    // key itself.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // In a main window with no focused child, the key goes to the central widget instead of the
    // frame around it.
    if (auto* main = qobject_cast<QMainWindow*>(window); main && target == window)
        target = main->centralWidget();
    sendKey(target, qtKeyOf(key), qtModifiersOf(modifiers), textOfKey(key, modifiers));
}

// The key enters where the window system would deliver it, so Qt looks for a matching shortcut or
// mnemonic before any widget sees it. This needs a window with a native handle, hence the fault
// for one not yet shown. The QPointer turns null if the key closes and deletes the window.
void pressKeyAsTyped(Handle hWnd, Key key, uint16_t modifiers)
{
    QWidget* found = widgetForHandle(hWnd);
    QPointer<QWidget> window = found ? found->window() : nullptr;
    if (!window || !window->windowHandle()) {
        driverRecordError("pressing a key in window " + std::to_string(hWnd) + ", which is not shown");
        return;
    }
    // Shortcuts match only in the active window, and activation takes effect through events that
    // must be handled first.
    window->activateWindow();
    QApplication::processEvents();
    const Qt::KeyboardModifiers qtModifiers = qtModifiersOf(modifiers);
    const QString text = textAsTyped(key, modifiers);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, qtKeyOf(key), qtModifiers, text);
    // The press may have closed the window, so both the window and its handle are tested again
    // before the release is sent.
    if (window && window->windowHandle())
        qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, qtKeyOf(key), qtModifiers, text);
    // A mnemonic holds its button down for a moment before it clicks it.
    const auto buttonIsDown = [&window] {
        if (!window)
            return false;
        const auto buttons = window->findChildren<QAbstractButton*>();
        return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) { return button->isDown(); });
    };
    // Running an event loop for 10 ms at a time lets the button's own timer fire and click it. The
    // 100 rounds limit the wait to about one second, so a button that stays down cannot hang the
    // test.
    for (int round = 0; round < 100 && buttonIsDown(); ++round) {
        QEventLoop pause;
        QTimer::singleShot(10, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

// True means that the id names a command. A disabled action ignores trigger(), and the result is
// still true.
bool chooseMenuItem(Handle hWnd, uint16_t id)
{
    QAction* command = menuCommandOf(hWnd, id);
    if (!command)
        return false;
    command->trigger();
    return true;
}

void processPendingMessages()
{
    Msg msg;
    while (peekMessage(msg, true)) {
        if (msg.message == Message::Quit) {
            // The quit was taken off the queue by peekMessage, so it is posted again for the
            // program's own loop to find. The code is narrowed to a signed 16-bit number: 65535
            // comes back as -1. Messages still waiting are left alone.
            postQuitMessage(int16_t(msg.wParam));
            return;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
}

Handle activeDialog() { return innermostDialog(); }

std::string text(Handle hDlg, int16_t id) { return getDlgItemText(hDlg, id); }
bool isVisible(Handle hDlg, int16_t id) { return isWindowVisible(getDlgItem(hDlg, id)); }
bool isEnabled(Handle hDlg, int16_t id) { return isWindowEnabled(getDlgItem(hDlg, id)); }
bool isChecked(Handle hDlg, int16_t id) { return isDlgButtonChecked(hDlg, id); }

// The kind of widget decides which calls read the lines, so one function serves both controls.
// Whatever is not a combo box is read as a list box. A count of zero or less gives an empty
// result.
std::vector<std::string> lines(Handle hDlg, int16_t id)
{
    const Handle control = getDlgItem(hDlg, id);
    std::vector<std::string> result;
    if (qobject_cast<QComboBox*>(widgetForHandle(control))) {
        for (int32_t i = 0; i < comboGetCount(control); ++i)
            result.push_back(comboGetLBText(control, i));
    } else {
        for (int32_t i = 0; i < listGetCount(control); ++i)
            result.push_back(listGetText(control, i));
    }
    return result;
}

int32_t selection(Handle hDlg, int16_t id)
{
    const Handle control = getDlgItem(hDlg, id);
    if (qobject_cast<QComboBox*>(widgetForHandle(control)))
        return comboGetCurSel(control);
    return listGetCurSel(control);
}

// Asks the control's window, not the application, so the answer holds even while the window is
// inactive. A child with the focus counts too: in an editable combo box it is the inner line edit
// that has it.
bool hasFocus(Handle hDlg, int16_t id)
{
    QWidget* control = controlWidget(hDlg, id);
    if (!control)
        return false;
    QWidget* focus = control->window()->focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

namespace {

// What assistive technology is told: the name of the widget's accessible interface.
std::string nameForScreenReaders(QWidget* widget)
{
    // Qt owns the interface and keeps it in its cache, so it must not be deleted here.
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? fromQt(accessible->text(QAccessible::Name)) : std::string();
}

// A role without a name here comes back as "role " and its number, so it can still be told apart
// in a failed comparison.
std::string roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::RadioButton: return "radio button";
    case QAccessible::CheckBox: return "check box";
    case QAccessible::Button: return "push button";
    case QAccessible::EditableText: return "text";
    case QAccessible::List: return "list";
    case QAccessible::ListItem: return "list item";
    case QAccessible::ComboBox: return "combo box";
    case QAccessible::StaticText: return "label";
    case QAccessible::Graphic: return "image";
    case QAccessible::Grouping: return "grouping";
    case QAccessible::MenuBar: return "menu bar";
    case QAccessible::PopupMenu: return "menu";
    case QAccessible::MenuItem: return "menu item";
    case QAccessible::Separator: return "separator";
    case QAccessible::Dialog: return "dialog";
    case QAccessible::Window: return "window";
    case QAccessible::Client: return "client";
    case QAccessible::ScrollBar: return "scroll bar";
    case QAccessible::AlertMessage: return "alert";
    default: return "role " + std::to_string(int(role));
    }
}

// Adds a node before its children, which gives the announced order, and each level adds 1 to the
// depth. A hidden node ends the walk for its whole subtree, so its children are not listed even if
// they are not marked hidden themselves.
void walkAccessible(QAccessibleInterface* node, int depth, std::vector<driver::AccessibleNode>& found)
{
    if (!node || !node->isValid() || node->state().invisible)
        return;
    found.push_back({roleName(node->role()), fromQt(node->text(QAccessible::Name)), depth});
    for (int i = 0; i < node->childCount(); ++i)
        walkAccessible(node->child(i), depth + 1, found);
}

}

std::string accessibleName(Handle hDlg, int16_t id) { return nameForScreenReaders(controlWidget(hDlg, id)); }

std::string accessibleRole(Handle hDlg, int16_t id)
{
    QWidget* control = controlWidget(hDlg, id);
    QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    return accessible ? roleName(accessible->role()) : std::string();
}

std::string accessibleGroup(Handle hDlg, int16_t id)
{
    QWidget* control = controlWidget(hDlg, id);
    QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    QAccessibleInterface* parent = accessible ? accessible->parent() : nullptr;
    // A control placed directly in the dialog has the dialog as its accessible parent, and that is
    // no group, so the answer is empty.
    if (!parent || parent->object() == widgetForHandle(hDlg))
        return {};
    return fromQt(parent->text(QAccessible::Name));
}

std::vector<AccessibleNode> accessibleTree(Handle hWnd)
{
    std::vector<AccessibleNode> found;
    if (QWidget* window = widgetForHandle(hWnd))
        walkAccessible(QAccessible::queryAccessibleInterface(window), 0, found);
    return found;
}

std::string windowAccessibleName(Handle hWnd) { return nameForScreenReaders(widgetForHandle(hWnd)); }

bool hasBorder(Handle hDlg, int16_t id)
{
    auto* list = dynamic_cast<ListBoxView*>(controlWidget(hDlg, id));
    return list && list->frameShape() != QFrame::NoFrame;
}

// Reads the policy, not whether the bar is on screen, so a list whose lines all fit still answers
// true if a bar may appear.
bool scrollsVertically(Handle hDlg, int16_t id)
{
    auto* list = dynamic_cast<ListBoxView*>(controlWidget(hDlg, id));
    return list && list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

std::vector<int32_t> tabStops(Handle hDlg, int16_t id)
{
    std::vector<int32_t> units;
    WindowRecord* record = findWindow(getDlgItem(hDlg, id));
    // The base unit is the divisor below, so zero must not get past this test.
    if (!record || record->baseUnitX <= 0)
        return units;
    // A horizontal dialog unit is a quarter of the base unit. Adding half the divisor rounds to
    // the nearest unit and makes up for pixels cut off earlier: with a base unit of 7, a stop at
    // 10 units is 17.5 pixels; stored as 17, it gives (68 + 3) / 7 = 10, where plain division
    // would give 9.
    for (int32_t pixels : record->tabStopsPixels)
        units.push_back((pixels * 4 + record->baseUnitX / 2) / record->baseUnitX);
    return units;
}

Rect clientRect(Handle hWnd) { return getClientRect(hWnd); }

// The action moves the bar by its page step and stops at its end. Waiting events are handled
// before the return, so what the test reads next reflects the scrolling.
void pageRight(Handle hDlg, int16_t id)
{
    auto* list = dynamic_cast<ListBoxView*>(controlWidget(hDlg, id));
    if (!list || !list->horizontalScrollBar()->isVisible()) {
        driverRecordError("paging control " + std::to_string(id) + " sideways, which has no horizontal scroll bar shown");
        return;
    }
    list->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCoreApplication::processEvents();
}

int32_t sidewaysScroll(Handle hDlg, int16_t id)
{
    QWidget* control = controlWidget(hDlg, id);
    if (auto* list = dynamic_cast<ListBoxView*>(control))
        return list->horizontalScrollBar()->value();
    // An edit's text starts one pixel inside its frame; the rest is how far it is moved.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return 1 - edit->textMargins().left();
    return 0;
}

int32_t listRoomHeight(Handle hDlg, int16_t id)
{
    auto* list = dynamic_cast<ListBoxView*>(controlWidget(hDlg, id));
    return list ? list->viewport()->height() : 0;
}

// Measures the first line and takes it for all of them. An empty list has no line to measure and
// gives 0, as does a control that is no list box.
int32_t listLineHeight(Handle hDlg, int16_t id)
{
    auto* list = dynamic_cast<ListBoxView*>(controlWidget(hDlg, id));
    return list && list->count() > 0 ? list->lineRect(0).height() : 0;
}

int32_t textWidth(Handle hDlg, int16_t id, const std::string& text)
{
    QWidget* control = controlWidget(hDlg, id);
    return control ? QFontMetrics(control->font()).horizontalAdvance(toQt(text)) : 0;
}

// Walks the menus depth first. A "File" popup in the bar is listed with id 0 at depth 0, and its
// items follow at depth 1. Separators are left out, so positions in the result do not match
// positions in the menu.
std::vector<MenuLine> menuLines(Handle hWnd)
{
    std::vector<MenuLine> result;
    auto* window = qobject_cast<QMainWindow*>(widgetForHandle(hWnd));
    if (!window)
        return result;
    // The lambda calls itself through this variable, which is why it is a std::function and not
    // auto.
    std::function<void(const QList<QAction*>&, int)> walk = [&](const QList<QAction*>& actions, int depth) {
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            if (QMenu* popup = action->menu()) {
                result.push_back({0, fromQt(popup->title()), depth});
                walk(popup->actions(), depth + 1);
            } else {
                // The command id is read from the action's data; an action without any gives 0,
                // the same as a popup.
                result.push_back({uint16_t(action->data().toInt()), fromQt(action->text()), depth});
            }
        }
    };
    walk(window->menuBar()->actions(), 0);
    return result;
}

bool isMenuItemChecked(Handle hWnd, uint16_t id)
{
    const QAction* command = menuCommandOf(hWnd, id);
    return command && command->isCheckable() && command->isChecked();
}

// Adds to the answers not yet used instead of replacing them, so several calls build one sequence.
void answerMessageBoxes(const std::vector<int32_t>& answers)
{
    for (int32_t answer : answers)
        state().answers.push_back(answer);
}

// Qt needs an application object to measure fonts, so without one the width is 0.
int32_t captionWidth(const std::string& caption)
{
    return qApp ? QFontMetrics(QApplication::font()).horizontalAdvance(toQt(caption)) : 0;
}

// This is the live log, not a copy: another message box may move its records, so a reference to
// one record should not be held across the next box.
const std::vector<MessageBoxRecord>& messageBoxes() { return state().boxes; }
void clearMessageBoxes() { state().boxes.clear(); }

int paintsOf(Handle hDlg, int16_t id) { return canvasPaintCount(getDlgItem(hDlg, id)); }

bool savePng(Handle hWnd, const std::string& path)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    return widget->grab().save(toQt(path), "PNG");
}

double pixelRatio(Handle hWnd)
{
    QWidget* widget = widgetForHandle(hWnd);
    return widget ? widget->devicePixelRatioF() : 0.0;
}

Rect canvasPixels(Handle canvas)
{
    const QImage* image = backingImageForHandle(canvas);
    return image ? Rect{0, 0, image->width(), image->height()} : Rect{};
}

// Red is the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412. Alpha is dropped, so a
// real pixel stays at or below 0xFFFFFF and cannot be mistaken for the 0xFFFFFFFF of a missing
// one.
uint32_t canvasPixel(Handle canvas, int32_t x, int32_t y)
{
    const QImage* image = backingImageForHandle(canvas);
    if (!image || !image->valid(x, y))
        return 0xFFFFFFFF;
    const QRgb pixel = image->pixel(x, y);
    return uint32_t(qRed(pixel)) | uint32_t(qGreen(pixel)) << 8 | uint32_t(qBlue(pixel)) << 16;
}

Rect contextPixels(Handle dc)
{
    const QImage* image = surfaceOfContext(dc);
    return image ? Rect{0, 0, image->width(), image->height()} : Rect{};
}

// Stores the numbers unchecked for driverDisplay to hand out; they hold until useRealDisplay or
// reset.
void simulateDisplay(int32_t width, int32_t height, int32_t planes, int32_t bitsPerPixel)
{
    DriverState& driverState = state();
    driverState.simulatesDisplay = true;
    driverState.width = width;
    driverState.height = height;
    driverState.planes = planes;
    driverState.bitsPerPixel = bitsPerPixel;
}

void useRealDisplay() { state().simulatesDisplay = false; }

const std::vector<std::string>& errors() { return state().errors; }

int beeps() { return state().beeps; }

// The platform:: prefix is needed: without it the name would find this function, which would then
// call itself without end.
StandardCursor cursorShown() { return platform::cursorShown(); }

}

}
