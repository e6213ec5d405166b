// The test driver: plays the user of the program's real windows and dialogs. A test
// queues what to do in a dialog before the code that opens it runs; the actions run
// inside that dialog's modal loop, as a person's keystrokes and clicks would:
//
//     driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
//         driver::typeText(dlg, TodoId::Text, "pay $100.00 to Car Loan");
//         driver::click(dlg, TodoId::Ok);
//     });
//     driver::answerMessageBoxes({ButtonId::Yes});
//     mainWindow.editPlanEntry();                 // opens "TodoEdit", returns after OK
//     EXPECT_EQ(driver::messageBoxes().at(0).text, "Save Changes");
//
// Window::run under the driver: post the close (or the quit) the test ends with, or
// the driver reports the loop waiting and ends it with the code -1.
// A dialog that opens with no actions queued for it, or a message box with no answer
// scripted, is a fault of the test: the driver records it in errors(), closes the
// dialog with Command 2 (Cancel) and answers the box with its first button, so the
// test fails instead of hanging. Tests run with QT_QPA_PLATFORM=offscreen.
//
// Today's date and the folder of the program's files are the program's: a test fixes them with
// setTodayForTesting (calendar/date.h) and setProgramDirectoryForTesting
// (storage/program_directory.h), which the driver's reset does not undo.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>
#include <vector>

