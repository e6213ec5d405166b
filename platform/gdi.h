// Drawing: device contexts of windows and controls, mapping modes, solid brushes and
// pens, pie slices, rectangles, lines, text, bitmaps from resources, memory device
// contexts and block copies. Implemented on QPainter in platform/gdi.cpp; this header
// stays free of Qt.
//
// A device context of a canvas (an empty static control, platform.h) draws into the
// image the control shows, so a drawing survives being covered; every drawing call
// shows its result at once and never makes the dialog paint again.
//
//     Handle dc = getDc(pieArea);
//     setMapMode(dc, MapMode::Isotropic);
//     setWindowExtent(dc, w, h);
//     setViewportExtent(dc, w, -h);          // y grows upwards
//     setViewportOrigin(dc, w / 2, h / 2);
//     Handle brush = createSolidBrush(rgb(255, 0, 0));
//     Handle old = selectObject(dc, brush);
//     pie(dc, -r, r, r, -r, r, 0, 0, r);     // the first quarter, counterclockwise
//     selectObject(dc, old);
//     deleteObject(brush);
//     releaseDc(pieArea, dc);
#pragma once

#include "platform/platform.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace owezap::platform {

// A colour as red, green and blue bytes.
using ColourRef = uint32_t;
constexpr ColourRef rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return ColourRef(red) | (ColourRef(green) << 8) | (ColourRef(blue) << 16);
}
constexpr uint8_t redOf(ColourRef colour) { return uint8_t(colour & 0xFF); }
constexpr uint8_t greenOf(ColourRef colour) { return uint8_t((colour >> 8) & 0xFF); }
constexpr uint8_t blueOf(ColourRef colour) { return uint8_t((colour >> 16) & 0xFF); }

struct Size { int32_t width = 0, height = 0; };

// ---- Mapping modes ---------------------------------------------------------------

enum class MapMode : uint8_t {
    Pixels,          // one unit is one pixel, y grows downwards
    HundredthsInch,  // one unit is 0.01 inch of the display, y grows upwards
    Isotropic,       // window and viewport extents with equal scales on both axes
};

// Logical units of the pixels per inch of the display in HundredthsInch mode.
constexpr int32_t displayPixelsPerInch = 96;

// How a device context maps logical coordinates to the pixels of its surface:
//   device = (logical - windowOrigin) * viewportExtent / windowExtent + viewportOrigin
// rounded to the nearest pixel. Kept apart from the drawing so it can be checked alone.
struct Mapping {
    MapMode mode = MapMode::Pixels;
    Point windowOrigin, viewportOrigin;
    Size windowExtent{1, 1}, viewportExtent{1, 1};

    void setMode(MapMode newMode)
    {
        mode = newMode;
        if (mode == MapMode::Pixels) {
            windowExtent = viewportExtent = {1, 1};
        } else if (mode == MapMode::HundredthsInch) {
            windowExtent = {100, 100};
            viewportExtent = {displayPixelsPerInch, -displayPixelsPerInch};
        }
    }
    // Extents change only in the isotropic mode; the others have fixed scales.
    bool setWindowExtent(int32_t x, int32_t y)
    {
        if (mode != MapMode::Isotropic || x == 0 || y == 0)
            return false;
        windowExtent = {x, y};
        equaliseScales();
        return true;
    }
    bool setViewportExtent(int32_t x, int32_t y)
    {
        if (mode != MapMode::Isotropic || x == 0 || y == 0)
            return false;
        viewportExtent = {x, y};
        equaliseScales();
        return true;
    }

    double scaleX() const { return double(viewportExtent.width) / windowExtent.width; }
    double scaleY() const { return double(viewportExtent.height) / windowExtent.height; }

    Point toDevice(Point logical) const
    {
        return {int32_t(std::lround((logical.x - windowOrigin.x) * scaleX())) + viewportOrigin.x,
                int32_t(std::lround((logical.y - windowOrigin.y) * scaleY())) + viewportOrigin.y};
    }
    Point toLogical(Point device) const
    {
        return {int32_t(std::lround((device.x - viewportOrigin.x) / scaleX())) + windowOrigin.x,
                int32_t(std::lround((device.y - viewportOrigin.y) / scaleY())) + windowOrigin.y};
    }

private:
    // Isotropic: the axis with the larger scale is shrunk to the other's, keeping
    // its direction, so a circle stays round and the window fits the viewport.
    void equaliseScales()
    {
        const double sx = std::fabs(scaleX()), sy = std::fabs(scaleY());
        if (sx < sy) {
            const int32_t height = int32_t(std::lround(std::fabs(windowExtent.height) * sx));
            viewportExtent.height = viewportExtent.height < 0 ? -height : height;
        } else if (sy < sx) {
            const int32_t width = int32_t(std::lround(std::fabs(windowExtent.width) * sy));
            viewportExtent.width = viewportExtent.width < 0 ? -width : width;
        }
        if (viewportExtent.width == 0)
            viewportExtent.width = 1;
        if (viewportExtent.height == 0)
            viewportExtent.height = 1;
    }
};

