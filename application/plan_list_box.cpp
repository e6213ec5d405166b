/*
 * Shows a payment plan in a list box, one line per entry, and moves the selection along as lines
 * change. create makes the control the other methods work on; fillFromPlan writes all the lines,
 * and later edits change single lines by the index of their entry. The caller changes the plan
 * itself, in step with these calls.
 */
#include "application/plan_list_box.h"

#include "framework/todowin.h"
#include "resources/todo_menu.h"

#include <algorithm>

namespace owezap {

using namespace platform;

int16_t lastListInsert = 0;

namespace {

void selectNear(Handle list, int index)
{
    const int last = listGetCount(list) - 1;
    if (last >= 0)
        listSetCurSel(list, std::min(index, last));
}

}

PlanListBox::~PlanListBox() { destroy(); }

void PlanListBox::create(Handle parent, Handle, const Rect& rectangle)
{
    // Not sorted: line i always shows entry i of the plan, which keeps its own order.
    const uint32_t style = WindowStyle::Child | WindowStyle::Visible | WindowStyle::Border |
                           WindowStyle::VScroll | ListStyle::Notify | ListStyle::UseTabStops;
    hListBox = createControl(ControlKind::ListBox, "Payment plan", style, rectangle.left, rectangle.top,
                             rectangle.width(), rectangle.height(), parent, int16_t(MenuId::PlanList));
    if (hListBox == 0)
        return;
    listSetTabStops(hListBox, {10, 100, 200});
    focus();
}

void PlanListBox::resize(const Rect& rectangle)
{
    if (isWindow(hListBox))
        moveWindow(hListBox, rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), true);
}

void PlanListBox::focus()
{
    if (isWindow(hListBox))
        setFocus(hListBox);
}

void PlanListBox::destroy()
{
    if (hListBox != 0 && isWindow(hListBox))
        destroyWindow(hListBox);
    // Zero marks the list as gone, so a second call, such as the destructor's, does nothing.
    hListBox = 0;
}

void PlanListBox::fillFromPlan(const PaymentPlan& plan)
{
    if (hListBox == 0)
        assertionFailed("hListBox != 0", "DEBTLIST", 648);
    listResetContent(hListBox);
    for (const PlanEntry& entry : plan)
        listAddString(hListBox, lineText(entry));
    selectNear(hListBox, 0);
}

void PlanListBox::showEntryLine(int index, const PlanEntry& entry)
{
    lastListInsert = static_cast<int16_t>(listInsertString(hListBox, index, lineText(entry)));
    selectNear(hListBox, index);
}

void PlanListBox::select(int index) { selectNear(hListBox, index); }

void PlanListBox::deleteLine(int index)
{
    listDeleteString(hListBox, index);
    selectNear(hListBox, index);
}

void PlanListBox::replaceLine(int index, const PlanEntry& entry)
{
    // Deleting first frees the index for the new line: A, B, C with index 1 becomes A, C and then
    // A, new B, C.
    deleteLine(index);
    showEntryLine(index, entry);
}

int PlanListBox::selection() const { return hListBox != 0 ? listGetCurSel(hListBox) : -1; }

void PlanListBox::clear()
{
    if (hListBox != 0)
        listResetContent(hListBox);
}

}
