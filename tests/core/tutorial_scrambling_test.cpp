/*
 * Checks both directions of the script scrambling: descrambling against bytes worked out by hand,
 * and scrambling by sending its output back through the descrambler. A complete stored line is a
 * key byte, the shifted characters, a line end byte and a check byte that brings the sum of key,
 * characters and 10 to 0 modulo 256. Positions count on across lines, so what a byte stands for
 * depends on how much precedes it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "storage/program_directory.h"
#include "tests/test_files.h"
#include "tutorial/script_scrambling.h"

namespace owezap {
namespace {

using Bytes = std::vector<unsigned char>;

// Worked by hand. Key byte 0xFE: the first line reads it as -2, modulus 2; the
// second line as 254. "AB\n" at positions 1-3: 'A' = 64 + 1 % 2, 'B' = 66 - 2 % 2,
// line end 11; check = -(254 + 65 + 66 + 10) mod 256 = 117. "CD\n" at positions
// 4-6: 'C' = 71 - 4 % 254, 'D' = 63 + 5 % 254; check = -(254 + 67 + 68 + 10) = 113.
const Bytes keyAbove127OnBothLines = {0xFE, 64, 66, 11, 117, 0xFE, 71, 63, 11, 113};

struct DescrambleCase {
    const char* what;
    Bytes script;
    bool passes;
    std::string plainText;   // checked when the script passes
};

class Descramble : public ::testing::Test {
protected:
    std::filesystem::path directory = testing::freshDirectory("descramble");
    std::filesystem::path script = directory / "s.tut";
    std::filesystem::path target = directory / "plain.txt";
};

TEST_F(Descramble, CasesWorkedByHand)
{
    // Under key 1 nothing is shifted, so {0x01, 65, 11, 180} is the line "A": 1 + 65 + 10 = 76,
    // and 256 - 76 = 180.
    const DescrambleCase cases[] = {
        {"a key above 127: modulus 256 - key on the first line, the key itself later",
         keyAbove127OnBothLines, true, "AB\nCD\n"},
        {"the last check byte off by one", {0xFE, 64, 66, 11, 117, 0xFE, 71, 63, 11, 114}, false, ""},
        {"the first check byte off by one", {0xFE, 64, 66, 11, 116, 0xFE, 71, 63, 11, 113}, false, ""},
        {"a last line without line end is taken without check", {0x01, 65, 11, 180, 0x01, 'X', 'Y'}, true,
         "A\nXY"},
        {"an empty file", {}, true, ""},
        {"a key byte of 0 on the first line", {0x00, 65, 11, 180}, false, ""},
        {"a key byte of 0 on a later line", {0x01, 65, 11, 180, 0x00, 66, 11, 179}, false, ""},
        // 0xF7 reads as -9; the sum 247 + 10 = 1 needs the missing check to count as 255.
        {"a missing last check byte counts as 255", {0xF7, 11}, true, "\n"},
        {"a missing last check byte fails an ordinary line", {0x01, 65, 11}, false, ""},
        // Modulus 2, position 2: 10 - 2 % 2 = 10.
        {"a data byte that descrambles to 10 ends the line", {0xFE, 64, 10, 183}, true, "A\n"},
    };
    for (const auto& c : cases) {
        testing::writeBytes(script, c.script);
        EXPECT_EQ(descrambleScript(script, target), c.passes) << c.what;
        if (c.passes) {
            EXPECT_EQ(testing::readAll(target), c.plainText) << c.what;
        }
    }
}

TEST_F(Descramble, ReplacesTheTargetsContent)
{
    // Longer than the 6 new characters, so a target that was not cut to length would show a tail
    // of it.
    testing::writeText(target, "old plain text that is much longer\n");
    testing::writeBytes(script, keyAbove127OnBothLines);
    ASSERT_TRUE(descrambleScript(script, target));
    EXPECT_EQ(testing::readAll(target), "AB\nCD\n");
}

TEST_F(Descramble, AMissingScriptFailsAndLeavesTheTarget)
{
    testing::writeText(target, "kept\n");
    // The target may not be opened for writing before the script proves readable, or its old text
    // would be lost.
    EXPECT_FALSE(descrambleScript(directory / "none.tut", target));
    EXPECT_FALSE(descrambleScript(directory, target)) << "a directory is no script";
    EXPECT_EQ(testing::readAll(target), "kept\n");
}

TEST_F(Descramble, AFailingLineIsNamed)
{
    testing::writeBytes(script, {0xFE, 64, 66, 11, 117, 0xFE, 71, 63, 11, 114});
    DescrambleOutcome outcome = descrambleScriptFile(script, target);
    EXPECT_EQ(outcome.status, DescrambleStatus::CheckFailed);
    EXPECT_EQ(outcome.line, 2);
}

TEST_F(Descramble, ATargetThatCannotBeWrittenFails)
{
    testing::writeBytes(script, keyAbove127OnBothLines);
    // A folder at the target's path cannot be opened as a file, whatever rights the tests run
    // with.
    std::filesystem::create_directory(directory / "blocked");
    EXPECT_EQ(descrambleScriptFile(script, directory / "blocked").status, DescrambleStatus::CannotWriteTarget);
}

std::string descrambled(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::ostringstream out;
    // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
    // value.
    EXPECT_EQ(descrambleStream(in, out).status, DescrambleStatus::Done);
    return out.str();
}

TEST(Scramble, EveryStorableCharacterComesBackAtEveryPosition)
{
    std::string text;
    for (int line = 0; line < 12; ++line) {
        for (int c = 1; c < 256; ++c) {
            // A line feed would split the line. Dropping one character in three, a different third
            // on successive lines, moves a character to other positions from line to line.
            if (c != '\n' && (c + line) % 3 != 0)
                text.push_back(static_cast<char>(c));
        }
        text.push_back('\n');
    }
    for (uint32_t seed : {0u, 1u, 77u, 4000000000u}) {
        ScrambleResult result = scrambleText(text, seed);
        ASSERT_FALSE(result.error) << result.error->message;
        EXPECT_EQ(descrambled(result.bytes), text) << "seed " << seed;
    }
}

TEST(Scramble, TheLineEndByteAppearsOnlyAsLineEnd)
{
    // Characters 11 and 12 need the byte 11 under some keys; those keys are passed over.
    std::string text = "\x0b\x0c\x0b\x0c\x0b\x0c plain\n\x0c\x0b\x0c\x0b\n";
    ScrambleResult result = scrambleText(text, 5);
    ASSERT_FALSE(result.error);
    EXPECT_EQ(descrambled(result.bytes), text);
}

TEST(Scramble, EveryLineGetsItsLineEndAndCheck)
{
    ScrambleResult result = scrambleText("no line end", 3);
    ASSERT_FALSE(result.error);
    EXPECT_EQ(descrambled(result.bytes), "no line end\n");
    // The last byte is the check and the one before it the line end, though the text had none.
    EXPECT_EQ(static_cast<uint8_t>(result.bytes[result.bytes.size() - 2]), scrambledLineEnd);
}

TEST(Scramble, RefusesALineNoKeyCanStore)
{
    // Position 1 holds 12 (stored as 12 - 1 = 11 under every modulus above 1) and
    // position 2 holds 11 (stored as 11 under the modulus 1).
    ScrambleResult result = scrambleText("fine\n", 1);
    ASSERT_FALSE(result.error);
    result = scrambleText("\x0c\x0b\n", 1);
    ASSERT_TRUE(result.error);
    // Lines count from 1. On refusal bytes stays empty, so a caller has no half script to write.
    EXPECT_EQ(result.error->line, 1);
    EXPECT_TRUE(result.bytes.empty());
}

}
}
