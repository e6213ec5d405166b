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

}
