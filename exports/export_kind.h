// The kinds of export the program offers, with the file name pattern of each.
#pragma once

#include <cstdint>

namespace owezap {

enum class ExportKind : int16_t { PlanCalendar, PlanSpreadsheet, ListingSpreadsheet, ReportPdf, ReportPrinter };

// "*.ics"; none for the printer.
const char* exportPattern(ExportKind kind);
// ".ics", added to a chosen name that has no extension.
const char* exportExtension(ExportKind kind);
// The plan kinds export the main window's plan; the others compute from the debts.
bool exportsThePlan(ExportKind kind);

}
