// The list box that fills the main window's client area and shows the payment plan,
// one line per entry: the due date, a tab, the entry's text.
#pragma once

#include "plan/payment_plan.h"
#include "platform/platform.h"

#include <cstdint>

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

    // Shows every entry of the plan in order and selects the first line.
    void fillFromPlan(const PaymentPlan& plan);
    // Inserts the entry's line at index, keeps the list's answer in lastListInsert and
    // selects the line at index (or the last line).
    void showEntryLine(int index, const PlanEntry& entry);
    // Selects the line at index (or the last line); the list scrolls to it once the
    // program is idle.
    void select(int index);
    // Removes the line and selects the line now at index (or the last line).
    void deleteLine(int index);
    void replaceLine(int index, const PlanEntry& entry);
    // The selected line, or -1.
    int selection() const;
    void clear();

    Handle hListBox = 0;
};

// Where the last line inserted into a list box went, or -2 when the list was full.
extern int16_t lastListInsert;

}
