// Window classes, the program's windows and what every window answers: showing,
// moving, enabling, focus, text and painting.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/resources.h"
#include "platform/static_control.h"
#include "platform/window_table.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>
#include <map>

namespace owezap::platform {

void bringToFront(QWidget* window)
{
    // The offscreen display of the tests has no stacking to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
}

namespace {

std::map<std::string, WindowClass>& classTable()
{
    static std::map<std::string, WindowClass> classes;
    return classes;
}

void postPaint(Handle hWnd)
{
    // Only marks the window and wakes the event loop. Several requests before the next Paint
    // message merge into one, since the mark is a plain flag; updateWindow clears it when it sends
    // Paint.
    if (WindowRecord* record = findWindow(hWnd))
        record->paintPending = true;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

// The client area of a class window; its children live here.
class ClientArea : public QWidget {
public:
    ClientArea(Handle owner, QWidget* parent, bool isCentral = false) : QWidget(parent), owner(owner), isCentral(isCentral) {}

protected:
    void resizeEvent(QResizeEvent*) override
    {
        sendMessage(owner, Message::Size, 0, makeLong(uint16_t(width()), uint16_t(height())));
    }
    void moveEvent(QMoveEvent*) override
    {
        // A main window's centre only moves within its frame; the frame reports moves.
        if (!isCentral)
            sendMessage(owner, Message::Move, 0, makeLong(uint16_t(x()), uint16_t(y())));
    }
    void paintEvent(QPaintEvent*) override { postPaint(owner); }

private:
    Handle owner;
    bool isCentral;
};

class ProgramWindow : public QMainWindow {
public:
    explicit ProgramWindow(Handle handle) : handle(handle) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The program decides: Close goes through its queue to its window procedure.
        event->ignore();
        // Posted, not sent, so the window procedure runs after Qt has left this event. The ignored
        // event keeps the window open until the program calls destroyWindow.
        postMessage(handle, Message::Close, 0, 0);
    }
    void moveEvent(QMoveEvent*) override
    {
        // The position reported is that of the client area on the screen, below the title and menu
        // bars, not that of the frame.
        const QPoint client = centralWidget() ? centralWidget()->mapToGlobal(QPoint(0, 0)) : pos();
        sendMessage(handle, Message::Move, 0, makeLong(uint16_t(client.x()), uint16_t(client.y())));
    }

private:
    Handle handle;
};


QWidget* clientOf(Handle parent)
{
    // For a main window this is the centre, not the frame, so children never lie under the menu
    // bar. An unknown parent, or 0, gives null.
    WindowRecord* record = findWindow(parent);
    return record ? record->client.data() : nullptr;
}

}

bool isProgramWindow(const QWidget* window) { return dynamic_cast<const ProgramWindow*>(window) != nullptr; }

uint16_t registerClass(const WindowClass& windowClass)
{
    // An empty name, a missing procedure or a name already registered is refused with 0. Otherwise
    // the answer is the number of classes now in the table, so it is not 0 for the first: the
    // third class gives 3.
    if (windowClass.className.empty() || !windowClass.windowProc || classTable().count(windowClass.className))
        return 0;
    classTable()[windowClass.className] = windowClass;
    return uint16_t(classTable().size());
}

bool isClassRegistered(const std::string& className) { return classTable().count(className) != 0; }

void unregisterAllClasses() { classTable().clear(); }

Handle createWindow(const std::string& className, const std::string& caption, uint32_t style,
                    int32_t x, int32_t y, int32_t width, int32_t height,
                    Handle parent, Handle menu, Handle)
{
    auto found = classTable().find(className);
    // Without a QApplication no widget can be made, so startWindowSystem must have succeeded
    // first.
    if (found == classTable().end() || !qApp)
        return 0;
    const WindowClass& windowClass = found->second;
    if (parent && !findWindow(parent))
        return 0;
    const Handle handle = newHandle();
    if (!handle)
        return 0;

    const DialogFont windowFont = systemDialogFont();

    // The colour is used for the centre of a top-level window; a child window gets none.
    // StockBrush::Null leaves the white set here.
    QColor background = Qt::white;
    switch (windowClass.background) {
    case StockBrush::White: background = Qt::white; break;
    case StockBrush::LightGray: background = QColor(192, 192, 192); break;
    case StockBrush::Gray: background = QColor(128, 128, 128); break;
    case StockBrush::Black: background = Qt::black; break;
    case StockBrush::Null: break;
    }

    QWidget* widget = nullptr;
    QWidget* centre = nullptr;
    Handle menuHandle = 0;
    if (!parent) {
        auto* window = new ProgramWindow(handle);
        auto* client = new ClientArea(handle, window, true);
        centre = client;
        client->setFont(windowFont.font);
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window, background);
        client->setPalette(palette);
        client->setAutoFillBackground(true);
        window->setCentralWidget(client);
        window->setWindowTitle(toQt(caption));
        window->setAccessibleName(toQt(caption));
        std::string menuName = windowClass.menuName;
        // A menu passed by the caller wins over the one named by the class. For a child window the
        // same parameter is its id instead, stored in the record further down.
        menuHandle = menu ? menu : (menuName.empty() ? 0 : loadMenu(programInstance(), menuName));
        // QMainWindow makes a menu bar as soon as menuBar() is called, so it is called only when
        // there is a menu to fill it.
        if (const MenuTemplate* bar = menuOfHandle(menuHandle)) {
            fillMenu(window->menuBar(), bar->items, handle);
            // The menu bar is announced as the window's ("Owezap menu bar").
            window->menuBar()->setAccessibleName(toQt(caption));
        }
        if (windowClass.icon)
            window->setWindowIcon(iconForHandle(windowClass.icon));
        const int32_t screenWidth = displayCapability(DisplayCapability::Width);
        const int32_t screenHeight = displayCapability(DisplayCapability::Height);
        // A default size is three quarters of the display: on 1024 x 768 the window becomes 768 x
        // 576. Width and height are chosen independently.
        const int32_t w = width == UseDefault ? screenWidth * 3 / 4 : width;
        const int32_t h = height == UseDefault ? screenHeight * 3 / 4 : height;
        window->resize(std::max(1, w), std::max(1, h));
        // With a default x the window is not moved at all and y is ignored; with a given x a
        // default y means 0.
        if (x != UseDefault)
            window->move(x, y == UseDefault ? 0 : y);
        widget = window;
    } else {
        auto* child = new ClientArea(handle, clientOf(parent));
        child->setGeometry(x == UseDefault ? 0 : x, y == UseDefault ? 0 : y, std::max(0, width), std::max(0, height));
        widget = child;
    }
    // The record must be in the table before Create is sent: the window procedure may already add
    // controls or set the text, and both look the handle up. addWindow makes the widget its own
    // client, so a main window's centre is put in afterwards.
    WindowRecord& record = addWindow(handle, WindowKind::ClassWindow, widget, parent, style, windowFont.baseUnitX,
                                     windowFont.baseUnitY);
    if (centre)
        record.client = centre;
    record.windowProc = windowClass.windowProc;
    record.className = className;
    record.menu = menuHandle;
    if (parent)
        record.id = int16_t(menu);

