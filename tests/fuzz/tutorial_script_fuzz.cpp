// A scrambled tutorial script of any bytes, descrambled and read as the display
// reads it, and shown from the program directory with its chains: messages within
// their limits, chained names that never leave the program directory, chains that
// end.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tests/fuzz/fuzz_support.h"
#include "tutorial/script_display.h"
#include "tutorial/script_scrambling.h"

using namespace owezap;

namespace {

std::filesystem::path programFolder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("owezap-fuzz-tutorial-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        ::setenv("OZDIR", path.c_str(), 1);
        return path;
    }();
    return folder;
}

void requirePlainName(const std::string& name)
{
    if (!isPlainScriptName(name))
        return;
    fuzzing::require(name.size() <= maxScriptNameLength && name.find('/') == std::string::npos &&
                         name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
                         name.find('\0') == std::string::npos,
                     "a chained name that could leave the program directory: " + name);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(fuzzing::asText(data, size));
    std::istringstream scrambled(bytes);
    std::ostringstream plain;
    DescrambleOutcome outcome = descrambleStream(scrambled, plain);
    if (outcome.status != DescrambleStatus::Done)
        return 0;
    {
        std::istringstream text(plain.str());
        ScriptState state;
        ScriptTurn turn = readScriptTurn(text, state);
        fuzzing::require(state.message.size() <= maxMessageLength, "a message over its limit");
        if (turn.chainedName)
            requirePlainName(*turn.chainedName);
    }

    // A script that descrambles, as the script of the program directory, chained to
    // itself or to whatever it names. (One that does not is shown by nobody; the
    // display's refusal of it is the same test as above, and the file costs time.)
    const std::filesystem::path folder = programFolder();
    std::ofstream(folder / "s.tut", std::ios::binary) << bytes;
    int boxes = 0;
    TutorialBoxes shown{
        [&](const std::string& message) {
            ++boxes;
            fuzzing::require(message.size() <= maxMessageLength + maxHeaderLength, "a box over its limit");
            return BoxAnswer::Ok;
        },
        [&](const std::string& notice) { fuzzing::require(!notice.empty(), "an empty notice"); },
    };
    tutorialFailureTold = false;
    displayTutorialScript("s.tut", shown);
    fuzzing::require(boxes <= maxChainedScripts, "a chain that did not stop");
    return 0;
}
