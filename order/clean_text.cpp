/*
 * Turns control bytes into blanks and then trims both ends; a text of blanks alone comes back
 * empty.
 */
#include "order/clean_text.h"

namespace owezap {

std::string cleanLine(std::string_view typed)
{
    std::string line(typed);
    for (char& c : line) {
        // Without the cast, bytes from 0x80 up could be negative and be blanked, which would spoil
        // UTF-8 letters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}
