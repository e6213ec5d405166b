// The "&Edit" menu of the main window: edit, insert and delete plan entries.
#include "application/main_window.h"
#include "application/todo_edit.h"

#include <memory>

namespace owezap {

// The entry stays at its index even when its date changed; the plan is in order
// again when it is next read from a file.
void MainWindow::editPlanEntry()
{
    const int index = listBox.selection();
    if (index < 0 || index >= plan.count()) {
        insertPlanEntry();
        return;
    }
    PlanEntry& entry = plan.entryAt(index);
    TodoEdit dialog(hWnd(), entry);
    dialog.run();
    listBox.replaceLine(index, entry);
}

void MainWindow::insertPlanEntry()
{
    auto entry = std::make_unique<PlanEntry>();
    TodoEdit dialog(hWnd(), *entry);
    dialog.run();
    if (dialog.result != 0)
        return;
    const PlanEntry& added = *entry;
    plan.add(std::move(entry));
    listBox.showEntryLine(plan.indexOf(added), added);
}

void MainWindow::deletePlanEntry()
{
    const int index = listBox.selection();
    if (index < 0 || index >= plan.count())
        return;
    plan.removeAt(index);
    plan.modified = true;
    listBox.deleteLine(index);
}

}
