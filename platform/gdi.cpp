// Device contexts over QPainter. A context of a canvas paints into the image the
// canvas shows (qt_internal.h), which shows what changed once the message that drew
// it has been handled; a memory context paints into the bitmap selected into it; a
// display context only measures.
#include "platform/gdi.h"

#include "platform/qt_internal.h"
#include "platform/resources.h"
#include "platform/text_metric.h"
#include "platform/window_table.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace owezap::platform {

namespace {

// GDI handles live apart from window handles, in ranges of their own, so a handle
// of one kind handed to the other's calls is refused instead of misread.
constexpr Handle firstObjectHandle = 0x8000, lastObjectHandle = 0xBFFF;
constexpr Handle firstDcHandle = 0xC000, lastDcHandle = 0xFFFE;

struct GdiObject {
    enum class Kind : uint8_t { Brush, Pen, Bitmap } kind;
    QColor colour;
    PenStyle penStyle = PenStyle::Solid;
    int32_t width = 0;
    QImage image;
    bool isStock = false;
    // A bitmap of the resources: its picture drawn at twice the size, decoded when a
    // context of a screen with two pixels to a unit first takes it.
    const BitmapResource* resource = nullptr;
    QImage doubleImage = {};
};

struct DeviceContext {
    enum class Kind : uint8_t { Window, Memory, Display } kind;
    Handle window = 0;
    Mapping mapping;
    Handle brush = 0, pen = 0, bitmap = 0;
    Point position;
    QFont font;
    // Pixels to a unit of the screen the context draws for; a memory context takes
    // its model's, so a bitmap selected into it is the one drawn for that screen.
    qreal pixelRatio = 1.0;
};

std::map<Handle, GdiObject>& objects()
{
    static std::map<Handle, GdiObject> table;
    return table;
}

std::map<Handle, DeviceContext>& contexts()
{
    static std::map<Handle, DeviceContext> table;
    return table;
}

template <typename Table>
Handle freeHandle(const Table& table, Handle first, Handle last, Handle& next)
{
    if (table.size() > size_t(last - first))
        return 0;
    if (next < first || next > last)
        next = first;
    while (table.count(next))
        next = next == last ? first : Handle(next + 1);
    Handle found = next;
    next = next == last ? first : Handle(next + 1);
    return found;
}

Handle addObject(GdiObject object)
{
    static Handle next = firstObjectHandle;
    Handle handle = freeHandle(objects(), firstObjectHandle, lastObjectHandle, next);
    if (handle != 0)
        objects().emplace(handle, std::move(object));
    return handle;
}

// The defaults of every context: a white brush, a black pen one pixel wide and, for a
// memory context, a bitmap of one black pixel.
struct StockObjects {
    Handle whiteBrush, blackPen, emptyBitmap;
};

const StockObjects& stock()
{
    static const StockObjects handles = [] {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::black);
        StockObjects made;
        made.whiteBrush = addObject({GdiObject::Kind::Brush, QColor(Qt::white), PenStyle::Solid, 0, {}, true});
        made.blackPen = addObject({GdiObject::Kind::Pen, QColor(Qt::black), PenStyle::Solid, 0, {}, true});
        made.emptyBitmap = addObject({GdiObject::Kind::Bitmap, {}, PenStyle::Solid, 0, pixel, true});
        return made;
    }();
    return handles;
}

DeviceContext* contextOf(Handle dc)
{
    auto found = contexts().find(dc);
    return found == contexts().end() ? nullptr : &found->second;
}

GdiObject* objectOf(Handle object)
{
    auto found = objects().find(object);
    return found == objects().end() ? nullptr : &found->second;
}

QColor toQColor(ColourRef colour) { return QColor(redOf(colour), greenOf(colour), blueOf(colour)); }

// A bitmap's picture for a screen of the ratio: the one drawn at twice the size from
// one and a half pixels to a unit, where the resources have it. Both have the same
// size in units.
QImage& imageFor(GdiObject& bitmap, qreal pixelRatio)
{
    if (pixelRatio < 1.5 || !bitmap.resource || bitmap.resource->encodedDouble.empty())
        return bitmap.image;
    if (bitmap.doubleImage.isNull()) {
        const std::vector<unsigned char>& encoded = bitmap.resource->encodedDouble;
        QImage image = QImage::fromData(encoded.data(), int(encoded.size()));
        if (image.size() != bitmap.image.size() * 2)
            return bitmap.image;
        bitmap.doubleImage = image.convertToFormat(QImage::Format_RGB32);
        bitmap.doubleImage.setDevicePixelRatio(2.0);
    }
    return bitmap.doubleImage;
}

