/*
 * Handles the messages of a dialog that works on its own copy of the debts. Opening fills the copy
 * through beginAcceleration, each evaluation runs on it, and closing either commits or cancels it,
 * so no run may come before the opening. The results in acceleration.context feed the text fields,
 * the plan list and the AFTER pie, and resultsAvailable decides whether that pie has slices and
 * whether OK commits. The pies and the plan list take turns on the screen, by planShown. The pies
 * are painted from outside onto plain child controls, so they must be drawn again after whatever
 * erases those controls.
 */
#include "acceleration/ui/accel_box.h"

#include "acceleration/acceleration.h"
#include "acceleration/pie_chart.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "resources/accel_box.h"
#include "tutorial/ui/show_tutorial_script.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace owezap {

using namespace platform;

namespace {

// Everything that gives way to the plan list; showPies hides, shows and enables these together.
constexpr int16_t pieControls[] = {AccelId::BeforePie, AccelId::AfterPie, AccelId::Logo};

void tellError(Handle hDlg, const std::string& text)
{
    messageBox(hDlg, text, "ERROR:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
}

ColourRef colourOf(PieColour colour)
{
    // The enum's value is the index, so the order of palette must follow the order of PieColour.
    const Rgb& entry = palette[static_cast<size_t>(colour)];
    return rgb(entry.red, entry.green, entry.blue);
}

using SliceMaker = std::vector<PieSlice> (*)(const DebtList&, int32_t);

// The area starts empty; then its label, and the pie of slicesOf when there is one.
void drawPie(Handle area, const std::string& label, const DebtList& list, SliceMaker slicesOf)
{
    // Erases the area and makes it paint at once. Left pending, that paint would come after the
    // drawing below and wipe it out.
    invalidateRect(area, true);
    updateWindow(area);
    const Rect client = getClientRect(area);
    const int32_t width = client.right, height = client.bottom;
    const Handle dc = getDc(area);
    // Written before the mapping mode changes, while coordinates are still pixels counted from the
    // top left.
    textOut(dc, pieLabelX(width, label), 1, label);
    const PieFrame frame = pieFrame(width, height, getTextExtent(dc, label).height);
    // A null slicesOf, or an area too small for a radius, leaves the label alone.
    if (slicesOf && frame.radius > 0) {
        setMapMode(dc, MapMode::Isotropic);
        // In the isotropic mode the window extent has to be set before the viewport extent. Both
        // have the same size, so a unit stays one pixel, and the negative height turns y upwards
        // around the pie's centre: with the origin at (60, 50), the point (0, 40) lands on pixel
        // (60, 10).
        setWindowExtent(dc, width, height);
        setViewportExtent(dc, width, -height);
        setViewportOrigin(dc, frame.originX, frame.originY);
        const Handle interest = createSolidBrush(colourOf(PieColour::Interest));
        const Handle savings = createSolidBrush(colourOf(PieColour::Savings));
        // The brush found in the context is kept, because ours can be deleted only once they are
        // no longer selected.
        const Handle original = selectObject(dc, interest);
        const int32_t r = frame.radius;
        for (const PieSlice& slice : slicesOf(list, r)) {
            selectObject(dc, slice.colour == PieColour::Savings ? savings : interest);
            // The top is r and the bottom -r, since y grows upwards here.
            pie(dc, -r, r, r, -r, slice.startX, slice.startY, slice.endX, slice.endY);
        }
        selectObject(dc, original);
        deleteObject(interest);
        deleteObject(savings);
    }
    releaseDc(area, dc);
}


}

// OK closes with 0, while Cancel and an opening without debts give 1, so 0 tells the caller that
// the dialog ended by OK.
int32_t AccelBox::run() { return ModalDialog::run() != 0 ? 1 : 0; }

int32_t AccelBox::dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog: return onOpen(hDlg);
    case Message::Paint:      return onPaint(hDlg, wParam, lParam);
    case Message::Command:
        switch (wParam) {
        case AccelId::Ok:       return onOk(hDlg);
        case AccelId::Cancel:   return onCancel(hDlg);
        case AccelId::Evaluate: return onEvaluate(hDlg);
        case AccelId::ShowPlan: return onShowPlan(hDlg);
        case AccelId::Amount:
            // The control's id comes in wParam and its notice in the high word of lParam. Other
            // notices of the field are answered without doing anything.
            if (highWord(lParam) == Notify::EditChange)
                amount.changed(hDlg);
            return 1;
        }
        break;
    default: break;
    }
    return ModalDialog::dispatch(hDlg, message, wParam, lParam);
}

int32_t AccelBox::onOpen(Handle hDlg)
{
    tutorialStep = 1;
    planList = getDlgItem(hDlg, AccelId::Plan);
    int debtCount = 0;
    {
        // The block ends the wait cursor before the message box below can open.
        WaitCursor wait;
        debtCount = beginAcceleration(acceleration);
        if (debtCount != 0) {
            setDlgItemText(hDlg, AccelId::TotalDebt, formatTwoDecimals(acceleration.working.totalPrincipal));
            setDlgItemText(hDlg, AccelId::TotalInterest, formatTwoDecimals(acceleration.working.totalInterest));
            setAccessibleName(getDlgItem(hDlg, AccelId::BeforePie),
                              "Before: interest " + formatTwoDecimals(acceleration.working.totalInterest));
        }
    }
    if (debtCount == 0) {
        tellError(hDlg, "There are no debts available to accelerate. Perhaps you forgot to 'Add' them to the list.");
        endDialog(hDlg, 1);
        return 1;
    }
    // Until an evaluation succeeds, the AFTER pie stays without slices and OK commits nothing.
    acceleration.context.resultsAvailable = false;
    // The kept amount counts as evaluated already, so Enter presses OK until the text is changed.
    amount.open(hDlg, AmountField::keptAmount());
    showWindow(planList, ShowCommand::Hide);
    enableWindow(planList, false);
    planShown = false;
    return 1;
}

