// The plan and the amortization listing as CSV files (RFC 4180) that spreadsheets
// open: a header line, CR LF line ends, a field quoted when it holds a comma, a quote
// or a line end. Numbers have two decimals, a '.' and no thousands separators in any
// locale; dates are ISO 8601.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amortization/schedule.h"
#include "debts/spread_method.h"
#include "exports/plan_items.h"

namespace owezap {

// Appends one text field, quoted when it has to be, with a ' before a text that a
// spreadsheet would take for a formula (one that begins with = + - @, a tab or a CR).
// Numbers are written as they are.
void appendCsvField(std::string& line, std::string_view field);

// date, amount, debt, text; amount and debt stay empty for an entry whose text names
// no payment. Writes nothing and answers false when an entry's year is outside what
// outOfRangeItem allows; otherwise answers whether the stream is still good.
bool writePlanCsv(std::ostream& out, const std::vector<PlanItem>& items);

// The listing, one row per debt per payment period (two in a month for a debt paid
// twice a month), with the columns before and after acceleration; the columns of a
// side on which the debt was already paid off stay empty. The last column names the
// way the accelerated payments were spread, on every row, so that a row read on its
// own still says it.
class ListingCsvWriter {
public:
    ListingCsvWriter(std::ostream& out, SpreadMethod method);
    // A row dated in a year outside 1 to 9999 is not written, nor any row after it.
    void writeRow(const ScheduleRow& row);
    // A sink for evaluateSchedule.
    std::function<void(const ScheduleRow&)> sink();
    // Why rows were not written, or none.
    const std::optional<std::string>& refusal() const { return refusal_; }

private:
    std::ostream& out_;
    std::string way_;
    std::string line_;
    std::optional<std::string> refusal_;
};

inline constexpr const char* listingCsvHeader =
    "Date,Name of Debt,Payment,Principle,Interest,Balance,Tot. Int.,"
    "Accelerated Payment,Accelerated Principle,Accelerated Interest,Accelerated Balance,Accelerated Tot. Int.,"
    "Way of Paying Off";

// The listing of mainDebtList accelerated with this extra amount and way, written
// as it is made; the reason it could not be, or none (then the stream's state says
// whether it was written).
std::optional<std::string> writeListingCsv(std::ostream& out, double extraPerMonth, SpreadMethod method,
                                           const Date& today);

}