// The image a context draws into, or nullptr when it draws nowhere.
QImage* surfaceOf(DeviceContext& context)
{
    switch (context.kind) {
    case DeviceContext::Kind::Window: return backingImageForHandle(context.window);
    case DeviceContext::Kind::Memory: {
        GdiObject* bitmap = objectOf(context.bitmap);
        return bitmap ? &imageFor(*bitmap, context.pixelRatio) : nullptr;
    }
    case DeviceContext::Kind::Display: return nullptr;
    }
    return nullptr;
}

// A canvas shows its drawings at its next paint: one paint for all the calls of a
// message, never one per call.
void showDrawing(const DeviceContext& context)
{
    if (context.kind == DeviceContext::Kind::Window)
        showBackingImage(context.window);
}

QPen penOf(const DeviceContext& context)
{
    const GdiObject* pen = objectOf(context.pen);
    if (!pen || pen->penStyle == PenStyle::Null)
        return QPen(Qt::NoPen);
    const double scale = std::fabs(context.mapping.scaleX());
    const int pixels = std::max(1, int(std::lround(pen->width * scale)));
    QPen qpen(pen->colour, pixels);
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    return qpen;
}

QBrush brushOf(const DeviceContext& context)
{
    const GdiObject* brush = objectOf(context.brush);
    return brush ? QBrush(brush->colour) : QBrush(Qt::NoBrush);
}

// The device rectangle of a logical box, whichever way its axes run: from the smaller
// to the larger pixel on each axis, the larger one not included.
QRect deviceBox(const Mapping& mapping, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const Point a = mapping.toDevice({left, top}), b = mapping.toDevice({right, bottom});
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

// Degrees counterclockwise from 3 o'clock, as seen on the display, of the ray from the
// centre through a device point.
double displayAngle(QPointF centre, Point device)
{
    return std::atan2(centre.y() - device.y, device.x - centre.x()) * 180.0 / std::numbers::pi;
}

template <typename Draw>
bool drawOn(Handle dc, Draw draw)
{
    DeviceContext* context = contextOf(dc);
    if (!context)
        return false;
    QImage* surface = surfaceOf(*context);
    if (!surface || surface->isNull())
        return false;
    {
        QPainter painter(surface);
        if (!painter.isActive())
            return false;
        draw(painter, *context);
    }
    showDrawing(*context);
    return true;
}

QFont fontOfWindow(Handle hWnd)
{
    if (QWidget* widget = widgetForHandle(hWnd))
        return widget->font();
    return QApplication::font();
}

bool isSelected(Handle object)
{
    return std::any_of(contexts().begin(), contexts().end(), [object](const auto& entry) {
        const DeviceContext& context = entry.second;
        return context.brush == object || context.pen == object || context.bitmap == object;
    });
}

Handle addContext(DeviceContext context)
{
    static Handle next = firstDcHandle;
    Handle handle = freeHandle(contexts(), firstDcHandle, lastDcHandle, next);
    if (handle != 0)
        contexts().emplace(handle, std::move(context));
    return handle;
}

}

QImage* surfaceOfContext(Handle dc)
{
    DeviceContext* context = contextOf(dc);
    return context ? surfaceOf(*context) : nullptr;
}

// ---- Device contexts ---------------------------------------------------------------

Handle getDc(Handle hWnd)
{
    const StockObjects& defaults = stock();
    if (hWnd == 0) {
        return addContext({DeviceContext::Kind::Display, 0, {}, defaults.whiteBrush,
                           defaults.blackPen, 0, {}, QApplication::font()});
    }
    const QWidget* widget = widgetForHandle(hWnd);
    if (!widget)
        return 0;
    return addContext({DeviceContext::Kind::Window, hWnd, {}, defaults.whiteBrush,
                       defaults.blackPen, 0, {}, fontOfWindow(hWnd), widget->devicePixelRatioF()});
}

bool releaseDc(Handle hWnd, Handle dc)
{
    DeviceContext* context = contextOf(dc);
    if (!context || context->kind == DeviceContext::Kind::Memory || context->window != hWnd)
        return false;
    contexts().erase(dc);
    return true;
}

