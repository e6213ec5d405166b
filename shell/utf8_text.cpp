#include "shell/utf8_text.h"

namespace owezap {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset just past the first maxCharacters characters.
std::size_t endOfCharacters(std::string_view text, std::size_t maxCharacters)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < maxCharacters; ++count) {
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

}
