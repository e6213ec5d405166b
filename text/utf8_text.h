// Length limits on UTF-8 texts count characters, never bytes, so a cut text is
// still valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace owezap {

// A byte that carries on a UTF-8 character rather than beginning one.
constexpr bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the UTF-8 sequence that starts at text[at], or 0 when none does there (a
// stray continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);
// Whether the text is UTF-8 throughout and holds no NUL byte, which would end it for
// every program that reads it as a C string.
bool isUtf8Text(std::string_view text);
inline constexpr const char* notUtf8TextReason = "a text holds a byte that is not UTF-8 text";

std::size_t characterCount(std::string_view text);
// The text up to its first maxCharacters characters.
std::string firstCharacters(std::string_view text, std::size_t maxCharacters);
// The length of the longest start of the text, at most maxBytes long, that does not
// end inside a character.
std::size_t wholeCharactersWithin(std::string_view text, std::size_t maxBytes);

// A text as one line of a text file: a carriage return or line feed in it is
// written as its control picture (U+240D, U+240A), so the line ends where the file
// says; the result is cut to maxCharacters characters.
std::string lineOfText(std::string_view text, std::size_t maxCharacters);
// The text of such a line, its control pictures line breaks again.
std::string textOfLine(std::string_view line);

}
