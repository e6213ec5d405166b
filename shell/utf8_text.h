// Length limits on UTF-8 texts count characters, never bytes, so a cut text is
// still valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace owezap {

std::size_t characterCount(std::string_view text);
// The text up to its first maxCharacters characters.
std::string firstCharacters(std::string_view text, std::size_t maxCharacters);

// A text as one line of a text file: a carriage return or line feed in it is
// written as its control picture (U+240D, U+240A), so the line ends where the file
// says; the result is cut to maxCharacters characters.
std::string lineOfText(std::string_view text, std::size_t maxCharacters);
// The text of such a line, its control pictures line breaks again.
std::string textOfLine(std::string_view line);

}
