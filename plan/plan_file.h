// The payment plan file (*.pln): one line per entry, "month day year  text", in plan
// order, CRLF line ends; a bare LF is accepted when reading. The line reader and the
// date at a line's start serve plan.dat as well, which has the same lines.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "plan/payment_plan.h"

namespace owezap {

inline constexpr std::size_t maxPlanTextCharacters = 127;
// The years a plan file, plan.dat and the exports hold: a calendar date has four digits.
inline constexpr int firstPlanYear = 1;
inline constexpr int lastPlanYear = 9999;
// No plan line comes near this; a longer one (random bytes, a file of another kind) is
// refused rather than held in memory.
inline constexpr std::size_t longestPlanLine = 1 << 16;

// "1 5 1992  pay $100.00 to Car Loan\r\n"
std::string planFileLine(const PlanEntry& entry);

// Writes every entry in order; answers whether the stream is still good. The caller
// marks the plan written once the file is safely in place.
bool writePlan(std::ostream& out, const PaymentPlan& plan);

// The lines of a plan text, one at a time, without their line ends (CR LF or LF).
class PlanLineReader {
public:
    explicit PlanLineReader(std::istream& in) : in_(in) {}
    enum class Read { Line, LastLineWithoutEnd, TooLong, EndOfFile };
    // A TooLong line is left unread past longestPlanLine bytes.
    Read next(std::string& line);
    // The number of the line last read, from 1.
    int lineNumber() const { return lineNumber_; }

private:
    std::istream& in_;
    int lineNumber_ = 0;
};

// "line 4: a line runs on past 65536 bytes, which is no plan line"
std::string planLineTooLong(int lineNumber);

// The date that starts a plan line and the offset just after its year.
struct PlanLineStart {
    Date dueDate;
    std::size_t afterYear = 0;
};
struct PlanLineDate {
    std::optional<PlanLineStart> start;
    // Why the line has none: "does not start with month, day and year", "the month 13
    // is not 1 to 12", "the day 0 is not 1 to 31", "the year 10000 is not 1 to 9999".
    std::string reason;
};
PlanLineDate planLineDate(std::string_view line);

bool isBlankPlanLine(std::string_view line);

struct PlanReadResult {
    int entriesRead = 0;
    // Texts longer than 127 characters: read with their first 127.
    int shortenedTexts = 0;
    // The first line that is no plan line, "line 3: the month 13 is not 1 to 12"; then
    // nothing was read.
    std::optional<std::string> refusal;
};

// Adds every entry of the file to the plan, clearing its modified flag after each,
// or, when a line is not a plan line, nothing at all: reading stops at that line.
// A last line without a line end is read as any other; blank lines are passed over.
PlanReadResult readPlan(std::istream& in, PaymentPlan& plan);

}
