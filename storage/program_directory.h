// Where the program's files live. Read-only data (the tutorial scripts) are looked
// up in a list of folders; the files the program writes by fixed name (amort.dat,
// plan.dat) go to the user's data folder. OZDIR, when set, names a folder that comes
// first for both. The folders of the desktop (XDG base directories) are handed over
// at start-up by whoever knows them: the platform layer for the program, the
// environment for owezap-cli; this code only keeps and searches them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace owezap {

struct FilePlaces {
    std::vector<std::filesystem::path> dataFolders;   // the desktop's data folders, owezap/ inside each
    std::filesystem::path userDataFolder;              // XDG_DATA_HOME/owezap
    std::filesystem::path settingsFolder;              // XDG_CONFIG_HOME/owezap
};

// The folders as the XDG base directory rules derive them from the environment
// (XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CONFIG_HOME, HOME), each with owezap/ appended.
FilePlaces placesFromEnvironment();

void setFilePlaces(FilePlaces places);
const FilePlaces& filePlaces();

// OZDIR's folder, with one trailing separator dropped, or none when it is not set.
std::optional<std::filesystem::path> ozdirFolder();

// The folders searched, in order, for read-only data: OZDIR's; the executable's own
// folder (a build tree keeps the scripts there); ../share/owezap from the
// executable; the data folders.
std::vector<std::filesystem::path> dataSearchFolders();
// The first of those folders that holds the file; the name must be a plain file name.
std::optional<std::filesystem::path> findDataFile(std::string_view fileName);

// The folder the program writes its files of fixed name into: OZDIR's, else the
// user's data folder.
std::filesystem::path programDirectory();
std::filesystem::path programFile(std::string_view fileName);
// Creates the user's data folder (mode 0700) on first use; OZDIR's folder is the
// user's to make. Answers the reason, naming the folder, when it cannot be made.
std::optional<std::string> makeProgramDirectory();

// Fixes one folder for everything, read and written, as an OZDIR that no other
// folder backs; none goes back to the real places.
void setProgramDirectoryForTesting(std::optional<std::filesystem::path> directory);

}
