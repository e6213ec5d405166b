// The few settings of the program that every part reads: the display's size and
// colours, the drawing palette, and the tutorial flags. All start at zero.
#pragma once

#include <array>
#include <cstdint>

namespace owezap {

struct Rgb {
    uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

extern int16_t screenWidth;
extern int16_t screenHeight;
extern int16_t colorCount;             // 2 means a monochrome display
extern std::array<Rgb, 6> palette;     // 0-1 pie chart, 2-5 graph
extern bool tutorialOn;
extern bool tourPhase;                 // 1 from the middle of the tutorial tour on

// colorCount from the display's colour planes and bits per pixel, in 16 bits.
int16_t colorCountFor(int colourPlanes, int bitsPerPixel);
// Fills the palette for the display type: grey shades on a monochrome display.
void choosePalette(int16_t colours);

}
