// The list box that fills the main window's client area and shows the payment plan,
// one line per entry: the due date, a tab, the entry's text.
#pragma once

#include "platform/platform.h"

namespace owezap {

class PlanListBox {
public:
    PlanListBox() = default;
    PlanListBox(const PlanListBox&) = delete;
    PlanListBox& operator=(const PlanListBox&) = delete;
    ~PlanListBox();

    // Creates the list box over rectangle of parent and gives it the keyboard focus.
    void create(Handle parent, Handle instance, const platform::Rect& rectangle);
    // Moves the list box over rectangle and repaints it.
    void resize(const platform::Rect& rectangle);
    // Gives the list box the keyboard focus if it is a window.
    void focus();
    void destroy();

    Handle hListBox = 0;
};

}
