/*
 * Turns a PrintDocument into pages in two passes over one layout class. The first pass measures
 * each block, assigns it to a page and stores a closure that will draw it; the second runs the
 * closures page by page and adds the footers. The PDF and printer routes differ only in the device
 * they prepare and share the rendering step. The device must have its resolution, paper and
 * margins before rendering starts, because the layout reads the page size once, when it is
 * constructed.
 */
#include "platform/document_printer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/qt_internal.h"

namespace owezap::platform {

namespace {

// While this holds a path, printDocument writes a PDF there and shows no dialog.
std::optional<std::filesystem::path> printFileForTesting;
constexpr int pointsPerInch = 72;

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
QColor colourOf(const DocumentColour& colour) { return QColor(colour.red, colour.green, colour.blue); }

// Lays the blocks out in points (1/72 inch; the device's resolution is set to
// that) on pages of the painter's device and
// draws them; the page count is known before the first page is drawn, for the
// "Page 1 of 3" under every page.
class PageLayout {
public:
    PageLayout(QPainter& painter, QPagedPaintDevice& device) : painter_(painter), device_(device)
    {
        // The printable area without the margins, whose top left corner is the painter's origin,
        // so all positions below start at 0,0.
        QRectF page = device.pageLayout().paintRect(QPageLayout::Point);
        width_ = page.width();
        bottom_ = page.height() - footerHeight;
        bodyFont_ = QFont("DejaVu Sans");
        bodyFont_.setPointSizeF(10);
        headingFont_ = bodyFont_;
        headingFont_.setPointSizeF(13);
        headingFont_.setBold(true);
        titleFont_ = bodyFont_;
        titleFont_.setPointSizeF(18);
        titleFont_.setBold(true);
        monoFont_ = QFont("DejaVu Sans Mono");
        monoFont_.setStyleHint(QFont::Monospace);
        monoFont_.setPointSizeF(7.5);
    }

    void layOut(const PrintDocument& document)
    {
        // add() appends to the last page, so one must exist before the first line is placed. Call
        // layOut once, and before draw.
        pages_.emplace_back();
        addLine(titleFont_, document.title);
        for (const std::string& line : document.subtitle)
            addLine(bodyFont_, line);
        y_ += 8;
        for (const DocumentBlock& block : document.blocks) {
            switch (block.kind) {
            case DocumentBlock::Kind::Heading:
                // Asking for three heading lines keeps a one-line heading off the very foot of a
                // page, with some space left for what follows it.
                room(heightOf(headingFont_) * 3);
                y_ += 8;
                for (const std::string& line : block.lines)
                    addLine(headingFont_, line);
                y_ += 2;
                break;
            case DocumentBlock::Kind::Text:
                for (const std::string& line : block.lines)
                    addWrapped(bodyFont_, line);
                break;
            case DocumentBlock::Kind::Table: addTable(block.lines); break;
            case DocumentBlock::Kind::Pies: addPies(block); break;
            case DocumentBlock::Kind::BarGraph: addGraph(block); break;
            }
            y_ += 4;
        }
    }

    void draw()
    {
        const int count = static_cast<int>(pages_.size());
        for (int i = 0; i < count; ++i) {
            // The painter already stands on the first page when it begins, so a new one is needed
            // only from the second on.
            if (i > 0)
                device_.newPage();
            for (const auto& item : pages_[static_cast<std::size_t>(i)])
                item(painter_);
            // The items leave their own font and pen behind, so the footer sets both again.
            painter_.setFont(bodyFont_);
            painter_.setPen(Qt::black);
            painter_.drawText(QRectF(0, bottom_ + 6, width_, footerHeight - 6), Qt::AlignHCenter | Qt::AlignBottom,
                              QString("Page %1 of %2").arg(i + 1).arg(count));
        }
    }

private:
    using Item = std::function<void(QPainter&)>;
    // Kept free at the foot of each page: bottom_ ends above it, and the page number is drawn
    // inside it.
    static constexpr double footerHeight = 24;

    // Measured for the output device and not for the screen, so that the heights agree with what
    // the painter draws there.
    double heightOf(const QFont& font) const { return QFontMetricsF(font, &device_).lineSpacing(); }

    // Starts a new page unless the height still fits on this one.
    void room(double height)
    {
        // With bottom_ at 678 and y_ at 500, a height of 200 would end at 700 and moves to a new
        // page. At the top of a page nothing moves, since a block taller than the page would only
        // leave an empty one behind it.
        if (y_ + height > bottom_ && y_ > 0) {
            pages_.emplace_back();
            y_ = 0;
        }
    }

    void add(Item item) { pages_.back().push_back(std::move(item)); }

