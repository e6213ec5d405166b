// The listing of a folder into a dialog's list, for the file dialogs.
#include "platform/platform.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace owezap::platform {

namespace {

// A pattern with neither '*' nor '?' may be the plain name of a folder, which dlgDirList then
// enters.
bool hasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// '*' any run of characters, '?' one character; letters match in either case, as
// people type patterns without minding the case of file names.
bool matchesPattern(const std::string& name, const std::string& pattern)
{
    // starP is the last '*' passed and starN the end of the run it covers so far. With name
    // "abcbd" and pattern "a*bd" the star first covers nothing, 'b' matches and 'c' fails against
    // 'd'; the run then grows to "bc" and "bd" matches the rest.
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // Only the latest star is retried; lengthening the run of an earlier one could not
            // match anything more.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over stand for empty runs, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}

bool dlgDirList(Handle hDlg, std::string& pathSpec, std::string& folder, int16_t listId, int16_t staticId,
                bool withDirectories)
{
    namespace fs = std::filesystem;
    std::string directory, pattern;
    std::error_code error;
    const fs::path base = folder.empty() ? fs::current_path(error) : fs::path(folder);
    const auto within = [&base](const std::string& path) { return fs::path(path).is_absolute() ? fs::path(path) : base / path; };
    const size_t slash = pathSpec.rfind('/');
    if (slash == std::string::npos) {
        pattern = pathSpec;
    } else {
        directory = pathSpec.substr(0, slash + 1);
        pattern = pathSpec.substr(slash + 1);
    }
    // A name of a directory alone enters it and lists everything.
    if (!hasWildcard(pattern) && !pattern.empty() && fs::is_directory(within(pathSpec), error)) {
        directory = pathSpec;
        directory.push_back('/');
        pattern.clear();
    }
    if (pattern.empty())
        pattern.assign(1, '*');
    // As entering it would: links and ".." resolved, and only a folder that is there.
    const fs::path current = fs::canonical(directory.empty() ? base : within(directory), error);
    // A failure returns here, before the dialog, pathSpec or folder has been changed.
    if (error || !fs::is_directory(current, error))
        return false;

    std::vector<std::string> files, directories;
    for (fs::directory_iterator entry(current, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // Kept apart from error, which ends the loop, so an entry whose kind cannot be read is
        // merely left out. Folders are listed whatever the pattern.
        std::error_code kindError;
        if (entry->is_directory(kindError))
            directories.push_back(name + "/");
        else if (entry->is_regular_file(kindError) && matchesPattern(name, pattern))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    std::sort(directories.begin(), directories.end());

    if (listId) {
        const Handle list = getDlgItem(hDlg, listId);
        listResetContent(list);
        for (const std::string& file : files)
            listAddString(list, file);
        if (withDirectories) {
            // The root folder has no parent to offer.
            if (current.has_relative_path())
                listAddString(list, "../");
            for (const std::string& name : directories)
                listAddString(list, name);
        }
    }
    if (staticId)
        setDlgItemText(hDlg, staticId, current.string());
    // The folder part has moved out of pathSpec into folder, so a next call with the same two
    // strings lists the same place again.
    pathSpec = pattern;
    folder = current.string();
    return true;
}

bool dlgDirSelect(Handle hDlg, std::string& selection, int16_t listId)
{
    const Handle list = getDlgItem(hDlg, listId);
    const int32_t index = listGetCurSel(list);
    // Without a selection the result is an empty string and false. The trailing slash added by
    // dlgDirList tells a folder from a file.
    selection = index < 0 ? std::string() : listGetText(list, index);
    return !selection.empty() && selection.back() == '/';
}

}