Handle createCompatibleDc(Handle dc)
{
    const StockObjects& defaults = stock();
    QFont font = QApplication::font();
    qreal pixelRatio = 1.0;
    if (dc != 0) {
        const DeviceContext* model = contextOf(dc);
        if (!model)
            return 0;
        font = model->font;
        pixelRatio = model->pixelRatio;
    }
    return addContext({DeviceContext::Kind::Memory, 0, {}, defaults.whiteBrush, defaults.blackPen,
                       defaults.emptyBitmap, {}, font, pixelRatio});
}

bool deleteDc(Handle dc)
{
    DeviceContext* context = contextOf(dc);
    if (!context || context->kind != DeviceContext::Kind::Memory)
        return false;
    contexts().erase(dc);
    return true;
}

int32_t getDeviceCaps(Handle dc, DisplayCapability capability)
{
    if (!contextOf(dc))
        return 0;
    return displayCapability(capability);
}

MapMode setMapMode(Handle dc, MapMode mode)
{
    DeviceContext* context = contextOf(dc);
    if (!context)
        return MapMode::Pixels;
    const MapMode previous = context->mapping.mode;
    context->mapping.setMode(mode);
    return previous;
}

MapMode getMapMode(Handle dc)
{
    const DeviceContext* context = contextOf(dc);
    return context ? context->mapping.mode : MapMode::Pixels;
}

bool setWindowExtent(Handle dc, int32_t x, int32_t y)
{
    DeviceContext* context = contextOf(dc);
    return context && context->mapping.setWindowExtent(x, y);
}

bool setViewportExtent(Handle dc, int32_t x, int32_t y)
{
    DeviceContext* context = contextOf(dc);
    return context && context->mapping.setViewportExtent(x, y);
}

bool setWindowOrigin(Handle dc, int32_t x, int32_t y)
{
    DeviceContext* context = contextOf(dc);
    if (!context)
        return false;
    context->mapping.windowOrigin = {x, y};
    return true;
}

bool setViewportOrigin(Handle dc, int32_t x, int32_t y)
{
    DeviceContext* context = contextOf(dc);
    if (!context)
        return false;
    context->mapping.viewportOrigin = {x, y};
    return true;
}

Point deviceToLogical(Handle dc, Point device)
{
    const DeviceContext* context = contextOf(dc);
    return context ? context->mapping.toLogical(device) : device;
}

Point logicalToDevice(Handle dc, Point logical)
{
    const DeviceContext* context = contextOf(dc);
    return context ? context->mapping.toDevice(logical) : logical;
}

// ---- Brushes, pens and bitmaps -------------------------------------------------------

Handle createSolidBrush(ColourRef colour)
{
    stock();
    return addObject({GdiObject::Kind::Brush, toQColor(colour), PenStyle::Solid, 0, {}, false});
}

Handle createPen(PenStyle style, int32_t width, ColourRef colour)
{
    stock();
    return addObject({GdiObject::Kind::Pen, toQColor(colour), style, std::max(0, width), {}, false});
}

Handle loadBitmap(Handle, const std::string& name)
{
    const BitmapResource* resource = findBitmap(name);
    if (!resource)
        return 0;
    const QImage image = imageOf(*resource);
    if (image.isNull())
        return 0;
    stock();
    // Painting needs a true-colour image; a 16-colour bitmap loads as indexed.
    return addObject({GdiObject::Kind::Bitmap, {}, PenStyle::Solid, 0,
                      image.convertToFormat(QImage::Format_RGB32), false, resource, {}});
}

Handle createCompatibleBitmap(Handle dc, int32_t width, int32_t height)
{
    if (!contextOf(dc) || width <= 0 || height <= 0)
        return 0;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return 0;
    image.fill(Qt::white);
    return addObject({GdiObject::Kind::Bitmap, {}, PenStyle::Solid, 0, image, false});
}

Size bitmapSize(Handle bitmap)
{
    const GdiObject* object = objectOf(bitmap);
    if (!object || object->kind != GdiObject::Kind::Bitmap)
        return {};
    return {object->image.width(), object->image.height()};
}

Handle selectObject(Handle dc, Handle object)
{
    DeviceContext* context = contextOf(dc);
    const GdiObject* selected = objectOf(object);
    if (!context || !selected)
        return 0;
    Handle* slot = nullptr;
    switch (selected->kind) {
    case GdiObject::Kind::Brush: slot = &context->brush; break;
    case GdiObject::Kind::Pen: slot = &context->pen; break;
    case GdiObject::Kind::Bitmap:
        // A bitmap is the surface of a memory context, and of one context at a time.
        if (context->kind != DeviceContext::Kind::Memory)
            return 0;
        if (object != context->bitmap && !selected->isStock && isSelected(object))
            return 0;
        slot = &context->bitmap;
        break;
    }
    const Handle previous = *slot;
    *slot = object;
    return previous;
}