namespace owezap::platform::driver {

// Makes the QApplication (offscreen unless QT_QPA_PLATFORM says otherwise) and turns
// the driver on. Called once, by the test program's main, before any window exists.
void start(int& argc, char** argv);
// Forgets queued actions, answers, the log, errors and any simulated display; destroys
// every window left; forgets the registered classes and resets the cursor.
void reset();

// ---- Acting in dialogs -------------------------------------------------------------

using DialogActions = std::function<void(Handle hDlg)>;
// Runs actions once, in the modal loop of the next dialog made from templateName,
// after its InitDialog and first paint. Queued actions for one template run in order,
// one per opening.
void whenDialogOpens(const std::string& templateName, DialogActions actions);
// True while actions queued with whenDialogOpens have not run yet.
bool hasPendingDialogActions();

// Gives the control the focus and types text at its caret, one character at a time
// (the edit's limit holds; each character sends Notify::EditChange).
void typeText(Handle hDlg, int16_t id, const std::string& text);
// Selects all text of the edit and types text over it ("" empties it).
void replaceText(Handle hDlg, int16_t id, const std::string& text);
// Clicks a push button, radio button or check box (a disabled or hidden one ignores it).
void click(Handle hDlg, int16_t id);
// Picks line index of a list or combo box with the mouse (Notify::SelectionChange).
void pickLine(Handle hDlg, int16_t id, int32_t index);
// Double-clicks line index of a list box (selection change, then Notify::DoubleClick).
void doubleClickLine(Handle hDlg, int16_t id, int32_t index);
// Clicks the trough of a list box's horizontal scroll bar right of its slider: the
// list scrolls a page to the right.
void pageRight(Handle hDlg, int16_t id);
// Presses a key in the window that has the focus inside hWnd (a dialog, or a
// top-level window: then it goes through the program's queue and its accelerators).
void pressKey(Handle hWnd, Key key, uint16_t modifiers = 0);
// Presses a key the way a keyboard on X does: through Qt's window-system input, so
// mnemonics and shortcuts take it first, and with the text X gives it (Alt+N carries
// "n"). Waits for the button a mnemonic pressed to be clicked.
void pressKeyAsTyped(Handle hWnd, Key key, uint16_t modifiers = 0);
// Chooses a menu item of the window's menu bar by its id, as a click would.
bool chooseMenuItem(Handle hWnd, uint16_t id);

// Handles every waiting message and Qt event (without waiting for new ones).
void processPendingMessages();

// ---- Reading the state of controls ---------------------------------------------------

// The handle of the dialog open most recently (0 when none is open).
Handle activeDialog();
std::string text(Handle hDlg, int16_t id);
bool isVisible(Handle hDlg, int16_t id);
bool isEnabled(Handle hDlg, int16_t id);
bool isChecked(Handle hDlg, int16_t id);
std::vector<std::string> lines(Handle hDlg, int16_t id);   // list or combo box
int32_t selection(Handle hDlg, int16_t id);                // list or combo box; -1 none
bool hasFocus(Handle hDlg, int16_t id);
// A list box's frame, its vertical scroll bar (shown when its lines need it) and its
// tab stops in dialog units.
bool hasBorder(Handle hDlg, int16_t id);
bool scrollsVertically(Handle hDlg, int16_t id);
std::vector<int32_t> tabStops(Handle hDlg, int16_t id);
// How far, in pixels, a list box or an edit has scrolled its text sideways.
int32_t sidewaysScroll(Handle hDlg, int16_t id);
// A list box's room for lines (inside its frame and scroll bars) and the height of
// one of its lines, in pixels.
int32_t listRoomHeight(Handle hDlg, int16_t id);
int32_t listLineHeight(Handle hDlg, int16_t id);
// The accessible name a screen reader announces for the control, or for a window or
// dialog itself.
std::string accessibleName(Handle hDlg, int16_t id);
std::string windowAccessibleName(Handle hWnd);
// The role announced for the control ("radio button", "check box", "push button",
// "text", "list", "combo box", "label", "grouping", ...), and the name of the group
// it is announced in (its accessible parent, when that is not its dialog).
std::string accessibleRole(Handle hDlg, int16_t id);
std::string accessibleGroup(Handle hDlg, int16_t id);
// Everything a screen reader finds in a window, its own node first, depth first,
// in the order it is announced; only what is shown.
struct AccessibleNode { std::string role, name; int depth; };
std::vector<AccessibleNode> accessibleTree(Handle hWnd);
// Width in pixels of text in the control's font (the lines of lists line up by it).
int32_t textWidth(Handle hDlg, int16_t id, const std::string& text);
// Client size in pixels of a window or dialog.
Rect clientRect(Handle hWnd);

// The menu bar of a top-level window, as (id, text) of every command, in order; a
// popup appears as id 0 with its text, followed by its items.
struct MenuLine { uint16_t id; std::string text; int depth; };
std::vector<MenuLine> menuLines(Handle hWnd);
// Whether the command id of the window's menu bar shows a check mark.
bool isMenuItemChecked(Handle hWnd, uint16_t id);

// ---- Message boxes ------------------------------------------------------------------

// Answers (ButtonId) for the next message boxes, in order. Two of them are no button
// but a person's try to get rid of the box: Escape, or the close box of its frame;
// when the box stays open, the next answer in the list goes to it.
constexpr int32_t PressEscape = -1, CloseTheBox = -2;
void answerMessageBoxes(const std::vector<int32_t>& answers);
struct MessageBoxRecord {
    Handle owner = 0;
    std::string text;
    std::string caption;
    uint32_t buttons = 0;     // MessageBoxStyle::Ok, OkCancel, YesNo, YesNoCancel
    uint32_t icon = 0;        // MessageBoxStyle::IconNone, IconQuestion, ...
    bool systemModal = false;
    int32_t answer = 0;
    // The box's width as shown, and its caption's in the plain window font (pixels).
    int32_t width = 0, captionWidth = 0;
};
// The width of a caption in the plain window font (pixels).
int32_t captionWidth(const std::string& caption);
// Every box shown since the last reset, oldest first.
const std::vector<MessageBoxRecord>& messageBoxes();
void clearMessageBoxes();

// ---- Pictures, display, faults --------------------------------------------------------

// How often a canvas (an empty static control) has painted itself on the screen
// since it was made; -1 for any other control.
int paintsOf(Handle hDlg, int16_t id);

// Saves a PNG of the window as it is shown now, in the screen's pixels; false when
// it could not.
bool savePng(Handle hWnd, const std::string& path);
// How many of the screen's pixels a unit of the window spans (2 at a scale factor of
// 2), and the pixels of the image a canvas shows (empty for no canvas).
double pixelRatio(Handle hWnd);
Rect canvasPixels(Handle canvas);
// One pixel of the image a canvas shows, by pixels of that image, as red, green and
// blue bytes (gdi.h's ColourRef); 0xFFFFFFFF outside it.
uint32_t canvasPixel(Handle canvas, int32_t x, int32_t y);
// The pixels of the surface a device context draws into (a memory context: its
// bitmap's picture for its screen); empty where it draws nowhere.
Rect contextPixels(Handle dc);

// What displayCapability reports from now on; top-level maximized windows take this size.
void simulateDisplay(int32_t width, int32_t height, int32_t planes, int32_t bitsPerPixel);
void useRealDisplay();

// How often the default beep sounded since the last reset.
int beeps();
// The cursor the program shows now (the wait cursor during long work).
StandardCursor cursorShown();

// Faults of the test (a dialog with nothing queued, a box with no answer), in order.
const std::vector<std::string>& errors();

}
