#include "tests/ui/ui_test.h"

#include "framework/todowin.h"
#include "platform/gdi.h"
#include "platform/resources.h"

#include <cmath>

namespace owezap {
namespace {

using namespace platform;

constexpr int16_t canvasId = 21;
constexpr ColourRef red = rgb(255, 0, 0);

const ResourceRegistrar canvasDialog{DialogTemplate{
    "GdiCanvasTest", "Canvas",
    WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame,
    "Helv", 8, 10, 10, 120, 120,
    {
        {ControlKind::Static, canvasId, "", 5, 5, 110, 90, StaticStyle::Left},
        {ControlKind::DefaultButton, 1, "OK", 40, 100, 40, 14, WindowStyle::TabStop},
    }}};

// Draws a red disc into its canvas at every paint, the way the chart dialogs do: the
// area is invalidated with erasing and updated first, then drawn into.
class DiscDialog : public ModalDialog {
public:
    explicit DiscDialog() : ModalDialog(0) {}
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override
    {
        if (message == Message::Paint) {
            // A drawing that made the dialog paint again would never let it rest.
            if (++paints > maximumPaints) {
                endDialog(hDlg, 1);
                return 0;
            }
            drawDisc(getDlgItem(hDlg, canvasId));
        } else if (message == Message::Command && wParam == 1) {
            endDialog(hDlg, 1);
            return 1;
        }
        return ModalDialog::dispatch(hDlg, message, wParam, lParam);
    }
    const char* dialogName() const override { return "GdiCanvasTest"; }

    static void drawDisc(Handle area)
    {
        invalidateRect(area, true);
        updateWindow(area);
        const Rect client = getClientRect(area);
        const Handle dc = getDc(area);
        const Handle brush = createSolidBrush(red);
        const Handle previous = selectObject(dc, brush);
        pie(dc, 0, 0, client.right, client.bottom, client.right, client.bottom / 2,
            client.right, client.bottom / 2);
        selectObject(dc, previous);
        deleteObject(brush);
        releaseDc(area, dc);
    }