    // An answer of -1 refuses the window. destroyWindow then also sends Destroy and removes
    // whatever children Create had made.
    if (callWindowProc(handle, Message::Create, 0, 0) == -1) {
        destroyWindow(handle);
        return 0;
    }
    // Qt holds back the resize event of a hidden widget until it is shown, so the size is sent
    // here for the program to lay out its children beforehand. From Create on, the record is not
    // used again, because the procedure may have destroyed the window; the last line checks for
    // that.
    const Rect client = getClientRect(handle);
    sendMessage(handle, Message::Size, 0, makeLong(uint16_t(client.right), uint16_t(client.bottom)));
    sendMessage(handle, Message::Move, 0, 0);
    if (style & WindowStyle::Visible)
        showWindow(handle, ShowCommand::ShowNormal);
    return findWindow(handle) ? handle : 0;
}

Handle createControl(ControlKind kind, const std::string& text, uint32_t style,
                     int32_t x, int32_t y, int32_t width, int32_t height,
                     Handle parent, int16_t id)
{
    QWidget* client = clientOf(parent);
    if (!client)
        return 0;
    const Handle handle = newHandle();
    if (!handle)
        return 0;
    // The widget is made inside the parent's client area, and the geometry is in pixels, not
    // dialog units.
    QWidget* widget = makeControlWidget(kind, text, style, client, handle);
    widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    addControl(handle, kind, id, widget, parent, style);
    // A group box goes beneath its siblings, so it does not cover the controls it frames, even
    // those created before it.
    if (kind == ControlKind::GroupBox)
        widget->lower();
    widget->setEnabled(!(style & WindowStyle::Disabled));
    // Set even when the style lacks Visible: Qt shows a child together with its parent unless the
    // child was hidden by a call.
    widget->setVisible(style & WindowStyle::Visible);
    return handle;
}

