/*
 * Checks, counts and cuts UTF-8 text byte by byte. Validation decodes every sequence, while
 * counting and cutting look only at which bytes are continuation bytes, so they accept invalid
 * input too. lineOfText and textOfLine form a pair that swaps line breaks for visible pictures and
 * back.
 */
#include "text/utf8_text.h"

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
        ++end;
        while (end < text.size() && isContinuationByte(text[end]))
            ++end;
    }
    return end;
}

}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    // The index is not checked, so at must be below text.size().
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned int lowest = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so these
    // leads fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    // The mask keeps the lead's payload bits: for E2 90 8D, length 3 gives 0x0F, so code runs 0x2,
    // 0x90, 0x240D.
    unsigned int code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const char next = text[at + i];
        if (!isContinuationByte(next))
            return 0;
        code = (code << 6) | (static_cast<unsigned char>(next) & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, and is refused here as overlong.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isUtf8Text(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\0')
            return false;
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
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
    // Cutting comes after the replacement, so a three-byte picture is kept or dropped whole and
    // counts as one character, like the break it replaces.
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
            // Going on by single bytes is enough: a picture starts with a lead byte, so no match
            // can begin inside another valid character.
            text.push_back(line.front());
            line.remove_prefix(1);
        }
    }
    return text;
}

}