bool deleteObject(Handle object)
{
    const GdiObject* found = objectOf(object);
    if (!found)
        return false;
    if (found->isStock)
        return true;
    if (isSelected(object))
        return false;
    objects().erase(object);
    return true;
}

// ---- Drawing -------------------------------------------------------------------------

bool pie(Handle dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
         int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd)
{
    return drawOn(dc, [&](QPainter& painter, const DeviceContext& context) {
        const Mapping& mapping = context.mapping;
        const QRect box = deviceBox(mapping, left, top, right, bottom);
        const QPointF centre = QRectF(box).center();
        const double start = displayAngle(centre, mapping.toDevice({xStart, yStart}));
        double span = displayAngle(centre, mapping.toDevice({xEnd, yEnd})) - start;
        while (span <= 0)
            span += 360;
        const int span16 = int(std::lround(span * 16));
        auto draw = [&] {
            if (span16 >= 360 * 16)
                painter.drawEllipse(QRectF(box));   // no radius drawn across a whole disc
            else
                painter.drawPie(QRectF(box), int(std::lround(start * 16)), span16);
        };
        // Smoothed edges of two slices that share one would each leave part of its
        // pixels to the ground, a light seam between them: the fill covers whole
        // pixels, so neighbouring slices tile, and only the outline is smoothed.
        painter.setPen(Qt::NoPen);
        painter.setBrush(brushOf(context));
        draw();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(penOf(context));
        painter.setBrush(Qt::NoBrush);
        draw();
    });
}

bool rectangle(Handle dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return drawOn(dc, [&](QPainter& painter, const DeviceContext& context) {
        const QRect box = deviceBox(context.mapping, left, top, right, bottom);
        if (box.isEmpty())
            return;
        const QPen pen = penOf(context);
        painter.fillRect(box, brushOf(context));
        if (pen.style() != Qt::NoPen) {
            // The outline lies inside the box, as wide as the pen.
            const int width = std::min({pen.width(), box.width(), box.height()});
            const QBrush outline(pen.color());
            painter.fillRect(QRect(box.left(), box.top(), box.width(), width), outline);
            painter.fillRect(QRect(box.left(), box.bottom() - width + 1, box.width(), width), outline);
            painter.fillRect(QRect(box.left(), box.top(), width, box.height()), outline);
            painter.fillRect(QRect(box.right() - width + 1, box.top(), width, box.height()), outline);
        }
    });
}

Point moveTo(Handle dc, int32_t x, int32_t y)
{
    DeviceContext* context = contextOf(dc);
    if (!context)
        return {};
    const Point previous = context->position;
    context->position = {x, y};
    return previous;
}

bool lineTo(Handle dc, int32_t x, int32_t y)
{
    DeviceContext* context = contextOf(dc);
    if (!context)
        return false;
    const Point from = context->mapping.toDevice(context->position);
    const Point to = context->mapping.toDevice({x, y});
    context->position = {x, y};
    return drawOn(dc, [&](QPainter& painter, const DeviceContext& drawing) {
        const QPen pen = penOf(drawing);
        if (pen.style() == Qt::NoPen || (from.x == to.x && from.y == to.y))
            return;
        // Whole pixels from the start up to the end point, which is left out.
        const int dx = to.x - from.x, dy = to.y - from.y;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        const QPointF last(from.x + dx * double(steps - 1) / steps,
                           from.y + dy * double(steps - 1) / steps);
        if (pen.width() <= 1) {
            // On a surface with more pixels than units, the line covers the units it
            // covers on a plain one, not the seams between them.
            if (painter.device()->devicePixelRatioF() > 1.0)
                painter.translate(0.5, 0.5);
            painter.setPen(QPen(pen.color(), 1));
            if (steps == 1)
                painter.drawPoint(from.x, from.y);
            else
                painter.drawLine(QPointF(from.x, from.y), last);
        } else {
            painter.setPen(pen);
            painter.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
        }
    });
}

