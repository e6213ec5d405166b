/*
 * Runs plane and bit-depth pairs through the colour count into the palette choice, then reads the
 * global palette to see whether the grey or the coloured set was loaded.
 */
#include <gtest/gtest.h>

#include "display/shell_globals.h"

namespace owezap {
namespace {

struct DisplayCase { const char* what; int planes, bitsPerPixel; bool grey; };

TEST(Palette, OnlyATwoColourDisplayIsGrey)
{
    const DisplayCase cases[] = {
        {"monochrome", 1, 1, true},
        {"16 colours in four planes", 4, 1, false},
        {"256 colours", 1, 8, false},
        {"high colour", 1, 16, false},
        {"true colour", 1, 32, false},
    };
    for (const auto& c : cases) {
        // This rewrites the global palette, so the checks must follow within the same turn.
        choosePalette(colorCountFor(c.planes, c.bitsPerPixel));
        EXPECT_EQ(palette[0] == (Rgb{255, 255, 255}), c.grey) << c.what;
        EXPECT_EQ(palette[3] == (Rgb{128, 128, 128}), c.grey) << c.what;
        EXPECT_EQ(palette[1] == (Rgb{0, 128, 0}), !c.grey) << c.what;
    }
}

}
}
