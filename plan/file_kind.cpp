/*
 * Tells a plain-text debt list from a payment plan by the first line that is not blank, and words
 * the message for a file of the other kind. A file that cannot be recognized yields no kind and
 * therefore no refusal, so a caller must not take the lack of one as proof of the expected kind.
 */
#include "plan/file_kind.h"

#include <cctype>
#include <fstream>
#include <istream>
#include <string_view>

#include "plan/plan_file.h"

namespace owezap {

namespace {

// The carriage return counts because files are opened in binary, where it may remain at the end of
// a line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// "1 5 1992  pay ..." or "12 31 2026": three whole numbers, blank-separated, first.
bool beginsWithDate(std::string_view line)
{
    std::size_t at = 0;
    // In "1 5 1992  pay" the rounds take 1, 5 and 1992 and stop at the blank after the year. Only
    // the shape is tested, so "99 99 99" passes as well.
    for (int number = 0; number < 3; ++number) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::size_t digits = at;
        // isdigit is undefined for negative values, which a plain char above 127 can have, hence
        // the cast.
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
            ++at;
        if (at == digits)
            return false;
    }
    // The third number must end at a blank or the line's end: "1 5 1992x" is no date.
    return at == line.size() || isBlank(line[at]);
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

const char* kindName(FileType type) { return type == DebtListFile ? "a debt list" : "a payment plan"; }
const char* typeChoice(FileType type) { return type == DebtListFile ? "Debt List" : "Payment Plan"; }

}

// Reads from the stream's current position and does not rewind it.
std::optional<FileType> plainKindOf(std::istream& in)
{
    // Only the start of the file is looked at: a first line is short in both kinds.
    constexpr std::size_t lookedAt = 4096;
    PlanLineReader lines(in);
    std::string line;
    std::size_t seen = 0;
    while (seen < lookedAt) {
        const PlanLineReader::Read got = lines.next(line);
        if (got == PlanLineReader::Read::EndOfFile || got == PlanLineReader::Read::TooLong)
            return std::nullopt;
        // The added 1 stands for the line end, so even empty lines use up the limit and a long run
        // of them cannot keep the loop going.
        seen += line.size() + 1;
        const std::string_view text = trimmed(line);
        if (text.empty())
            continue;
        // The match is exact: "Begin" or "BEGIN 1" is not a debt list.
        if (text == "BEGIN")
            return DebtListFile;
        if (beginsWithDate(text))
            return PaymentPlanFile;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<FileType> plainKindOfFile(const std::filesystem::path& path)
{
    std::error_code status;
    // Directories and missing paths have no kind; the error code keeps a failed lookup from
    // throwing.
    if (!std::filesystem::is_regular_file(path, status))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return in ? plainKindOf(in) : std::nullopt;
}

std::optional<std::string> otherKindRefusal(const std::filesystem::path& path, FileType expected)
{
    const std::optional<FileType> kind = plainKindOfFile(path);
    // An unknown kind passes without refusal, so only a file positively recognized as the other
    // kind is turned away.
    if (!kind || *kind == expected)
        return std::nullopt;
    return path.string() + " is " + kindName(*kind) + ", not " + kindName(expected) + ", and was not read.";
}

std::optional<std::string> otherKindProblem(const std::filesystem::path& path, FileType expected)
{
    const std::optional<std::string> refusal = otherKindRefusal(path, expected);
    if (!refusal)
        return std::nullopt;
    // A refusal proves that the file is of the other kind, and with two kinds that follows from
    // expected without reading the file again.
    const FileType kind = expected == DebtListFile ? PaymentPlanFile : DebtListFile;
    return *refusal + " To open it, choose File > Select type..., then " + typeChoice(kind) + ", and open it again.";
}

}