    void addLine(const QFont& font, const std::string& line)
    {
        const double height = heightOf(font);
        room(height);
        // Taken after room(), which may have set y_ back to 0 on a new page; the other add methods
        // keep the same order.
        QRectF box(0, y_, width_, height);
        QString text = fromUtf8(line);
        // Captured by value, because the closure runs in draw(), long after these locals are gone.
        add([font, box, text](QPainter& painter) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        });
        y_ += height;
    }

    void addWrapped(const QFont& font, const std::string& line)
    {
        QString text = fromUtf8(line);
        QFontMetricsF metrics(font, &device_);
        // The height of 1e6 is no real limit, so only the page width decides where the text wraps.
        QRectF needed = metrics.boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, text);
        // An empty line measures as nothing but still takes the space of one line.
        const double height = std::max(needed.height(), metrics.lineSpacing());
        // The wrapped text is placed as one piece, never split between two pages.
        room(height);
        QRectF box(0, y_, width_, height);
        add([font, box, text](QPainter& painter) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        });
        y_ += height;
    }

    // Fixed-width lines; a table too wide for the page gets a smaller font.
    void addTable(const std::vector<std::string>& lines)
    {
        QFont font = monoFont_;
        double widest = 0;
        QFontMetricsF metrics(font, &device_);
        for (const std::string& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(fromUtf8(line)));
        // Text width grows roughly with the point size: a widest line of 630 on a page of 504
        // turns 7.5 points into 7.5 * 504 / 630 = 6. It stops at 4 points. One size serves the
        // whole table, so its columns stay aligned.
        if (widest > width_)
            font.setPointSizeF(std::max(4.0, font.pointSizeF() * width_ / widest));
        for (const std::string& line : lines)
            addLine(font, line);
    }

    void addLegend(const std::vector<DocumentLegendItem>& legend)
    {
        const double height = heightOf(bodyFont_);
        room(height);
        double x = 0;
        QFontMetricsF metrics(bodyFont_, &device_);
        for (const DocumentLegendItem& item : legend) {
            QString text = fromUtf8(item.text);
            // The colour key is a square centred in the line: for a line height of 12 it is 7.2
            // wide and starts 2.4 below the top, and the label begins 12 to the right of the key's
            // left edge.
            QRectF key(x, y_ + height * 0.2, height * 0.6, height * 0.6);
            QRectF label(x + height, y_, metrics.horizontalAdvance(text) + 2, height);
            QColor colour = colourOf(item.colour);
            QFont font = bodyFont_;
            add([key, label, text, colour, font](QPainter& painter) {
                painter.setPen(Qt::black);
                painter.setBrush(colour);
                painter.drawRect(key);
                painter.setFont(font);
                painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
            });
            x = label.right() + 16;
        }
        y_ += height;
    }

    void addPies(const DocumentBlock& block)
    {
        constexpr double diameter = 150;
        const double labelHeight = heightOf(bodyFont_);
        // Includes the line of the legend, so that the pies and the legend explaining them stay on
        // the same page.
        room(labelHeight + diameter + 8 + labelHeight);
        double x = 0;
        for (const DocumentPie& pie : block.pies) {
            QRectF label(x, y_, diameter, labelHeight);
            QRectF circle(x, y_ + labelHeight + 4, diameter, diameter);
            QString text = fromUtf8(pie.label);
            std::vector<DocumentPieSlice> slices = pie.slices;
            QFont font = bodyFont_;
            add([label, circle, text, slices, font](QPainter& painter) {
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter, text);
                // The bare circle comes first, so a pie without slices still shows as an outline.
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(circle);
                for (const DocumentPieSlice& slice : slices) {
                    painter.setBrush(colourOf(slice.colour));
                    // Qt counts pie angles in sixteenths of a degree, counterclockwise from 3
                    // o'clock: 90 degrees become 1440.
                    painter.drawPie(circle, int(slice.startDegrees * 16), int(slice.spanDegrees * 16));
                }
            });
            x += diameter + 60;
        }
        y_ += labelHeight + diameter + 8;
        addLegend(block.legend);
    }

    void addGraph(const DocumentBlock& block)
    {
        constexpr double height = 220;
        constexpr double margin = 25;
        // Room for the legend is asked for together with the graph, to keep both on one page.
        room(height + heightOf(bodyFont_));
        const QRectF area(0, y_, width_, height);
        std::vector<std::vector<DocumentBar>> bars = block.bars;
        const double scale = block.scale;
        QFont font = bodyFont_;
        add([area, bars, scale, font](QPainter& painter) {
            // y grows downwards on the page, so the origin lies near the bottom of the area and
            // heights are subtracted from it.
            const double originX = area.left() + margin, originY = area.bottom() - margin;
            const double xLength = area.width() - 2 * margin, yLength = area.height() - 2 * margin;
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawLine(QPointF(originX, originY), QPointF(originX, originY - yLength));
            painter.drawLine(QPointF(originX, originY), QPointF(originX + xLength, originY));
            painter.drawText(QRectF(area.left(), area.top(), 2 * margin + 40, margin), Qt::AlignLeft | Qt::AlignBottom,
                             "Money");
            painter.drawText(QRectF(originX + xLength - 60, originY + 2, 60, margin), Qt::AlignRight | Qt::AlignTop,
                             "Time");
            // The axes and their captions are drawn even without data; returning here also keeps
            // the divisions below from a zero count or scale.
            if (bars.empty() || scale <= 0)
                return;
            // On an area 504 wide the axis is 454 long, which leaves 450 for the samples: 45 of
            // them get 10 each.
            const double barWidth = (xLength - 4) / double(bars.size());
            double x = originX + 2;
            for (const std::vector<DocumentBar>& sample : bars) {
                // The bars of one sample share the same x and all stand on the axis, so a later
                // bar covers the lower part of a taller one before it. Their order in the list
                // therefore matters.
                for (const DocumentBar& bar : sample) {
                    // With yLength 170 a full bar is 160 high, 10 short of the axis's end; a value
                    // of 50 on a scale of 100 gives 80. Values below zero or above the scale are
                    // held to that range.
                    const double top = std::clamp(bar.value / scale, 0.0, 1.0) * (yLength - 10);
                    QColor colour = colourOf(bar.colour);
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(colour);
                    painter.drawRect(QRectF(x, originY - top, barWidth, top));
                }
                x += barWidth;
            }
        });
        y_ += height;
        addLegend(block.legend);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    // For each page the closures that draw it, run in the order they were added.
    std::vector<std::vector<Item>> pages_;
    double width_ = 0;
    double bottom_ = 0;
    // The top of the next item on the current page, in points.
    double y_ = 0;
    QFont bodyFont_, headingFont_, titleFont_, monoFont_;
};

