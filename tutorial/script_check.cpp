/*
 * Readies a plain tutorial text for scrambling and finds the first thing in it that a script
 * cannot hold or show. Line ends are normalised first, because the check counts a carriage return
 * as a control character. The check goes through the lines one by one, then runs the whole text
 * through readScriptTurn, the reader the display uses, so that the message is measured as it would
 * be shown.
 */
#include "tutorial/script_check.h"

#include <sstream>

#include "tutorial/script_display.h"

namespace owezap {

NormalisedText normaliseLineEnds(std::string_view plainText)
{
    NormalisedText result;
    int line = 1;
    for (size_t n = 0; n < plainText.size(); ++n) {
        char c = plainText[n];
        if (c == '\r') {
            // Only the carriage return is dropped here; the next pass copies the line feed and
            // counts the line.
            if (n + 1 < plainText.size() && plainText[n + 1] == '\n')
                continue;
            result.error = ScrambleError{line, "a carriage return that does not end the line"};
            result.text.clear();
            return result;
        }
        if (c == '\n')
            ++line;
        result.text.push_back(c);
    }
    return result;
}

std::optional<ScrambleError> checkScriptText(std::string_view plainText)
{
    int lineNumber = 0;
    bool chained = false;
    size_t start = 0;
    while (start < plainText.size()) {
        ++lineNumber;
        size_t end = plainText.find('\n', start);
        std::string_view line =
            plainText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? plainText.size() : end + 1;

        // Even an empty line is refused here, but a line feed that merely ends the chain line
        // starts no further line.
        if (chained)
            return ScrambleError{lineNumber, "a line after the chain line (#!) would never be shown"};
        for (char c : line) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 32 || byte == 127)
                return ScrambleError{lineNumber, "control character " + std::to_string(byte) +
                                                     "; a script line holds only printable text"};
        }
        // The limit counts bytes: 40 characters of two bytes each make 80 and are refused.
        if (line.size() > maxScriptLineLength)
            return ScrambleError{lineNumber, std::to_string(line.size()) +
                                                 " characters; a script line holds at most 79"};
        if (line.starts_with("#!")) {
            if (!isPlainScriptName(line.substr(2)))
                return ScrambleError{lineNumber, "the chained script \"" + std::string(line.substr(2)) +
                                                     "\" must be a plain file name of 1 to 13 characters"};
            chained = true;
        }
    }
    // The reader adds a space after each shown line and a line feed for the end, so "0123456789"
    // with its line feed takes 12 characters of the message.
    std::istringstream text{std::string(plainText)};
    ScriptState state;
    if (readScriptTurn(text, state).messageCut)
        return ScrambleError{0, "the message passes 1919 characters; continue it in a chained script (#!)"};
    return std::nullopt;
}

}
