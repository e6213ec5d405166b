// Our own message-driven window system: window classes, windows and controls,
// the message queue, modal dialogs from templates, list and combo boxes, message
// boxes, cursors and the display's capabilities. Implemented on Qt 6 Widgets in
// platform/*.cpp; this header and every header that ui code includes stay free of Qt.
//
// For the drawing half (platform/gdi.cpp): platform/qt_internal.h gives
//     QWidget* widgetForHandle(Handle);          // any window or control, or nullptr
//     QImage*  backingImageForHandle(Handle);    // the image a canvas shows, or nullptr
//     void     showBackingImage(Handle);         // show the image at the control's next paint
// A canvas is an empty static control (a static with no text in a dialog template,
// or any control created with StaticStyle::Canvas). It shows its backing image, so a
// drawing survives being covered; drawing into it never makes its dialog paint again.
// invalidateRect(canvas, true) fills the image with the dialog's background colour.
// displayCapability() below is what a device context of the display reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace owezap::platform {

// A window, control, dialog, menu, accelerator table, cursor or icon. 0 is none.
using Handle = uint16_t;

enum class Message : uint16_t {
    Null = 0,
    Create,           // sent during createWindow, before it returns
    Destroy,          // sent by destroyWindow, before the window goes
    Move,             // lParam: x (low), y (high) of the client area
    Size,             // lParam: width (low), height (high) of the client area
    Activate,
    SetFocus,
    KillFocus,
    Paint,            // posted when a window needs painting; comes after other messages
    Close,            // the user asked to close the window (caption button, Alt+F4)
    QueryEndSession,  // non-zero answer: the session may end; lParam EndSessionWithoutQuestions
    EndSession,
    Quit,             // wParam: the exit code; getMessage answers false for it
    KeyDown,          // wParam: a Key; lParam: KeyModifier bits
    KeyUp,
    Char,             // wParam: the character (UTF-16 code unit)
    Command,          // wParam: control or menu id; lParam: makeLong(sender, Notify code)
    InitDialog,       // wParam: the control that gets the focus; answer non-zero to let it
    User = 0x0400,    // first message number free for the program
};

// Notification codes carried in the high half of a Command's lParam.
namespace Notify {
constexpr uint16_t Clicked = 0;               // button; also menu items and accelerators
constexpr uint16_t SelectionChange = 1;       // list box, combo box
constexpr uint16_t DoubleClick = 2;           // list box (a double-clicked line)
constexpr uint16_t Accelerator = 1;           // a Command made by translateAccelerator (sender 0)
constexpr uint16_t ComboEditChange = 5;
constexpr uint16_t SetFocus = 0x0100;         // edit
constexpr uint16_t KillFocus = 0x0200;        // edit
constexpr uint16_t EditChange = 0x0300;       // edit: its text changed
}

// QueryEndSession's lParam when the session gives no time for a dialog.
constexpr int32_t EndSessionWithoutQuestions = 1;

constexpr int32_t makeLong(uint16_t low, uint16_t high) { return int32_t(uint32_t(low) | (uint32_t(high) << 16)); }
constexpr uint16_t lowWord(int32_t value) { return uint16_t(uint32_t(value) & 0xFFFF); }
constexpr uint16_t highWord(int32_t value) { return uint16_t(uint32_t(value) >> 16); }