// Letter paper, as a program that counts in dollars expects; a printer's dialog may
// change it.
void setUpPage(QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::Letter));
    // Left, top, right, bottom. Letter is 612 by 792 points, which leaves 504 by 702 to print on
    // and, less the footer, 678 for the blocks.
    device.setPageMargins(QMarginsF(54, 54, 54, 36), QPageLayout::Point);
}

void render(QPagedPaintDevice& device, const PrintDocument& document)
{
    // The painter ends when this function returns, which completes the document; callers read the
    // result only after that.
    QPainter painter(&device);
    PageLayout layout(painter, device);
    layout.layOut(document);
    layout.draw();
}

// The fonts of a document need an application; a command line tool has none.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt keeps using argc and argv for as long as the application lives, so they must be static.
    static int argc = 1;
    static char name[] = "owezap";
    static char* argv[] = {name, nullptr};
    // The platform is chosen while the application is constructed, so this has to come first. A
    // value already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder and warns on the terminal when a session (cron,
    // ssh, a container) has none; a fresh one of our own, gone at exit, is what it asks.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Constructed before the application and so destroyed after it: the folder outlasts its
        // user.
        static QTemporaryDir runtime(QDir::tempPath() + "/owezap-runtime-XXXXXX");
        if (runtime.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    static QGuiApplication application(argc, argv);
}

}

std::string renderPdf(const PrintDocument& document)
{
    ensureApplication();
    QByteArray bytes;
    {
        // The scope ends the writer and the buffer before bytes is read.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(pointsPerInch);
        writer.setTitle(fromUtf8(document.title));
        writer.setCreator("Owezap");
        setUpPage(writer);
        render(writer, document);
    }
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

PrintOutcome printDocument(Handle owner, const PrintDocument& document)
{
    // Returned unchanged it means cancelled: not printed, and no failure.
    PrintOutcome outcome;
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(pointsPerInch);
    printer.setDocName(fromUtf8(document.title));
    setUpPage(printer);
    if (printFileForTesting) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printFileForTesting->string()));
    } else {
        QPrintDialog dialog(&printer, widgetForHandle(owner));
        dialog.setWindowTitle("Print Report");
        if (dialog.exec() != QDialog::Accepted)
            return outcome;
    }
    // Checked after the dialog, since the user's choice there decides which printer is meant.
    if (!printer.isValid()) {
        outcome.failure = "the printer cannot be used";
        return outcome;
    }
    render(printer, document);
    if (printer.printerState() == QPrinter::Error)
        outcome.failure = "the printer reported an error";
    else
        outcome.printed = true;
    return outcome;
}

void printToFileForTesting(std::optional<std::filesystem::path> path) { printFileForTesting = std::move(path); }

}
