// Paints the program's bitmaps (title picture, pie and graph legends, icon) and writes
// them as 16-colour BMP files into resources/bitmaps/, where the build embeds them,
// and the icon at the icon theme's sizes (resources/icons/, installed as they are).
// Each picture is painted a second time at twice its size, for screens with two
// pixels to a unit, in the same colours (<name>_2x.png).
// Run it after changing the artwork: owezap-make-bitmaps <folder>.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Palette = std::vector<QRgb>;

// The title picture's sixteen colours: navy shades for the night-blue ground and the
// soft edges of white type on it, the red-to-green ramp of the bars, and greys.
const Palette titlePalette = {
    qRgb(10, 24, 52),   qRgb(17, 38, 76),    qRgb(27, 56, 104),   qRgb(52, 88, 140),
    qRgb(118, 148, 190), qRgb(196, 212, 232), qRgb(255, 255, 255), qRgb(214, 64, 56),
    qRgb(120, 40, 52),  qRgb(232, 132, 56),  qRgb(244, 196, 80),  qRgb(62, 176, 92),
    qRgb(30, 96, 70),   qRgb(150, 222, 150), qRgb(84, 104, 132),  qRgb(0, 0, 0),
};

// The legends sit on grey dialogs; the sixteen colours of the classic display.
const Palette classicPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

int nearestIndex(const Palette& palette, QRgb colour)
{
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = qRed(colour) - qRed(palette[i]);
        long dg = qGreen(colour) - qGreen(palette[i]);
        long db = qBlue(colour) - qBlue(palette[i]);
        long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(value & 0xff);
    out.push_back((value >> 8) & 0xff);
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// A 4-bit uncompressed BMP: the format of the original resource bitmaps, and one
// that every image reader knows. Colours are matched to the palette without
// dithering, so edges stay clean.
bool writeBmp4(const QImage& picture, const Palette& palette, const QString& path)
{
    const uint32_t width = picture.width(), height = picture.height();
    const uint32_t rowBytes = ((width * 4 + 31) / 32) * 4;
    const uint32_t paletteBytes = 16 * 4;
    const uint32_t dataOffset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, dataOffset + rowBytes * height);
    put32(out, 0);
    put32(out, dataOffset);
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, rowBytes * height);
    put32(out, 3780);
    put32(out, 3780);
    put32(out, 16);
    put32(out, 16);
    for (size_t i = 0; i < 16; ++i) {
        QRgb colour = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.push_back(qBlue(colour));
        out.push_back(qGreen(colour));
        out.push_back(qRed(colour));
        out.push_back(0);
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t index = static_cast<uint8_t>(nearestIndex(palette, line[x]));
            row[x / 2] |= (x % 2 == 0) ? index << 4 : index;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(reinterpret_cast<const char*>(out.data()), out.size()) ==
           static_cast<qint64>(out.size());
}

// The same colours as writeBmp4, as an indexed PNG: a picture of four times the pixels
// stays small.
bool writeIndexedPng(const QImage& picture, const Palette& palette, const QString& path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = static_cast<uchar>(nearestIndex(palette, line[x]));
    }
    return indexed.save(path, "PNG");
}

