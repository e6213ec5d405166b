#include "plan/plan_file.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>

#include "text/utf8_text.h"

namespace owezap {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The digits of a whole number at `at` after blanks; empty when there is none.
std::string_view digitsAt(std::string_view line, std::size_t& at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
        ++at;
    return line.substr(start, at - start);
}

// Any number of digits reads; past ten million the value only needs to be out of range.
long valueOf(std::string_view digits)
{
    long value = 0;
    for (char c : digits)
        value = std::min(value * 10 + (c - '0'), 10000000L);
    return value;
}

// The number as the line has it, a long one cut so that the message stays short.
std::string shown(std::string_view digits)
{
    constexpr std::size_t longestShown = 12;
    return digits.size() > longestShown ? std::string(digits.substr(0, longestShown)) + "..." : std::string(digits);
}

}

std::string planFileLine(const PlanEntry& entry)
{
    return std::to_string(entry.dueDate.month) + " " + std::to_string(entry.dueDate.day) + " " +
           std::to_string(entry.dueDate.year) + "  " + lineOfText(entry.text, maxPlanTextCharacters) + "\r\n";
}

bool writePlan(std::ostream& out, const PaymentPlan& plan)
{
    for (const PlanEntry& entry : plan) {
        out << planFileLine(entry);
        if (!out)
            return false;
    }
    return bool(out);
}

PlanLineReader::Read PlanLineReader::next(std::string& line)
{
    using Traits = std::istream::traits_type;
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr || !in_.good())
        return Read::EndOfFile;
    int c = buffer->sbumpc();
    if (c == Traits::eof()) {
        in_.setstate(std::ios::eofbit);
        return Read::EndOfFile;
    }
    ++lineNumber_;
    for (; c != Traits::eof(); c = buffer->sbumpc()) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return Read::Line;
        }
        if (line.size() == longestPlanLine)
            return Read::TooLong;
        line.push_back(static_cast<char>(c));
    }
    in_.setstate(std::ios::eofbit);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return Read::LastLineWithoutEnd;
}

std::string planLineTooLong(int lineNumber)
{
    return "line " + std::to_string(lineNumber) + ": a line runs on past " + std::to_string(longestPlanLine) +
           " bytes, which is no plan line";
}

PlanLineDate planLineDate(std::string_view line)
{
    std::size_t at = 0;
    const std::string_view month = digitsAt(line, at);
    const std::string_view day = month.empty() ? std::string_view() : digitsAt(line, at);
    const std::string_view year = day.empty() ? std::string_view() : digitsAt(line, at);
    if (year.empty())
        return {std::nullopt, "does not start with month, day and year"};
    const long monthValue = valueOf(month), dayValue = valueOf(day), yearValue = valueOf(year);
    if (monthValue < 1 || monthValue > 12)
        return {std::nullopt, "the month " + shown(month) + " is not 1 to 12"};
    if (dayValue < 1 || dayValue > 31)
        return {std::nullopt, "the day " + shown(day) + " is not 1 to 31"};
    if (yearValue < firstPlanYear || yearValue > lastPlanYear)
        return {std::nullopt, "the year " + shown(year) + " is not " + std::to_string(firstPlanYear) + " to " +
                                  std::to_string(lastPlanYear)};
    return {PlanLineStart{Date(int(monthValue), int(dayValue), int(yearValue)), at}, {}};
}

bool isBlankPlanLine(std::string_view line) { return std::all_of(line.begin(), line.end(), isBlank); }

PlanReadResult readPlan(std::istream& in, PaymentPlan& plan)
{
    PlanReadResult result;
    std::vector<std::unique_ptr<PlanEntry>> read;
    PlanLineReader lines(in);
    std::string line;
    std::optional<std::string> refusal;
    auto refuse = [&](const std::string& reason) { refusal = "line " + std::to_string(lines.lineNumber()) + ": " + reason; };
    for (;;) {
        const PlanLineReader::Read got = lines.next(line);
        // A last line without a line end is read too: editors often leave it so, and a
        // Save would drop it from the file for good.
        if (got == PlanLineReader::Read::EndOfFile)
            break;
        if (got == PlanLineReader::Read::TooLong) {
            refusal = planLineTooLong(lines.lineNumber());
            break;
        }
        if (isBlankPlanLine(line))
            continue;
        const PlanLineDate date = planLineDate(line);
        if (!date.start) {
            refuse(date.reason);
            break;
        }
        std::string_view text = std::string_view(line).substr(date.start->afterYear);
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
        if (!isUtf8Text(text)) {
            refuse(notUtf8TextReason);
            break;
        }
        std::string kept = firstCharacters(text, maxPlanTextCharacters);
        if (kept.size() < text.size())
            ++result.shortenedTexts;
        read.push_back(std::make_unique<PlanEntry>(date.start->dueDate, textOfLine(kept)));
    }
    if (!refusal && in.bad())
        refuse("cannot be read");
    if (refusal) {
        result.refusal = refusal;
        result.shortenedTexts = 0;
        return result;
    }
    result.entriesRead = static_cast<int>(read.size());
    if (!read.empty()) {
        // Each entry added goes before those of its date; added last to first, the
        // entries of one date keep the file's order, so a saved plan reads back as
        // it was saved instead of flipping at every load.
        std::reverse(read.begin(), read.end());
        plan.addAll(std::move(read));
        plan.modified = false;
    }
    return result;
}

}
