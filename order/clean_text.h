// What the user typed, made fit for one line of the written order: no control
// character can break the line or the page, and blanks around the text go.
#pragma once

#include <string>
#include <string_view>

namespace owezap {

std::string cleanLine(std::string_view typed);

}
