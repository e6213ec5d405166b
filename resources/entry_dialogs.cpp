// The templates of the debt information entry dialog and of its two Determine dialogs.
// The three term groups lie on top of each other; the dialog shows one of them.
#include "debts/entry_ids.h"
#include "platform/resources.h"

namespace owezap::platform {
namespace {

using namespace EntryId;

// Shared by the three dialogs here, so a change to it reaches OZInfoEntry and both Determine
// dialogs alike.
constexpr uint32_t dialogFrame = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame;
// For controls that Tab should stop at. In a run of radio buttons the first alone carries it,
// because the arrow keys move on from there within the group.
constexpr uint32_t tabStop = WindowStyle::TabStop;
// Holds the tab stop already, so the fields need not add tabStop. AutoHScroll is not part of it;
// NameOfDebt adds that flag itself, so that a long name can scroll within its 180 units.
constexpr uint32_t edit = WindowStyle::TabStop | WindowStyle::Border;
// Sets each "$" against the field that follows it: PrincipleDollar spans 72 to 82 and its field
// starts at 84. The percent signs stand behind their fields and need no such flag: the rate field
// ends at 83 + 25 = 108 and its sign starts at 110.
constexpr uint32_t right = StaticStyle::Right;

constexpr ControlKind label = ControlKind::Static;
constexpr ControlKind field = ControlKind::Edit;
// The frame drawn round related controls. It is a kind of control and does not replace
// WindowStyle::Group, the flag that starts a new run for the arrow keys.
constexpr ControlKind group = ControlKind::GroupBox;
constexpr ControlKind radio = ControlKind::RadioButton;
// For buttons that Enter does not press by default; each OK is given as ControlKind::DefaultButton
// instead.
constexpr ControlKind button = ControlKind::PushButton;

// A control lists kind, id, text, x, y, width, height and, if needed, extra styles. The three term
// groups start at 4, 131, so whoever shows one must hide every label and field of the other two.
// The tallest ends at 131 + 101 = 232, within the dialog's height of 240, and the widest at 4 +
// 137 = 141, left of the totals at 152; an added field has to keep to both limits. The Group flag
// on OK ends the run opened by the first radio button.
const ResourceRegistrar ozInfoEntry{DialogTemplate{
    "OZInfoEntry", "Owezap Information Entry", dialogFrame, "Helv", 8, 10, 10, 250, 240,
    {
        {group, TermsGroup, "Terms", 5, 52, 134, 74},
        {label, NameLabel, "Name of Debt", 8, 5, 50, 12},
        {field, NameOfDebt, "", 64, 3, 180, 12, edit | EditStyle::AutoHScroll},
        {label, PrincipleLabel, "Principle Balance", 8, 24, 64, 11},
        {label, PrincipleDollar, "$", 72, 24, 10, 10, right},
        {field, PrincipleBalance, "", 84, 22, 47, 12, edit},
        {label, RateLabel, "Annual Interest Rate", 8, 42, 73, 11},
        {label, RatePercentSign, "%", 110, 42, 10, 10},
        {field, InterestRate, "", 83, 40, 25, 12, edit},
        {label, PriorityLabel, "Priority", 150, 24, 30, 11},
        {field, Priority, "", 180, 22, 15, 12, edit},
        {label, StartDateLabel, "Starting Date", 144, 42, 51, 11},
        {field, StartDate, "", 199, 40, 44, 12, edit},
        {radio, FixedMonthlyButton, "Fixed Monthly Payments", 11, 67, 111, 15, tabStop | WindowStyle::Group},
        {radio, FixedSemiMonthlyButton, "Fixed Semi-Monthly Payments", 11, 88, 120, 15},
        {radio, PercentOfBalanceButton, "Percentage of Balance", 11, 107, 111, 15},

        {group, MonthlyGroup, "Fixed Monthly Payment", 4, 131, 137, 70},
        {label, MonthlyPaymentLabel, "Amount of Payment", 11, 146, 69, 10},
        {label, MonthlyPaymentDollar, "$", 78, 146, 10, 10, right},
        {field, MonthlyPayment, "", 90, 144, 38, 12, edit},
        {label, MonthlyDayLabel, "Day of Month Due (1-31)", 11, 166, 89, 11},
        {field, MonthlyDay, "", 102, 164, 15, 12, edit},
        {label, MonthlyNumberLabel, "Number of Payments", 11, 187, 74, 10},
        {field, MonthlyNumberOfPayments, "", 95, 185, 30, 12, edit},

        {group, PercentageGroup, "Percentage of Balance", 4, 131, 125, 92},
        {label, PercentageLabel, "Percent of Balance", 11, 147, 68, 12},
        {label, PercentagePercentSign, "%", 114, 147, 10, 10},
        {field, PercentOfBalance, "", 87, 144, 25, 12, edit},
        {label, PercentageDayLabel, "Day of Month Due (1-31)", 11, 165, 87, 12},
        {field, PercentageDay, "", 99, 163, 15, 12, edit},
        {label, MinimumLabel, "Minimum Payment", 11, 184, 65, 13},
        {label, MinimumDollar, "$", 75, 183, 10, 10, right},
        {field, MinimumPayment, "", 87, 182, 30, 12, edit},
        {label, PercentageNumberLabel, "Number of Payments", 11, 203, 74, 10},
        {field, PercentageNumberOfPayments, "", 93, 201, 30, 12, edit},

        {group, SemiMonthlyGroup, "Fixed Semi-Monthly Payments", 4, 131, 135, 101},
        {label, SemiMonthlyPaymentLabel, "Amount of Payment", 11, 147, 69, 10},
        {label, SemiMonthlyPaymentDollar, "$", 85, 147, 10, 10, right},
        {field, SemiMonthlyPayment, "", 97, 145, 38, 12, edit},
        {label, SemiMonthlyFirstDayLabel, "Day of Month First Payment Due (1-31)", 11, 165, 80, 22},
        {field, SemiMonthlyFirstDay, "", 97, 167, 15, 12, edit},
        {label, SemiMonthlySecondDayLabel, "Day of Month Second Payment Due (1-31)", 11, 188, 78, 17},
        {field, SemiMonthlySecondDay, "", 97, 189, 15, 12, edit},
        {label, SemiMonthlyNumberLabel, "Number of Payments", 11, 215, 74, 12},
        {field, SemiMonthlyNumberOfPayments, "", 97, 213, 30, 12, edit},

        {label, TotalsLabel, "Totals for this Debt:", 152, 171, 85, 11},
        {label, InterestLabel, "Interest", 152, 191, 30, 11},
        {label, InterestDollar, "$", 182, 192, 10, 10, right},
        {field, TotalInterest, "", 195, 190, 47, 12, edit},
        {label, CostLabel, "Cost", 157, 211, 20, 11},
        {label, CostDollar, "$", 178, 212, 10, 10, right},
        {field, TotalCost, "", 190, 210, 53, 12, edit},

        {ControlKind::DefaultButton, Ok, "OK", 156, 65, 36, 14, tabStop | WindowStyle::Group},
        {button, Cancel, "Cancel", 205, 65, 36, 14, tabStop},
        {button, Evaluate, "Evaluate...", 152, 92, 45, 14, tabStop},
        {button, Update, "Update", 205, 92, 36, 14, tabStop},
        {button, Add, "Add", 156, 119, 36, 14, tabStop},
        {button, Delete, "Delete", 205, 119, 36, 14, tabStop},
        {button, Previous, "Previous", 205, 146, 36, 14, tabStop},
        {button, Next, "Next", 156, 146, 36, 14, tabStop},
    }}};

// The five choices form one group; OK ends the dialogs, Escape cancels the evaluation.
const ResourceRegistrar evaluateDialog{DialogTemplate{
    "EvaluateDialog", "Determine", dialogFrame, "Helv", 8, 130, 30, 99, 105,
    {
        {radio, DetermineId::Payment, "Payment", 4, 3, 87, 12, tabStop | WindowStyle::Group},
        {radio, DetermineId::NumberOfPayments, "Number of Payments", 4, 20, 87, 12},
        {radio, DetermineId::InterestRate, "Interest Rate", 4, 37, 87, 12},
        {radio, DetermineId::Principal, "Amount of Principle", 4, 54, 87, 12},
        {radio, DetermineId::TotalsOnly, "Totals Only", 4, 71, 87, 12},
        {ControlKind::DefaultButton, DetermineId::Ok, "OK", 30, 88, 40, 12, tabStop | WindowStyle::Group},
    }}};

// Offers two of the five choices of EvaluateDialog under the same DetermineId values, so an id
// means the same answer in either dialog. The rows are 23 units apart, at 3, 26 and 49, and OK
// ends at 61 of the 64 units of height; a third choice needs a taller dialog. Group on OK keeps it
// out of the radio buttons' run.
const ResourceRegistrar evalpobDialog{DialogTemplate{
    "EvalpobDialog", "Determine", dialogFrame, "Helv", 8, 130, 58, 93, 64,
    {
        {radio, DetermineId::NumberOfPayments, "Number of Payments", 4, 3, 87, 12, tabStop | WindowStyle::Group},
        {radio, DetermineId::TotalsOnly, "Totals Only", 4, 26, 87, 12},
        {ControlKind::DefaultButton, DetermineId::Ok, "OK", 26, 49, 40, 12, tabStop | WindowStyle::Group},
    }}};

}
}
