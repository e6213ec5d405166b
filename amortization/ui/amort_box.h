// The amortization dialog: picks all debts or one, runs the schedule before and after
// acceleration, shows its totals as figures and as a listing or a money/time bar
// graph, writes the report files, and on OK hands back the accelerated payments as the
// entries of a new payment plan.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "amortization/graph_layout.h"
#include "amortization/report_files.h"
#include "amortization/schedule.h"
#include "framework/todowin.h"

namespace owezap {

// At most one out-of-space warning (listing or plan) is shown per program run.
extern bool outOfSpaceWarned;
// The warning for a plan list that is full; the plan itself keeps every entry.
void warnPlanOutOfSpace(Handle owner);

class AmortBox : public ModalDialog {
public:
    // Before OK hands back a plan, makeRoomForPlan offers to save the plan it will
    // replace; when that answers false the dialog stays open.
    AmortBox(Handle owner, std::function<bool()> makeRoomForPlan);
    ~AmortBox() override;

    // The entries of the new plan that OK made, in plan.dat's order; none when the
    // dialog was cancelled or OK made no plan.
    static std::optional<std::vector<PlanFileEntry>> makePlan(Handle owner, std::function<bool()> makeRoomForPlan);

    // 1 when the dialog was cancelled, else 0.
    int32_t run() override;
    int32_t dispatch(Handle hDlg, Message message, uint16_t wParam, int32_t lParam) override;
    const char* dialogName() const override { return "AmortBox"; }

private:
    int32_t onOpen(Handle hDlg);
    int32_t onPaint(Handle hDlg);
    int32_t onEvaluate(Handle hDlg);
    int32_t onShowGraph(Handle hDlg);
    int32_t onOk(Handle hDlg) { return generatePlan(hDlg); }
    int32_t onCancel(Handle hDlg);

    // The OK: the entries of a new plan from plan.dat (amortization/ui/generate_plan.cpp).
    int32_t generatePlan(Handle hDlg);

    void fillSelection(Handle hDlg);
    void showView(Handle hDlg);
    void showTotals(Handle hDlg, const ScheduleTotals& totals);
    ScheduleTotals runSchedule(Handle hDlg, ReportFiles& files);
    std::optional<std::string> finishReports(const ScheduleTotals& evaluated, ReportFiles& files);
    void scheduleLine(Handle hDlg, Handle list, const std::string& line);
    void warnOutOfSpace(Handle owner);
    void tellError(Handle hDlg, const std::string& text);

    // The graph (amortization/ui/amort_graph.cpp).
    GraphAxes measureGraphArea(Handle hDlg);
    void drawGraph(Handle hDlg);
    void drawBars(Handle dc);
    void drawLegend(Handle hDlg);
    void makeBarColours();
    void releaseBarColours();
    void closeDialog(Handle hDlg, int16_t closingResult);

    std::function<bool()> makeRoomForPlan;
    std::optional<std::vector<PlanFileEntry>> planMade;
    bool isListView = false;
    bool repaintNeeded = false;
    int monthsPerSample = 1;
    GraphAxes axes;
    std::vector<GraphSample> samples;
    ScheduleTotals totals;
    bool hasTotals = false;
    bool accelerationPresent = false;
    std::array<Handle, 4> barBrushes{};
    std::array<Handle, 4> barPens{};
    int tutorialStep = 0;
};

}
