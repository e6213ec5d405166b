// The control ids of the About screens "AboutBoxVGA", "AboutBoxSVGA", "AboutBoxXVGA"
// and of the small "AboutBox".
#pragma once

#include <cstdint>

namespace owezap::AboutId {

constexpr int16_t Ok = 1;
constexpr int16_t Escape = 2;       // the Escape key's command; it does not close
constexpr int16_t PictureArea = 4;  // not in the small box

}
