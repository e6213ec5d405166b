#include "amortization/report_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "shell/data_files.h"
#include "shell/plan_file.h"
#include "shell/utf8_text.h"

namespace owezap {

namespace {

constexpr std::size_t longestPlanText = 127;

std::string systemReason(int error) { return std::generic_category().message(error); }

}

std::string planDatLine(const Date& due, const std::string& text)
{
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%d %d %d ", due.month, due.day, due.year);
    std::string line(buffer, static_cast<std::size_t>(length));
    // The blank before the text is read back as its first character.
    line += lineOfText(text, longestPlanText - 1);
    return line;
}

ReportFiles::~ReportFiles() { discard(); }

std::optional<ReportError> ReportFiles::start(File& file, const std::filesystem::path& directory, const char* name)
{
    file.finalPath = directory / name;
    file.partialPath = directory / ("." + std::string(name) + "." + std::to_string(::getpid()) + ".part");
    file.stream = std::fopen(file.partialPath.c_str(), "wb");
    if (!file.stream)
        return ReportError{"cannot create " + file.finalPath.string() + ": " + systemReason(errno)};
    std::setvbuf(file.stream, nullptr, _IOFBF, 1 << 16);
    return std::nullopt;
}

std::optional<ReportError> ReportFiles::create(const std::filesystem::path& directory)
{
    discard();
    writeFailed_ = false;
    writeError_.clear();
    if (auto error = start(amort_, directory, amortFileName))
        return error;
    if (auto error = start(plan_, directory, planFileName)) {
        discard();
        return error;
    }
    return std::nullopt;
}

void ReportFiles::write(File& file, const char* text, std::size_t length)
{
    if (!file.stream || writeFailed_)
        return;
    if (std::fwrite(text, 1, length, file.stream) != length || std::fwrite("\r\n", 1, 2, file.stream) != 2) {
        writeFailed_ = true;
        writeError_ = "cannot write " + file.finalPath.string() + ": " + systemReason(errno);
    }
}

void ReportFiles::writeScheduleLine(const std::string& line) { write(amort_, line.data(), line.size()); }

void ReportFiles::writePlanLine(const Date& due, const std::string& text)
{
    std::string line = planDatLine(due, text);
    write(plan_, line.data(), line.size());
}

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
    if (writeFailed_)
        error = ReportError{writeError_};
    for (File* file : {&plan_, &amort_}) {
        if (!file->stream)
            continue;
        bool closed = std::fclose(file->stream) == 0;
        file->stream = nullptr;
        if (!closed && !error)
            error = ReportError{"cannot write " + file->finalPath.string() + ": " + systemReason(errno)};
    }
    if (!error) {
        for (File* file : {&plan_, &amort_}) {
            if (file->partialPath.empty())
                continue;
            std::error_code failure;
            std::filesystem::rename(file->partialPath, file->finalPath, failure);
            if (failure) {
                error = ReportError{"cannot replace " + file->finalPath.string() + ": " + failure.message()};
                break;
            }
            file->partialPath.clear();
        }
    }
    discard();
    return error;
}

void ReportFiles::discard()
{
    for (File* file : {&amort_, &plan_}) {
        if (file->stream) {
            std::fclose(file->stream);
            file->stream = nullptr;
        }
        if (!file->partialPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove(file->partialPath, ignored);
            file->partialPath.clear();
        }
    }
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
            if (!isUtf8Text(text)) {
                reject(notUtf8TextReason);
                return reading;
            }
            reading.entries.push_back(PlanFileEntry{date.start->dueDate, textOfLine(firstCharacters(text, longestPlanText))});
        }
        if (got == PlanLineReader::Read::LastLineWithoutEnd)
            break;
    }
    if (in.bad())
        reject("cannot be read");
    return reading;
}

}
