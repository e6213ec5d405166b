/*
 * Writes a plan as one text line per entry and reads such lines back. Reading splits the content
 * into lines, parses each into a date and a text, and counts those refused or shortened. The
 * entries are gathered first and given to the plan in a single addAll, so the plan is untouched
 * until the whole input has been parsed.
 */
#include "shell/plan_file.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "shell/utf8_text.h"

namespace owezap {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct LineReader {
    std::string_view line;
    std::size_t at = 0;

    void skipBlanks()
    {
        while (at < line.size() && isBlank(line[at]))
            ++at;
    }

    std::optional<unsigned> readNumber()
    {
        skipBlanks();
        unsigned value = 0;
        const char* begin = line.data() + at;
        // from_chars skips no white space, hence skipBlanks before it. It takes no sign for an
        // unsigned value and reports overflow as an error, so "-5" and a number too large are both
        // refused.
        auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
        if (error != std::errc() || end == begin)
            return std::nullopt;
        // Moves only on success. For "1 5 1992  pay" three reads leave the cursor at 8, and
        // skipping the two blanks brings it to 10, where the text starts.
        at += std::size_t(end - begin);
        return value;
    }
};

struct ParsedLine {
    Date dueDate;
    std::string text;
    bool isShortened = false;
};

std::optional<ParsedLine> parseLine(std::string_view line)
{
    LineReader reader{line};
    std::optional<unsigned> month = reader.readNumber();
    std::optional<unsigned> day = reader.readNumber();
    std::optional<unsigned> year = reader.readNumber();
    if (!month || !day || !year)
        return std::nullopt;
    // Checked while still unsigned, so the conversions to int below cannot change a value.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *year > UINT16_MAX)
        return std::nullopt;
    reader.skipBlanks();
    std::string_view text = line.substr(reader.at);
    std::string kept = firstCharacters(text, maxPlanTextCharacters);
    // Compared before textOfLine is applied, so that only the cut to the maximum counts as
    // shortening.
    const bool isShortened = kept.size() < text.size();
    ParsedLine parsed{Date(int(*month), int(*day), int(*year)), textOfLine(kept), isShortened};
    return parsed;
}

// An empty line counts as blank too. Such lines are passed over without adding to skippedLines.
bool isBlankLine(std::string_view line)
{
    for (char c : line)
        if (!isBlank(c))
            return false;
    return true;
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
        // Stops at the first failed write instead of formatting the remaining entries.
        if (!out)
            return false;
    }
    return bool(out);
}

PlanReadResult readPlan(std::istream& in, PaymentPlan& plan)
{
    PlanReadResult result;
    // The line views below point into this string, so it has to outlive the loop.
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string_view rest = content;
    std::vector<std::unique_ptr<PlanEntry>> read;
    for (std::size_t lineEnd = rest.find('\n'); lineEnd != std::string_view::npos; lineEnd = rest.find('\n')) {
        std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd + 1);
        // The line feed is already cut off, so a carriage return of a CRLF pair is now the last
        // character.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (isBlankLine(line))
            continue;
        std::optional<ParsedLine> parsed = parseLine(line);
        if (!parsed) {
            ++result.skippedLines;
            continue;
        }
        if (parsed->isShortened)
            ++result.shortenedTexts;
        read.push_back(std::make_unique<PlanEntry>(parsed->dueDate, std::move(parsed->text)));
    }
    result.entriesRead = static_cast<int>(read.size());
    if (!read.empty()) {
        // Each entry added goes before those of its date; added last to first, the
        // entries of one date keep the file's order, so a saved plan reads back as
        // it was saved instead of flipping at every load.
        std::reverse(read.begin(), read.end());
        plan.addAll(std::move(read));
        // Must follow addAll, which sets the flag. When nothing was read, the flag keeps its
        // earlier value.
        plan.modified = false;
    }
    return result;
}

}
