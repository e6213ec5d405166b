#include "shell/ui/plan_list_box.h"

#include "resources/todo_menu.h"

namespace owezap {

using namespace platform;

PlanListBox::~PlanListBox() { destroy(); }

void PlanListBox::create(Handle parent, Handle, const Rect& rectangle)
{
    // Not sorted: line i always shows entry i of the plan, which keeps its own order.
    const uint32_t style = WindowStyle::Child | WindowStyle::Visible | WindowStyle::Border |
                           WindowStyle::VScroll | ListStyle::Notify | ListStyle::UseTabStops;
    hListBox = createControl(ControlKind::ListBox, "", style, rectangle.left, rectangle.top,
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
    // With the handle at 0, a second call, such as the destructor's, does nothing.
    hListBox = 0;
}

}
