// The program's one top-level window: its menu and accelerator keys, the plan list box
// that fills it, the dispatch of every menu command, and the orderly close.
#pragma once

#include "amortization/report_files.h"
#include "application/plan_list_box.h"
#include "framework/todowin.h"
#include "plan/file_type.h"
#include "plan/payment_plan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace owezap {

class MainWindow : public Window {
public:
    int32_t dispatch(Message message, uint16_t wParam, int32_t lParam) override;
    int16_t registerClass() override;
    int16_t createWindow() override;

    // The plan entry commands (application/plan_commands.cpp).
    void editPlanEntry();
    void insertPlanEntry();
    void deletePlanEntry();

    // The file commands (application/file_commands.cpp); they act on fileType.
    void selectFileType();
    // False when the save it offered failed: the plan and the names are kept.
    bool newFile();
    void openFile();
    // False when a write failed (the user has been told); a cancelled dialog is no failure.
    bool saveFile();
    void saveFileAs();
    // With modified data of fileType, asks "Save Changes" (Yes, No, Cancel) and saves on
    // Yes. False on Cancel or when that save failed: the caller then keeps the data it
    // was about to replace, and goes no further.
    bool offerSave();
    // offerSave for the data of type (a plan or a debt list), whatever fileType is.
    bool offerSaveOf(FileType type);
    // At a session's end without time to ask, the unsaved plan and debt list are kept in
    // files of their own; the next start offers them (application/recovered_work.cpp).
    void keepUnsavedWork();
    void offerRecoveredWork();
    // The debt information dialog in entry or modify mode, over this window.
    void runDebtDialog(bool modifyMode);
    // Runs the file dialog; 1 when a name was chosen and remembered for fileType.
    int16_t chooseFileName(const std::string& caption, bool mustExist);
    // False when the file could not be read; the user has been told why.
    bool readFile();
    // Opens a file named on the command line or chosen from the recent files, a plan
    // (*.pln) or a debt list (*.dbt) by its extension, after offering to save what
    // it replaces; false, the user told why, when it is neither or unreadable, and
    // false when the offer was cancelled or its save failed.
    bool openAtStart(const std::string& path);
    // File's list of the last files opened or saved, newest first, kept between runs.
    std::vector<std::string> recentFiles() const;
    void showRecentFiles();
    // False when the file could not be written; the user has been told why.
    bool writeFile();

    // The window's title for the open files and unsaved changes, and its setting.
    std::string title() const;
    void updateTitle();

    // What the window holds, for its commands and dialogs to read; the window alone
    // changes them, so the plan list always shows the plan.
    const PaymentPlan& paymentPlan() const { return plan; }
    const RememberedFileNames& rememberedFileNames() const { return fileNames; }
    FileType selectedFileType() const { return fileType; }
    // Shows the plan in place of the one there; its modified flag stays as it is.
    void showPlan(PaymentPlan replacement);
    // The amortization dialog, whose OK makes a new plan of plan.dat; the plan it
    // replaces is offered for saving first. The file type is then the plan's.
    void makePlanByAmortization();

    // For tests: the data as they would be after the user's work.
    PaymentPlan& planForTesting() { return plan; }
    RememberedFileNames& fileNamesForTesting() { return fileNames; }
    void setFileTypeForTesting(FileType type) { fileType = type; }

private:
    // How a save offer ended: the caller may go on (nothing was modified, No, or Yes and
    // saved), the user cancelled, or the save asked for did not happen.
    enum class SaveOffer { GoOn, Cancelled, NotSaved };
    SaveOffer askToSave();

    // OK of the amortization dialog: after the plan it replaces was offered for saving.
    bool makeRoomForNewPlan();
    void installPlan(std::vector<PlanFileEntry> entries);

    int32_t onClose();
    int32_t onQueryEndSession(int32_t lParam);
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
    // The check mark of Toggle On/Off.
    void showTutorialMode();
    void tutorialTour();
    bool offerSaveBeforeTour();
    void tellFailure(const std::string& text);
    void noteRecentFile(const std::string& fullPath);
    void openRecentFile(size_t index);

    // The kind of data the file commands act on.
    FileType fileType = DebtListFile;
    PlanListBox listBox;
    PaymentPlan plan;
    // One name per file type, so a save of one type never writes over the other's file.
    RememberedFileNames fileNames;
};

// The main window object, which lives for the whole run.
extern MainWindow mainWindow;

}
