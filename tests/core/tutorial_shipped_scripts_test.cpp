/*
 * Holds the shipped texts against the scripts the build made from them, then plays those scripts.
 * One test descrambles a script and compares it with its text; another follows the chains from the
 * named scripts twice, through the display with recording boxes and turn by turn through
 * readScriptTurn. The program directory, tutorialOn and tutorialFailureTold are globals, so they
 * are set before the display runs, and the first two are reset at the end. Where the build gives
 * the path of the scrambling tool, the tool is also run as a separate process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "display/shell_globals.h"
#include "storage/program_directory.h"
#include "tests/test_files.h"
#include "tutorial/script_check.h"
#include "tutorial/script_display.h"
#include "tutorial/script_scrambling.h"

namespace owezap {
namespace {

const std::filesystem::path textsDirectory = OWEZAP_TUTORIAL_TEXTS;
const std::filesystem::path programDirectoryOfBuild = OWEZAP_PROGRAM_DIRECTORY;

// Every script the program shows somewhere.
const char* const namedScripts[] = {
    "k4.tut",  "b22.tut", "c1.tut",  "g1.tut",  "g2.tut",  "g3.tut",  "g4.tut",  "g5.tut",
    "g6.tut",  "g7.tut",  "g8.tut",  "f10.tut", "f20.tut", "f30.tut", "f40.tut", "e10.tut",
    "j1.tut",  "f50.tut", "o1.tut",  "f60.tut", "p1.tut",  "h1.tut",  "l1.tut",
};

std::vector<std::filesystem::path> shippedTexts()
{
    std::vector<std::filesystem::path> texts;
    for (const auto& entry : std::filesystem::directory_iterator(textsDirectory)) {
        if (entry.path().extension() == ".txt")
            texts.push_back(entry.path());
    }
    return texts;
}

std::string scriptNameOf(const std::filesystem::path& text) { return text.stem().string() + ".tut"; }

TEST(ShippedScripts, EveryNamedScriptHasItsText)
{
    std::set<std::string> shipped;
    for (const auto& text : shippedTexts())
        shipped.insert(scriptNameOf(text));
    // The check runs one way: a text whose script is not in the list is allowed.
    for (const char* name : namedScripts)
        EXPECT_TRUE(shipped.count(name)) << name;
}

TEST(ShippedScripts, EachComesBackFromTheBuildAsItsTextAndPassesItsChecks)
{
    auto directory = testing::freshDirectory("shipped");
    for (const auto& text : shippedTexts()) {
        std::string name = scriptNameOf(text);
        EXPECT_LE(name.size(), maxScriptNameLength) << name;
        // Scrambling evens out line ends and closes the last line, so the text is brought to the
        // same form before the comparison.
        auto source = normaliseLineEnds(testing::readAll(text));
        ASSERT_FALSE(source.error) << name;
        std::string expected = source.text;
        if (!expected.empty() && expected.back() != '\n')
            expected.push_back('\n');

        auto plain = directory / "plain.txt";
        ASSERT_TRUE(descrambleScript(programDirectoryOfBuild / name, plain)) << name << " fails its check";
        std::string descrambled = testing::readAll(plain);
        EXPECT_EQ(descrambled, expected) << name;
        EXPECT_FALSE(checkScriptText(descrambled)) << name << " breaks a limit";
    }
    std::filesystem::remove_all(directory);
}

TEST(ShippedScripts, EachShowsWithinTheLimitsAlongItsWholeChain)
{
    auto directory = testing::freshDirectory("shipped");
    // The scripts are copied so that writing walk.txt beside them leaves the build's folder
    // untouched.
    for (const auto& text : shippedTexts())
        std::filesystem::copy_file(programDirectoryOfBuild / scriptNameOf(text), directory / scriptNameOf(text));
    setProgramDirectoryForTesting(directory);
    tutorialFailureTold = false;

    for (const char* name : namedScripts) {
        std::vector<std::string> messages, notices;
        TutorialBoxes boxes{[&](const std::string& message) {
                                messages.push_back(message);
                                return BoxAnswer::Ok;
                            },
                            [&](const std::string& notice) { notices.push_back(notice); }};
        tutorialOn = true;
        EXPECT_EQ(displayTutorialScript(name, boxes), BoxAnswer::Ok) << name;
        EXPECT_TRUE(notices.empty()) << name << ": " << (notices.empty() ? "" : notices[0]);
        EXPECT_FALSE(messages.empty()) << name << " shows nothing";
        for (const auto& message : messages) {
            EXPECT_LE(message.size(), maxMessageLength) << name;
            EXPECT_GT(message.size(), 100u) << name << " says too little: " << message;
        }

        // The same chain once more, read turn by turn, to see that nothing was cut.
        ScriptState state;
        std::optional<std::string> next = name;
        while (next) {
            auto temporary = directory / "walk.txt";
            ASSERT_TRUE(descrambleScript(directory / *next, temporary)) << *next;
            std::ifstream in(temporary);
            ScriptTurn turn = readScriptTurn(in, state);
            // A cut message still keeps within maxMessageLength, so the size check above cannot
            // reveal the loss.
            EXPECT_FALSE(turn.messageCut) << *next << " passes 1919 characters with its header";
            EXPECT_LE(state.header.size(), maxHeaderLength) << *next;
            // The message starts again from the carried header, as the next box would, so the
            // length is judged box by box and not for the chain as a whole.
            state.message = state.header;
            next = turn.chainedName;
        }
    }
    tutorialOn = false;
    setProgramDirectoryForTesting(std::nullopt);
    std::filesystem::remove_all(directory);
}

#ifdef OWEZAP_SCRAMBLE_PATH
// The tool as the build runs it: a script made from a text, and a text made from
// the script, give the text back; a text it cannot store is refused.
TEST(ScrambleTool, RoundTripAndRefusal)
{
    auto directory = testing::freshDirectory("tool");
    auto run = [](const std::string& arguments) {
        // Gives the status of the shell command, 0 on success. Error text is discarded, because
        // two of the runs below are meant to fail.
        return std::system((std::string(OWEZAP_SCRAMBLE_PATH) + " " + arguments + " 2>/dev/null").c_str());
    };
    // CR LF goes in and LF comes out: the tool evens out line ends, so the result differs from the
    // input in that alone.
    testing::writeText(directory / "in.txt", "#%Title\r\nFirst line\r\n\r\nSecond line\r\n#!next.tut\r\n");
    ASSERT_EQ(run((directory / "in.txt").string() + " " + (directory / "s.tut").string()), 0);
    ASSERT_EQ(run("--reverse " + (directory / "s.tut").string() + " " + (directory / "out.txt").string()), 0);
    EXPECT_EQ(testing::readAll(directory / "out.txt"), "#%Title\nFirst line\n\nSecond line\n#!next.tut\n");

    // 80 characters are one more than the display reads as one piece. The tool must report failure
    // and leave no script behind.
    testing::writeText(directory / "long.txt", std::string(80, 'x') + "\n");
    EXPECT_NE(run((directory / "long.txt").string() + " " + (directory / "long.tut").string()), 0);
    EXPECT_FALSE(std::filesystem::exists(directory / "long.tut"));

    // The check for key 1 and "Hi" is 68, so 69 makes the line fail.
    testing::writeBytes(directory / "bad.tut", {0x01, 'H', 'i', 11, 69});
    EXPECT_NE(run("--reverse " + (directory / "bad.tut").string() + " " + (directory / "bad.txt").string()), 0);
    std::filesystem::remove_all(directory);
}
#endif

}
}