bool destroyWindow(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return false;
    // Destroy comes first, while the children still exist and can be read. The children follow,
    // from a copy of the list, as each call removes entries from the table.
    callWindowProc(hWnd, Message::Destroy, 0, 0);
    for (Handle child : childrenOf(hWnd))
        destroyWindow(child);
    // The window procedure may have destroyed this very window while handling Destroy, so the
    // earlier pointer may be stale and the record is looked up again. If it is gone, the work is
    // done.
    record = findWindow(hWnd);
    if (!record)
        return true;
    // The widget is kept apart from the record, which removeWindow deletes. With the entry gone
    // first, events caused by hiding no longer find a window behind the handle. deleteLater waits
    // for the event loop, since this call may come from one of the widget's own event handlers.
    QPointer<QWidget> widget = record->widget;
    removeWindow(hWnd);
    if (widget) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    return true;
}

bool isWindow(Handle hWnd) { return findWindow(hWnd) != nullptr; }

Handle getParent(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    return record ? record->parent : 0;
}

bool showWindow(Handle hWnd, ShowCommand command)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    // The answer is the state before the call. A control that is not hidden itself counts as
    // visible even while its window is not shown; isWindowVisible answers false in that case.
    const bool wasVisible = widget->isVisible() || (!widget->isWindow() && !widget->isHidden());
    switch (command) {
    case ShowCommand::Hide: widget->hide(); break;
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize:
    case ShowCommand::ShowMinNoActive:
        if (widget->isWindow())
            widget->showMinimized();
        else
            widget->show();
        break;
    case ShowCommand::ShowMaximized:
        // The window is given the size of the display and an ordinary show, not Qt's maximized
        // state. A child window is just shown at its present size.
        if (widget->isWindow()) {
            widget->move(0, 0);
            widget->resize(displayCapability(DisplayCapability::Width), displayCapability(DisplayCapability::Height));
        }
        widget->show();
        break;
    case ShowCommand::ShowNoActivate:
    case ShowCommand::ShowNA:
        widget->show();
        break;
    // ShowNormal and the remaining commands also bring a top-level window to the front, which the
    // two cases above leave out.
    default:
        widget->show();
        if (widget->isWindow())
            bringToFront(widget);
        break;
    }
    return wasVisible;
}

bool isWindowVisible(Handle hWnd)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    // A control counts as visible when it is not hidden itself and its window is shown.
    if (widget->isWindow())
        return widget->isVisible();
    return !widget->isHidden() && widget->window()->isVisible();
}

bool enableWindow(Handle hWnd, bool enable)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    // The answer tells whether the window was disabled before, not whether the call worked. Qt
    // counts a control as disabled while its parent is, so a control in a disabled dialog answers
    // true whatever its own setting.
    const bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable);
    return wasDisabled;
}

bool isWindowEnabled(Handle hWnd)
{
    QWidget* widget = widgetForHandle(hWnd);
    return widget && widget->isEnabled();
}

Handle getFocus()
{
    if (QWidget* focus = QApplication::focusWidget())
        return handleForWidget(focus);
    // Qt has no focus widget while the program is not the active one. The innermost modal dialog
    // is then asked which of its controls would have the focus; a message box has handle 0 and is
    // passed over.
    auto& frames = modalFrames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (QWidget* dialog = widgetForHandle(frame->dialog))
            return handleForWidget(dialog->focusWidget());
    if (QWidget* active = QApplication::activeWindow())
        return handleForWidget(active->focusWidget());
    return 0;
}

