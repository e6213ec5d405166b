// Menu bars and pop-up menus of the program's windows, from menu templates.
#include "platform/platform.h"
#include "platform/qt_internal.h"
#include "platform/window_table.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace owezap::platform {

// Builds menus from templates and later swaps a run of commands inside one of them. Each command
// action holds its id as an int in its data and is a child of the menu that shows it.
// setMenuCommandsBefore relies on both: the id finds the anchor, and the anchor's parent is the
// popup to change. Choosing an item only queues a Command for the owner window.
void fillMenu(QWidget* menu, const std::vector<MenuItem>& items, Handle owner)
{
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            if (auto* popup = qobject_cast<QMenu*>(menu))
                popup->addSeparator();
            break;
        case MenuItem::Kind::Popup: {
            auto* popup = new QMenu(toQt(item.text), menu);
            popup->setAccessibleName(accessibleTextOf(item.text));
            // Filled before it is attached; the recursion handles pop-ups nested to any depth, all
            // posting to the same owner.
            fillMenu(popup, item.items, owner);
            if (auto* bar = qobject_cast<QMenuBar*>(menu))
                bar->addMenu(popup);
            else
                static_cast<QMenu*>(menu)->addMenu(popup);
            break;
        }
        case MenuItem::Kind::Command: {
            auto* action = new QAction(toQt(item.text), menu);
            action->setData(int(item.id));
            const uint16_t id = item.id;
            // A chosen item is posted, as the window system posts it, and carried
            // out by the program's own loop.
            QObject::connect(action, &QAction::triggered, [owner, id] { postMessage(owner, Message::Command, id, 0); });
            menu->addAction(action);
            break;
        }
        }
    }
}

QAction* menuCommandOf(Handle hWnd, uint16_t id)
{
    auto* window = qobject_cast<QMainWindow*>(widgetForHandle(hWnd));
    if (!window)
        return nullptr;
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (!action->menu() && action->data().isValid() && action->data().toInt() == id)
            return action;
    return nullptr;
}

// Qt flips a checkable item's mark when it is chosen; the program sets it again from
// its own state once the command has run, so the mark never says what is not so.
bool checkMenuItem(Handle hWnd, uint16_t id, bool checked)
{
    QAction* command = menuCommandOf(hWnd, id);
    if (!command)
        return false;
    command->setCheckable(true);
    command->setChecked(checked);
    return true;
}

bool setMenuCommandsBefore(Handle hWnd, uint16_t anchorId, uint16_t firstId, uint16_t maxCount,
                           const std::vector<std::string>& texts)
{
    QAction* anchor = menuCommandOf(hWnd, anchorId);
    auto* popup = anchor ? qobject_cast<QMenu*>(anchor->parent()) : nullptr;
    if (!popup)
        return false;
    // The separator of an earlier call carries the first id with a minus sign.
    for (QAction* action : popup->actions()) {
        const int id = action->data().isValid() ? action->data().toInt() : 0;
        if ((id >= firstId && id < firstId + maxCount) || id == -int(firstId)) {
            popup->removeAction(action);
            action->deleteLater();
        }
    }
    for (size_t i = 0; i < texts.size() && i < maxCount; ++i) {
        auto* action = new QAction(toQt(texts[i]), popup);
        const uint16_t id = uint16_t(firstId + i);
        action->setData(int(id));
        QObject::connect(action, &QAction::triggered, [hWnd, id] { postMessage(hWnd, Message::Command, id, 0); });
        popup->insertAction(anchor, action);
    }
    if (!texts.empty()) {
        QAction* separator = popup->insertSeparator(anchor);
        separator->setData(-int(firstId));
    }
    return true;
}

}
