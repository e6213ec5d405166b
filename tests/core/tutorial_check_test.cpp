/*
 * Checks the two steps a tutorial text passes before it is scrambled: normaliseLineEnds turns CR
 * LF into LF, and checkScriptText returns an error with a line number and a message, or nothing.
 */
#include <gtest/gtest.h>

#include "tutorial/script_check.h"

namespace owezap {
namespace {

struct CheckCase {
    const char* what;
    std::string text;
    int refusedLine;   // 0: accepted, -1: refused as a whole
};

TEST(ScriptCheck, RefusesWhatAScriptCannotHoldOrShow)
{
    std::string longMessage;
    // Gives 1975 characters, 56 over the limit, while no single line is too long by itself.
    for (int n = 0; n < 25; ++n)
        longMessage += std::string(78, 'm') + "\n";   // 25 x 79 characters with blanks
    const CheckCase cases[] = {
        {"plain text with a header and a chain", "#%Title\nSome text\n\nMore text\n#!next.tut\n", 0},
        {"a line of 79 characters", std::string(79, 'x') + "\n", 0},
        {"a line of 80 characters", "ok\n" + std::string(80, 'x') + "\n", 2},
        {"a tab", "one\ttwo\n", 1},
        {"a vertical tab", "one\x0btwo\n", 1},
        {"a chain out of the program directory", "text\n#!../x.tut\n", 2},
        {"a chain into a folder", "text\n#!sub/x.tut\n", 2},
        {"a chained name of 14 characters", "text\n#!fourteen_c.tut\n", 2},
        {"a chain without a name", "text\n#!\n", 2},
        {"a line after the chain", "text\n#!next.tut\nlost\n", 3},
        {"a message over 1919 characters", longMessage, -1},
    };
    for (const auto& c : cases) {
        auto error = checkScriptText(c.text);
        if (c.refusedLine == 0) {
            // The streamed part runs only when the expectation fails, so error holds a value
            // there.
            EXPECT_FALSE(error) << c.what << ": " << error->message;
            continue;
        }
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->line, c.refusedLine < 0 ? 0 : c.refusedLine) << c.what;
        EXPECT_FALSE(error->message.empty()) << c.what;
    }
}

TEST(ScriptCheck, CarriageReturnsOnlyAsPartOfLineEnds)
{
    NormalisedText normalised = normaliseLineEnds("one\r\ntwo\r\n");
    EXPECT_FALSE(normalised.error);
    EXPECT_EQ(normalised.text, "one\ntwo\n");

    normalised = normaliseLineEnds("one\ntw\ro\n");
    ASSERT_TRUE(normalised.error);
    EXPECT_EQ(normalised.error->line, 2);
}

}
}