Handle setFocus(Handle hWnd)
{
    // Read before the focus moves, and answered even when hWnd is unknown and nothing changes.
    const Handle previous = getFocus();
    if (QWidget* widget = widgetForHandle(hWnd)) {
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setFocus(Qt::OtherFocusReason);
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

bool moveWindow(Handle hWnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return false;
    // Example: a radio button placed at 30, 50 in the dialog, with its container at 20, 40, is set
    // to 10, 10 inside the container.
    QPoint origin(x, y);
    // A radio button lies in its group's container; the program places it in its dialog.
    if (QWidget* group = widget->parentWidget(); group && group->property("owezapRadioGroup").toBool())
        origin -= group->pos();
    widget->setGeometry(origin.x(), origin.y(), std::max(0, width), std::max(0, height));
    if (WindowRecord* record = findWindow(hWnd); record && record->requestedHeight > 0) {
        // The new height is stored before keepWholeLines, which works from the requested height.
        // Starting from a height already cut to whole lines would lose the remainder for good.
        record->requestedHeight = std::max(0, height);
        keepWholeLines(hWnd);
    }
    if (repaint)
        widget->update();
    return true;
}

Rect getClientRect(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record || !record->client)
        return {};
    QWidget* client = record->client;
    return {0, 0, client->width(), client->height()};
}

Rect getWindowRect(Handle hWnd)
{
    QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return {};
    // Screen coordinates, with right and bottom just past the last pixel: a control at 100, 50 of
    // 200 x 80 pixels gives 100, 50, 300, 130.
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

void setWindowText(Handle hWnd, const std::string& text)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return;
    QWidget* widget = record->widget;
    const QString value = toQt(text);
    if (record->kind != WindowKind::Control) {
        widget->setWindowTitle(value);
        widget->setAccessibleName(value);
        // menuWidget() answers null for a window without a menu bar, where menuBar() would create
        // an empty one.
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->menuWidget())
            window->menuWidget()->setAccessibleName(value);
        return;
    }
    // A button or group is announced by the text it shows, whatever the program made it.
    if (auto* control = dynamic_cast<StaticControl*>(widget))
        control->setControlText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The text keeps its mnemonic marks, the accessible name drops them: "&Open" is announced
        // as "Open", and getWindowText still answers "&Open".
        button->setText(value);
        button->setAccessibleName(accessibleTextOf(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(value);
        group->setAccessibleName(accessibleTextOf(text));
    }
    // A field the program fills shows the start of its text (a long number its
    // first digits), as a field the user has not touched would.
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(value);
        edit->setCursorPosition(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The text of a combo box without an edit field is its selected line, so nothing is
        // changed there.
        if (combo->isEditable()) {
            combo->setEditText(value);
            combo->lineEdit()->setCursorPosition(0);
        }
    }
}

std::string getWindowText(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return {};
    QWidget* widget = record->widget;
    if (record->kind != WindowKind::Control)
        return fromQt(widget->windowTitle());
    if (auto* control = dynamic_cast<StaticControl*>(widget))
        return fromQt(control->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return fromQt(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return fromQt(group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return fromQt(edit->text());
    // The edit field's text, or the selected line when there is no such field. Controls that match
    // none of these kinds answer an empty text.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return fromQt(combo->currentText());
    return {};
}

void invalidateRect(Handle hWnd, bool erase)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return;
    if (auto* control = dynamic_cast<StaticControl*>(record->widget.data())) {
        if (erase)
            control->erase();
        else
            control->update();
        return;
    }
    record->widget->update();
    // Marked at once, without waiting for Qt's paint event, so that an updateWindow directly after
    // this call already sends Paint.
    if (record->kind != WindowKind::Control)
        postPaint(hWnd);
}

void updateWindow(Handle hWnd)
{
    WindowRecord* record = findWindow(hWnd);
    if (!record)
        return;
    if (record->kind == WindowKind::Control) {
        // A canvas already shows its image at its next paint, with whatever is drawn
        // into it before then; painting it now would show it half drawn.
        auto* control = dynamic_cast<StaticControl*>(record->widget.data());
        if (!control || !control->isCanvas())
            record->widget->repaint();
        return;
    }
    if (record->paintPending && record->widget->isVisible()) {
        // Cleared before Paint is sent, so a window that invalidates itself while painting is
        // marked anew and the request is not lost. A hidden window keeps its mark for later.
        record->paintPending = false;
        sendMessage(hWnd, Message::Paint, 0, 0);
    }
}

}
