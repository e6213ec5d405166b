// The payment plan file (*.pln): one line per entry, "month day year  text", in plan
// order, CRLF line ends; a bare LF is accepted when reading.
#pragma once

#include <iosfwd>
#include <string>

#include "shell/payment_plan.h"

namespace owezap {

inline constexpr std::size_t maxPlanTextCharacters = 127;

// "1 5 1992  pay $100.00 to Car Loan\r\n"
std::string planFileLine(const PlanEntry& entry);

// Writes every entry in order; answers whether the stream is still good. The caller
// marks the plan written once the file is safely in place.
bool writePlan(std::ostream& out, const PaymentPlan& plan);

struct PlanReadResult {
    int entriesRead = 0;
    // Lines that do not start with three numbers, or whose month is not 1 to 12 or
    // whose day is not 1 to 31: not read.
    int skippedLines = 0;
    // Texts longer than 127 characters: read with their first 127.
    int shortenedTexts = 0;
};

// Adds every entry of the file to the plan, clearing its modified flag after each.
// A last line without a line end is not read; blank lines are passed over.
PlanReadResult readPlan(std::istream& in, PaymentPlan& plan);

}
