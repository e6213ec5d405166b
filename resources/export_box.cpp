// The template of the export dialog: what to export, the calendar's reminder, and the
// extra amount and the way of paying off that the listing and the report are computed
// with.
#include "resources/export_box.h"

#include "platform/resources.h"

namespace owezap::platform {
namespace {

constexpr uint32_t tabStop = WindowStyle::TabStop;
// Both fields scroll sideways, so an entry may be longer than its box is wide.
constexpr uint32_t edit = tabStop | WindowStyle::Border | EditStyle::AutoHScroll;

// Labels with the id -1 keep the text given here; WayOfPayingOff has an id of its own and starts
// empty, so its text can be set while the dialog runs. Group on RemindDays ends the run of five
// radio buttons, which would otherwise reach on into the fields. The label of the extra amount is
// 16 units high, room for two lines of 8, as its text is too long for one.
const ResourceRegistrar exportBox{DialogTemplate{
    "ExportBox", "Export", WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame,
    "Helv", 8, 20, 20, 236, 164,
    {
        {ControlKind::Static, -1, "Export:", 8, 6, 100, 8},
        {ControlKind::RadioButton, ExportId::PlanCalendar, "Payment plan to a calendar (.ics)", 14, 16, 160, 12,
         tabStop | WindowStyle::Group},
        {ControlKind::RadioButton, ExportId::PlanSpreadsheet, "Payment plan to a spreadsheet (.csv)", 14, 29, 160, 12},
        {ControlKind::RadioButton, ExportId::ListingSpreadsheet, "Amortization listing to a spreadsheet (.csv)", 14, 42,
         170, 12},
        {ControlKind::RadioButton, ExportId::ReportPdf, "Report to a PDF file (.pdf)", 14, 55, 160, 12},
        {ControlKind::RadioButton, ExportId::ReportPrinter, "Report to a printer", 14, 68, 160, 12},
        {ControlKind::Static, -1, "Reminder, days before each payment:", 8, 88, 150, 8},
        {ControlKind::Edit, ExportId::RemindDays, "", 160, 86, 30, 12, edit | WindowStyle::Group},
        {ControlKind::Static, -1, "Extra amount per month for the listing and report: $", 8, 106, 150, 16},
        {ControlKind::Edit, ExportId::ExtraAmount, "", 160, 106, 50, 12, edit},
        {ControlKind::Static, ExportId::WayOfPayingOff, "", 8, 126, 220, 8},
        {ControlKind::DefaultButton, ExportId::Ok, "OK", 128, 144, 44, 14, tabStop},
        {ControlKind::PushButton, ExportId::Cancel, "Cancel", 180, 144, 44, 14, tabStop},
    }}};

}
}
