// The template of the comparison of the ways of paying off: the extra amount and the
// buttons on top, the table of methods with its headings, and the balance chart.
#include "resources/compare_box.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

constexpr uint32_t dialogFrame = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame;
constexpr uint32_t tabStop = WindowStyle::TabStop;
constexpr uint32_t border = WindowStyle::Border;

// The headings stand over the table's tab stops (compare_box.cpp), 4 units in from
// the list's left edge; they follow the table so that its own text names it.
const ResourceRegistrar compareBox{DialogTemplate{
    "CompareBox", "Compare Methods", dialogFrame, "Helv", 8, 10, 10, 360, 262,
    {
        {ControlKind::Static, CompareId::AmountDollar, "$", 84, 8, 8, 10, StaticStyle::Right},
        {ControlKind::Static, CompareId::AmountLabel, "Monthly Acceleration Amount", 4, 4, 78, 17, StaticStyle::Left},
        {ControlKind::Edit, CompareId::Amount, "0.00", 94, 6, 50, 12, border | tabStop},
        {ControlKind::DefaultButton, CompareId::Evaluate, "Evaluate", 152, 5, 50, 15, tabStop},
        {ControlKind::PushButton, CompareId::UseMethod, "Use this method", 208, 5, 80, 15, tabStop},
        {ControlKind::PushButton, CompareId::Cancel, "Cancel", 294, 5, 60, 15, tabStop},
        {ControlKind::ListBox, CompareId::Table, "Ways of Paying Off", 4, 46, 352, 46,
         border | tabStop | ListStyle::Notify | ListStyle::UseTabStops | ListStyle::NoIntegralHeight},
        {ControlKind::Static, CompareId::MethodHeading, "Method", 8, 34, 100, 9, StaticStyle::Left},
        {ControlKind::Static, CompareId::MonthsHeading, "Months", 114, 34, 28, 9, StaticStyle::Left},
        {ControlKind::Static, CompareId::DateHeading, "Debt Free", 142, 34, 58, 9, StaticStyle::Left},
        {ControlKind::Static, CompareId::InterestHeading, "Interest", 204, 34, 48, 9, StaticStyle::Left},
        {ControlKind::Static, CompareId::SavedHeading, "Saved", 256, 34, 48, 9, StaticStyle::Left},
        {ControlKind::Static, CompareId::FirstPayoffHeading, "First Paid Off", 308, 34, 48, 9, StaticStyle::Left},
        {ControlKind::Static, CompareId::BestNote,
         "* the best of its column. Saved: interest saved against minimums only. First Paid Off: the month the first "
         "debt is paid off.", 4, 95, 352, 17, StaticStyle::Left},
        {ControlKind::Static, CompareId::Chart, "", 4, 114, 352, 144, StaticStyle::Left},
    }}};

}
}
