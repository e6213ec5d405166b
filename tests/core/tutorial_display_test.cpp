/*
 * Scripts are scrambled from plain text into a temporary program directory, shown through
 * displayTutorialScript, and judged by what reached two recording callbacks: message boxes, which
 * also return prepared answers, and notices. The program directory, tutorialOn and
 * tutorialFailureTold are globals that outlive a test, so the fixture sets them before the test
 * body runs. A test that expects a further failure notice has to clear tutorialFailureTold first.
 * Expected messages are exact, down to the space after a line of text and the closing line end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "display/shell_globals.h"
#include "storage/program_directory.h"
#include "tests/test_files.h"
#include "tutorial/script_display.h"
#include "tutorial/script_scrambling.h"

namespace owezap {
namespace {

// A program directory with scripts, and boxes that record what the user would see.
class TutorialDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProgramDirectoryForTesting(directory);
        tutorialOn = true;
        tutorialFailureTold = false;
        // Runs inside the display call, while the box would be open, so the folder is examined at
        // that very moment. One bad look keeps the flag false for the rest of the test. With no
        // answer queued the box returns Ok, so a test queues answers just where it needs another
        // one.
        boxes.showMessage = [this](const std::string& message) {
            messages.push_back(message);
            onlyScriptsWhileShown = onlyScriptsWhileShown && onlyScriptsInFolder();
            if (answers.empty())
                return BoxAnswer::Ok;
            BoxAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        };
        boxes.showNotice = [this](const std::string& notice) { notices.push_back(notice); };
    }
    void TearDown() override
    {
        setProgramDirectoryForTesting(std::nullopt);
        tutorialOn = false;
        std::filesystem::remove_all(directory);
    }

    // The seed is the length of the name, so a run can be repeated exactly. A failing ASSERT
    // returns from this helper only, not from the test that called it.
    void script(const std::string& name, const std::string& plainText)
    {
        ScrambleResult result = scrambleText(plainText, static_cast<uint32_t>(name.size()));
        ASSERT_FALSE(result.error);
        std::ofstream(directory / name, std::ios::binary) << result.bytes;
    }
    bool onlyScriptsInFolder() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            if (entry.path().extension() != ".tut")
                return false;
        return true;
    }
    BoxAnswer show(const std::string& name) { return displayTutorialScript(name, boxes); }

    std::filesystem::path directory = testing::freshDirectory("tutorial");
    TutorialBoxes boxes;
    std::deque<BoxAnswer> answers;
    std::vector<std::string> messages;
    std::vector<std::string> notices;
    bool onlyScriptsWhileShown = true;
};

struct MessageCase {
    const char* what;
    std::string plainText;
    std::string message;
};

TEST_F(TutorialDisplay, LinesFlowTogetherIntoOneMessage)
{
    // A text line gains a space, an empty or one-character line becomes a line end, and the
    // message closes with one more: "Line one " + line end + "Line two " + line end. A header is
    // followed by a blank line. An empty script leaves just the closing line end.
    const MessageCase cases[] = {
        {"three lines: text, empty, text", "Line one\n\nLine two\n", "Line one \nLine two \n"},
        {"a header and two lines", "#%Welcome\nLine one\nLine two\n", "Welcome\n\nLine one Line two \n"},
        {"a header replaces what came before it", "Gone\n#%Title\nKept\n", "Title\n\nKept \n"},
        {"a single character makes a paragraph break and is not shown", "First\nx\nSecond\n",
         "First \nSecond \n"},
        {"comments and a lone # are ignored", "# a note\n#\nText\n", "Text \n"},
        {"an empty script", "", "\n"},
    };
    for (const auto& c : cases) {
        messages.clear();
        script("s.tut", c.plainText);
        EXPECT_EQ(show("s.tut"), BoxAnswer::Ok) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0], c.message) << c.what;
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(TutorialDisplay, ALastLineWithoutLineEndIsShown)
{
    // Key 1 stores every character as itself; no line end, so no check byte.
    testing::writeBytes(directory / "s.tut", {0x01, 'H', 'i', ' ', 't', 'h', 'e', 'r', 'e'});
    show("s.tut");
    // The read of that line met the end of the file, so no empty line follows it.
    EXPECT_EQ(messages, std::vector<std::string>{"Hi there "});
}

TEST_F(TutorialDisplay, AChainCarriesTheHeaderAndEndsTheFirstScript)
{
    script("a.tut", "#%Title\nFirst part\n#!c1.tut\nNever shown\n");
    script("c1.tut", "Second part\n");
    EXPECT_EQ(show("a.tut"), BoxAnswer::Ok);
    EXPECT_EQ(messages, (std::vector<std::string>{"Title\n\nFirst part \n", "Title\n\nSecond part \n"}));
    EXPECT_TRUE(tutorialOn);
}

TEST_F(TutorialDisplay, CancelInTheFirstBoxOfAChainStopsItAndTheTutorial)
{
    script("a.tut", "First part\n#!c1.tut\n");
    script("c1.tut", "Second part\n");
    answers = {BoxAnswer::Cancel};
    EXPECT_EQ(show("a.tut"), BoxAnswer::Cancel);
    EXPECT_EQ(messages, std::vector<std::string>{"First part \n"});
    EXPECT_FALSE(tutorialOn);
}

TEST_F(TutorialDisplay, SilenceHoldsForTheScriptAndEveryScriptItChainsTo)
{
    // #+ also silences the text that stands before it, and the silence passes to c1.tut, which has
    // no #+ of its own. With no box there is no Cancel, so the result is Ok.
    script("a.tut", "Some text\n#+\nMore text\n#!c1.tut\n");
    script("c1.tut", "Chained text\n");
    EXPECT_EQ(show("a.tut"), BoxAnswer::Ok);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(TutorialDisplay, ShowsWhetherOrNotTutorialModeIsOn)
{
    tutorialOn = false;
    script("s.tut", "Shown all the same\n");
    show("s.tut");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TutorialDisplay, NoPlainTextStaysOnDisk)
{
    script("a.tut", "First part\n#!c1.tut\n");
    script("c1.tut", "Second part\n");
    show("a.tut");
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(onlyScriptsWhileShown) << "no plain text beside the scripts while a box is shown";
    EXPECT_TRUE(onlyScriptsInFolder());
}

TEST_F(TutorialDisplay, LimitsOfLineHeaderAndMessage)
{
    // The header line has 2 + 80 = 82 characters, so its first piece is #% and 77 h, and the
    // remaining 3 h arrive as ordinary text. The line of 100 splits into 79 + 21, and each piece
    // gains its own space.
    std::string eighty(80, 'h');
    std::string hundred = std::string(79, 'a') + std::string(21, 'b');
    script("s.tut", "#%" + eighty + "\n" + hundred + "\n");
    show("s.tut");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::string(77, 'h') + "\n\nhhh " + std::string(79, 'a') + " " + std::string(21, 'b') +
                               " \n")
        << "a line is read in pieces of 79 characters, so a header holds 77";

    std::string longText;
    // 30 lines of 70 characters and a space make 2130, more than a message holds. The text is cut
    // to exactly the limit and not continued in another box.
    for (int n = 0; n < 30; ++n)
        longText += std::string(70, 'x') + "\n";
    script("long.tut", longText);
    show("long.tut");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].size(), maxMessageLength);
}

TEST_F(TutorialDisplay, AMissingScriptShowsNothingAndIsToldOncePerRun)
{
    // A missing script also answers Ok, so a caller cannot tell from the result whether a box was
    // shown.
    EXPECT_EQ(show("gone.tut"), BoxAnswer::Ok);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "The tutorial script \"gone.tut\" could not be shown: the file is in none of the "
              "program's data folders.");
    show("other.tut");
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(tutorialOn) << "the tutorial goes on";

    script("s.tut", "Still shown\n");
    show("s.tut");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TutorialDisplay, ADamagedScriptShowsNothingOfItself)
{
    struct Case { const char* what; std::vector<unsigned char> bytes; };
    const Case cases[] = {
        // Key 1 stores characters as they are. The first line's check is
        // -(1 + 72 + 105 + 10) = 68; the second's would be -(1 + 89 + 111 + 10) = 45.
        {"a check byte off by one", {0x01, 'H', 'i', 11, 68, 0x01, 'Y', 'o', 11, 46}},
        {"a key byte of 0", {0x00, 'H', 'i', 11, 0}},
    };
    for (const auto& c : cases) {
        // Without this reset the second case would get no notice, as the first has already used up
        // the one allowed per run.
        tutorialFailureTold = false;
        notices.clear();
        testing::writeBytes(directory / "bad.tut", c.bytes);
        show("bad.tut");
        // In the first case line one passes its check, yet it is not shown either: the script is
        // verified to its end before a box opens.
        EXPECT_TRUE(messages.empty()) << c.what;
        ASSERT_EQ(notices.size(), 1u) << c.what;
        EXPECT_NE(notices[0].find("\"bad.tut\""), std::string::npos) << c.what;
        EXPECT_NE(notices[0].find("damaged"), std::string::npos) << c.what;
        EXPECT_TRUE(onlyScriptsInFolder()) << c.what;
    }
}

TEST_F(TutorialDisplay, AScriptIsTakenFromTheFirstDataFolderThatHoldsIt)
{
    // OZDIR naming a folder without scripts must not lose the installed ones.
    const std::filesystem::path ozdir = testing::freshDirectory("tutorial-ozdir");
    const std::filesystem::path installed = testing::freshDirectory("tutorial-installed");
    const FilePlaces realPlaces = filePlaces();
    // The directory set in SetUp would stand in for the search, so it is taken away to let OZDIR
    // and the list of data folders decide.
    setProgramDirectoryForTesting(std::nullopt);
    setFilePlaces(FilePlaces{{directory, installed}, directory, directory});
    const char* previousOzdir = std::getenv("OZDIR");
    // The text is copied because setenv may invalidate the pointer that getenv returned;
    // afterwards the pointer is just tested for null.
    const std::string keptOzdir = previousOzdir ? previousOzdir : "";
    setenv("OZDIR", ozdir.c_str(), 1);

    script("later.tut", "From the first data folder\n");
    ScrambleResult installedScript = scrambleText("From the second\n", 7);
    std::ofstream(installed / "later.tut", std::ios::binary) << installedScript.bytes;
    std::ofstream(installed / "only.tut", std::ios::binary) << installedScript.bytes;
    ScrambleResult own = scrambleText("From OZDIR\n", 9);
    std::ofstream(ozdir / "only.tut", std::ios::binary) << own.bytes;
    // later.tut is absent from OZDIR and lies in both data folders: the first one wins. only.tut
    // lies in OZDIR and in the second data folder: OZDIR wins.
    show("later.tut");
    show("only.tut");

    if (previousOzdir)
        setenv("OZDIR", keptOzdir.c_str(), 1);
    else
        unsetenv("OZDIR");
    setFilePlaces(realPlaces);
    std::filesystem::remove_all(ozdir);
    std::filesystem::remove_all(installed);
    EXPECT_EQ(messages, (std::vector<std::string>{"From the first data folder \n", "From OZDIR \n"}));
    EXPECT_TRUE(notices.empty());
}

TEST_F(TutorialDisplay, AChainNamesOnlyAPlainFileOfTheProgramDirectory)
{
    std::filesystem::create_directory(directory / "sub");
    script("sub/x.tut", "Elsewhere\n");
    script("c1.tut", "Here\n");
    // A separator of either kind, a step upwards, an empty name and too long a name are refused.
    // fourteen_c.tut has 14 characters, one more than thirteen1.tut, which is accepted below.
    const char* refused[] = {"sub/x.tut", "../c1.tut", "sub\\x.tut", "fourteen_c.tut", ""};
    for (const char* name : refused) {
        tutorialFailureTold = false;
        messages.clear();
        notices.clear();
        script("a.tut", std::string("First\n#!") + name + "\n");
        show("a.tut");
        EXPECT_EQ(messages, std::vector<std::string>{"First \n"}) << name;
        EXPECT_EQ(notices.size(), 1u) << name;
    }
    EXPECT_TRUE(isPlainScriptName("thirteen1.tut"));
}

TEST_F(TutorialDisplay, AChainStopsAtADamagedScript)
{
    script("a.tut", "First\n#!b.tut\n");
    testing::writeBytes(directory / "b.tut", {0x00});
    EXPECT_EQ(show("a.tut"), BoxAnswer::Ok);
    EXPECT_EQ(messages, std::vector<std::string>{"First \n"});
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(TutorialDisplay, ASilentCircleOfScriptsEnds)
{
    // The two scripts name each other, and #+ means no box opens in which the user could cancel,
    // so the display has to end the circle itself. It does so with one notice.
    script("a.tut", "#+\nText\n#!b.tut\n");
    script("b.tut", "#!a.tut\n");
    EXPECT_EQ(show("a.tut"), BoxAnswer::Ok);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(notices.size(), 1u);
}

}
}
