/*
 * Measures and cuts UTF-8 text by looking only at whether a byte continues a character or begins
 * one; the bytes are not otherwise validated. A second pair of functions swaps line breaks for
 * visible pictures and back, so that a text fits on one line of a file.
 */
#include "shell/utf8_text.h"

namespace owezap {

namespace {

constexpr std::string_view carriageReturnPicture = "\u240D";
constexpr std::string_view lineFeedPicture = "\u240A";

// Byte offset just past the first maxCharacters characters.
std::size_t endOfCharacters(std::string_view text, std::size_t maxCharacters)
{
    // Stray continuation bytes at the start belong to no character, as characterCount
    // counts them; every cut of the same text then agrees.
    std::size_t end = 0;
    while (end < text.size() && isContinuationByte(text[end]))
        ++end;
    for (std::size_t count = 0; end < text.size() && count < maxCharacters; ++count) {
        // Takes a first byte and then its continuation bytes, so a two-byte character moves end by
        // 2 but count by 1.
        ++end;
        while (end < text.size() && isContinuationByte(text[end]))
            ++end;
    }
    return end;
}

}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuationByte(c))
            ++count;
    return count;
}

std::string firstCharacters(std::string_view text, std::size_t maxCharacters)
{
    return std::string(text.substr(0, endOfCharacters(text, maxCharacters)));
}

std::size_t wholeCharactersWithin(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t cut = maxBytes;
    // Backs up to the first byte of the character the limit would split. For the bytes 61 C3 A9
    // and a limit of 2, A9 continues a character, so cut drops to 1 and only the 61 is kept.
    // Reading text[cut] is in range because the text is longer than maxBytes here.
    while (cut > 0 && isContinuationByte(text[cut]))
        --cut;
    return cut;
}

std::string lineOfText(std::string_view text, std::size_t maxCharacters)
{
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            line += carriageReturnPicture;
        else if (c == '\n')
            line += lineFeedPicture;
        else
            line.push_back(c);
    }
    // Cutting after the replacement counts each picture as one character and cannot split its
    // three bytes.
    return firstCharacters(line, maxCharacters);
}

std::string textOfLine(std::string_view line)
{
    std::string text;
    text.reserve(line.size());
    while (!line.empty()) {
        if (line.starts_with(carriageReturnPicture)) {
            text.push_back('\r');
            line.remove_prefix(carriageReturnPicture.size());
        } else if (line.starts_with(lineFeedPicture)) {
            text.push_back('\n');
            line.remove_prefix(lineFeedPicture.size());
        } else {
            // Copying byte by byte is enough: both pictures start with a first byte, so neither
            // can match in the middle of a valid character.
            text.push_back(line.front());
            line.remove_prefix(1);
        }
    }
    return text;
}

}
