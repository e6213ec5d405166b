// The two report files of an amortization, amort.dat (the listing) and plan.dat
// (one dated line per accelerated payment), and the reading of plan.dat back into
// dated entries. Each file is written beside its final name and takes that name only
// when it is complete, so a half-written report is never read back.
#pragma once

#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "amortization/schedule.h"
#include "shell/date.h"

namespace owezap {

inline constexpr const char* amortFileName = "amort.dat";
inline constexpr const char* planFileName = "plan.dat";

// One line of plan.dat without its line end: "1 5 2027 pay $10.00 to   Visa", the
// text cut and its line breaks written so that it reads back as " " + text.
std::string planDatLine(const Date& due, const std::string& text);

struct ReportError {
    std::string message;   // "cannot create /x/amort.dat: Permission denied"
};

class ReportFiles {
public:
    ReportFiles() = default;
    ReportFiles(const ReportFiles&) = delete;
    ReportFiles& operator=(const ReportFiles&) = delete;
    ~ReportFiles();

    // Starts amort.dat and then plan.dat in the directory.
    std::optional<ReportError> create(const std::filesystem::path& directory);

    void writeScheduleLine(const std::string& line);
    void writePlanLine(const Date& due, const std::string& text);

    // Sinks that write the schedule's lines here; samples go to the given sink.
    ScheduleSinks sinks(std::function<void(const GraphSample&)> graphSample = {});

    // Closes both files; complete, they replace amort.dat and plan.dat.
    std::optional<ReportError> commit();
    // Closes and removes the unfinished files; the last complete reports stay.
    void discard();

private:
    struct File {
        std::FILE* stream = nullptr;
        std::filesystem::path finalPath;
        std::filesystem::path partialPath;
    };
    std::optional<ReportError> start(File& file, const std::filesystem::path& directory, const char* name);
    void write(File& file, const char* text, std::size_t length);

    File amort_;
    File plan_;
    bool writeFailed_ = false;
    std::string writeError_;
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
