// The scrambled form of tutorial scripts, both ways: descrambling with the line
// check for the display, scrambling for the tool that makes the script files.
// Each line is a key byte, its characters scrambled by position, and a check byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace owezap {

// The byte that always stands for a line end in a scrambled script.
inline constexpr uint8_t scrambledLineEnd = 11;

// The character that data byte c at position i (counted over the whole file from
// 1) stands for under the modulus k: c + i mod k at odd positions, c - i mod k at
// even ones, modulo 256.
uint8_t descrambledCharacter(uint8_t c, uint32_t position, int modulus);
// The inverse: the byte that stores the character p at position i.
uint8_t scrambledByte(uint8_t p, uint32_t position, int modulus);

// The first line's key byte is read as a signed number and its absolute value
// used, so a byte above 127 gives 256 minus the byte; later keys are unsigned.
int firstLineModulus(uint8_t keyByte);

enum class DescrambleStatus {
    Done,
    CannotOpenScript,
    CannotWriteTarget,
    CheckFailed,   // a completed line's 8-bit sum is not 0
    ZeroKey,       // a key byte of 0 would be a modulus of 0
};

struct DescrambleOutcome {
    DescrambleStatus status;
    int line;   // the line that failed, or the number of lines read
};

// Descrambles the stream into the plain text; stops at the first failing line,
// after writing the lines before it.
DescrambleOutcome descrambleStream(std::istream& scrambled, std::ostream& plain);
DescrambleOutcome descrambleScriptFile(const std::filesystem::path& scriptPath,
                                       const std::filesystem::path& targetPath);
// True when the whole script was descrambled into the target and every completed
// line passed its check; the target's old content is replaced.
bool descrambleScript(const std::filesystem::path& scriptPath, const std::filesystem::path& targetPath);

struct ScrambleError {
    int line;              // 1-based line of the plain text
    std::string message;
};

struct ScrambleResult {
    std::string bytes;                  // the script file's content when no error
    std::optional<ScrambleError> error;
};

// Scrambles plain text, one script line per text line; every line, the last
// included, is stored with its line end and check byte. keySeed varies the keys
// chosen, so equal lines of different scripts look different.
ScrambleResult scrambleText(std::string_view plainText, uint32_t keySeed);

}
