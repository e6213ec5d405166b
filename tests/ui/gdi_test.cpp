/*
 * Checks the drawing layer by drawing into bitmaps in memory and reading single pixels back, so no
 * window is needed. Most shape tests share a fixture that selects a white 200 by 200 bitmap, a red
 * brush and an empty pen into a context; they set a mapping, draw, and compare pixels by their
 * place in the bitmap. The text and picture tests set up their own contexts. Throughout, a
 * selected object has to be replaced by the earlier one before it can be deleted, which explains
 * the order of the closing lines.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"

#include <cmath>
#include <string>

namespace owezap::platform {
namespace {

constexpr ColourRef white = rgb(255, 255, 255), red = rgb(255, 0, 0), blue = rgb(0, 0, 255);

// Colours are compared as text so that a failure prints readable numbers, such as 255,0,0 for red.
// A point with no pixel gives "(none)", which no real colour can equal.
std::string named(ColourRef colour)
{
    if (colour == invalidColour)
        return "(none)";
    return std::to_string(redOf(colour)) + "," + std::to_string(greenOf(colour)) + "," +
           std::to_string(blueOf(colour));
}

// A memory context drawing into a white bitmap, with a red brush and no outline.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc = createCompatibleDc(0);
        bitmap = createCompatibleBitmap(dc, 200, 200);
        ASSERT_NE(bitmap, 0);
        // Each selectObject returns the object it replaces. These are kept because TearDown must
        // select them again before it can delete the fixture's own.
        oldBitmap = selectObject(dc, bitmap);
        brush = createSolidBrush(red);
        oldBrush = selectObject(dc, brush);
        pen = createPen(PenStyle::Null, 0, 0);
        oldPen = selectObject(dc, pen);
    }
    void TearDown() override
    {
        // The checks on deletion also cover the tests: one that left a fixture object selected in
        // another context, or had already deleted it, would fail here.
        selectObject(dc, oldPen);
        selectObject(dc, oldBrush);
        selectObject(dc, oldBitmap);
        EXPECT_TRUE(deleteObject(pen));
        EXPECT_TRUE(deleteObject(brush));
        EXPECT_TRUE(deleteObject(bitmap));
        EXPECT_TRUE(deleteDc(dc));
    }
    // The pixel at a point of the bitmap, whatever mapping is set.
    std::string pixelAt(int32_t x, int32_t y)
    {
        // getPixel takes logical coordinates, so the bitmap's point is first turned back through
        // the current mapping. With y upwards and the origin at (50, 50), pixel (70, 30) becomes
        // the logical point (20, 20).
        const Point logical = deviceToLogical(dc, {x, y});
        return named(getPixel(dc, logical.x, logical.y));
    }

    Handle dc = 0, bitmap = 0, oldBitmap = 0, brush = 0, oldBrush = 0, pen = 0, oldPen = 0;
};


TEST_F(Canvas, PieRunsCounterclockwiseOnTheDisplayWithYUpwards)
{
    // Equal extents give one pixel to a unit, and the negative one turns y upwards. With the
    // origin at pixel (50, 50), the start (40, 0) lies at pixel (90, 50) and the end (0, 40) at
    // pixel (50, 10).
    setMapMode(dc, MapMode::Isotropic);
    setWindowExtent(dc, 100, 100);
    setViewportExtent(dc, 100, -100);
    setViewportOrigin(dc, 50, 50);
    // From 3 o'clock to 12 o'clock: the upper right quarter.
    ASSERT_TRUE(pie(dc, -40, 40, 40, -40, 40, 0, 0, 40));
    // One probe in each quarter, 20 pixels from the centre both ways, so a pie turned the wrong
    // way round or upside down colours a different set.
    EXPECT_EQ(pixelAt(70, 30), "255,0,0");
    EXPECT_EQ(pixelAt(30, 30), "255,255,255");
    EXPECT_EQ(pixelAt(30, 70), "255,255,255");
    EXPECT_EQ(pixelAt(70, 70), "255,255,255");
}

TEST_F(Canvas, PieInPixelsRunsCounterclockwiseToo)
{
    // From 3 o'clock round over 12 and 9 to 6 o'clock: three quarters.
    ASSERT_TRUE(pie(dc, 10, 10, 90, 90, 90, 50, 50, 90));
    // Here y runs downwards, so the end point (50, 90) is at 6 o'clock. The direction is still the
    // one seen on the display, and just the lower right quarter stays white.
    EXPECT_EQ(pixelAt(70, 30), "255,0,0");
    EXPECT_EQ(pixelAt(30, 30), "255,0,0");
    EXPECT_EQ(pixelAt(30, 70), "255,0,0");
    EXPECT_EQ(pixelAt(70, 70), "255,255,255");
}

// Slices that share an edge cover it together: no pixel of the disc shows the ground
// between them, at 3 o'clock where the last slice ends (a hair before it, as the
// charts end a whole turn) or anywhere else.
TEST_F(Canvas, SlicesMeetWithoutAGap)
{
    // The first box is 81 pixels wide with its centre at 50.5, the middle of pixel 50. The second
    // is 80 wide with its centre at 50, the border between pixels 49 and 50. An edge through the
    // centre thus falls differently on the pixels.
    const struct { const char* what; int32_t left, top, right, bottom; } boxes[] = {
        {"edges through the middles of pixels", 10, 10, 91, 91},
        {"edges between pixels", 10, 10, 90, 90},
    };
    for (const auto& box : boxes) {
        // Each box gets a new white bitmap, as red left by the first could hide a gap in the
        // second.
        selectObject(dc, createCompatibleBitmap(dc, 200, 200));
        const int32_t middleY = (box.top + box.bottom) / 2;
        // From 3 o'clock to 9, from 9 to 11, and from 11 back to a hair before 3.
        ASSERT_TRUE(pie(dc, box.left, box.top, box.right, box.bottom, box.right, middleY, box.left, middleY));
        ASSERT_TRUE(pie(dc, box.left, box.top, box.right, box.bottom, box.left, middleY, box.left + 10, box.top));
        ASSERT_TRUE(pie(dc, box.left, box.top, box.right, box.bottom, box.left + 10, box.top, box.right - 1, middleY));
        const double centreX = (box.left + box.right) / 2.0, centreY = (box.top + box.bottom) / 2.0;
        // Two pixels less than the radius, 38.5 and 38 for the two boxes, keeps the ragged rim out
        // of the check. The half added to x and y below measures from the middle of each pixel.
        const double inside = (box.right - box.left) / 2.0 - 2;
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x)
                if (std::hypot(x + 0.5 - centreX, y + 0.5 - centreY) < inside) {
                    ASSERT_EQ(pixelAt(x, y), "255,0,0") << box.what << ", at " << x << ", " << y;
                }
        // Selecting the fixture's bitmap again returns the temporary one, which is then free to be
        // deleted.
        deleteObject(selectObject(dc, bitmap));
    }
}

// As the acceleration dialog draws its pies: y up, the points truncated, the last slice
// ending a hair before 3 o'clock.
TEST_F(Canvas, TheChartsSlicesMeetWithoutASeam)
{
    // One pixel to a unit with y upwards, and the centre of the pie at pixel (73, 80). The pixel
    // loops below count from that centre.
    setMapMode(dc, MapMode::Isotropic);
    setWindowExtent(dc, 146, 146);
    setViewportExtent(dc, 146, -146);
    setViewportOrigin(dc, 73, 80);
    const int32_t r = 55;
    // Running totals as parts of a turn, so the slices are 85, 10 and 5 percent. Each slice ends
    // at the point where the next begins.
    const double parts[] = {0, 0.85, 0.95, 1.0};
    // The cast cuts towards zero. 6.28318 is slightly less than a whole turn, so the last end
    // comes out as (54, 0) where the first start is (55, 0): different points on the same line
    // from the centre. The shared point at 0.85 is (32, -44).
    auto px = [&](double p) { return int32_t(r * std::cos(6.28318 * p)); };
    auto py = [&](double p) { return int32_t(r * std::sin(6.28318 * p)); };
    for (int i = 0; i < 3; ++i)
        pie(dc, -r, r, r, -r, px(parts[i]), py(parts[i]), px(parts[i + 1]), py(parts[i + 1]));
    for (int32_t y = 80 - r; y < 80 + r; ++y)
        for (int32_t x = 73 - r; x < 73 + r; ++x)
            if (std::hypot(x + 0.5 - 73, y + 0.5 - 80) < r - 1.5) {
                ASSERT_EQ(pixelAt(x, y), "255,0,0") << "at " << x << ", " << y;
            }
}

// Equal start and end points leave no angle between them, and this is taken as a whole turn
// instead of nothing. A chart with a single slice of 100 percent depends on such a rule.
TEST_F(Canvas, PieWithTheSameStartAndEndIsTheWholeEllipse)
{
    ASSERT_TRUE(pie(dc, 10, 10, 90, 90, 90, 50, 90, 50));
    for (Point at : {Point{70, 30}, Point{30, 30}, Point{30, 70}, Point{70, 70}})
        EXPECT_EQ(pixelAt(at.x, at.y), "255,0,0") << at.x << "," << at.y;
    // The box starts at x = 10, so this point lies outside the ellipse and shows that the fill
    // stays within it.
    EXPECT_EQ(pixelAt(5, 50), "255,255,255");
}

// 100 units are 96 pixels: a rectangle one inch wide and half an inch high standing
// on the origin at pixel (10, 150) covers pixels 10..105 and 102..149.
TEST_F(Canvas, RectangleInHundredthsOfAnInchStandsOnTheOrigin)
{
    // Blue instead of the fixture's red, so the expected colour can come just from the brush
    // selected here.
    Handle blueBrush = createSolidBrush(blue);
    Handle previous = selectObject(dc, blueBrush);
    setMapMode(dc, MapMode::HundredthsInch);
    setViewportOrigin(dc, 10, 150);
    ASSERT_TRUE(rectangle(dc, 0, 0, 100, 50));
    struct Case { const char* what; Point device; const char* colour; };
    // Each edge is probed on its last covered pixel or the first one beyond it. The width is 100 *
    // 96 / 100 = 96 pixels, from 10 to 105, and the height 50 * 96 / 100 = 48, from 102 to 149, so
    // an error of one pixel shows.
    const Case cases[] = {
        {"bottom left corner", {10, 149}, "0,0,255"},
        {"top right corner", {105, 102}, "0,0,255"},
        {"right of it", {106, 120}, "255,255,255"},
        {"below it, on the origin row", {50, 150}, "255,255,255"},
        {"above it", {50, 101}, "255,255,255"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixelAt(c.device.x, c.device.y), c.colour) << c.what;
    selectObject(dc, previous);
    deleteObject(blueBrush);
}

TEST_F(Canvas, RectangleIsOutlinedInThePenAndFilledWithTheBrush)
{
    // A pen of width 0 draws a line one pixel wide.
    Handle outline = createPen(PenStyle::Solid, 0, blue);
    Handle whiteBrush = createSolidBrush(white);
    Handle previousPen = selectObject(dc, outline);
    Handle previousBrush = selectObject(dc, whiteBrush);
    ASSERT_TRUE(rectangle(dc, 10, 10, 20, 20));
    // The right and bottom edges are left out of the box, so the outline runs through 10 and 19
    // and pixel 20 is untouched.
    EXPECT_EQ(pixelAt(10, 15), "0,0,255");
    EXPECT_EQ(pixelAt(19, 15), "0,0,255");
    EXPECT_EQ(pixelAt(15, 19), "0,0,255");
    EXPECT_EQ(pixelAt(15, 15), "255,255,255");
    EXPECT_EQ(pixelAt(20, 15), "255,255,255");
    selectObject(dc, previousPen);
    selectObject(dc, previousBrush);
    deleteObject(outline);
    deleteObject(whiteBrush);
}

// A line from 0 to 10 covers pixels 0 to 9. Lines drawn on from one another therefore do not paint
// the joining pixel twice, but the last point of a chain stays empty.
TEST_F(Canvas, LineLeavesOutItsEndPoint)
{
    Handle black = createPen(PenStyle::Solid, 0, rgb(0, 0, 0));
    Handle previous = selectObject(dc, black);
    moveTo(dc, 0, 5);
    ASSERT_TRUE(lineTo(dc, 10, 5));
    EXPECT_EQ(pixelAt(0, 5), "0,0,0");
    EXPECT_EQ(pixelAt(9, 5), "0,0,0");
    EXPECT_EQ(pixelAt(10, 5), "255,255,255");
    selectObject(dc, previous);
    deleteObject(black);
}

// SetUp has selected both objects, so deletion must be refused. They must also stay intact:
// TearDown deselects them and expects the same calls to succeed.
TEST_F(Canvas, ASelectedObjectCannotBeDeleted)
{
    EXPECT_FALSE(deleteObject(brush));
    EXPECT_FALSE(deleteObject(bitmap));
}

// The default screen font: digits and letters 8 pixels, '.', ',', '-' and blank 4.
TEST(GdiText, DisplayContextMeasuresInTheFixedScreenFont)
{
    struct Case { const char* text; int32_t width; };
    // The widths are written as sums of characters: "1,234.56" has six digits and two narrow
    // signs, 48 + 8 = 56 pixels, and "Visa Card" eight letters and a blank, 68. Empty text has no
    // width.
    const Case cases[] = {
        {"1,234.56", 6 * 8 + 2 * 4},
        {"Visa Card", 8 * 8 + 4},
        {"-12", 4 + 2 * 8},
        {"", 0},
    };
    const Handle display = getDc(0);
    for (const Case& c : cases)
        EXPECT_EQ(getTextExtent(display, c.text).width, c.width) << '"' << c.text << '"';
    // The height is just required to be positive; no exact value is fixed here.
    EXPECT_GT(getTextExtent(display, "Money").height, 0);
    releaseDc(0, display);
}

TEST(GdiBitmaps, TitlePictureIs800By583)
{
    Handle picture = loadBitmap(0, "owezap");
    ASSERT_NE(picture, 0);
    EXPECT_EQ(bitmapSize(picture).width, 800);
    EXPECT_EQ(bitmapSize(picture).height, 583);
    deleteObject(picture);
    // An unknown name gives 0 instead of an empty picture, so callers can test the handle.
    EXPECT_EQ(loadBitmap(0, "no such picture"), 0);
}

// The colour keys of the legends, read back after an unscaled copy: the colours of the
// pie chart (red and dark green, or white and black) and of the four graph series.
TEST(GdiBitmaps, LegendsShowTheChartColours)
{
    struct Key { Point at; ColourRef colour; };
    // The pie legends fill two of the four keys and the rest are zero, which would read as black
    // at (0, 0). keyCount keeps the loop from checking them.
    struct Case { const char* name; Key keys[4]; int keyCount; };
    const Case cases[] = {
        {"pielogo", {{{10, 8}, rgb(255, 0, 0)}, {{10, 24}, rgb(0, 128, 0)}}, 2},
        {"bwpie", {{{10, 8}, rgb(255, 255, 255)}, {{10, 24}, rgb(0, 0, 0)}}, 2},
        {"grlogo", {{{8, 6}, rgb(255, 0, 0)}, {{136, 6}, rgb(255, 128, 161)},
                    {{8, 17}, rgb(0, 0, 255)}, {{136, 17}, rgb(64, 128, 224)}}, 4},
        {"bwgraph", {{{8, 6}, rgb(18, 18, 18)}, {{136, 6}, rgb(128, 128, 128)},
                     {{8, 17}, rgb(50, 50, 50)}, {{136, 17}, rgb(194, 194, 194)}}, 4},
    };
    const Handle target = createCompatibleDc(0);
    // One surface serves all the legends and is not cleared between them. Each copy covers the
    // points checked after it, so nothing left by an earlier legend is read.
    const Handle surface = createCompatibleBitmap(target, 320, 60);
    const Handle previousSurface = selectObject(target, surface);
    for (const Case& c : cases) {
        const Handle legend = loadBitmap(0, c.name);
        ASSERT_NE(legend, 0) << c.name;
        const Size size = bitmapSize(legend);
        const Handle source = createCompatibleDc(target);
        const Handle previous = selectObject(source, legend);
        ASSERT_TRUE(bitBlt(target, 0, 0, size.width, size.height, source, 0, 0)) << c.name;
        for (int i = 0; i < c.keyCount; ++i)
            EXPECT_EQ(named(getPixel(target, c.keys[i].at.x, c.keys[i].at.y)), named(c.keys[i].colour))
                << c.name << " key " << i;
        // The legend must leave the source context before deleteObject, and both are made anew for
        // the next legend.
        selectObject(source, previous);
        deleteDc(source);
        deleteObject(legend);
    }
    selectObject(target, previousSurface);
    deleteObject(surface);
    deleteDc(target);
}

TEST(GdiBitmaps, StretchedCopyScalesTheSource)
{
    const Handle target = createCompatibleDc(0);
    const Handle surface = createCompatibleBitmap(target, 40, 40);
    const Handle previousSurface = selectObject(target, surface);
    const Handle source = createCompatibleDc(0);
    const Handle small = createCompatibleBitmap(source, 4, 4);
    const Handle previousSmall = selectObject(source, small);
    const Handle redBrush = createSolidBrush(red);
    const Handle noPen = createPen(PenStyle::Null, 0, 0);
    const Handle previousBrush = selectObject(source, redBrush);
    const Handle previousPen = selectObject(source, noPen);
    rectangle(source, 0, 0, 2, 4);   // the left half red
    // Each source pixel becomes a block of 5 by 5, so the two red columns fill x from 10 to 19 and
    // the two white ones 20 to 29. Pixel 12 comes from column 0 and pixel 27 from column 3, both
    // away from the border at 20, where scaling might blend colours. Pixel 5 lies outside the copy
    // and must stay white.
    ASSERT_TRUE(stretchBlt(target, 10, 10, 20, 20, source, 0, 0, 4, 4));
    EXPECT_EQ(named(getPixel(target, 12, 20)), "255,0,0");
    EXPECT_EQ(named(getPixel(target, 27, 20)), "255,255,255");
    EXPECT_EQ(named(getPixel(target, 5, 20)), "255,255,255");
    selectObject(source, previousBrush);
    selectObject(source, previousPen);
    selectObject(source, previousSmall);
    deleteObject(redBrush);
    deleteObject(noPen);
    deleteObject(small);
    deleteDc(source);
    selectObject(target, previousSurface);
    deleteObject(surface);
    deleteDc(target);
}

}
}
