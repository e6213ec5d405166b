// The program's one top-level window: its menu and accelerator keys, the plan list box
// that fills it, the dispatch of every menu command, and the orderly close.
#pragma once

#include "framework/todowin.h"
#include "shell/ui/plan_list_box.h"

#include <cstdint>

namespace owezap {

// The kinds of data the file commands act on: the ids of the file-type dialog's buttons.
constexpr int16_t DebtListFileType = 13;
constexpr int16_t PaymentPlanFileType = 14;

class MainWindow : public Window {
public:
    int32_t dispatch(Message message, uint16_t wParam, int32_t lParam) override;
    int16_t registerClass() override;
    int16_t createWindow() override;

    // Offers to save the data of the current fileType; the file commands fill it in.
    void offerSave();

    int16_t fileType = DebtListFileType;
    PlanListBox listBox;

private:
    int32_t onClose();
    int32_t onDestroy(uint16_t wParam, int32_t lParam);
    int32_t onResize();
    int32_t onCommand(uint16_t wParam, int32_t lParam);
    bool carryOut(uint16_t id, uint16_t notification);
    bool carryOutAtLowResolution(uint16_t id);
    void readDisplay();

    void informationEntry();
    void informationModify();
    void amortization();
    void toggleTutorial();
};

// The main window object, which lives for the whole run.
extern MainWindow mainWindow;

}
