/*
 * Works out the program's folder afresh on each call and builds file paths in it. A folder fixed
 * for tests goes before OZDIR, and OZDIR before the link /proc/self/exe; if that cannot be read,
 * the current directory serves.
 */
#include "shell/program_directory.h"

#include <cstdlib>
#include <system_error>

namespace owezap {

namespace {

std::optional<std::filesystem::path> fixedDirectory;

std::filesystem::path executableDirectory()
{
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error);
    return executable.parent_path();
}

}

std::filesystem::path programDirectory()
{
    if (fixedDirectory)
        return *fixedDirectory;
    if (const char* value = std::getenv("OZDIR")) {
        // The size test below keeps the root whole: "/opt/oz/" becomes "/opt/oz", but "/" stays
        // "/".
        std::string directory(value);
        // One trailing separator is dropped, as the user may type it either way.
        if (directory.size() > 1 && directory.back() == '/')
            directory.pop_back();
        return std::filesystem::path(directory);
    }
    return executableDirectory();
}

std::filesystem::path programFile(std::string_view fileName)
{
    auto directory = programDirectory();
    // An OZDIR that is set but empty gives an empty path; "k4.tut" then stays a bare name,
    // relative to the current directory.
    return directory.empty() ? std::filesystem::path(fileName) : directory / fileName;
}

void setProgramDirectoryForTesting(std::optional<std::filesystem::path> directory) { fixedDirectory = directory; }

}
