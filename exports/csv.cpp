/*
 * Turns the plan and the amortization listing into CSV rows, each built in a string before it goes
 * to the stream. The plan is checked as a whole before its header, so a refusal leaves the stream
 * untouched. The listing is written while the schedule runs, so a refusal can come after earlier
 * rows are out, and it has to be asked for once the run ends.
 */
#include "exports/csv.h"

#include <ostream>

#include "acceleration/method_comparison.h"
#include "debts/number_text.h"
#include "exports/accelerated_schedule.h"
#include "exports/export_text.h"

namespace owezap {

namespace {

// The comma is written even when the side is absent, so that later columns keep their place: a
// debt already paid off adds ",,,,," here.
void appendColumns(std::string& line, bool present, const ScheduleColumns& columns)
{
    for (double value : {columns.payment, columns.principal, columns.interest, columns.balance, columns.totalInterest}) {
        line += ',';
        if (present)
            line += formatTwoDecimals(value);
    }
}

}

void appendCsvField(std::string& line, std::string_view field)
{
    // A spreadsheet runs a cell that begins with one of these as a formula (a name
    // such as =HYPERLINK(...) would be a link on the user's screen); a leading quote
    // keeps it text, though some programs show the quote.
    const bool formulaLike = !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (formulaLike)
            line += '\'';
        line.append(field);
        return;
    }
    // The protecting quote goes inside the double quotes, where it is part of the cell: =A1,B1
    // becomes "'=A1,B1".
    line += '"';
    if (formulaLike)
        line += '\'';
    for (char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

bool writePlanCsv(std::ostream& out, const std::vector<PlanItem>& items)
{
    if (outOfRangeItem(items))
        return false;
    out << "Date,Amount,Debt,Text\r\n";
    std::string line;
    for (const PlanItem& item : items) {
        line.clear();
        line += isoDate(calendarDate(item.dueDate));
        line += ',';
        // Trimming comes before appendCsvField, which judges a formula by the first character
        // alone.
        const std::string text = validUtf8(trimmed(item.text));
        if (std::optional<PlanPayment> payment = planPayment(text)) {
            line += formatTwoDecimals(payment->amount);
            line += ',';
            appendCsvField(line, payment->debtName);
        } else {
            // This comma ends the empty amount; the one after the branches ends the empty debt.
            line += ',';
        }
        line += ',';
        appendCsvField(line, text);
        line += "\r\n";
        out << line;
    }
    return bool(out);
}

ListingCsvWriter::ListingCsvWriter(std::ostream& out, SpreadMethod method) : out_(out)
{
    // Quoted once here, because writeRow appends it unchanged to each row.
    appendCsvField(way_, methodName(method));
    out_ << listingCsvHeader << "\r\n";
    line_.reserve(160);
}

void ListingCsvWriter::writeRow(const ScheduleRow& row)
{
    // The first refusal is kept, so the message names the earliest refused row.
    if (refusal_)
        return;
    if (!isExportYear(row.due.year)) {
        refusal_ = outOfRangeExport("listing", row.due);
        return;
    }
    line_.clear();
    line_ += isoDate(calendarDate(row.due));
    line_ += ',';
    appendCsvField(line_, validUtf8(row.debtName));
    appendColumns(line_, row.hasBefore, row.before);
    appendColumns(line_, row.hasAfter, row.after);
    line_ += ',';
    line_ += way_;
    line_ += "\r\n";
    out_ << line_;
}

std::function<void(const ScheduleRow&)> ListingCsvWriter::sink()
{
    // The function holds a pointer to this writer, which must stay in place for as long as the
    // sink is called.
    return [this](const ScheduleRow& row) { writeRow(row); };
}

std::optional<std::string> writeListingCsv(std::ostream& out, double extraPerMonth, SpreadMethod method,
                                           const Date& today)
{
    ListingCsvWriter writer(out, method);
    ScheduleSinks sinks;
    sinks.row = writer.sink();
    if (std::optional<std::string> failure = runAcceleratedSchedule(extraPerMonth, method, today, 1, sinks).failure)
        return failure;
    return writer.refusal();
}

}
