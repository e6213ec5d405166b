// The amortization dialog's money/time bar graph and its legend, drawn in hundredths
// of an inch with y growing upwards from an origin near the area's lower left corner.
#include "amortization/ui/amort_box.h"

#include <utility>

#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "resources/amort_box.h"
#include "tutorial/ui/show_tutorial_script.h"

namespace owezap {

using namespace platform;

namespace {

// A quarter of an inch is kept between the area's left and bottom edges and the axes, which leaves
// room for the "Time" label under the time axis.
constexpr int32_t originInset = 25;

// The area's client size in graph units.
Size graphUnitsOf(Handle area, Handle dc)
{
    const Rect client = getClientRect(area);
    // With y growing upwards, the lower right corner has a negative y, so it is negated to give a
    // height. This holds only while the origin is still the area's top left corner.
    const Point corner = deviceToLogical(dc, {client.width(), client.height()});
    return {corner.x, -corner.y};
}

// A device context of the graph area with the graph's units and origin.
Handle graphContext(Handle area, Size& units)
{
    const Handle dc = getDc(area);
    setMapMode(dc, MapMode::HundredthsInch);
    units = graphUnitsOf(area, dc);
    // Set after measuring, as it moves the origin. With a height of 300, the top left pixel
    // becomes (-25, 275), which puts (0, 0) 25 units above the bottom edge. The caller must
    // release the context.
    setWindowOrigin(dc, -originInset, units.height - originInset);
    return dc;
}

}

GraphAxes AmortBox::measureGraphArea(Handle hDlg)
{
    const Handle area = getDlgItem(hDlg, AmortId::GraphArea);
    Size units;
    const Handle dc = graphContext(area, units);
    releaseDc(area, dc);
    return graphAxesFor(units.width, units.height);
}

void AmortBox::makeBarColours()
{
    // Brushes and pens from an earlier call are deleted first, as their handles are about to be
    // overwritten.
    releaseBarColours();
    for (std::size_t i = 0; i < barBrushes.size(); ++i) {
        // The four series take palette entries 2 to 5, with the same colour for fill and outline.
        // A pen of width 0 is one pixel wide whatever the units.
        const Rgb colour = palette[2 + i];
        barBrushes[i] = createSolidBrush(rgb(colour.red, colour.green, colour.blue));
        barPens[i] = createPen(PenStyle::Solid, 0, rgb(colour.red, colour.green, colour.blue));
    }
}

void AmortBox::releaseBarColours()
{
    // Each handle is zeroed as it is deleted, so a second call deletes nothing twice.
    for (Handle& object : barBrushes)
        if (object != 0)
            deleteObject(std::exchange(object, 0));
    for (Handle& object : barPens)
        if (object != 0)
            deleteObject(std::exchange(object, 0));
}

void AmortBox::drawGraph(Handle hDlg)
{
    if (isListView || !repaintNeeded)
        return;
    {
        WaitCursor wait;
        const Handle area = getDlgItem(hDlg, AmortId::GraphArea);
        // The area erases and paints itself now, because a paint still pending would later wipe
        // out the graph drawn directly on it.
        invalidateRect(area, true);
        updateWindow(area);
        Size units;
        const Handle dc = graphContext(area, units);
        axes = graphAxesFor(units.width, units.height);

        const Handle axisPen = createPen(PenStyle::Solid, 0, rgb(0, 0, 0));
        const Handle previousPen = selectObject(dc, axisPen);
        moveTo(dc, 0, 0);
        lineTo(dc, 0, axes.yLength);
        moveTo(dc, 0, 0);
        lineTo(dc, axes.xLength, 0);
        // The axis pen must be out of the context before it can be deleted.
        selectObject(dc, previousPen);
        deleteObject(axisPen);

        const Size money = getTextExtent(dc, "Money");
        const int32_t halfM = getTextExtent(dc, "M").width / 2;
        // Text hangs down from its y. With an axis length of 200, halfM 5 and a text height of 15,
        // "Money" starts at 220 and ends at 205, just above the axis.
        textOut(dc, 10 - money.width / 2, axes.yLength + halfM + money.height, "Money");
        const Size time = getTextExtent(dc, "Time");
        textOut(dc, axes.xLength - getTextExtent(dc, "T").width - time.width, -2, "Time");

        if (hasTotals && !samples.empty())
            drawBars(dc);
        releaseDc(area, dc);
        drawLegend(hDlg);
        repaintNeeded = false;
    }

    if (tutorialOn && tutorialStep == 1) {
        // The step advances before the script is shown, so a later drawing does not start it
        // again.
        tutorialStep = 2;
        showTutorialScript(hDlg, tourPhase ? "p1.tut" : "f60.tut");
    }
}

void AmortBox::drawBars(Handle dc)
{
    // These first selections serve to obtain the context's own brush and pen. Putting them back
    // after the loop leaves the bar objects free to be deleted by releaseBarColours.
    const Handle previousBrush = selectObject(dc, barBrushes[0]);
    const Handle previousPen = selectObject(dc, barPens[0]);
    for (const BarRect& bar : graphBars(samples, totals, axes, monthsPerSample)) {
        const auto series = static_cast<std::size_t>(bar.series);
        selectObject(dc, barBrushes[series]);
        selectObject(dc, barPens[series]);
        rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
    }
    selectObject(dc, previousBrush);
    selectObject(dc, previousPen);
}

void AmortBox::drawLegend(Handle hDlg)
{
    drawBitmapAtTopLeft(getDlgItem(hDlg, AmortId::Legend), hInstance, colorCount == 2 ? "bwgraph" : "grlogo");
}

}
