/*
 * Each call reads the settings file afresh and a change writes it out whole, so nothing is cached
 * between calls. The dialog functions keep their folder through the same name and value lines as
 * other callers. The path comes from filePlaces(), so the folders must be set first.
 */
#include "storage/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/program_directory.h"

namespace owezap {

namespace {

constexpr const char* lastFolderSetting = "last-folder";

struct Line {
    std::string name, value;
};

std::filesystem::path settingsFile() { return filePlaces().settingsFolder / "settings"; }

// A file that cannot be opened gives no lines, the same as an empty one.
std::vector<Line> readLines()
{
    std::vector<Line> lines;
    std::ifstream in(settingsFile(), std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        // Only the first '=' splits, so "a=b=c" is the name "a" with the value "b=c". A line
        // without '=' or with nothing before it is dropped.
        const size_t equals = text.find('=');
        if (equals != std::string::npos && equals > 0)
            lines.push_back({text.substr(0, equals), text.substr(equals + 1)});
    }
    return lines;
}

}

std::vector<std::string> keptValues(std::string_view name)
{
    std::vector<std::string> values;
    for (const Line& line : readLines())
        if (line.name == name)
            values.push_back(line.value);
    return values;
}

// The new values go after the lines of the other names; an empty list removes the name.
std::optional<std::string> keepValues(std::string_view name, const std::vector<std::string>& values)
{
    std::vector<Line> kept;
    for (Line& line : readLines())
        if (line.name != name)
            kept.push_back(std::move(line));
    for (const std::string& value : values)
        // A line end would split the value into lines of its own.
        if (value.find_first_of("\r\n") == std::string::npos)
            kept.push_back({std::string(name), value});
    std::error_code error;
    const std::filesystem::path folder = settingsFile().parent_path();
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error)
            return "cannot create the folder " + folder.string() + ": " + error.message();
        // Only a folder made here gets owner-only access; a failure to set it does not stop the
        // save.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    return saveAtomically(settingsFile(), [&kept](std::ostream& out) {
        for (const Line& line : kept)
            out << line.name << '=' << line.value << '\n';
        return static_cast<bool>(out);
    });
}

std::string fileDialogStartFolder()
{
    std::error_code status;
    const std::vector<std::string> kept = keptValues(lastFolderSetting);
    // With several values kept, the last one counts; a folder that no longer exists falls through
    // to HOME.
    if (!kept.empty() && std::filesystem::is_directory(kept.back(), status))
        return kept.back();
    if (const char* home = std::getenv("HOME"); home && *home == '/' && std::filesystem::is_directory(home, status))
        return home;
    // The error_code form answers an empty path on failure instead of throwing.
    return std::filesystem::current_path(status).string();
}

void rememberFileDialogFolder(const std::string& fullPath)
{
    const std::string folder = std::filesystem::path(fullPath).parent_path().string();
    std::error_code status;
    // A folder that cannot be kept costs the next dialog its start, nothing more.
    if (!folder.empty() && std::filesystem::is_directory(folder, status))
        (void)keepValues(lastFolderSetting, {folder});
}

}
