#include "display/shell_globals.h"

namespace owezap {

int16_t screenWidth = 0;
int16_t screenHeight = 0;
int16_t colorCount = 0;
std::array<Rgb, 6> palette{};
bool tutorialOn = false;
bool tourPhase = false;

int16_t colorCountFor(int colourPlanes, int bitsPerPixel)
{
    // Computed in 16 bits as the display globals are: 16 or more bits per pixel
    // shift the one out and give 0, which is "not monochrome" all the same.
    int shift = colourPlanes * bitsPerPixel;
    return shift >= 16 ? int16_t{0} : static_cast<int16_t>(1 << shift);
}

void choosePalette(int16_t colours)
{
    static constexpr std::array<Rgb, 6> monochrome{
        {{255, 255, 255}, {0, 0, 0}, {18, 18, 18}, {128, 128, 128}, {50, 50, 50}, {194, 194, 194}}};
    static constexpr std::array<Rgb, 6> colour{
        {{255, 0, 0}, {0, 128, 0}, {255, 0, 0}, {255, 128, 161}, {0, 0, 255}, {64, 128, 224}}};
    palette = colours == 2 ? monochrome : colour;
}

}
