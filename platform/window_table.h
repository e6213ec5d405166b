// The table behind the handles: what the layer keeps for every window, dialog and
// control, and the modal loops that are running. Private to platform/*.cpp.
#pragma once

#include "platform/platform.h"
#include "platform/resources.h"

#include <QAbstractButton>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace owezap::platform {

enum class WindowKind : uint8_t { ClassWindow, Dialog, Control };

struct WindowRecord {
    Handle handle = 0;
    WindowKind kind = WindowKind::ClassWindow;
    ControlKind control = ControlKind::Static;
    QPointer<QWidget> widget;
    QPointer<QWidget> client;          // where children go (the widget, or a main window's centre)
    Handle parent = 0;
    int16_t id = 0;
    uint32_t style = 0;
    WindowProc windowProc = nullptr;   // class windows
    DialogProc dialogProc = nullptr;   // dialogs
    std::string className;             // class windows
    std::string templateName;          // dialogs
    int32_t baseUnitX = 8, baseUnitY = 16;   // pixels per 4 x 8 dialog units
    bool paintPending = false;
    bool hasOwnDc = false;
    // Dialogs: the modal loop ends once isEnded is set.
    bool isEnded = false;
    int32_t endResult = 0;
    // Edits: the user types at most this many characters (0: any).
    int32_t textLimit = 0;
    int32_t horizontalExtent = 0;
    int32_t requestedHeight = 0;       // list boxes: the height asked for, before keepWholeLines
    std::vector<int32_t> tabStopsPixels;
    Handle menu = 0;
};

WindowRecord* findWindow(Handle hWnd);
// A new handle for any kind of object; handles are never reused while the program
// runs unless 65535 have been handed out.
Handle newHandle();
// Enters a window into the table: the one place where a record is filled. What only
// one kind of window has (a class window's procedure, a dialog's) the caller sets on
// the answer; a control's kind and id are set by addControl.
WindowRecord& addWindow(Handle handle, WindowKind kind, QWidget* widget, Handle parent, uint32_t style,
                        int32_t baseUnitX, int32_t baseUnitY);
// A control, in the units of its parent's font.
WindowRecord& addControl(Handle handle, ControlKind kind, int16_t id, QWidget* widget, Handle parent, uint32_t style);
void removeWindow(Handle hWnd);
std::vector<Handle> allWindows();
std::vector<Handle> childrenOf(Handle parent);

// The window procedure that the layer runs for a handle (a class window's, the
// dialog manager, or a control's own).
int32_t callWindowProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam);
// A control tells its parent: Command(id, makeLong(control, code)).
void notifyParent(Handle control, uint16_t code);

// Re-delivers a key that the program's queue took from Qt, as the default
// processing of KeyDown of a control of a top-level window.
void replayKey(Handle hWnd, int32_t lParam);

// The modal loops, innermost last: dialogs and message boxes.
struct ModalFrame {
    Handle dialog = 0;                 // 0 for a message box
    std::string name;                  // template name or "message box"
    std::function<void()> pendingActions;   // the test driver's, run when idle
    std::function<bool()> isDone;
    std::function<void()> forceEnd;    // what the driver does when a test forgot
    int stuckRounds = 0;
};
std::vector<ModalFrame>& modalFrames();
// Runs messages until frame.isDone(); the frame is pushed for the duration.
void runModalLoop(ModalFrame frame);

// The test driver's hooks into the loop (test_driver.cpp).
bool driverIsActive();
// Answers true when it did something (ran actions, forced an end).
bool driverOnIdle();
void driverRecordError(const std::string& error);
void driverCountBeep();
// Hands the actions queued for templateName to the dialog opening now.
std::function<void(Handle)> driverTakeDialogActions(const std::string& templateName);
struct MessageBoxRecordInternal {
    Handle owner; std::string text, caption; uint32_t style;
    int32_t width;   // pixels, as shown
};
// Takes the next scripted answer, or 0 when there is none.
int32_t driverTakeAnswer();
void driverLogMessageBox(const MessageBoxRecordInternal& box, int32_t answer);
// The simulated display, when there is one.
bool driverDisplay(int32_t& width, int32_t& height, int32_t& planes, int32_t& bitsPerPixel);

// A template font's Qt face and the pixels of 4 x 8 dialog units it gives; an empty
// name is the system font.
struct DialogFont {
    QFont font;
    int32_t baseUnitX, baseUnitY;
};
DialogFont dialogFontFor(const std::string& name, int pointSize);
DialogFont systemDialogFont();
// How wide a window must be for its title bar to show the caption whole: the caption
// in a bold title font, with room for the bar's icon and buttons (about 32 pixels each).
int32_t titleBarWidthFor(const std::string& caption);

// Dialog units in pixels: units * base / divisor, rounded (4 for x, 8 for y).
inline int32_t scaled(int32_t units, int32_t base, int32_t divisor) { return (units * base + divisor / 2) / divisor; }
// The row a line asked for at index (-1: the end) takes in a list or combo box of
// count lines; ListErrorSpace when it is full, ListError for an index beyond it.
inline int32_t insertionRow(int32_t count, int32_t index)
{
    if (count >= ListMaxLines)
        return ListErrorSpace;
    if (index < -1 || index > count)
        return ListError;
    return index == -1 ? count : index;
}
// While the layer itself changes a list or combo box, it tells no one.
struct Quiet {
    QSignalBlocker blocker;
    explicit Quiet(QObject* object) : blocker(object) {}
};

// The widget of a control, created for kind and style at pixel geometry.
QWidget* makeControlWidget(ControlKind kind, const std::string& text, uint32_t style,
                           QWidget* parent, Handle handle);

// A list box of a dialog without the NoIntegralHeight style shows whole lines only: it
// is made as tall as the most whole lines that fit in its requested height
// (record.requestedHeight; 0 for the lists of the program's own windows, which fill
// the place they are given).
void keepWholeLines(Handle list);

bool isCanvasStyle(ControlKind kind, const std::string& text, uint32_t style);

// The picture of a bitmap or icon resource (null when it cannot be read).
QImage imageOf(const BitmapResource& bitmap);
// The icon of loadIcon (resources.cpp).
QIcon iconForHandle(Handle icon);
// The cursor the program shows now.
StandardCursor cursorShown();
void installKeyRouter();
void bringToFront(QWidget* window);
// Whether a top-level widget is one of the program's own windows (not a dialog).
bool isProgramWindow(const QWidget* window);
// The items of a menu template into a menu bar or pop-up menu; chosen commands are
// posted to owner.
void fillMenu(QWidget* menu, const std::vector<MenuItem>& items, Handle owner);
// The command id of a top-level window's menu bar, or nullptr.
QAction* menuCommandOf(Handle hWnd, uint16_t id);

// Checks or unchecks a button, also the checked one of an exclusive group.
void setButtonChecked(QAbstractButton* button, bool checked);
// A text as a screen reader should say it: no mnemonic marks, no menu accelerator.
QString accessibleTextOf(const std::string& text);

// Text conversions.
QString toQt(const std::string& text);
std::string fromQt(const QString& text);
// At most maxChars characters of text, never cut inside a character.
std::string cutCharacters(const std::string& text, size_t maxChars);

}