// Virtual keys (wParam of KeyDown/KeyUp, keys of accelerator tables).
enum class Key : uint16_t {
    None = 0, Back = 0x08, Tab = 0x09, Return = 0x0D, Escape = 0x1B, Space = 0x20,
    PageUp = 0x21, PageDown, End, Home, Left, Up, Right, Down,
    Insert = 0x2D, Delete = 0x2E,
    // '0'..'9' and 'A'..'Z' are their ASCII codes.
    F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
namespace KeyModifier {
constexpr uint16_t Shift = 1, Control = 2, Alt = 4;
}

struct Point { int32_t x = 0, y = 0; };
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

// ---- Styles -----------------------------------------------------------------
// The high 16 bits are window styles; the low 16 bits depend on the control kind.
namespace WindowStyle {
constexpr uint32_t Popup = 0x8000'0000, Child = 0x4000'0000, Minimize = 0x2000'0000,
    Visible = 0x1000'0000, Disabled = 0x0800'0000, Maximize = 0x0100'0000,
    Caption = 0x00C0'0000, Border = 0x0080'0000, VScroll = 0x0020'0000,
    HScroll = 0x0010'0000, SysMenu = 0x0008'0000, ThickFrame = 0x0004'0000,
    Group = 0x0002'0000, TabStop = 0x0001'0000, MinimizeBox = 0x0002'0000,
    MaximizeBox = 0x0001'0000;
// Caption, system menu, sizing border, minimize and maximize boxes (top-level only).
constexpr uint32_t Overlapped = Caption | SysMenu | ThickFrame | MinimizeBox | MaximizeBox;
// Dialog frames (dialog templates only; shares a bit with no other dialog style).
constexpr uint32_t ModalFrame = 0x0000'0080;
}
namespace StaticStyle {
constexpr uint32_t Left = 0, Center = 1, Right = 2;
constexpr uint32_t Canvas = 0x0100;   // an empty drawing area even when it has text
}
namespace EditStyle {
constexpr uint32_t Left = 0, Center = 1, Right = 2, Multiline = 4, AutoVScroll = 0x40,
    AutoHScroll = 0x80, ReadOnly = 0x0800;
}
namespace ListStyle {
constexpr uint32_t Notify = 1, Sort = 2, UseTabStops = 0x80, NoIntegralHeight = 0x100;
constexpr uint32_t Standard = Notify | Sort | WindowStyle::VScroll | WindowStyle::Border;
}
namespace ComboStyle {
constexpr uint32_t Simple = 1, DropDown = 2, DropDownList = 3, AutoHScroll = 0x40, Sort = 0x100;
}

// What a control is. Push buttons, radio buttons, check boxes and group boxes are
// separate kinds, so a template reads like the dialog it makes.
enum class ControlKind : uint8_t {
    Static, PushButton, DefaultButton, RadioButton, AutoRadioButton, CheckBox,
    AutoCheckBox, GroupBox, Edit, ListBox, ComboBox,
};

// ---- Program instance and window classes -----------------------------------------

// Connects the program to the display (makes the Qt application); false, with the
// reason in error, when there is no display to show windows on. Once, before any window.
bool startWindowSystem(int& argc, char** argv, std::string& error);

// The program's instance handle (resources are the program's own; see resources.h).
Handle programInstance();
// The file name of the program's executable, without its directory ("owezap").
std::string programFileName();

using WindowProc = int32_t (*)(Handle hWnd, Message message, uint16_t wParam, int32_t lParam);
// Answers non-zero when it processed the message.
using DialogProc = int32_t (*)(Handle hDlg, Message message, uint16_t wParam, int32_t lParam);

enum class StandardCursor : uint8_t { Arrow = 1, Wait = 2 };
enum class StockBrush : uint8_t { White, LightGray, Gray, Black, Null };

struct WindowClass {
    uint32_t style = 0;
    WindowProc windowProc = nullptr;
    Handle instance = 0;
    Handle icon = 0;                    // loadIcon
    Handle cursor = 0;                  // loadCursor
    StockBrush background = StockBrush::White;
    std::string menuName;               // a menu of resources.h, or empty
    std::string className;
};
// Answers a non-zero class number, or 0 when the name is taken or the class incomplete.
uint16_t registerClass(const WindowClass& windowClass);
bool isClassRegistered(const std::string& className);
// Forgets every registered class (tests start each program afresh).
void unregisterAllClasses();

constexpr int32_t UseDefault = INT32_MIN;

// Creates a top-level window (parent 0) or child of a registered class. menu: 0 for
// the class menu; for a child window, its control id. Sends Create (and Size, Move)
// to the class's window procedure before returning. 0 when it cannot be created.
Handle createWindow(const std::string& className, const std::string& caption, uint32_t style,
                    int32_t x, int32_t y, int32_t width, int32_t height,
                    Handle parent, Handle menu, Handle instance);
// Creates a standard control as a child of parent, at pixel coordinates. The text of
// a list or combo box is its accessible name (what a screen reader calls it).
Handle createControl(ControlKind kind, const std::string& text, uint32_t style,
                     int32_t x, int32_t y, int32_t width, int32_t height,
                     Handle parent, int16_t id);
bool destroyWindow(Handle hWnd);
bool isWindow(Handle hWnd);
Handle getParent(Handle hWnd);

enum class ShowCommand : uint8_t {
    Hide = 0, ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3, ShowNoActivate = 4,
    Show = 5, Minimize = 6, ShowMinNoActive = 7, ShowNA = 8, Restore = 9,
};
// Answers whether the window was visible before.
bool showWindow(Handle hWnd, ShowCommand command);
bool isWindowVisible(Handle hWnd);
// Answers whether the window was disabled before.
bool enableWindow(Handle hWnd, bool enable);
bool isWindowEnabled(Handle hWnd);
// Answers the window that had the focus, or 0.
Handle setFocus(Handle hWnd);
Handle getFocus();
bool moveWindow(Handle hWnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
Rect getClientRect(Handle hWnd);   // left and top are 0
Rect getWindowRect(Handle hWnd);   // in screen coordinates
void setWindowText(Handle hWnd, const std::string& text);   // caption of a window or dialog
std::string getWindowText(Handle hWnd);
// What a screen reader announces for a window or control that shows no text of its
// own: a chart's text alternative, saying what it shows. (Buttons, groups, windows and
// statics are announced by their text; fields by the label before them.)
void setAccessibleName(Handle hWnd, const std::string& name);
// Marks the whole window for painting; erase: a canvas is cleared to its background.
void invalidateRect(Handle hWnd, bool erase);
// Paints a window with a pending paint now: its procedure gets Paint before this returns.
void updateWindow(Handle hWnd);

// ---- Messages and the loop ---------------------------------------------------------

struct Msg {
    Handle hWnd = 0;
    Message message = Message::Null;
    uint16_t wParam = 0;
    int32_t lParam = 0;
};
// Waits for the next message of the program (any window); false for Quit.
bool getMessage(Msg& msg);
// Like getMessage without waiting: false when there is none. remove: take it off the queue.
bool peekMessage(Msg& msg, bool remove);
// A key of the accelerator table becomes a Command (wParam id, lParam makeLong(0,
// Notify::Accelerator)) sent to hWnd; answers true when msg was such a key.
bool translateAccelerator(Handle hWnd, Handle accelerators, const Msg& msg);
// A KeyDown of a character key posts its Char; answers true when it did.
bool translateMessage(const Msg& msg);
// Hands msg to the procedure of its window; answers the procedure's result.
int32_t dispatchMessage(const Msg& msg);
bool postMessage(Handle hWnd, Message message, uint16_t wParam, int32_t lParam);
int32_t sendMessage(Handle hWnd, Message message, uint16_t wParam, int32_t lParam);
void postQuitMessage(int16_t exitCode);
// The default processing of a window procedure: Close destroys the window, Destroy
// and the rest do nothing more, QueryEndSession answers 1.
int32_t defWindowProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam);

// ---- Resources ---------------------------------------------------------------------

Handle loadMenu(Handle instance, const std::string& name);          // 0 when none
// Commands that the program changes while it runs (a list of recent files): puts
// commands with the ids firstId, firstId + 1, ... and the given texts just before the
// command anchorId, in its popup, followed by a separator, in place of the commands
// of ids firstId to firstId + maxCount - 1 that an earlier call put there (no
// texts: none, and no separator). False when the window's menu has no anchorId.
bool setMenuCommandsBefore(Handle hWnd, uint16_t anchorId, uint16_t firstId, uint16_t maxCount,
                           const std::vector<std::string>& texts);
// Shows a check mark beside the command id of the window's menu, or none; false when
// the menu has no such command.
bool checkMenuItem(Handle hWnd, uint16_t id, bool checked);
Handle loadAccelerators(Handle instance, const std::string& name);  // 0 when none
Handle loadIcon(Handle instance, const std::string& name);          // 0 when none
Handle loadCursor(StandardCursor cursor);
// Sets the cursor of the whole program; answers the previous one (0: the arrow).
Handle setCursor(Handle cursor);

// Shows the wait cursor for as long as it lives, then the cursor that was there.
class WaitCursor {
public:
    WaitCursor() : previous(setCursor(loadCursor(StandardCursor::Wait))) {}
    ~WaitCursor() { setCursor(previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Over a box that waits for the user the wait cursor would say the program is
    // busy: ask runs under the cursor from before, then the wait cursor is back.
    template <class Ask>
    auto whileAsking(Ask&& ask)
    {
        const Handle wait = setCursor(previous);
        struct Back {
            Handle cursor;
            ~Back() { setCursor(cursor); }
        } back{wait};
        return ask();
    }

private:
    Handle previous;
};

// ---- Modal dialogs -------------------------------------------------------------------

// Makes the dialog of the template (resources.h) owned by owner, sends InitDialog,
// shows it and runs a modal loop that keeps dispatching the program's messages to
// every window until endDialog. Answers the value given to endDialog, or -1 when the
// template does not exist. Every message of the dialog goes to proc first; what it
// answers 0 to gets the default dialog processing (Enter presses the default button,
// Escape and the close button give Command 2, Tab walks the template order).
int32_t dialogBox(Handle instance, const std::string& templateName, Handle owner, DialogProc proc);
// Ends the modal loop of hDlg once the current message has been handled.
bool endDialog(Handle hDlg, int32_t result);
// The default dialog processing (for a procedure that wants it before its own work).
int32_t defDialogProc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam);

Handle getDlgItem(Handle hDlg, int16_t id);                 // 0 when none
int16_t getDlgCtrlId(Handle hWnd);
void setDlgItemText(Handle hDlg, int16_t id, const std::string& text);
// At most maxChars characters (UTF-8; never cut inside a character).
std::string getDlgItemText(Handle hDlg, int16_t id, size_t maxChars = SIZE_MAX);
void setDlgItemInt(Handle hDlg, int16_t id, int32_t value, bool isSigned);
// A whole number with optional blanks around it (and a '-' when isSigned), in 16
// bits; on any other text, translated is false and the answer 0.
int32_t getDlgItemInt(Handle hDlg, int16_t id, bool* translated, bool isSigned);
// Checks the radio button check and unchecks the others with ids first..last.
void checkRadioButton(Handle hDlg, int16_t first, int16_t last, int16_t check);
void checkDlgButton(Handle hDlg, int16_t id, bool checked);
// Makes push button id the one Enter presses (while no other push button has the
// focus); the dialog's other push buttons stop being its default.
void setDefaultButton(Handle hDlg, int16_t id);
bool isDlgButtonChecked(Handle hDlg, int16_t id);

// ---- List boxes ----------------------------------------------------------------------

constexpr int32_t ListError = -1;
constexpr int32_t ListErrorSpace = -2;     // no room: the list holds ListMaxLines lines
constexpr int32_t ListMaxLines = 32767;

// Answers the index of the new line, or ListErrorSpace.
int32_t listAddString(Handle list, const std::string& text);
// Adds the lines at the end in one step, as many as there is room for: the index of
// the last line, or ListErrorSpace when some did not fit.
int32_t listAddStrings(Handle list, const std::vector<std::string>& texts);
// The same, taking the lines over instead of copying them.
int32_t listAddStrings(Handle list, std::vector<std::string>&& texts);
// index -1 appends. Answers the index of the new line, ListErrorSpace or ListError.
int32_t listInsertString(Handle list, int32_t index, const std::string& text);
// Answers the number of lines left, or ListError.
int32_t listDeleteString(Handle list, int32_t index);
void listResetContent(Handle list);
int32_t listGetCount(Handle list);
int32_t listGetCurSel(Handle list);                   // -1 when no line is selected
// index -1 removes the selection. Answers ListError for an index out of range.
int32_t listSetCurSel(Handle list, int32_t index);
std::string listGetText(Handle list, int32_t index);  // empty for an index out of range
// The first line shown. A selected line is scrolled into view once the program is idle.
int32_t listGetTopIndex(Handle list);
// Tab stops in dialog units of the list's parent dialog (or of the system font).
void listSetTabStops(Handle list, const std::vector<int32_t>& dialogUnits);
// The width in pixels the list scrolls horizontally over.
void listSetHorizontalExtent(Handle list, int32_t pixels);

// ---- Combo boxes ---------------------------------------------------------------------

int32_t comboAddString(Handle combo, const std::string& text);
int32_t comboInsertString(Handle combo, int32_t index, const std::string& text);
int32_t comboDeleteString(Handle combo, int32_t index);
void comboResetContent(Handle combo);
int32_t comboGetCount(Handle combo);
int32_t comboGetCurSel(Handle combo);                 // -1 when none
int32_t comboSetCurSel(Handle combo, int32_t index);  // -1 clears; also sets its edit text
std::string comboGetLBText(Handle combo, int32_t index);

// ---- Edit controls --------------------------------------------------------------------

// The user can type at most maxChars characters (0: no limit). Program-set text is not cut.
void editLimitText(Handle edit, int32_t maxChars);
// Selects characters start..end-1; end -1 selects to the end. Works on combo edits too.
void editSetSelection(Handle edit, int32_t start, int32_t end);
// Answers start in the low half, end in the high half.
int32_t editGetSelection(Handle edit);

// ---- Directory listing of the file dialog -------------------------------------------

// pathSpec is "[directory/]pattern" with '/' separators; the pattern may hold '*'
// and '?' (a pattern without them names one file). folder is the dialog's own
// current folder, against which a relative directory is taken; the process's working
// folder is never changed. Enters the directory (folder becomes its full path), fills
// list listId with the matching files (sorted), then "../" and the subdirectories as
// "name/" when withDirectories, puts the folder into static staticId (0: none), and
// leaves only the pattern in pathSpec. False, with nothing changed, when the
// directory does not exist.
bool dlgDirList(Handle hDlg, std::string& pathSpec, std::string& folder, int16_t listId, int16_t staticId,
                bool withDirectories);
// The selected line of list listId: a directory as "name/", a file as its name.
// Answers true for a directory; false for a file or no selection (selection empty).
bool dlgDirSelect(Handle hDlg, std::string& selection, int16_t listId);

// ---- Message boxes --------------------------------------------------------------------

namespace MessageBoxStyle {
constexpr uint32_t Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4;
constexpr uint32_t ButtonsMask = 0x0F;
constexpr uint32_t IconNone = 0, IconStop = 0x10, IconQuestion = 0x20, IconExclamation = 0x30,
    IconInformation = 0x40;
constexpr uint32_t IconMask = 0xF0;
constexpr uint32_t SystemModal = 0x1000;
}
// The buttons' answers (also the control ids of OK and Cancel in templates).
namespace ButtonId {
constexpr int32_t Ok = 1, Cancel = 2, Yes = 6, No = 7;
}
// Shows a real modal box owned by owner (0: none) and answers the ButtonId pressed.
// Messages of other windows keep being dispatched meanwhile.
int32_t messageBox(Handle owner, const std::string& text, const std::string& caption, uint32_t style);
void messageBeep();

// ---- The display --------------------------------------------------------------------

enum class DisplayCapability : uint8_t { Width, Height, Planes, BitsPerPixel };
// The screen's, or what the test driver simulates (test_driver.h).
int32_t displayCapability(DisplayCapability capability);

}

namespace owezap {
using platform::Handle;
using platform::Message;
}