int32_t AccelBox::onPaint(Handle hDlg, uint16_t wParam, int32_t lParam)
{
    // While the plan is shown the pie areas are hidden, and there is nothing to draw on.
    if (!planShown)
        draw(hDlg);
    return ModalDialog::dispatch(hDlg, Message::Paint, wParam, lParam);
}

// Schedules of an evaluation that did not pay everything off are no plan to keep:
// then the main debts keep the schedules they had.
int32_t AccelBox::onOk(Handle hDlg)
{
    if (acceleration.context.resultsAvailable) {
        WaitCursor wait;
        commitAcceleration(acceleration);
    }
    return closeWith(hDlg, 0);
}

int32_t AccelBox::onCancel(Handle hDlg)
{
    cancelAcceleration(acceleration);
    return closeWith(hDlg, 1);
}

int32_t AccelBox::onEvaluate(Handle hDlg)
{
    // A refused amount has been reported by read; the earlier results and the default button stay
    // as they were.
    const std::optional<double> extra = amount.read(hDlg);
    if (!extra)
        return 1;
    amount.evaluated(hDlg, *extra);
    // The lambda limits the wait cursor to the run, so that it is gone before the error message,
    // and still hands the outcome out as a constant.
    const AccelerationOutcome outcome = [&] {
        WaitCursor wait;
        const AccelerationOutcome evaluated = runAcceleration(acceleration, *extra);
        if (evaluated.complete()) {
            showResults(hDlg);
        } else {
            // Totals of a simulation cut off at its limit would read as results.
            setDlgItemText(hDlg, AccelId::InterestAfter, "");
            setDlgItemText(hDlg, AccelId::Savings, "");
            setAccessibleName(getDlgItem(hDlg, AccelId::AfterPie), "After");
        }
        return evaluated;
    }();
    // Drawn at once, without waiting for a paint. With the plan on the screen, the pies wait until
    // it is hidden again.
    if (!planShown)
        draw(hDlg);
    if (!outcome.complete())
        tellError(hDlg, neverPaidOffMessage(acceleration.working, outcome) +
                            " A debt is paid off only when its payment is more than its interest: raise the "
                            "payment with Information Modify, or the extra amount, and press Evaluate again.");
    return 1;
}

void AccelBox::showResults(Handle hDlg)
{
    setDlgItemText(hDlg, AccelId::InterestAfter, formatTwoDecimals(acceleration.context.interestAfter));
    setDlgItemText(hDlg, AccelId::Savings, formatTwoDecimals(acceleration.context.savings));
    // What the pies show, for those who cannot see them.
    setAccessibleName(getDlgItem(hDlg, AccelId::AfterPie), "After: interest " + formatTwoDecimals(acceleration.context.interestAfter) +
                                                               ", savings " + formatTwoDecimals(acceleration.context.savings));
    // Lines that would not fit in the list are not written at all.
    const int32_t room = std::max(0, ListMaxLines - listGetCount(planList));
    // The list is not emptied here, so the lines of earlier evaluations count against the room; a
    // full list gives a room of 0.
    listAddStrings(planList, accelerationPlanLines(acceleration.working, acceleration.context, std::size_t(room)));
}

int32_t AccelBox::onShowPlan(Handle hDlg)
{
    planShown = !planShown;
    showPies(hDlg, !planShown);
    // ShowNA shows the list without activating it.
    showWindow(planList, planShown ? ShowCommand::ShowNA : ShowCommand::Hide);
    enableWindow(planList, planShown);
    // The caption names what the next press will show, not what is on the screen now.
    setDlgItemText(hDlg, AccelId::ShowPlan, planShown ? "Show Pie" : "Show Plan");
    return 1;
}

// The areas come back empty; the pies are drawn again at the dialog's next paint.
void AccelBox::showPies(Handle hDlg, bool show)
{
    for (const int16_t id : pieControls) {
        const Handle area = getDlgItem(hDlg, id);
        if (show)
            invalidateRect(area, true);
        showWindow(area, show ? ShowCommand::ShowNA : ShowCommand::Hide);
        enableWindow(area, show);
    }
}

void AccelBox::draw(Handle hDlg)
{
    drawPie(getDlgItem(hDlg, AccelId::BeforePie), "BEFORE", acceleration.working, beforePieSlices);
    drawPie(getDlgItem(hDlg, AccelId::AfterPie), "AFTER", acceleration.working,
            acceleration.context.resultsAvailable ? afterPieSlices : nullptr);
    drawBitmapAtTopLeft(getDlgItem(hDlg, AccelId::Logo), hInstance, colorCount == 2 ? "bwpie" : "pielogo");
    // The script waits for the first drawing of the pies. The step moves on before the call,
    // because a paint arriving while the script is shown comes back here and would start it again.
    if (tutorialOn && tutorialStep == 1) {
        tutorialStep = 2;
        showTutorialScript(hDlg, tourPhase ? "o1.tut" : "f50.tut");
    }
}

}
