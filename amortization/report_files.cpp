/*
 * Writes amort.dat and plan.dat as a pair and reads plan.dat back into dated entries.
 * ReportFiles::create opens both temporary files, the write methods or the sinks stream lines into
 * them, and commit gives them their final names or reports why it could not; lines written outside
 * that span are dropped. The two buffer pointers belong to files_, so discard clears all three
 * together. Reading is all or nothing: the first bad line empties the entries and leaves an error.
 */
#include "amortization/report_files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <signal.h>

#include "debts/data_files.h"
#include "plan/plan_file.h"
#include "text/utf8_text.h"

namespace owezap {

std::string planDatLine(const Date& due, const std::string& text)
{
    char buffer[64];
    // Three int values take at most 11 characters each, so with their blanks they need at most 36
    // of the 64 and length is what was really written.
    int length = std::snprintf(buffer, sizeof buffer, "%d %d %d ", due.month, due.day, due.year);
    std::string line(buffer, static_cast<std::size_t>(length));
    // The blank before the text is read back as its first character.
    line += lineOfText(text, maxPlanTextCharacters - 1);
    return line;
}

ReportFiles::~ReportFiles() { discard(); }

namespace {

// These values index the files of the group, so their order must be that of the names create
// passes to it.
enum ReportFile : std::size_t { Amort, Plan };

ReportError reportError(const AtomicFileGroup::Failure& failure)
{
    return ReportError{"cannot write " + failure.file.string() + ": " + failure.reason};
}

// Earlier versions wrote ".amort.dat.PID.part" and left it when they were killed.
// One whose process is gone is removed; nothing else of that look is touched.
void removeEarlierPartialFiles(const std::filesystem::path& directory)
{
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        for (const char* report : {amortFileName, planFileName}) {
            const std::string prefix = "." + std::string(report) + ".";
            if (!name.starts_with(prefix) || !name.ends_with(".part"))
                continue;
            // The 5 is the length of ".part": ".amort.dat.123.part" has 19 characters, less 11 and
            // 5 leaves "123". For ".amort.dat.part" the prefix and the ending share a dot and the
            // count wraps round to a huge one; substr then gives "part", which the digit test
            // turns away.
            const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - 5);
            // At most nine digits fit a 32-bit number, so the conversions below cannot overflow.
            if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::error_code ignored;
            if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(entry.path(), ignored)))
                continue;
            // Signal 0 only asks whether the process exists. Only ESRCH means it is gone; a
            // running process of another user fails with EPERM and keeps its file.
            if (::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH)
                std::filesystem::remove(entry.path(), ignored);
        }
    }
}

}

std::optional<ReportError> ReportFiles::create(const std::filesystem::path& directory)
{
    discard();
    removeEarlierPartialFiles(directory);
    files_ = std::make_unique<AtomicFileGroup>(directory, std::vector<std::string>{amortFileName, planFileName});
    if (std::optional<AtomicFileGroup::Failure> failure = files_->open()) {
        files_.reset();
        return reportError(*failure);
    }
    amort_ = files_->out(Amort).rdbuf();
    plan_ = files_->out(Plan).rdbuf();
    return std::nullopt;
}

// A failed write is kept by the file's buffer and reported by commit.
void ReportFiles::write(std::size_t file, const char* text, std::size_t length)
{
    std::streambuf* out = file == Amort ? amort_ : plan_;
    if (!out)
        return;
    const auto size = static_cast<std::streamsize>(length);
    // sputn works below the stream and leaves its state alone, so a short write has to be marked
    // there by hand.
    if (out->sputn(text, size) != size || out->sputn("\r\n", 2) != 2)
        files_->out(file).setstate(std::ios::badbit);
}

void ReportFiles::writeScheduleLine(const std::string& line) { write(Amort, line.data(), line.size()); }

void ReportFiles::writePlanLine(const Date& due, const std::string& text)
{
    std::string line = planDatLine(due, text);
    write(Plan, line.data(), line.size());
}

// The sinks hold this object's address, so it must outlive them.
ScheduleSinks ReportFiles::sinks(std::function<void(const GraphSample&)> graphSample)
{
    return ScheduleSinks{
        [this](const std::string& line) { writeScheduleLine(line); },
        [this](const Date& due, const std::string& text) { writePlanLine(due, text); },
        std::move(graphSample),
    };
}

std::optional<ReportError> ReportFiles::commit()
{
    std::optional<ReportError> error;
    if (!files_)
        error = ReportError{"the report files were not started"};
    else if (std::optional<AtomicFileGroup::Failure> failure = files_->commit())
        error = reportError(*failure);
    // Runs after a success too, so every commit needs its own create; a second one in a row
    // reports files that were not started.
    discard();
    return error;
}

void ReportFiles::discard()
{
    amort_ = nullptr;
    plan_ = nullptr;
    files_.reset();
}

PlanFileReading readPlanFile(const std::filesystem::path& path)
{
    std::ifstream in;
    if (std::optional<std::string> failure = openForReading(path, in)) {
        PlanFileReading reading;
        reading.error = ReportError{"cannot read " + path.string() + ": " + *failure};
        return reading;
    }
    return readPlanFile(in, path.string());
}

PlanFileReading readPlanFile(std::istream& in, const std::string& name)
{
    PlanFileReading reading;
    PlanLineReader lines(in);
    auto reject = [&](const std::string& what) {
        reading.entries.clear();
        reading.error = ReportError{name + " line " + std::to_string(lines.lineNumber()) + ": " + what};
    };
    std::string line;
    for (;;) {
        const PlanLineReader::Read got = lines.next(line);
        if (got == PlanLineReader::Read::EndOfFile)
            break;
        if (got == PlanLineReader::Read::TooLong) {
            reading.entries.clear();
            reading.error = ReportError{name + " " + planLineTooLong(lines.lineNumber())};
            return reading;
        }
        if (!isBlankPlanLine(line)) {
            const PlanLineDate date = planLineDate(line);
            if (!date.start) {
                reject(date.reason);
                return reading;
            }
            const std::string_view text = std::string_view(line).substr(date.start->afterYear);
            // The whole rest of the line is checked before the cut, so bad bytes beyond the kept
            // characters also reject the file.
            if (!isUtf8Text(text)) {
                reject(notUtf8TextReason);
                return reading;
            }
            reading.entries.push_back(PlanFileEntry{date.start->dueDate, textOfLine(firstCharacters(text, maxPlanTextCharacters))});
        }
        // A last line without a line end still carries an entry, so the loop ends only after
        // handling it.
        if (got == PlanLineReader::Read::LastLineWithoutEnd)
            break;
    }
    // A read error can look like the end of the file; without this test the entries read so far
    // would pass for the whole plan.
    if (in.bad())
        reject("cannot be read");
    return reading;
}

}
