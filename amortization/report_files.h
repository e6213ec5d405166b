// The two report files of an amortization, amort.dat (the listing) and plan.dat
// (one dated line per accelerated payment), and the reading of plan.dat back into
// dated entries. The two files are saved together (storage/atomic_file): each is
// streamed into a temporary file beside its final name, and they take their names
// only when both are complete, so a half-written report is never read back and the
// folder never holds the listing of one evaluation with the plan of another.
#pragma once

#include <filesystem>
#include <memory>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "amortization/schedule.h"
#include "calendar/date.h"
#include "storage/atomic_file.h"

namespace owezap {

inline constexpr const char* amortFileName = "amort.dat";
inline constexpr const char* planFileName = "plan.dat";

// One line of plan.dat without its line end: "1 5 2027 pay $10.00 to   Visa", the
// text cut and its line breaks written so that it reads back as " " + text.
std::string planDatLine(const Date& due, const std::string& text);

struct ReportError {
    std::string message;   // "cannot write /x/amort.dat: it is write-protected"
};

class ReportFiles {
public:
    ReportFiles() = default;
    ReportFiles(const ReportFiles&) = delete;
    ReportFiles& operator=(const ReportFiles&) = delete;
    ~ReportFiles();

    // Starts amort.dat and plan.dat in the directory. What an earlier run left
    // unfinished is finished or removed first.
    std::optional<ReportError> create(const std::filesystem::path& directory);

    void writeScheduleLine(const std::string& line);
    void writePlanLine(const Date& due, const std::string& text);

    // Sinks that write the schedule's lines here; samples go to the given sink.
    ScheduleSinks sinks(std::function<void(const GraphSample&)> graphSample = {});

    // Both files on the disk, then they replace amort.dat and plan.dat together.
    std::optional<ReportError> commit();
    // Removes the unfinished files; the last complete reports stay.
    void discard();

private:
    void write(std::size_t file, const char* text, std::size_t length);

    std::unique_ptr<AtomicFileGroup> files_;
    std::streambuf* amort_ = nullptr;
    std::streambuf* plan_ = nullptr;
};

// One line of plan.dat: its date and its text, which keeps the blank that stood
// between the year and "pay $".
struct PlanFileEntry {
    Date dueDate;
    std::string text;
};

struct PlanFileReading {
    std::vector<PlanFileEntry> entries;
    std::optional<ReportError> error;   // the first bad line; then no entries
};

// Accepts lines ended by CR LF or by LF alone; blank lines are skipped. A line must
// start with month (1 to 12), day (1 to 31) and year; the text is kept to 127
// characters.
PlanFileReading readPlanFile(const std::filesystem::path& path);
// The same from a stream; name is the file's name in messages.
PlanFileReading readPlanFile(std::istream& in, const std::string& name);

}
