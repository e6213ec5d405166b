// The template of the acceleration dialog: the amount and the totals at the top, and
// below them either the two pies with their legend or the plan list in their place.
#include "resources/accel_box.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

// Builds one dialog template as data and hands it to a ResourceRegistrar while the program's
// static objects are set up. The controls stand in one flat list, and Tab follows the order of
// that list: amount, OK, Cancel, Evaluate, Show Plan. The plan list covers x 6 to 244 and y 86 to
// 206, and the pies and their legend lie inside that same rectangle, so showing one view means
// hiding every control of the other.
constexpr uint32_t dialogFrame = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame;
// Given to the amount field and the four buttons. The four total fields and the plan list go
// without it, so Tab passes over them.
constexpr uint32_t tabStop = WindowStyle::TabStop;
// Frames the edit fields and the list. The pies and the legend have neither border nor text; the
// last string of their entries puts the picture into words instead.
constexpr uint32_t border = WindowStyle::Border;

// The list box has no label before it; its text is what a screen reader calls it.
const ResourceRegistrar accelBox{DialogTemplate{
    "AccelBox", "Acceleration Controls", dialogFrame, "Helv", 8, 10, 10, 250, 214,
    {
        {ControlKind::Static, AccelId::AmountLabel, "Monthly Acceleration Amount Avaliable", 4, 4, 77, 17, StaticStyle::Left},
        {ControlKind::Static, AccelId::AmountDollar, "$", 79, 7, 10, 10, StaticStyle::Right},
        {ControlKind::Edit, AccelId::Amount, "0.00", 90, 5, 47, 12, border | tabStop},
        {ControlKind::Static, AccelId::TotalDebtLabel, "Total Debt", 147, 7, 40, 9, StaticStyle::Left},
        {ControlKind::Static, AccelId::TotalDebtDollar, "$", 184, 6, 10, 10, StaticStyle::Right},
        {ControlKind::Edit, AccelId::TotalDebt, "", 195, 4, 47, 12, border},
        {ControlKind::Static, AccelId::TotalInterestLabel, "Total Interest", 4, 27, 48, 9, StaticStyle::Left},
        {ControlKind::Static, AccelId::TotalInterestDollar, "$", 67, 25, 10, 10, StaticStyle::Right},
        {ControlKind::Edit, AccelId::TotalInterest, "", 78, 23, 47, 12, border},
        {ControlKind::Static, AccelId::InterestAfterLabel, "Total Interest After Acceleration", 4, 40, 67, 17, StaticStyle::Left},
        {ControlKind::Static, AccelId::InterestAfterDollar, "$", 67, 44, 10, 10, StaticStyle::Right},
        {ControlKind::Edit, AccelId::InterestAfter, "", 78, 42, 47, 12, border},
        {ControlKind::Static, AccelId::SavingsLabel, "Savings", 4, 66, 33, 8, StaticStyle::Left},
        {ControlKind::Static, AccelId::SavingsDollar, "$", 67, 65, 10, 10, StaticStyle::Right},
        {ControlKind::Edit, AccelId::Savings, "", 78, 63, 47, 12, border},
        {ControlKind::ListBox, AccelId::Plan, "Accelerated Debt Reduction Plan", 6, 94, 238, 120, border | WindowStyle::VScroll},
        {ControlKind::Static, AccelId::BeforePie, "", 7, 96, 110, 110, StaticStyle::Left, "Before"},
        {ControlKind::Static, AccelId::AfterPie, "", 128, 96, 110, 110, StaticStyle::Left, "After"},
        {ControlKind::DefaultButton, AccelId::Ok, "OK", 141, 27, 44, 15, tabStop},
        {ControlKind::PushButton, AccelId::Cancel, "Cancel", 195, 27, 44, 15, tabStop},
        {ControlKind::PushButton, AccelId::Evaluate, "Evaluate", 140, 49, 44, 15, tabStop},
        {ControlKind::PushButton, AccelId::ShowPlan, "Show Plan", 195, 49, 44, 15, tabStop},
        {ControlKind::Static, AccelId::Logo, "", 88, 190, 66, 20, StaticStyle::Left, "Legend: Interest, Savings"},
        // The amortization counts interest month by month, which may differ from the
        // stored totals by a debt's rounded last payment. Last, so it labels no control.
        {ControlKind::Static, AccelId::FiguresNote,
         "Total Interest adds up the Total Interest stored with each debt; the Amortization counts "
         "interest month by month, and may differ.",
         4, 77, 242, 16, StaticStyle::Left},
    }}};

}
}