    static constexpr int maximumPaints = 20;
    int paints = 0;
};

// A point inside the disc, away from the outline and its radius to 3 o'clock.
ColourRef insideTheDisc(Handle area)
{
    const Rect client = getClientRect(area);
    const Handle dc = getDc(area);
    const ColourRef colour = getPixel(dc, client.right / 2, client.bottom / 4);
    releaseDc(area, dc);
    return colour;
}

// Handles waiting messages, at most count of them, so a program that keeps making
// new ones fails the test instead of hanging it.
void handleAtMost(int count)
{
    Msg msg;
    for (int handled = 0; handled < count && peekMessage(msg, true); ++handled) {
        translateMessage(msg);
        dispatchMessage(msg);
    }
}

using CanvasTest = testing::UiTest;

TEST_F(CanvasTest, DrawingIntoACanvasNeverMakesItsDialogPaintAgain)
{
    DiscDialog dialog;
    driver::whenDialogOpens("GdiCanvasTest", [&](Handle dlg) {
        // Showing it may paint it more than once; drawing must not go on painting it.
        handleAtMost(100);
        const int paintsWhenShown = dialog.paints;
        EXPECT_GE(paintsWhenShown, 1);
        handleAtMost(100);
        EXPECT_EQ(dialog.paints, paintsWhenShown);
        EXPECT_EQ(insideTheDisc(getDlgItem(dlg, canvasId)), red);
        driver::click(dlg, 1);
    });
    dialog.run();
    EXPECT_LE(dialog.paints, DiscDialog::maximumPaints);
    EXPECT_FALSE(driver::hasPendingDialogActions());
}

// On a scaled screen (the tests run again at a scale factor of 2) a canvas has as many
// pixels as the screen shows for it, and drawings still land where their units say.
TEST_F(CanvasTest, ACanvasHasThePixelsOfItsScreenAndIsDrawnInUnits)
{
    DiscDialog dialog;
    driver::whenDialogOpens("GdiCanvasTest", [&](Handle dlg) {
        driver::processPendingMessages();
        const Handle area = getDlgItem(dlg, canvasId);
        const Rect client = getClientRect(area);
        const double ratio = driver::pixelRatio(area);
        EXPECT_GE(ratio, 1.0);
        const Rect pixels = driver::canvasPixels(area);
        EXPECT_EQ(pixels.width(), int32_t(std::ceil(client.width() * ratio)));
        EXPECT_EQ(pixels.height(), int32_t(std::ceil(client.height() * ratio)));
        const Handle dc = getDc(area);
        EXPECT_EQ(getPixel(dc, client.right / 2, client.bottom / 2 - 1), red) << "the disc's middle";
        EXPECT_NE(getPixel(dc, 0, 0), red) << "outside the disc, in its box's corner";
        EXPECT_EQ(getPixel(dc, client.right, 0), invalidColour) << "beyond the canvas";
        releaseDc(area, dc);
        driver::click(dlg, 1);
    });
    dialog.run();
}

// A picture of the resources keeps its size in units on every screen. A context made
// for a canvas of two pixels to a unit takes the picture drawn at twice the size, so
// a legend copied onto such a canvas has detail inside its units instead of enlarged
// pixels; a context of the display keeps the picture of one pixel to a unit.
TEST_F(CanvasTest, APictureOfTheResourcesIsDrawnAtTheCanvassPixels)
{
    DiscDialog dialog;
    driver::whenDialogOpens("GdiCanvasTest", [&](Handle dlg) {
        driver::processPendingMessages();
        const Handle area = getDlgItem(dlg, canvasId);
        const int32_t ratio = int32_t(std::lround(driver::pixelRatio(area)));
        const Handle dc = getDc(area);
        struct Case { const char* name; Size units; };
        for (const Case& c : {Case{"owezap", {800, 583}}, Case{"grlogo", {300, 24}}, Case{"pielogo", {120, 37}}}) {
            const Handle picture = loadBitmap(0, c.name);
            EXPECT_EQ(bitmapSize(picture).width, c.units.width) << c.name;
            EXPECT_EQ(bitmapSize(picture).height, c.units.height) << c.name;
            const Handle forCanvas = createCompatibleDc(dc), forDisplay = createCompatibleDc(0);
            selectObject(forCanvas, picture);
            EXPECT_EQ(driver::contextPixels(forCanvas).width(), c.units.width * ratio) << c.name;
            EXPECT_EQ(driver::contextPixels(forCanvas).height(), c.units.height * ratio) << c.name;
            deleteDc(forCanvas);
            selectObject(forDisplay, picture);
            EXPECT_EQ(driver::contextPixels(forDisplay).width(), c.units.width) << c.name;
            deleteDc(forDisplay);
            deleteObject(picture);
        }
        releaseDc(area, dc);

        ASSERT_TRUE(drawBitmapAtTopLeft(area, 0, "grlogo"));
        if (ratio >= 2) {
            // Units of the legend's text and swatch edges whose pixels differ.
            const Rect shown = getClientRect(area);
            int detailedUnits = 0;
            for (int32_t y = 0; y < std::min(shown.bottom, 24); ++y) {
                for (int32_t x = 0; x < std::min(shown.right, 300); ++x) {
                    const uint32_t corner = driver::canvasPixel(area, x * ratio, y * ratio);
                    bool same = true;
                    for (int32_t dy = 0; dy < ratio; ++dy)
                        for (int32_t dx = 0; dx < ratio; ++dx)
                            same = same && driver::canvasPixel(area, x * ratio + dx, y * ratio + dy) == corner;
                    detailedUnits += !same;
                }
            }
            EXPECT_GT(detailedUnits, 100);
        }
        driver::click(dlg, 1);
    });
    dialog.run();
}

TEST_F(CanvasTest, ADrawingSurvivesRepaintingUntilItIsErased)
{
    DiscDialog dialog;
    driver::whenDialogOpens("GdiCanvasTest", [&](Handle dlg) {
        const Handle area = getDlgItem(dlg, canvasId);
        invalidateRect(area, false);
        updateWindow(area);
        driver::processPendingMessages();
        EXPECT_EQ(insideTheDisc(area), red) << "repainted without erasing";
        invalidateRect(area, true);
        EXPECT_NE(insideTheDisc(area), red) << "erased";
        driver::click(dlg, 1);
    });
    dialog.run();
}

constexpr int16_t drawButtonId = 3;

const ResourceRegistrar stripesDialog{DialogTemplate{
    "GdiStripesTest", "Stripes",
    WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame,
    "Helv", 8, 10, 10, 120, 120,
    {
        {ControlKind::Static, canvasId, "", 5, 5, 110, 90, StaticStyle::Left},
        {ControlKind::PushButton, drawButtonId, "Draw", 5, 100, 40, 14, WindowStyle::TabStop},
        {ControlKind::DefaultButton, 1, "OK", 60, 100, 40, 14, WindowStyle::TabStop},
    }}};

// Draw fills its canvas with as many one-pixel red stripes as it is told, one
// drawing call each, the way a graph draws its bars.
class StripesDialog : public ModalDialog {
public:
    explicit StripesDialog(int stripes) : ModalDialog(0), stripes(stripes) {}
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override
    {
        if (message == Message::Command && wParam == drawButtonId) {
            const Handle area = getDlgItem(hDlg, canvasId);
            invalidateRect(area, true);
            updateWindow(area);
            const Handle dc = getDc(area);
            const Handle brush = createSolidBrush(red);
            const Handle pen = createPen(PenStyle::Null, 0, red);
            const Handle previousBrush = selectObject(dc, brush);
            const Handle previousPen = selectObject(dc, pen);
            for (int i = 0; i < stripes; ++i)
                rectangle(dc, i, 0, i + 1, 10);
            selectObject(dc, previousPen);
            selectObject(dc, previousBrush);
            deleteObject(pen);
            deleteObject(brush);
            releaseDc(area, dc);
            return 1;
        }
        if (message == Message::Command && wParam == 1) {
            endDialog(hDlg, 1);
            return 1;
        }
        return ModalDialog::dispatch(hDlg, message, wParam, lParam);
    }
    const char* dialogName() const override { return "GdiStripesTest"; }

    int stripes;
};

TEST_F(CanvasTest, AllTheDrawingOfOneMessageIsShownInOnePaint)
{
    for (int stripes : {1, 150}) {
        StripesDialog dialog(stripes);
        driver::whenDialogOpens("GdiStripesTest", [&](Handle dlg) {
            driver::processPendingMessages();
            const int paintsBefore = driver::paintsOf(dlg, canvasId);
            driver::click(dlg, drawButtonId);
            driver::processPendingMessages();
            EXPECT_EQ(driver::paintsOf(dlg, canvasId), paintsBefore + 1) << stripes << " stripes";
            const Handle area = getDlgItem(dlg, canvasId);
            const Handle dc = getDc(area);
            EXPECT_EQ(getPixel(dc, stripes - 1, 5), red) << "the last stripe is drawn";
            EXPECT_NE(getPixel(dc, stripes, 5), red) << "and nothing after it";
            releaseDc(area, dc);
            driver::click(dlg, 1);
        });
        dialog.run();
        EXPECT_FALSE(driver::hasPendingDialogActions());
    }
}

}
}
