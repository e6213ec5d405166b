/*
 * Checks how Mapping converts between logical and device coordinates, and how a colour is packed
 * into one value. A device coordinate is the logical one less the window origin, scaled by
 * viewport extent over window extent, plus the viewport origin; toLogical goes the other way. The
 * mode decides whether the extents can be set: Isotropic takes them and evens out the two scales,
 * while Pixels and HundredthsInch refuse them and keep fixed scales.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"

namespace owezap::platform {
namespace {

// The mode is set first because a new Mapping is in pixel mode and would refuse the extents. The
// viewport extent comes after the window extent, as its adjustment needs both.
Mapping isotropic(Size window, Size viewport, Point viewportOrigin)
{
    Mapping mapping;
    mapping.setMode(MapMode::Isotropic);
    mapping.setWindowExtent(window.width, window.height);
    mapping.setViewportExtent(viewport.width, viewport.height);
    mapping.viewportOrigin = viewportOrigin;
    return mapping;
}

TEST(GdiMapping, PixelsMapOneToOneAndKeepTheirExtents)
{
    Mapping mapping;
    EXPECT_FALSE(mapping.setWindowExtent(10, 10));
    EXPECT_FALSE(mapping.setViewportExtent(10, -10));
    const Point device = mapping.toDevice({37, 12});
    EXPECT_EQ(device.x, 37);
    EXPECT_EQ(device.y, 12);
}

// The pie mapping of a 160 x 160 area whose label is 16 pixels high: the centre sits at
// (80, (16 + 160) / 2 + 1) = (80, 89) and y grows upwards.
TEST(GdiMapping, IsotropicPieMappingTurnsYUpwards)
{
    // The scales are 160 / 160 = 1 across and -160 / 160 = -1 upwards, so (-60, -60) lands on (80
    // - 60, 89 + 60) = (20, 149).
    const Mapping mapping = isotropic({160, 160}, {160, -160}, {80, 89});
    struct Case { const char* what; Point logical, device; };
    const Case cases[] = {
        {"origin is the centre", {0, 0}, {80, 89}},
        {"right of the centre", {60, 0}, {140, 89}},
        {"above the centre", {0, 60}, {80, 29}},
        {"lower left", {-60, -60}, {20, 149}},
    };
    for (const Case& c : cases) {
        const Point device = mapping.toDevice(c.logical);
        EXPECT_EQ(device.x, c.device.x) << c.what;
        EXPECT_EQ(device.y, c.device.y) << c.what;
        // With scales of 1 and -1 nothing is rounded, so the way back must be exact.
        const Point back = mapping.toLogical(c.device);
        EXPECT_EQ(back.x, c.logical.x) << c.what;
        EXPECT_EQ(back.y, c.logical.y) << c.what;
    }
}

// Isotropic extents keep circles round: the axis with the larger scale is shrunk to
// the smaller one, and keeps its direction.
TEST(GdiMapping, IsotropicShrinksTheLargerScale)
{
    struct Case { const char* what; Size window, viewport, adjusted; };
    // Scales are compared by size, without their signs. In the second row 640 / 320 = 2 exceeds
    // 240 / 240 = 1, so the width becomes 320 x 1 = 320; in the last, 3 shrinks to 1 and -300
    // becomes -100.
    const Case cases[] = {
        {"x scale 2, y scale 0.5: x shrinks", {100, 100}, {200, -50}, {50, -50}},
        {"x scale 2, y scale 1: x shrinks", {320, 240}, {640, -240}, {320, -240}},
        {"y scale 3, x scale 1: y shrinks", {100, 50}, {100, 150}, {100, 50}},
        {"equal scales stay", {160, 160}, {160, -160}, {160, -160}},
        {"mirrored x keeps its sign", {100, 100}, {-300, 100}, {-100, 100}},
    };
    for (const Case& c : cases) {
        const Mapping mapping = isotropic(c.window, c.viewport, {0, 0});
        EXPECT_EQ(mapping.viewportExtent.width, c.adjusted.width) << c.what;
        EXPECT_EQ(mapping.viewportExtent.height, c.adjusted.height) << c.what;
    }
}

// 0.01 inch on a display of 96 pixels per inch: 100 units are 96 pixels, y upwards.
TEST(GdiMapping, HundredthsOfAnInchOnA96DpiDisplay)
{
    Mapping mapping;
    mapping.setMode(MapMode::HundredthsInch);
    mapping.viewportOrigin = {24, 200};
    EXPECT_FALSE(mapping.setWindowExtent(1, 1));
    struct Case { const char* what; Point logical, device; };
    // Half an inch up is 50 x 96 / 100 = 48 pixels, and 200 - 48 = 152.
    const Case cases[] = {
        {"origin", {0, 0}, {24, 200}},
        {"one inch right, half an inch up", {100, 50}, {120, 152}},
        {"a quarter inch below the origin", {0, -25}, {24, 224}},
    };
    for (const Case& c : cases) {
        const Point device = mapping.toDevice(c.logical);
        EXPECT_EQ(device.x, c.device.x) << c.what;
        EXPECT_EQ(device.y, c.device.y) << c.what;
    }
    // A 480 x 240 pixel area from its top left corner is 500 x 250 units.
    mapping.viewportOrigin = {0, 0};
    // 480 x 100 / 96 = 500 and 240 x 100 / 96 = 250, negative because the corner lies below the
    // origin.
    const Point corner = mapping.toLogical({480, 240});
    EXPECT_EQ(corner.x, 500);
    EXPECT_EQ(corner.y, -250);
}

TEST(GdiMapping, WindowOriginShiftsLogicalCoordinates)
{
    Mapping mapping;
    mapping.windowOrigin = {10, 20};
    mapping.viewportOrigin = {5, 5};
    // The window origin always lands on the viewport origin: 10 - 10 + 5 and 20 - 20 + 5 are both
    // 5.
    const Point device = mapping.toDevice({10, 20});
    EXPECT_EQ(device.x, 5);
    EXPECT_EQ(device.y, 5);
}

TEST(GdiMapping, ReturningToPixelsDropsTheExtents)
{
    // Had these extents survived, (40, 40) would become (20, -20).
    Mapping mapping = isotropic({100, 100}, {50, -50}, {0, 0});
    mapping.setMode(MapMode::Pixels);
    const Point device = mapping.toDevice({40, 40});
    EXPECT_EQ(device.x, 40);
    EXPECT_EQ(device.y, 40);
}

TEST(GdiColour, RgbPacksRedGreenBlue)
{
    // Three different values, so two swapped channels cannot go unnoticed.
    const ColourRef pink = rgb(255, 128, 161);
    EXPECT_EQ(redOf(pink), 255);
    EXPECT_EQ(greenOf(pink), 128);
    EXPECT_EQ(blueOf(pink), 161);
}

}
}
