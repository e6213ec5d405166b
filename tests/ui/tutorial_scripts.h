// A program directory of its own for a test, holding the tutorial scripts the test
// writes: each box a test meets is then one it wrote, whatever the shipped texts say.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "storage/program_directory.h"
#include "tutorial/script_display.h"
#include "tutorial/script_scrambling.h"

namespace owezap::testing {

class TutorialScripts {
public:
    explicit TutorialScripts(const std::string& name)
        : directory(std::filesystem::temp_directory_path() /
                    ("owezap-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        setProgramDirectoryForTesting(directory);
        tutorialFailureTold = false;
    }
    ~TutorialScripts()
    {
        setProgramDirectoryForTesting(std::nullopt);
        std::filesystem::remove_all(directory);
    }
    TutorialScripts(const TutorialScripts&) = delete;
    TutorialScripts& operator=(const TutorialScripts&) = delete;

    // A script whose one box says its name: "f10.tut" shows "f10 ".
    void add(const std::string& scriptName)
    {
        ScrambleResult result = scrambleText(scriptName.substr(0, scriptName.find('.')) + "\n", 7);
        ASSERT_FALSE(result.error);
        std::ofstream(directory / scriptName, std::ios::binary) << result.bytes;
    }

    const std::filesystem::path directory;
};

}
