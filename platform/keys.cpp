// Keys of the program's own windows through its queue: accelerators and characters.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/resources.h"
#include "platform/window_table.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>

#include <vector>

namespace owezap::platform {

namespace {

// One key event as Qt delivered it. The router keeps it here and posts a message that carries just
// the slot number in the high word of lParam; translateMessage takes the text from the slot and
// replayKey rebuilds the event from it. target turns null if its widget is destroyed while the
// message waits.
struct SavedKey {
    QPointer<QWidget> target;   // where Qt meant the key to go
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool isPress = true;
};
// Used as a ring: a slot keeps its key until the 256th key after it overwrites it.
std::vector<SavedKey> savedKeys(256);
uint16_t nextSavedKey = 0;
// The application's event filter sees replayed events too; without this flag they would be caught
// and posted again instead of reaching their widget.
bool isReplaying = false;

Key virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return Key(uint16_t(Key::F1) + (qtKey - Qt::Key_F1));
    // Qt's codes for digits and letters are their ASCII codes, upper case with or without Shift,
    // so they go over unchanged.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return Key(qtKey);
    switch (qtKey) {
    case Qt::Key_Backspace: return Key::Back;
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    default: return Key::None;
    }
}

uint16_t modifierBits(Qt::KeyboardModifiers modifiers)
{
    // Other modifiers, such as the one Qt sets for the number pad, are dropped and so cannot keep
    // an accelerator from matching.
    return uint16_t(((modifiers & Qt::ShiftModifier) ? KeyModifier::Shift : 0) |
                    ((modifiers & Qt::ControlModifier) ? KeyModifier::Control : 0) |
                    ((modifiers & Qt::AltModifier) ? KeyModifier::Alt : 0));
}

// Alt with a character is a mnemonic. Qt offers it to the controls' mnemonics before
// the focus widget sees it; one that none took does nothing, and never types its
// character into an edit (X gives Alt+N the text "n"). Control with Alt is left
// alone: some keyboards type characters with it (AltGr).
bool isUnclaimedMnemonic(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}

// Keys of the program's own top-level windows (not of dialogs, which the dialog
// manager serves) go through the program's queue, so that its loop can translate
// accelerators before a control sees them.
class KeyRouter : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (isReplaying || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (widget && event->type() == QEvent::KeyPress && isUnclaimedMnemonic(*static_cast<QKeyEvent*>(event)))
            return true;
        if (!widget || !isProgramWindow(widget->window()))
            return false;
        // The menu bar keeps its own keys (Alt, arrows through the menus).
        for (QWidget* up = widget; up; up = up->parentWidget())
            if (qobject_cast<QMenuBar*>(up))
                return false;
        const Handle hWnd = handleForWidget(widget);
        if (!hWnd)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const uint16_t slot = nextSavedKey;
        nextSavedKey = uint16_t((nextSavedKey + 1) % savedKeys.size());
        savedKeys[slot] = {widget, key->key(), key->modifiers(), key->text(), event->type() == QEvent::KeyPress};
        postMessage(hWnd, event->type() == QEvent::KeyPress ? Message::KeyDown : Message::KeyUp,
                    uint16_t(virtualKeyOf(key->key())), makeLong(modifierBits(key->modifiers()), slot));
        return true;
    }
};

}

void replayKey(Handle hWnd, int32_t lParam)
{
    const SavedKey& saved = savedKeys[highWord(lParam) % savedKeys.size()];
    QWidget* widget = saved.target ? saved.target.data() : widgetForHandle(hWnd);
    // A qtKey of 0 marks a slot that has not been filled yet.
    if (!widget || !saved.qtKey)
        return;
    QKeyEvent event(saved.isPress ? QEvent::KeyPress : QEvent::KeyRelease, saved.qtKey, saved.modifiers, saved.text);
    isReplaying = true;
    QApplication::sendEvent(widget, &event);
    isReplaying = false;
}

void installKeyRouter()
{
    static KeyRouter* router = nullptr;
    // Before the application object exists nothing is installed, and a later call can still do it;
    // after that, further calls change nothing.
    if (!router && qApp) {
        router = new KeyRouter;
        qApp->installEventFilter(router);
    }
}

bool translateMessage(const Msg& msg)
{
    if (msg.message != Message::KeyDown)
        return false;
    const SavedKey& saved = savedKeys[highWord(msg.lParam) % savedKeys.size()];
    // Return, Tab or Ctrl with a letter carry no text or a control character, so they yield no
    // Char message.
    if (saved.text.isEmpty() || !saved.text.at(0).isPrint())
        return false;
    postMessage(msg.hWnd, Message::Char, saved.text.at(0).unicode(), msg.lParam);
    return true;
}

bool translateAccelerator(Handle hWnd, Handle accelerators, const Msg& msg)
{
    if (msg.message != Message::KeyDown || !findWindow(hWnd))
        return false;
    const AcceleratorTable* table = acceleratorsOfHandle(accelerators);
    if (!table)
        return false;
    const uint16_t modifiers = lowWord(msg.lParam);
    for (const Accelerator& entry : table->entries) {
        // Modifiers must match exactly: Ctrl+Shift+S does not trigger an entry for Ctrl+S. The
        // first matching entry wins, and its command has been handled by the time this returns
        // true.
        if (uint16_t(entry.key) == msg.wParam && entry.modifiers == modifiers) {
            sendMessage(hWnd, Message::Command, entry.id, makeLong(0, Notify::Accelerator));
            return true;
        }
    }
    return false;
}

}
