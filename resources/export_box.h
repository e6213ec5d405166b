// The control ids of the export dialog "ExportBox".
#pragma once

#include <array>
#include <cstdint>

#include "display/button_choices.h"
#include "exports/export_kind.h"

namespace owezap::ExportId {
constexpr int16_t Ok = 1;
// Also the command that Escape sends, so leaving by key and by button can be handled as one case.
constexpr int16_t Cancel = 2;
// The ids 601 to 605 are the radio buttons. A further export needs an id here, a button in the
// template and a row in exportKindButtons, whose size of 5 must grow with it.
constexpr int16_t PlanCalendar = 601;
constexpr int16_t PlanSpreadsheet = 602;
constexpr int16_t ListingSpreadsheet = 603;
constexpr int16_t ReportPdf = 604;
constexpr int16_t ReportPrinter = 605;
constexpr int16_t RemindDays = 606;
constexpr int16_t ExtraAmount = 607;
constexpr int16_t WayOfPayingOff = 608;
}

namespace owezap {
// What each radio button of "ExportBox" exports.
inline constexpr std::array<ButtonChoice<ExportKind>, 5> exportKindButtons{{
    {ExportId::PlanCalendar, ExportKind::PlanCalendar},
    {ExportId::PlanSpreadsheet, ExportKind::PlanSpreadsheet},
    {ExportId::ListingSpreadsheet, ExportKind::ListingSpreadsheet},
    {ExportId::ReportPdf, ExportKind::ReportPdf},
    {ExportId::ReportPrinter, ExportKind::ReportPrinter},
}};
}
