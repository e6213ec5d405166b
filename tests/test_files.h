// Files for tests: a folder of its own for each test, and whole files written and
// read byte for byte, so line ends are seen as they are on disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace owezap::testing {

// The folders the tests made, removed when the test program ends: thousands of runs
// otherwise fill the temporary folder.
class FoldersRemovedAtExit {
public:
    ~FoldersRemovedAtExit()
    {
        for (const std::filesystem::path& folder : folders_) {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    }
    void add(const std::filesystem::path& folder) { folders_.push_back(folder); }

private:
    std::vector<std::filesystem::path> folders_;
};

inline FoldersRemovedAtExit& foldersRemovedAtExit()
{
    static FoldersRemovedAtExit folders;
    return folders;
}

inline std::filesystem::path freshDirectory(const std::string& purpose)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = purpose + "-" + (test ? std::string(test->test_suite_name()) + "." + test->name() : "x") +
                       "-" + std::to_string(getpid());
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    auto directory = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    foldersRemovedAtExit().add(directory);
    return directory;
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}
