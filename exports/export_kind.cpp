/*
 * Maps an export kind to its file name pattern and extension, and tells the plan exports from
 * those computed from the debts.
 */
#include "exports/export_kind.h"

namespace owezap {

const char* exportPattern(ExportKind kind)
{
    switch (kind) {
    case ExportKind::PlanCalendar: return "*.ics";
    case ExportKind::PlanSpreadsheet:
    case ExportKind::ListingSpreadsheet: return "*.csv";
    case ExportKind::ReportPdf: return "*.pdf";
    case ExportKind::ReportPrinter: break;
    }
    return "";
}

const char* exportExtension(ExportKind kind)
{
    const char* pattern = exportPattern(kind);
    // Skips the asterisk; the printer's empty pattern has none to skip.
    return *pattern ? pattern + 1 : "";
}

bool exportsThePlan(ExportKind kind) { return kind == ExportKind::PlanCalendar || kind == ExportKind::PlanSpreadsheet; }

}
