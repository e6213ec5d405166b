#include "storage/program_directory.h"

#include <cstdlib>
#include <system_error>

namespace owezap {

namespace {

std::optional<std::filesystem::path> fixedDirectory;
FilePlaces places = placesFromEnvironment();

std::optional<std::filesystem::path> executableFolder()
{
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return executable.parent_path();
}

// The XDG rules ignore a variable that is empty or holds a relative path.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path homeFolder()
{
    if (auto home = absoluteFromEnvironment("HOME"))
        return *home;
    return std::filesystem::temp_directory_path();
}

}

FilePlaces placesFromEnvironment()
{
    FilePlaces found;
    found.userDataFolder =
        absoluteFromEnvironment("XDG_DATA_HOME").value_or(homeFolder() / ".local/share") / "owezap";
    found.settingsFolder = absoluteFromEnvironment("XDG_CONFIG_HOME").value_or(homeFolder() / ".config") / "owezap";
    found.dataFolders.push_back(found.userDataFolder);
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list = (dataDirs != nullptr && *dataDirs != '\0') ? dataDirs : "/usr/local/share/:/usr/share/";
    while (!list.empty()) {
        size_t colon = list.find(':');
        std::string_view folder = list.substr(0, colon);
        if (folder.starts_with("/"))
            found.dataFolders.push_back(std::filesystem::path(folder) / "owezap");
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return found;
}

void setFilePlaces(FilePlaces given) { places = std::move(given); }

const FilePlaces& filePlaces() { return places; }

std::optional<std::filesystem::path> ozdirFolder()
{
    if (fixedDirectory)
        return fixedDirectory;
    const char* value = std::getenv("OZDIR");
    if (value == nullptr)
        return std::nullopt;
    std::string directory(value);
    // One trailing separator is dropped, as the user may type it either way.
    if (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    return std::filesystem::path(directory);
}

std::vector<std::filesystem::path> dataSearchFolders()
{
    if (fixedDirectory)
        return {*fixedDirectory};
    std::vector<std::filesystem::path> folders;
    if (auto ozdir = ozdirFolder())
        folders.push_back(ozdir->empty() ? std::filesystem::path(".") : *ozdir);
    if (auto executable = executableFolder()) {
        folders.push_back(*executable);
        folders.push_back((*executable / "../share/owezap").lexically_normal());
    }
    folders.insert(folders.end(), places.dataFolders.begin(), places.dataFolders.end());
    return folders;
}

std::optional<std::filesystem::path> findDataFile(std::string_view fileName)
{
    for (const std::filesystem::path& folder : dataSearchFolders()) {
        std::error_code error;
        std::filesystem::path candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::filesystem::path programDirectory()
{
    if (auto ozdir = ozdirFolder())
        return *ozdir;
    return places.userDataFolder;
}

std::filesystem::path programFile(std::string_view fileName)
{
    auto directory = programDirectory();
    return directory.empty() ? std::filesystem::path(fileName) : directory / fileName;
}

std::optional<std::string> makeProgramDirectory()
{
    if (ozdirFolder())
        return std::nullopt;
    const std::filesystem::path folder = places.userDataFolder;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return std::nullopt;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot create the folder " + folder.string() + ": " + error.message();
    // The reports show a person's debts.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return std::nullopt;
}

void setProgramDirectoryForTesting(std::optional<std::filesystem::path> directory) { fixedDirectory = directory; }

}
