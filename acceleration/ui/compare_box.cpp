/*
 * Compares the ways of paying off on a private copy of the debts and keeps the one the user picks.
 * Opening fills the copy, an evaluation puts one entry per method into results, and the table and
 * the chart are both built from that vector. One index therefore means the same method in results,
 * in the table's rows and in the chart's looks. Using a method runs it once more on the copy
 * before committing it, while Cancel gives the copy up. As results is empty until the first
 * evaluation, the drawing and the choice of a row both allow for that.
 */
#include "acceleration/ui/compare_box.h"

#include <algorithm>
#include <array>

#include "acceleration/acceleration.h"
#include "acceleration/balance_chart.h"
#include "calendar/date.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "resources/compare_box.h"

namespace owezap {

using namespace platform;

namespace {

// Over the headings of the template, in dialog units from the table's left edge.
const std::vector<int32_t> tableTabStops = {110, 138, 200, 252, 304};

// How each method's line looks: its colour on a colour display (black on two
// colours) and its marker, which alone tells the lines apart without colours.
struct LineLook {
    ColourRef colour;
    int32_t width;
    ChartMarker marker;
};
// Taken by a method's position in results; a fifth entry would start again with the first look.
constexpr std::array<LineLook, 4> lineLooks = {{
    {rgb(200, 0, 0), 2, ChartMarker::FilledSquare},
    {rgb(0, 0, 200), 1, ChartMarker::OpenSquare},
    {rgb(0, 128, 0), 1, ChartMarker::Cross},
    {rgb(96, 96, 96), 1, ChartMarker::Plus},
}};
constexpr int32_t markerHalf = 3;
constexpr int32_t markerSpacing = 48;

void tellError(Handle hDlg, const std::string& text)
{
    messageBox(hDlg, text, "ERROR:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
}

ColourRef colourOf(const LineLook& look) { return colorCount == 2 ? rgb(0, 0, 0) : look.colour; }

// The outline and the strokes use the pen the caller has selected, so that pen must already have
// the line's colour; only the fill is made here.
void drawMarker(Handle dc, ChartMarker marker, ChartPoint at, ColourRef colour)
{
    const int32_t x = at.x, y = at.y, d = markerHalf;
    switch (marker) {
    case ChartMarker::FilledSquare:
    case ChartMarker::OpenSquare: {
        // An open square is filled with white, which hides the line running beneath it.
        const Handle brush = createSolidBrush(marker == ChartMarker::FilledSquare ? colour : rgb(255, 255, 255));
        const Handle previous = selectObject(dc, brush);
        // A rectangle leaves out its right and bottom edges, hence the 1 added: around x = 10 it
        // is given 7 and 14 and covers 7 to 13.
        rectangle(dc, x - d, y - d, x + d + 1, y + d + 1);
        selectObject(dc, previous);
        deleteObject(brush);
        break;
    }
    case ChartMarker::Cross:
        moveTo(dc, x - d, y - d);
        // A line stops short of its end point, so each stroke aims one pixel further to make both
        // ends equally long.
        lineTo(dc, x + d + 1, y + d + 1);
        moveTo(dc, x + d, y - d);
        lineTo(dc, x - d - 1, y + d + 1);
        break;
    case ChartMarker::Plus:
        // The arms reach one pixel beyond those of the cross: around x = 10 the stroke covers 6 to
        // 14.
        moveTo(dc, x - d - 1, y);
        lineTo(dc, x + d + 2, y);
        moveTo(dc, x, y - d - 1);
        lineTo(dc, x, y + d + 2);
        break;
    }
}

}

int32_t CompareBox::run() { return ModalDialog::run() != 0 ? 1 : 0; }

int32_t CompareBox::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Paint:      return onPaint(hDlg, wParam, lParam);
    case Message::Command:
        switch (wParam) {
        case CompareId::UseMethod: return onUseMethod(hDlg);
        case CompareId::Cancel:    return onCancel(hDlg);
        case CompareId::Evaluate:  return onEvaluate(hDlg);
        case CompareId::Table:     return onTable(hDlg, lParam);
        case CompareId::Amount:
            if (highWord(lParam) == Notify::EditChange)
                amount.changed(hDlg);
            return 1;
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t CompareBox::onOpen(Handle hDlg)
{
    // Results of an earlier opening would belong to another copy of the debts.
    results.clear();
    const int debtCount = [this] {
        WaitCursor wait;
        return beginAcceleration(acceleration);
    }();
    if (debtCount == 0) {
        tellError(hDlg, "There are no debts available to accelerate. Perhaps you forgot to 'Add' them to the list.");
        endDialog(hDlg, 1);
        return 1;
    }
    amount.open(hDlg, "");
    listSetTabStops(getDlgItem(hDlg, CompareId::Table), tableTabStops);
    // Stays disabled until an evaluation has filled the table.
    enableWindow(getDlgItem(hDlg, CompareId::UseMethod), false);
    return 1;
}

int32_t CompareBox::onPaint(Handle hDlg, uint16_t wParam, int32_t lParam)
{
    drawChart(hDlg);
    return ModalDialog::dispatch(hDlg, Message::Paint, wParam, lParam);
}

int32_t CompareBox::onEvaluate(Handle hDlg)
{
    const std::optional<double> extra = amount.read(hDlg);
    if (!extra)
        return 1;
    {
        WaitCursor wait;
        // Replaces the whole vector, so the table must be filled again before a row is used as an
        // index.
        results = compareMethods(acceleration, *extra);
        fillTable(hDlg);
    }
    // Records the amount as well as the text; onUseMethod later takes the amount from here.
    amount.evaluated(hDlg, *extra);
    enableWindow(getDlgItem(hDlg, CompareId::UseMethod), true);
    drawChart(hDlg);
    return 1;
}

// A double-clicked row is used, as its button would.
int32_t CompareBox::onTable(Handle hDlg, int32_t lParam)
{
    // With no results a double click does nothing, just as the button is disabled then.
    if (highWord(lParam) == Notify::DoubleClick && !results.empty())
        return onUseMethod(hDlg);
    return 1;
}

void CompareBox::fillTable(Handle hDlg)
{
    const Handle table = getDlgItem(hDlg, CompareId::Table);
    // Read before the list is emptied, which loses the selection. It is put back by position, so
    // the same method stays chosen when another amount is evaluated.
    const int32_t chosen = listGetCurSel(table);
    listResetContent(table);
    const std::vector<BestFigures> best = bestFiguresOf(results);
    // Taken once, so that every row counts from the same day even around midnight.
    const Date today = Date::today();
    for (std::size_t i = 0; i < results.size(); ++i)
        listAddString(table, comparisonRow(results[i], best[i], today));
    if (chosen >= 0)
        listSetCurSel(table, chosen);
}

int32_t CompareBox::onUseMethod(Handle hDlg)
{
    // The row serves as an index into results, which holds only while the list keeps the order in
    // which fillTable adds the rows.
    const int32_t row = listGetCurSel(getDlgItem(hDlg, CompareId::Table));
    if (row < 0 || static_cast<std::size_t>(row) >= results.size()) {
        tellError(hDlg, "Choose a way of paying off in the table, then press Use this method.");
        setFocus(getDlgItem(hDlg, CompareId::Table));
        return 1;
    }
    const MethodResult& chosen = results[static_cast<std::size_t>(row)];
    // A plan that never ends is none to keep; the main debts keep what they had.
    if (!chosen.outcome.complete()) {
        tellError(hDlg, std::string(methodName(chosen.method)) + ": " +
                            neverPaidOffMessage(acceleration.working, chosen.outcome) +
                            " Choose another way, or raise the extra amount and press Evaluate again.");
        return 1;
    }
    {
        WaitCursor wait;
        // The comparison keeps only figures per method, so the chosen one is run again to give the
        // commit its schedules. It takes the amount last evaluated, not the text in the field:
        // with 100 evaluated and 150 typed since, the plan for 100 is kept, as the table shows it.
        runAcceleration(acceleration, amount.lastEvaluated(), chosen.method);
        commitAcceleration(acceleration);
    }
    return closeWith(hDlg, 0);
}

int32_t CompareBox::onCancel(Handle hDlg)
{
    cancelAcceleration(acceleration);
    return closeWith(hDlg, 1);
}

// The legend on top, one entry per method with its marker on a piece of its line;
// below it the axes and the lines.
void CompareBox::drawChart(Handle hDlg)
{
    const Handle area = getDlgItem(hDlg, CompareId::Chart);
    // The area is erased and painted at once, or its own pending paint would later wipe out the
    // chart.
    invalidateRect(area, true);
    updateWindow(area);
    const Rect client = getClientRect(area);
    const Handle dc = getDc(area);
    const int32_t textHeight = getTextExtent(dc, "M").height;
    if (results.empty()) {
        textOut(dc, 8, 8, "Press Evaluate to compare the total balance of every way, month by month.");
        releaseDc(area, dc);
        return;
    }

    const int32_t rowHeight = textHeight + 4;
    const int32_t columnWidth = client.right / 2;
    std::vector<const std::vector<double>*> lines;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const LineLook& look = lineLooks[i % lineLooks.size()];
        // Entries fill two columns row by row, and y is the middle of the row. With a text height
        // of 16 a row is 20 high, so the fourth entry (i = 3) stands in the right column at y = 2
        // + 20 + 10 = 32.
        const int32_t x = 8 + int32_t(i % 2) * columnWidth, y = 2 + int32_t(i / 2) * rowHeight + rowHeight / 2;
        const Handle pen = createPen(PenStyle::Solid, look.width, colourOf(look));
        const Handle previous = selectObject(dc, pen);
        moveTo(dc, x, y);
        lineTo(dc, x + 28, y);
        drawMarker(dc, look.marker, {x + 14, y}, colourOf(look));
        // The pen is taken out of the context before it is deleted, as a selected one cannot be.
        selectObject(dc, previous);
        deleteObject(pen);
        textOut(dc, x + 36, y - textHeight / 2, methodName(results[i].method));
        // These pointers lead into results, which must not change until the frame has been
        // computed.
        lines.push_back(&results[i].balanceByMonth);
    }
    // An odd count rounds up to a full row: three entries take two.
    const int32_t legendHeight = 2 + ((int32_t(results.size()) + 1) / 2) * rowHeight;

    // The frame is computed twice. The first pass, with no room for a label, only finds the
    // largest balance; the width of its text then sets the left margin of the second.
    ChartFrame frame = chartFrameFor(client.right, client.bottom, legendHeight, textHeight, 0, lines);
    const std::string largest = dollarText(frame.largestBalance);
    // The first month's markers sit on the y axis beside the label: room for half of one.
    frame = chartFrameFor(client.right, client.bottom, legendHeight, textHeight,
                          getTextExtent(dc, largest).width + markerHalf + 2, lines);
    moveTo(dc, frame.left, frame.top);
    lineTo(dc, frame.left, frame.bottom);
    lineTo(dc, frame.right, frame.bottom);
    textOut(dc, 4, frame.top - textHeight / 2, largest);
    textOut(dc, frame.left - 4 - getTextExtent(dc, "$0").width, frame.bottom - textHeight / 2, "$0");
    const std::string months = std::to_string(frame.longestMonths) + " months";
    textOut(dc, frame.right - getTextExtent(dc, months).width, frame.bottom + 4, months);
    textOut(dc, frame.left, frame.bottom + 4, "0");
    const std::string title = "Total balance, month by month";
    textOut(dc, (frame.left + frame.right - getTextExtent(dc, title).width) / 2, frame.bottom + 4, title);

    // In an area too small for the lines, the legend, the axes and their labels are still drawn.
    if (frame.isDrawable()) {
        for (std::size_t i = 0; i < results.size(); ++i) {
            const LineLook& look = lineLooks[i % lineLooks.size()];
            const std::vector<ChartPoint> points = chartLine(frame, results[i].balanceByMonth);
            // Skipped before a pen is created, so there is nothing to restore or delete.
            if (points.empty())
                continue;
            const Handle pen = createPen(PenStyle::Solid, look.width, colourOf(look));
            const Handle previous = selectObject(dc, pen);
            moveTo(dc, points.front().x, points.front().y);
            for (const ChartPoint& point : points)
                lineTo(dc, point.x, point.y);
            // Drawn after the whole line, so that the markers lie on top of it, and while its pen
            // is still selected for their outlines.
            for (const ChartPoint& marker : chartMarkers(points, markerSpacing, int(i), int(results.size())))
                drawMarker(dc, look.marker, marker, colourOf(look));
            selectObject(dc, previous);
            deleteObject(pen);
        }
    }
    releaseDc(area, dc);
}

}
