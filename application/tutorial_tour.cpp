// The tutorial tour (Help > Tutorial > Begin, F1): the program's dialogs in turn, each
// introduced by a script. The first half runs the dialogs on a new debt list, the
// second half modifies that list; tourPhase tells the dialogs which half it is.
#include "application/main_window.h"

#include "acceleration/ui/accel_box.h"
#include "debts/ui/oz_info_entry.h"
#include "order/ui/order_form.h"
#include "application/open_file.h"
#include "resources/todo_menu.h"
#include "display/shell_globals.h"
#include "tutorial/ui/show_tutorial_script.h"

#include <array>

namespace owezap {

namespace {

struct TourStep {
    // A step that always runs; the others run only while tutorial mode is on, so a
    // Cancel in any tutorial box ends the tour at its next step.
    bool isAlwaysRun;
    void (*carryOut)(MainWindow& window);
};

void showScript(MainWindow& window, const char* scriptName) { showTutorialScript(window.hWnd(), scriptName); }

// Unlike the Amortization command, the tour leaves fileType to the dialog's own OK.
void runAmortization(MainWindow& window) { window.makePlanByAmortization(); }

const std::array<TourStep, 21> tourSteps = {{
    {true,  [](MainWindow& w) { tutorialOn = true; showScript(w, "b22.tut"); }},
    {true,  [](MainWindow&) { tourPhase = false; }},
    {false, [](MainWindow& w) { w.runDebtDialog(false); }},
    {false, [](MainWindow& w) { showScript(w, "c1.tut"); }},
    {false, [](MainWindow& w) { AccelBox(w.hWnd()).run(); }},
    {false, [](MainWindow& w) { showScript(w, "g1.tut"); }},
    {false, runAmortization},
    {false, [](MainWindow& w) { showScript(w, "g2.tut"); }},
    // In tutorial mode the file dialog explains itself and nothing is written.
    {false, [](MainWindow& w) { w.saveFileAs(); }},
    // g3 and g4 follow each other; each is a step of its own, so that a Cancel in g3
    // ends the tour there instead of showing g4 to a user who asked to stop.
    {false, [](MainWindow& w) { showScript(w, "g3.tut"); }},
    {false, [](MainWindow& w) { showScript(w, "g4.tut"); }},
    {true,  [](MainWindow&) { tourPhase = true; }},
    {false, [](MainWindow& w) { w.runDebtDialog(true); }},
    {false, [](MainWindow& w) { showScript(w, "g5.tut"); }},
    {false, [](MainWindow& w) { AccelBox(w.hWnd()).run(); }},
    {false, [](MainWindow& w) { showScript(w, "g6.tut"); }},
    {false, runAmortization},
    {false, [](MainWindow& w) { showScript(w, "g8.tut"); }},
    // In tutorial mode the order form explains itself and ends, skipping the survey.
    {false, [](MainWindow& w) { runOrder(w.hWnd(), chooseFileToWrite); }},
    {false, [](MainWindow& w) { showScript(w, "g7.tut"); }},
    {true,  [](MainWindow&) { tutorialOn = false; }},
}};

}

// The tour's dialogs put their examples in place of the debt list and may make a new
// plan, and in tutorial mode nothing is written: modified data are offered for saving
// first, with the mode off so that Yes truly saves. A failed save keeps the data and
// the tour does not start.
bool MainWindow::offerSaveBeforeTour()
{
    const FileType typeBefore = fileType;
    const bool wasTutorialOn = tutorialOn;
    tutorialOn = false;
    bool isSaved = true;
    for (FileType type : {PaymentPlanFile, DebtListFile}) {
        fileType = type;
        isSaved = offerSave();
        if (!isSaved)
            break;
    }
    fileType = typeBefore;
    tutorialOn = wasTutorialOn;
    return isSaved;
}

void MainWindow::tutorialTour()
{
    if (!offerSaveBeforeTour())
        return;
    for (const TourStep& step : tourSteps)
        if (step.isAlwaysRun || tutorialOn)
            step.carryOut(*this);
}

}