// A picture of width x height units with scale pixels to a unit, painted in units.
QImage canvas(int width, int height, int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

QFont font(const char* family, int pixelSize, int weight = QFont::Normal)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QImage titlePicture(int scale)
{
    const int width = 800, height = 583;
    QImage image = canvas(width, height, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Night-blue ground in three broad bands, darkest at the top.
    p.fillRect(0, 0, width, height, QColor(titlePalette[0]));
    p.fillRect(0, 250, width, 200, QColor(titlePalette[1]));
    p.fillRect(0, 450, width, height - 450, QColor(titlePalette[2]));
    p.setPen(QPen(QColor(titlePalette[3]), 2));
    p.drawLine(0, 250, width, 250);
    p.drawLine(0, 450, width, 450);

    // Faint grid behind the chart, like a ledger sheet.
    p.setPen(QPen(QColor(titlePalette[2]), 1));
    for (int y = 270; y < 450; y += 30)
        p.drawLine(362, y, 786, y);

    // Title and subtitle.
    p.setPen(QColor(titlePalette[6]));
    p.setFont(font("DejaVu Sans", 112, QFont::Bold));
    p.drawText(QRect(48, 36, 700, 130), Qt::AlignLeft | Qt::AlignVCenter, "Owezap");
    p.setPen(QColor(titlePalette[10]));
    p.fillRect(54, 170, 120, 6, QColor(titlePalette[10]));
    p.setPen(QColor(titlePalette[5]));
    p.setFont(font("DejaVu Sans", 30));
    p.drawText(QRect(52, 186, 720, 44), Qt::AlignLeft | Qt::AlignVCenter,
               "Get out of debt faster");

    // Descending bars: the balance of every month falling to zero as the payments
    // of paid-off debts roll into the rest. Colours go from red to green.
    const int baseline = 440, left = 372, barWidth = 32, gap = 10;
    const int barHeights[] = {160, 146, 130, 112, 92, 72, 52, 34, 18};
    const int barColours[] = {7, 7, 9, 9, 10, 10, 11, 11, 11};
    const int barCount = sizeof barHeights / sizeof barHeights[0];
    for (int i = 0; i < barCount; ++i) {
        QRectF bar(left + i * (barWidth + gap), baseline - barHeights[i], barWidth,
                   barHeights[i]);
        QPainterPath path;
        path.addRoundedRect(bar.adjusted(0, 0, 0, 6), 5, 5);
        p.save();
        p.setClipRect(QRectF(0, 0, width, baseline));
        p.fillPath(path, QColor(titlePalette[barColours[i]]));
        p.restore();
    }
    // The path to zero over the bar tops, ending at a marker on the baseline.
    QPainterPath trend;
    trend.moveTo(left + barWidth / 2.0, baseline - barHeights[0] - 18);
    for (int i = 1; i < barCount; ++i)
        trend.lineTo(left + i * (barWidth + gap) + barWidth / 2.0,
                     baseline - barHeights[i] - 18);
    const QPointF zero(left + barCount * (barWidth + gap) + barWidth / 2.0, baseline);
    trend.lineTo(zero);
    p.setPen(QPen(QColor(titlePalette[6]), 3, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);
    p.setPen(QPen(QColor(titlePalette[6]), 3));
    p.setBrush(QColor(titlePalette[11]));
    p.drawEllipse(zero, 13, 13);
    p.setPen(QPen(QColor(titlePalette[6]), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(zero + QPointF(-6, 0));
    tick.lineTo(zero + QPointF(-1, 5));
    tick.lineTo(zero + QPointF(7, -6));
    p.drawPath(tick);
    p.setPen(QPen(QColor(titlePalette[5]), 2));
    p.drawLine(left - 10, baseline, 790, baseline);
    p.setFont(font("DejaVu Sans", 20, QFont::Bold));
    p.setPen(QColor(titlePalette[13]));
    p.drawText(QRect(int(zero.x()) - 70, 392, 100, 26), Qt::AlignRight | Qt::AlignVCenter,
               "$0");

    // The three steps of the program on the left of the chart.
    const char* steps[] = {"List every debt", "Add a little extra each month",
                           "Watch the balances fall"};
    p.setFont(font("DejaVu Sans", 19));
    for (int i = 0; i < 3; ++i) {
        const int y = 290 + i * 48;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(titlePalette[10]));
        p.drawEllipse(QPointF(66, y + 12), 14, 14);
        p.setPen(QColor(titlePalette[0]));
        p.setFont(font("DejaVu Sans", 17, QFont::Bold));
        p.drawText(QRect(52, y - 2, 28, 28), Qt::AlignCenter, QString::number(i + 1));
        p.setPen(QColor(titlePalette[5]));
        p.setFont(font("DejaVu Sans", 17));
        p.drawText(QRect(92, y - 2, 250, 28), Qt::AlignLeft | Qt::AlignVCenter, steps[i]);
    }

    // Foot line.
    p.setPen(QColor(titlePalette[4]));
    p.setFont(font("DejaVu Sans", 18));
    p.drawText(QRect(48, 470, 704, 40), Qt::AlignLeft | Qt::AlignVCenter,
               "Plan the payments. Save the interest. Be debt free sooner.");
    p.setPen(QColor(titlePalette[4]));
    p.setFont(font("DejaVu Sans", 15));
    p.drawText(QRect(48, 520, 704, 40), Qt::AlignLeft | Qt::AlignVCenter,
               "Personal debt planner  \u00b7  Version 1.0");
    p.end();
    return image;
}

struct LegendKey {
    QRgb colour;
    const char* caption;
};

// Swatches with a black outline, so a white key still shows on a white ground.
void drawKey(QPainter& p, int x, int y, int swatch, const LegendKey& key, int textWidth)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(key.colour));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(x, y, swatch, swatch);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::black);
    p.drawText(QRect(x + swatch + 5, y - 3, textWidth, swatch + 6),
               Qt::AlignLeft | Qt::AlignVCenter, key.caption);
}

// About 120 x 37 like the original legends; the keys keep to the top 32 rows, which
// the legend's area of the acceleration dialog shows.
QImage pieLegend(QRgb interest, QRgb savings, int scale)
{
    QImage image = canvas(120, 37, scale);
    image.fill(qRgb(255, 255, 255));
    QPainter p(&image);
    p.setFont(font("DejaVu Sans", 12));
    drawKey(p, 4, 2, 12, {interest, "Interest"}, 96);
    drawKey(p, 4, 18, 12, {savings, "Savings"}, 96);
    p.end();
    return image;
}

QImage graphLegend(const LegendKey (&keys)[4], int scale)
{
    QImage image = canvas(300, 24, scale);
    image.fill(qRgb(255, 255, 255));
    QPainter p(&image);
    p.setFont(font("DejaVu Sans", 10));
    // Two rows, before acceleration on the left, after it on the right.
    drawKey(p, 4, 2, 8, keys[0], 120);
    drawKey(p, 4, 13, 8, keys[2], 120);
    drawKey(p, 132, 2, 8, keys[1], 160);
    drawKey(p, 132, 13, 8, keys[3], 160);
    p.end();
    return image;
}

QImage icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.fillPath(tile, QColor(titlePalette[1]));
    p.setPen(QPen(QColor(titlePalette[3]), 1.5));
    p.drawPath(tile);
    const int heights[] = {34, 23, 12};
    const int colours[] = {7, 10, 11};
    for (int i = 0; i < 3; ++i) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(9 + i * 13, 50 - heights[i], 10, heights[i] + 2), 2.5, 2.5);
        p.save();
        p.setClipRect(QRectF(0, 0, 64, 50));
        p.fillPath(bar, QColor(titlePalette[colours[i]]));
        p.restore();
    }
    p.setPen(QPen(QColor(titlePalette[6]), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 51.5), QPointF(57, 51.5));
    // The goal: a tick at zero debt.
    const QPointF goal(50, 44);
    p.setBrush(QColor(titlePalette[11]));
    p.setPen(QPen(QColor(titlePalette[6]), 1.8));
    p.drawEllipse(goal, 6.5, 6.5);
    p.setPen(QPen(QColor(titlePalette[6]), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(goal + QPointF(-3, 0));
    tick.lineTo(goal + QPointF(-0.8, 2.4));
    tick.lineTo(goal + QPointF(3.4, -2.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.end();
    return image;
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: owezap-make-bitmaps <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    const LegendKey colourKeys[4] = {{qRgb(255, 0, 0), "Balance"},
                                     {qRgb(255, 128, 161), "Accelerated Balance"},
                                     {qRgb(0, 0, 255), "Interest"},
                                     {qRgb(64, 128, 224), "Accelerated Interest"}};
    const LegendKey greyKeys[4] = {{qRgb(18, 18, 18), "Balance"},
                                   {qRgb(128, 128, 128), "Accelerated Balance"},
                                   {qRgb(50, 50, 50), "Interest"},
                                   {qRgb(194, 194, 194), "Accelerated Interest"}};
    Palette legendColours = classicPalette;
    // The legend keys' own colours replace classic entries the legends never use.
    legendColours[3] = qRgb(255, 128, 161);
    legendColours[5] = qRgb(64, 128, 224);
    legendColours[6] = qRgb(18, 18, 18);
    legendColours[13] = qRgb(50, 50, 50);
    legendColours[14] = qRgb(194, 194, 194);

    struct Picture {
        const char* name;
        std::function<QImage(int scale)> paint;
        const Palette& palette;
    };
    const Picture pictures[] = {
        {"owezap", titlePicture, titlePalette},
        {"pielogo", [](int scale) { return pieLegend(qRgb(255, 0, 0), qRgb(0, 128, 0), scale); }, legendColours},
        {"bwpie", [](int scale) { return pieLegend(qRgb(255, 255, 255), qRgb(0, 0, 0), scale); }, legendColours},
        {"grlogo", [&](int scale) { return graphLegend(colourKeys, scale); }, legendColours},
        {"bwgraph", [&](int scale) { return graphLegend(greyKeys, scale); }, legendColours},
    };
    bool ok = icon(128).save(folder + "ozicon.png");
    for (const Picture& picture : pictures)
        ok = ok && writeBmp4(picture.paint(1), picture.palette, folder + picture.name + ".bmp") &&
             writeIndexedPng(picture.paint(2), picture.palette, folder + picture.name + "_2x.png");
    // The desktop's icon theme takes the icon at each of its sizes.
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = ok && icon(size).save(folder + QString("owezap-%1.png").arg(size));
    if (!ok) {
        std::fprintf(stderr, "owezap-make-bitmaps: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
