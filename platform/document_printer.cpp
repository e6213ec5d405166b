#include "platform/document_printer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHashSeed>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QCryptographicHash>
#include <QUuid>
#endif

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
// that) on pages of the painter's device. The page count goes under every page
// ("Page 1 of 3"), so the document is walked twice: the first walk only counts the
// pages, the second draws each item as it comes. Nothing of a page is kept once it
// is drawn, and a table's lines are made again for each walk, so a report of
// thousands of pages takes no more memory than one page.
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

    // Lays the document out without drawing; the pages are then known. sink, when
    // given, sees every text of the document in reading order.
    void countPages(const PrintDocument& document, const DocumentLineSink& sink = {})
    {
        drawing_ = false;
        textSink_ = sink;
        walk(document);
        pageCount_ = page_;
        textSink_ = {};
    }

    // After countPages, with the same document.
    void draw(const PrintDocument& document)
    {
        drawing_ = true;
        walk(document);
        drawFooter();
    }

private:
    static constexpr double footerHeight = 24;

    void walk(const PrintDocument& document)
    {
        page_ = 1;
        y_ = 0;
        tableIndex_ = 0;
        addLine(titleFont_, fromUtf8(document.title));
        for (const std::string& line : document.subtitle)
            addLine(bodyFont_, fromUtf8(line));
        y_ += 8;
        for (std::size_t i = 0; i < document.blocks.size(); ++i) {
            const DocumentBlock& block = document.blocks[i];
            switch (block.kind) {
            case DocumentBlock::Kind::Heading:
                // A heading goes with the start of what it names, a short table whole.
                room(heightOf(headingFont_) * 2 +
                     (i + 1 < document.blocks.size() ? keptTogether(document.blocks[i + 1]) : 0.0));
                y_ += 8;
                for (const std::string& line : block.lines)
                    addLine(headingFont_, fromUtf8(line));
                y_ += 2;
                break;
            case DocumentBlock::Kind::Text:
                for (const std::string& line : block.lines)
                    addWrapped(bodyFont_, line);
                break;
            case DocumentBlock::Kind::Table: addTable(block); break;
            case DocumentBlock::Kind::Pies: addPies(block); break;
            case DocumentBlock::Kind::BarGraph: addGraph(block); break;
            }
            y_ += 4;
        }
    }

    // Measured for the output device and not for the screen, so that the heights agree with what
    // the painter draws there.
    double heightOf(const QFont& font) const { return QFontMetricsF(font, &device_).lineSpacing(); }

    void drawFooter()
    {
        painter_.setFont(bodyFont_);
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(0, bottom_ + 6, width_, footerHeight - 6), Qt::AlignHCenter | Qt::AlignBottom,
                          QString("Page %1 of %2").arg(page_).arg(pageCount_));
    }

    // Starts a new page unless the height still fits on this one.
    void room(double height)
    {
        if (y_ + height > bottom_ && y_ > 0) {
            if (drawing_) {
                drawFooter();
                device_.newPage();
            }
            ++page_;
            y_ = 0;
        }
    }

    void seen(const QString& text)
    {
        if (textSink_) {
            QByteArray bytes = text.toUtf8();
            textSink_(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }
    }

    void addLine(const QFont& font, const QString& text)
    {
        const double height = heightOf(font);
        room(height);
        if (drawing_) {
            painter_.setFont(font);
            painter_.setPen(Qt::black);
            painter_.drawText(QRectF(0, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              text);
        } else {
            seen(text);
        }
        y_ += height;
    }

    void addWrapped(const QFont& font, const std::string& line)
    {
        QString text = fromUtf8(line);
        QFontMetricsF metrics(font, &device_);
        QRectF needed = metrics.boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, text);
        const double height = std::max(needed.height(), metrics.lineSpacing());
        room(height);
        if (drawing_) {
            painter_.setFont(font);
            painter_.setPen(Qt::black);
            painter_.drawText(QRectF(0, y_, width_, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        } else {
            seen(text);
        }
        y_ += height;
    }

    static void walkTable(const DocumentBlock& block, const std::function<void(const QString&)>& each)
    {
        if (block.walkLines) {
            block.walkLines([&](std::string_view line) { each(QString::fromUtf8(line.data(), qsizetype(line.size()))); });
            return;
        }
        for (const std::string& line : block.lines)
            each(fromUtf8(line));
    }

    // The height a block must find on its page: a short table of its own lines is not
    // parted, anything else needs a line's room to begin.
    double keptTogether(const DocumentBlock& block) const
    {
        constexpr std::size_t shortTable = 12;
        if (block.kind == DocumentBlock::Kind::Table && !block.walkLines && block.lines.size() <= shortTable)
            return heightOf(monoFont_) * double(block.lines.size());
        return heightOf(bodyFont_);
    }

    // Fixed-width lines; a table too wide for the page gets a smaller font, found
    // while the pages are counted and kept for drawing.
    void addTable(const DocumentBlock& block)
    {
        const std::size_t index = tableIndex_++;
        if (!drawing_) {
            QFont font = monoFont_;
            double widest = 0;
            QFontMetricsF metrics(font, &device_);
            walkTable(block, [&](const QString& line) { widest = std::max(widest, metrics.horizontalAdvance(line)); });
            if (widest > width_)
                font.setPointSizeF(std::max(4.0, font.pointSizeF() * width_ / widest));
            tableFonts_.push_back(font);
        }
        const QFont font = tableFonts_[index];
        walkTable(block, [&](const QString& line) { addLine(font, line); });
    }

    void addLegend(const std::vector<DocumentLegendItem>& legend)
    {
        const double height = heightOf(bodyFont_);
        room(height);
        double x = 0;
        QFontMetricsF metrics(bodyFont_, &device_);
        for (const DocumentLegendItem& item : legend) {
            QString text = fromUtf8(item.text);
            QRectF key(x, y_ + height * 0.2, height * 0.6, height * 0.6);
            QRectF label(x + height, y_, metrics.horizontalAdvance(text) + 2, height);
            if (drawing_) {
                painter_.setPen(Qt::black);
                painter_.setBrush(colourOf(item.colour));
                painter_.drawRect(key);
                painter_.setFont(bodyFont_);
                painter_.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
            } else {
                seen(text);
            }
            x = label.right() + 16;
        }
        y_ += height;
    }

    void addPies(const DocumentBlock& block)
    {
        constexpr double diameter = 150;
        const double labelHeight = heightOf(bodyFont_);
        room(labelHeight + diameter + 8 + labelHeight);
        double x = 0;
        for (const DocumentPie& pie : block.pies) {
            QRectF label(x, y_, diameter, labelHeight);
            QRectF circle(x, y_ + labelHeight + 4, diameter, diameter);
            QString text = fromUtf8(pie.label);
            if (drawing_) {
                painter_.setFont(bodyFont_);
                painter_.setPen(Qt::black);
                painter_.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter, text);
                painter_.setBrush(Qt::NoBrush);
                painter_.drawEllipse(circle);
                for (const DocumentPieSlice& slice : pie.slices) {
                    painter_.setBrush(colourOf(slice.colour));
                    painter_.drawPie(circle, int(slice.startDegrees * 16), int(slice.spanDegrees * 16));
                }
            } else {
                seen(text);
            }
            x += diameter + 60;
        }
        y_ += labelHeight + diameter + 8;
        addLegend(block.legend);
    }

    void addGraph(const DocumentBlock& block)
    {
        constexpr double height = 220;
        room(height + heightOf(bodyFont_));
        if (drawing_)
            drawGraph(QRectF(0, y_, width_, height), block);
        y_ += height;
        addLegend(block.legend);
    }

    void drawGraph(const QRectF& area, const DocumentBlock& block)
    {
        constexpr double margin = 25;
        const double originX = area.left() + margin, originY = area.bottom() - margin;
        const double xLength = area.width() - 2 * margin, yLength = area.height() - 2 * margin;
        painter_.setFont(bodyFont_);
        painter_.setPen(Qt::black);
        painter_.drawLine(QPointF(originX, originY), QPointF(originX, originY - yLength));
        painter_.drawLine(QPointF(originX, originY), QPointF(originX + xLength, originY));
        painter_.drawText(QRectF(area.left(), area.top(), 2 * margin + 40, margin), Qt::AlignLeft | Qt::AlignBottom,
                          "Money");
        painter_.drawText(QRectF(originX + xLength - 60, originY + 2, 60, margin), Qt::AlignRight | Qt::AlignTop,
                          "Time");
        if (block.bars.empty() || block.scale <= 0)
            return;
        const double barWidth = (xLength - 4) / double(block.bars.size());
        double x = originX + 2;
        for (const std::vector<DocumentBar>& sample : block.bars) {
            for (const DocumentBar& bar : sample) {
                const double top = std::clamp(bar.value / block.scale, 0.0, 1.0) * (yLength - 10);
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(colourOf(bar.colour));
                painter_.drawRect(QRectF(x, originY - top, barWidth, top));
            }
            x += barWidth;
        }
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    bool drawing_ = false;
    DocumentLineSink textSink_;
    int page_ = 1;
    int pageCount_ = 1;
    double width_ = 0;
    double bottom_ = 0;
    double y_ = 0;
    std::size_t tableIndex_ = 0;
    std::vector<QFont> tableFonts_;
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

// The id, when a PDF writer is given, comes from the document's texts (Qt 6.8 and
// later write one; before that Qt writes none).
void render(QPagedPaintDevice& device, const PrintDocument& document, QPdfWriter* pdf = nullptr)
{
    QPainter painter;
    PageLayout layout(painter, device);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (pdf) {
        QCryptographicHash content(QCryptographicHash::Sha1);
        layout.countPages(document, [&](std::string_view text) {
            content.addData(QByteArrayView(text.data(), qsizetype(text.size())));
            content.addData(QByteArrayView("\n"));
        });
        static const QUuid owezapDocuments = QUuid::createUuidV5(QUuid(), QByteArray("owezap report"));
        pdf->setDocumentId(QUuid::createUuidV5(owezapDocuments, content.result()));
    } else {
        layout.countPages(document);
    }
#else
    (void)pdf;
    layout.countPages(document);
#endif
    painter.begin(&device);
    layout.draw(document);
}

// Hands the PDF on to a standard stream as Qt writes it. Qt writes the clock's time
// as the creation date and has no call to give another, so the stream holds back the
// head of the file until the information dictionary, where that date stands, has
// passed, and writes the document's own date over it. That date in UTC is the
// shortest form a PDF date takes; blanks after it fill the rest of Qt's, so no offset
// in the file moves. Should Qt ever write the head otherwise, the head goes out as it
// came (the export tests read the date back and would say so).
class PdfStream : public QIODevice {
public:
    PdfStream(std::ostream& out, const DocumentMoment& created) : out_(out)
    {
        date_ = QString::asprintf("D:%04d%02d%02d%02d%02d%02dZ", created.year, created.month, created.day,
                                  created.hour, created.minute, created.second)
                    .toLatin1();
    }

    bool isSequential() const override { return true; }

    bool finish()
    {
        if (holding_)
            release();
        out_.flush();
        return bool(out_);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        if (holding_) {
            head_.append(data, size);
            if (head_.contains("endobj") || head_.size() > headLimit)
                release();
        } else {
            out_.write(data, std::streamsize(size));
        }
        return out_ ? size : -1;
    }

private:
    static constexpr qsizetype headLimit = 64 * 1024;

    void release()
    {
        holding_ = false;
        const QByteArray key = "/CreationDate (";
        const qsizetype at = head_.indexOf(key);
        const qsizetype end = at < 0 ? -1 : head_.indexOf(')', at);
        if (end > at && head_.mid(at + key.size(), 2) == "D:") {
            const qsizetype written = end - (at + key.size());
            if (date_.size() <= written)
                head_.replace(at + key.size(), written + 1, date_ + ")" + QByteArray(written - date_.size(), ' '));
        }
        out_.write(head_.constData(), std::streamsize(head_.size()));
        head_.clear();
    }

    std::ostream& out_;
    QByteArray date_;
    QByteArray head_;
    bool holding_ = true;
};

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

// Qt orders the fonts of a PDF by a hash table, which is seeded at random in every
// run; a fixed seed while the file is written gives the same file every time.
class FixedHashSeed {
public:
    FixedHashSeed() { QHashSeed::setDeterministicGlobalSeed(); }
    ~FixedHashSeed() { QHashSeed::resetRandomGlobalSeed(); }
    FixedHashSeed(const FixedHashSeed&) = delete;
    FixedHashSeed& operator=(const FixedHashSeed&) = delete;
};

}

bool writePdf(const PrintDocument& document, std::ostream& out)
{
    ensureApplication();
    PdfStream stream(out, document.created);
    stream.open(QIODevice::WriteOnly);
    {
        FixedHashSeed fixedSeed;
        QPdfWriter writer(&stream);
        writer.setResolution(pointsPerInch);
        writer.setTitle(fromUtf8(document.title));
        writer.setCreator("Owezap");
        setUpPage(writer);
        render(writer, document, &writer);
    }
    return stream.finish();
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
