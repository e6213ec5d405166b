/*
 * Turns plain text into scrambled script bytes and back. Each line is stored as a key byte, its
 * characters shifted by their position modulo the key, an unshifted line end byte, and a check
 * byte that brings the line's sum to 0 modulo 256. The position runs on through the whole file and
 * counts characters and line ends, but not key or check bytes, so both directions must count
 * alike. Scrambling looks for a key that turns no character into the line end byte; descrambling
 * stops at the first line whose key or check fails.
 */
#include "tutorial/script_scrambling.h"

#include <fstream>
#include <istream>
#include <ostream>

namespace owezap {

namespace {

constexpr uint8_t lineEnd = 10;
// A missing check byte or next key at the end of the file reads as this.
constexpr uint8_t endOfFileByte = 255;

// The modulus must not be 0. With moduli up to 255 the offset is at most 254 and fits the byte.
uint8_t positionOffset(uint32_t position, int modulus) { return static_cast<uint8_t>(position % modulus); }

// Next byte of the stream, or none at its end.
std::optional<uint8_t> readByte(std::istream& in)
{
    char c;
    if (!in.get(c))
        return std::nullopt;
    return static_cast<uint8_t>(c);
}

// A small fixed generator: the same text and seed always give the same file, so
// builds are reproducible.
uint32_t nextRandom(uint32_t& state)
{
    // The low bits of such a generator repeat after few steps, so the upper 16 are handed out.
    state = state * 1664525u + 1013904223u;
    return state >> 16;
}

// Whether every character of the line can be stored at its position under the
// modulus without turning into the line end byte.
bool keyFits(std::string_view characters, uint32_t firstPosition, int modulus)
{
    for (size_t n = 0; n < characters.size(); ++n) {
        if (scrambledByte(static_cast<uint8_t>(characters[n]), firstPosition + n, modulus) == scrambledLineEnd)
            return false;
    }
    return true;
}

}

// Undoes scrambledByte, wrapping modulo 256. With modulus 5, "A" (65) at position 7 has offset 2
// and is stored as 63, and 63 + 2 gives 65 again; at position 8 the offset is 3 and the signs
// swap, so it is stored as 68.
uint8_t descrambledCharacter(uint8_t c, uint32_t position, int modulus)
{
    uint8_t m = positionOffset(position, modulus);
    return position % 2 == 1 ? static_cast<uint8_t>(c + m) : static_cast<uint8_t>(c - m);
}

uint8_t scrambledByte(uint8_t p, uint32_t position, int modulus)
{
    uint8_t m = positionOffset(position, modulus);
    return position % 2 == 1 ? static_cast<uint8_t>(p - m) : static_cast<uint8_t>(p + m);
}

// Key byte 251 reads as -5 and gives modulus 5; 128 reads as -128 and gives 128, which only the
// wider int can hold. Key 0 stays 0, for the caller to refuse.
int firstLineModulus(uint8_t keyByte)
{
    int signedKey = static_cast<int8_t>(keyByte);
    return signedKey < 0 ? -signedKey : signedKey;
}

// Characters go out as they are read, before their line's check, so after a failure the output
// already holds text and a caller must go by the status.
DescrambleOutcome descrambleStream(std::istream& scrambled, std::ostream& plain)
{
    int line = 1;
    // An empty file has no key at all; the end of the file reads as -1, modulus 1.
    uint8_t keyByte = readByte(scrambled).value_or(endOfFileByte);
    int modulus = firstLineModulus(keyByte);
    uint8_t sum = keyByte;
    uint32_t position = 0;
    bool lastWasLineEnd = false;
    for (;;) {
        // Tested before any character is read, since the offset is a remainder by this modulus.
        if (modulus == 0)
            return {DescrambleStatus::ZeroKey, line};
        auto c = readByte(scrambled);
        if (!c) {
            if (scrambled.bad())
                return {DescrambleStatus::CannotOpenScript, line};
            // After a line end the counter already names the next line: three ended lines leave it
            // at 4, and 3 is reported. An empty file reports 0.
            int linesRead = position == 0 || lastWasLineEnd ? line - 1 : line;
            return {plain ? DescrambleStatus::Done : DescrambleStatus::CannotWriteTarget, linesRead};
        }
        ++position;
        // The line end is recognised by its stored byte before any shifting, which is why
        // scrambling must keep characters off that byte.
        uint8_t ch = *c == scrambledLineEnd ? lineEnd : descrambledCharacter(*c, position, modulus);
        sum = static_cast<uint8_t>(sum + ch);
        plain.put(static_cast<char>(ch));
        if (!plain)
            return {DescrambleStatus::CannotWriteTarget, line};
        lastWasLineEnd = ch == lineEnd;
        if (!lastWasLineEnd)
            continue;
        // The sum runs over the key and the plain characters, not the stored ones; the check byte
        // must bring it to 0.
        sum = static_cast<uint8_t>(sum + readByte(scrambled).value_or(endOfFileByte));
        if (sum != 0)
            return {DescrambleStatus::CheckFailed, line};
        ++line;
        keyByte = readByte(scrambled).value_or(endOfFileByte);
        // Unlike the first line's key, later ones are read unsigned: 251 means modulus 251 here.
        // After the last line the missing key reads as 255, so the loop reaches the end of the
        // file and not the zero key case.
        modulus = keyByte;
        sum = keyByte;
    }
}

DescrambleOutcome descrambleScriptFile(const std::filesystem::path& scriptPath,
                                       const std::filesystem::path& targetPath)
{
    // A directory of that name would open and read as an empty script.
    std::error_code error;
    // The script is tested and opened before the target, so a missing script does not empty an
    // existing target.
    if (!std::filesystem::is_regular_file(scriptPath, error))
        return {DescrambleStatus::CannotOpenScript, 0};
    std::ifstream script(scriptPath, std::ios::binary);
    if (!script)
        return {DescrambleStatus::CannotOpenScript, 0};
    std::ofstream target(targetPath, std::ios::trunc);
    if (!target)
        return {DescrambleStatus::CannotWriteTarget, 0};
    DescrambleOutcome outcome = descrambleStream(script, target);
    // Closing flushes what is still buffered, so a late write error shows only now. An earlier
    // failure keeps its own status.
    target.close();
    if (outcome.status == DescrambleStatus::Done && !target)
        outcome.status = DescrambleStatus::CannotWriteTarget;
    return outcome;
}

bool descrambleScript(const std::filesystem::path& scriptPath, const std::filesystem::path& targetPath)
{
    return descrambleScriptFile(scriptPath, targetPath).status == DescrambleStatus::Done;
}

// Expects bare line feeds. A last line without one is stored with a line end all the same, and an
// empty text gives no bytes.
ScrambleResult scrambleText(std::string_view plainText, uint32_t keySeed)
{
    ScrambleResult result;
    uint32_t random = keySeed;
    uint32_t position = 0;
    int lineNumber = 0;
    size_t start = 0;
    while (start < plainText.size()) {
        ++lineNumber;
        size_t end = plainText.find('\n', start);
        std::string_view characters =
            plainText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? plainText.size() : end + 1;

        uint32_t firstPosition = position + 1;
        bool isFirstLine = lineNumber == 1;
        // The first line's key is read signed: moduli 1 to 128 are all it can have.
        int modulusCount = isFirstLine ? 128 : 255;
        int firstChoice = static_cast<int>(nextRandom(random) % modulusCount);
        std::optional<int> modulus;
        // Goes once round all the moduli from a random start: with 255 of them and a first choice
        // of 254, it tries 255, then 1, 2 and so on.
        for (int tried = 0; tried < modulusCount && !modulus; ++tried) {
            int candidate = (firstChoice + tried) % modulusCount + 1;
            if (keyFits(characters, firstPosition, candidate))
                modulus = candidate;
        }
        if (!modulus) {
            result.error = ScrambleError{lineNumber, "no key can store this line: a character of it would "
                                                     "always be read back as a line end"};
            result.bytes.clear();
            return result;
        }
        uint8_t keyByte = static_cast<uint8_t>(*modulus);
        // Modulus 5 may thus be stored as 251. 128 is left out because 256 - 128 is the same byte.
        if (isFirstLine && *modulus < 128 && nextRandom(random) % 2 == 1)
            keyByte = static_cast<uint8_t>(256 - *modulus);   // the same modulus, read signed

        uint8_t sum = keyByte;
        result.bytes.push_back(static_cast<char>(keyByte));
        for (char character : characters) {
            uint8_t p = static_cast<uint8_t>(character);
            result.bytes.push_back(static_cast<char>(scrambledByte(p, ++position, *modulus)));
            sum = static_cast<uint8_t>(sum + p);
        }
        // The line end takes up a position too, as it does when descrambling; otherwise later
        // lines would be shifted wrongly.
        ++position;
        result.bytes.push_back(static_cast<char>(scrambledLineEnd));
        sum = static_cast<uint8_t>(sum + lineEnd);
        // For the line "A" with key 5 the sum is 5 + 65 + 10 = 80, so the check byte is 176.
        result.bytes.push_back(static_cast<char>(static_cast<uint8_t>(-sum)));
    }
    return result;
}

}