bool textOut(Handle dc, int32_t x, int32_t y, const std::string& text)
{
    return drawOn(dc, [&](QPainter& painter, const DeviceContext& context) {
        const Point at = context.mapping.toDevice({x, y});
        const QFontMetrics metrics(context.font);
        painter.setFont(context.font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(at.x, at.y + metrics.ascent()), QString::fromStdString(text));
    });
}

Size getTextExtent(Handle dc, const std::string& text)
{
    const DeviceContext* context = contextOf(dc);
    if (!context)
        return {};
    const QFontMetrics metrics(context->font);
    const int width = context->kind == DeviceContext::Kind::Display
                          ? defaultFontTextWidth(text)
                          : metrics.horizontalAdvance(QString::fromStdString(text));
    const int height = metrics.height();
    return {int32_t(std::lround(width / std::fabs(context->mapping.scaleX()))),
            int32_t(std::lround(height / std::fabs(context->mapping.scaleY())))};
}

ColourRef getPixel(Handle dc, int32_t x, int32_t y)
{
    DeviceContext* context = contextOf(dc);
    if (!context)
        return invalidColour;
    const QImage* surface = surfaceOf(*context);
    const Point at = context->mapping.toDevice({x, y});
    if (!surface)
        return invalidColour;
    // The middle of the point on a surface with more pixels than units.
    const qreal ratio = surface->devicePixelRatio();
    const QPoint pixelAt(int(std::floor((at.x + 0.5) * ratio)), int(std::floor((at.y + 0.5) * ratio)));
    if (!surface->valid(pixelAt))
        return invalidColour;
    const QRgb pixel = surface->pixel(pixelAt);
    return rgb(uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel)));
}

namespace {

bool copyBlock(Handle dc, QRect target, Handle source, QRect sourceBox, bool smooth)
{
    DeviceContext* from = contextOf(source);
    if (!from || target.isEmpty() || sourceBox.isEmpty())
        return false;
    const QImage* sourceImage = surfaceOf(*from);
    if (!sourceImage || sourceImage->isNull())
        return false;
    // Copying a surface onto itself needs a copy of the source first. A source with
    // more pixels than units gives all of them.
    const qreal ratio = sourceImage->devicePixelRatio();
    const QRect sourcePixels = ratio == 1.0 ? sourceBox
                                            : QRectF(QPointF(sourceBox.topLeft()) * ratio, QSizeF(sourceBox.size()) * ratio).toAlignedRect();
    const QImage pixels = sourceImage->copy(sourcePixels);
    return drawOn(dc, [&](QPainter& painter, const DeviceContext&) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(target, pixels);
    });
}

}

bool bitBlt(Handle dc, int32_t x, int32_t y, int32_t width, int32_t height,
            Handle source, int32_t xSource, int32_t ySource)
{
    const DeviceContext* to = contextOf(dc);
    const DeviceContext* from = contextOf(source);
    if (!to || !from)
        return false;
    const QRect target = deviceBox(to->mapping, x, y, x + width, y + height);
    const QRect sourceBox = deviceBox(from->mapping, xSource, ySource, xSource + width, ySource + height);
    return copyBlock(dc, target, source, sourceBox, false);
}

bool stretchBlt(Handle dc, int32_t x, int32_t y, int32_t width, int32_t height,
                Handle source, int32_t xSource, int32_t ySource,
                int32_t sourceWidth, int32_t sourceHeight)
{
    const DeviceContext* to = contextOf(dc);
    const DeviceContext* from = contextOf(source);
    if (!to || !from)
        return false;
    const QRect target = deviceBox(to->mapping, x, y, x + width, y + height);
    const QRect sourceBox = deviceBox(from->mapping, xSource, ySource, xSource + sourceWidth,
                                      ySource + sourceHeight);
    return copyBlock(dc, target, source, sourceBox, true);
}

bool drawBitmapAtTopLeft(Handle control, Handle instance, const std::string& bitmapName)
{
    invalidateRect(control, true);
    updateWindow(control);
    const Handle dc = getDc(control);
    const Handle bitmap = loadBitmap(instance, bitmapName);
    const Size size = bitmapSize(bitmap);
    const Handle memory = createCompatibleDc(dc);
    const Handle previousBitmap = selectObject(memory, bitmap);
    const bool copied = bitBlt(dc, 0, 0, size.width, size.height, memory, 0, 0);
    selectObject(memory, previousBitmap);
    deleteDc(memory);
    deleteObject(bitmap);
    releaseDc(control, dc);
    return copied;
}

}
