// The template of the amortization dialog: what to amortize, the totals before and
// after acceleration, and the listing and the graph, which share one place.
#include "resources/amort_box.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

// Describes one dialog as data: two small helpers build the repeated labels and dollar signs, and
// the finished list goes to a ResourceRegistrar during static initialization. The column titles (y
// 68 to 84) and the listing (y 84 to 212) together cover exactly the rectangle of the graph area
// (y 68 to 212). The two views must therefore be shown in turn, and moving one means moving the
// other. The legend lies inside the graph area and goes with it.
constexpr uint32_t tabStop = WindowStyle::TabStop;
// Shared by the five result fields: Tab visits them, and a long number can scroll sideways. The
// column titles have the same border and scrolling but no tab stop.
constexpr uint32_t totalField = tabStop | WindowStyle::Border | EditStyle::AutoHScroll;

// The default height of 8 holds one line of text. A text that has to wrap passes more, as "Number
// of months" does with 16 for two lines in a width of 48.
ControlTemplate label(const char* text, int16_t x, int16_t y, int16_t width, int16_t height = 8)
{
    // These texts share the id -1, so none of them can be picked out by id; a label that has to
    // change or be hidden needs an id of its own.
    return {ControlKind::Static, -1, text, x, y, width, height};
}

// The caller chooses x so that the box, 8 units wide, ends just before the amount field: with x 41
// it ends at 49, and the field starts at 52.
ControlTemplate dollarSign(int16_t x, int16_t y)
{
    // Right alignment puts the sign at the edge of the box that is nearest the field.
    return {ControlKind::Static, -1, "$", x, y, 8, 8, StaticStyle::Right};
}

// Each label comes just before the field it names, so a screen reader announces it.
const ResourceRegistrar amortBox{DialogTemplate{
    "AmortBox", "Amortization",
    WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame,
    "Modern", 8, 2, 2, 314, 214,
    {
        label("Amortize", 2, 9, 34),
        {ControlKind::ComboBox, AmortId::Selection, "", 38, 7, 191, 148,
         tabStop | WindowStyle::VScroll | ComboStyle::DropDown | ComboStyle::AutoHScroll},
        {ControlKind::DefaultButton, AmortId::Ok, "OK", 260, 7, 48, 12, tabStop},
        {ControlKind::PushButton, AmortId::Cancel, "Cancel", 260, 29, 48, 12, tabStop},
        {ControlKind::PushButton, AmortId::Evaluate, "Evaluate", 206, 29, 48, 12, tabStop},
        {ControlKind::PushButton, AmortId::ShowGraph, "Show Graph", 260, 51, 48, 12, tabStop},
        label("Before Acceleration", 28, 24, 76),
        label("Total Cost", 2, 37, 38),
        dollarSign(41, 38),
        {ControlKind::Edit, AmortId::TotalCostBefore, "0.00", 52, 36, 50, 12, totalField},
        label("Number of months", 2, 48, 48, 16),
        {ControlKind::Edit, AmortId::MonthsBefore, "0", 52, 51, 34, 12, totalField},
        label("After Acceleration", 106, 24, 76),
        dollarSign(105, 38),
        {ControlKind::Edit, AmortId::TotalCostAfter, "0.00", 116, 36, 50, 12, totalField},
        {ControlKind::Edit, AmortId::MonthsAfter, "0", 116, 52, 34, 12, totalField,
         "Number of months after acceleration"},
        label("Savings", 161, 52, 30),
        dollarSign(192, 52),
        {ControlKind::Edit, AmortId::Savings, "0.00", 204, 51, 50, 12, totalField},
        {ControlKind::Edit, AmortId::ColumnTitles,
         "    Date              Payment           Principle           Interest          Balance            "
         "Tot. Int.       Name of Debt",
         2, 68, 310, 16, WindowStyle::Border | EditStyle::AutoHScroll, "Column titles"},
        {ControlKind::ListBox, AmortId::Listing, "Listing of every payment", 2, 84, 310, 128,
         tabStop | WindowStyle::Border | WindowStyle::VScroll | WindowStyle::HScroll},
        {ControlKind::Static, AmortId::GraphArea, "", 2, 68, 310, 144, 0, "Graph of money over time"},
        {ControlKind::Static, AmortId::Legend, "", 40, 70, 200, 15, WindowStyle::Border,
         "Legend: Balance, Interest, Accelerated Balance, Accelerated Interest"},
    }}};

}
}
