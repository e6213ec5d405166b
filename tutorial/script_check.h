// The checks a plain script text must pass before it is scrambled: characters a
// script can show, and the limits of lines, chain names and messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tutorial/script_scrambling.h"

namespace owezap {

// The text with carriage return and line feed line ends made bare line feeds;
// a carriage return anywhere else is refused.
struct NormalisedText {
    std::string text;
    std::optional<ScrambleError> error;
};
NormalisedText normaliseLineEnds(std::string_view plainText);

// The first thing in the text that a script cannot hold or show, or none: a
// control character, a line over 79 characters, a chain name that is not a plain
// file name of at most 13 characters, a line after the chain line (never shown),
// or a message over 1919 characters. The header the script may inherit through a
// chain is not known here.
std::optional<ScrambleError> checkScriptText(std::string_view plainText);

}