// ---- Device contexts ---------------------------------------------------------------

// A device context of the window or control (its client area), or of the display for
// 0. A canvas shows what is drawn; a display context measures text and reports the
// display's capabilities, and draws nothing. 0 when hWnd is not a window.
Handle getDc(Handle hWnd);
bool releaseDc(Handle hWnd, Handle dc);
// A memory device context: it draws into the bitmap selected into it.
Handle createCompatibleDc(Handle dc);
bool deleteDc(Handle dc);

// What displayCapability answers; the same for every context of this display.
int32_t getDeviceCaps(Handle dc, DisplayCapability capability);

MapMode setMapMode(Handle dc, MapMode mode);   // answers the previous mode
MapMode getMapMode(Handle dc);
bool setWindowExtent(Handle dc, int32_t x, int32_t y);
bool setViewportExtent(Handle dc, int32_t x, int32_t y);
bool setWindowOrigin(Handle dc, int32_t x, int32_t y);
bool setViewportOrigin(Handle dc, int32_t x, int32_t y);
// Converts pixels of the context's surface to its logical units, and back.
Point deviceToLogical(Handle dc, Point device);
Point logicalToDevice(Handle dc, Point logical);

// ---- Brushes, pens and bitmaps -------------------------------------------------------

enum class PenStyle : uint8_t { Solid, Null };
Handle createSolidBrush(ColourRef colour);
// width in logical units; 0 draws one pixel wide.
Handle createPen(PenStyle style, int32_t width, ColourRef colour);
// A bitmap of the program's resources (resources.h); 0 when there is none. Selected
// into a memory context made for a screen with two pixels to a unit (one compatible
// with such a canvas), it is the picture drawn at twice the size, where there is one.
Handle loadBitmap(Handle instance, const std::string& name);
// A white bitmap of width × height pixels to draw into through a memory context.
Handle createCompatibleBitmap(Handle dc, int32_t width, int32_t height);
// Width and height in pixels of a screen with one pixel to a unit, that is in units on
// every screen; 0 × 0 for a handle that is not a bitmap.
Size bitmapSize(Handle bitmap);
// Selects a brush, pen or (into a memory context) bitmap; answers what it replaces
// (the context's defaults are a white brush, a black one-pixel pen and no bitmap), or
// 0 when the object cannot be selected.
Handle selectObject(Handle dc, Handle object);
// Destroys a brush, pen or bitmap; false while it is selected into a context.
bool deleteObject(Handle object);

// ---- Drawing (logical coordinates) -------------------------------------------------

// The slice of the ellipse in the box (left, top)-(right, bottom) that runs
// counterclockwise, as seen on the display, from the ray towards (xStart, yStart) to
// the ray towards (xEnd, yEnd); the same point twice gives the whole ellipse. Filled
// with the brush, outlined with the pen.
bool pie(Handle dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
         int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd);
// Filled with the brush and outlined with the pen; covers left..right-1, top..bottom-1.
bool rectangle(Handle dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Sets the current position; answers the old one.
Point moveTo(Handle dc, int32_t x, int32_t y);
// A line in the pen from the current position up to, not including, (x, y), which
// becomes the current position.
bool lineTo(Handle dc, int32_t x, int32_t y);

// Text in the default font of the context's window, its top left at (x, y), black on
// no background.
bool textOut(Handle dc, int32_t x, int32_t y, const std::string& text);
// Width and height of the text in logical units of the context. A display context
// measures in the default screen font, whose widths are fixed (text_metric.h), so
// padded report columns come out the same on every machine.
Size getTextExtent(Handle dc, const std::string& text);

// The colour of the pixel at the logical point; invalidColour outside the surface or
// for a context that draws nowhere.
constexpr ColourRef invalidColour = 0xFFFFFFFF;
ColourRef getPixel(Handle dc, int32_t x, int32_t y);

// Copies width × height from (xSource, ySource) of source to (x, y) of dc.
bool bitBlt(Handle dc, int32_t x, int32_t y, int32_t width, int32_t height,
            Handle source, int32_t xSource, int32_t ySource);
// Copies sourceWidth × sourceHeight of source, scaled to width × height.
bool stretchBlt(Handle dc, int32_t x, int32_t y, int32_t width, int32_t height,
                Handle source, int32_t xSource, int32_t ySource,
                int32_t sourceWidth, int32_t sourceHeight);

// Erases the control and copies the named bitmap of instance, unscaled, to its top
// left corner: the legends of the charts.
bool drawBitmapAtTopLeft(Handle control, Handle instance, const std::string& bitmapName);

}
