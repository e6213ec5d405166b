// The "&File" menu of the main window: file type, New, Open, Save, Save As, and the
// save offer that runs before data is replaced and when the program closes.
#include "application/main_window.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "application/open_file.h"
#include "application/type_sel.h"
#include "debts/data_files.h"
#include "debts/debt_list.h"
#include "display/shell_globals.h"
#include "plan/file_kind.h"
#include "resources/todo_menu.h"
#include "storage/settings.h"

namespace owezap {

using namespace platform;

namespace {

constexpr const char* readCaption = "Read from:";
constexpr const char* writeCaption = "Write to:";

}

void MainWindow::tellFailure(const std::string& text)
{
    messageBox(hWnd(), text, "ERROR", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
}

void MainWindow::selectFileType()
{
    TypeSel dialog(hWnd());
    dialog.run();
    fileType = dialog.selection;
}

// New empties the plan whatever the file type, so the plan is what it offers to save,
// and the plan's file name is the one it forgets: the debt list is still its file's.
bool MainWindow::newFile()
{
    if (!offerSaveOf(PaymentPlanFile))
        return false;
    plan.removeAll();
    listBox.clear();
    fileNames.forget(PaymentPlanFile);
    return true;
}

// A plan is emptied before the dialog, so a cancelled dialog leaves it empty.
void MainWindow::openFile()
{
    if (!offerSave())
        return;
    // A file chosen and refused changes nothing: the plan comes back, so that its
    // name, remembered again below, never has an empty plan saved over its file.
    PaymentPlan replacedPlan;
    if (fileType == PaymentPlanFile) {
        std::swap(replacedPlan, plan);
        plan.modified = replacedPlan.modified;
        listBox.clear();
    }
    // A file that could not be read is not remembered: a later Save must not write
    // over it.
    const std::optional<std::string> previousName = fileNames.forType(fileType);
    if (chooseFileName(readCaption, true) && !readFile()) {
        if (previousName)
            fileNames.remember(fileType, *previousName);
        else
            fileNames.forget(fileType);
        if (fileType == PaymentPlanFile) {
            showPlan(std::move(replacedPlan));
        }
    }
}

bool MainWindow::saveFile()
{
    if (fileNames.forType(fileType) || chooseFileName(writeCaption, false))
        return writeFile();
    return true;
}

void MainWindow::saveFileAs()
{
    if (chooseFileName(writeCaption, false))
        writeFile();
}

// A save that failed leaves fileType at the data not saved, so Save As acts on them;
// a Cancel leaves everything as it was.
bool MainWindow::offerSaveOf(FileType type)
{
    const FileType typeBefore = fileType;
    fileType = type;
    const SaveOffer answer = askToSave();
    if (answer != SaveOffer::NotSaved)
        fileType = typeBefore;
    return answer == SaveOffer::GoOn;
}

bool MainWindow::offerSave() { return askToSave() == SaveOffer::GoOn; }

MainWindow::SaveOffer MainWindow::askToSave()
{
    const bool isPlan = fileType == PaymentPlanFile;
    const bool isModified = isPlan ? plan.isModified() : mainDebtList.modified;
    if (!isModified)
        return SaveOffer::GoOn;
    // Each kind of data says which it is, so the user knows what Yes saves.
    const int32_t answer = messageBox(hWnd(), "Save Changes", isPlan ? "Current Plan Modified" : "Current Debt List Modified",
                                      MessageBoxStyle::YesNoCancel | MessageBoxStyle::IconQuestion);
    if (answer == ButtonId::No)
        return SaveOffer::GoOn;
    if (answer != ButtonId::Yes)
        return SaveOffer::Cancelled;
    // Yes and then no name chosen saved nothing, so nothing may be replaced; in the
    // tutorial, where nothing is ever written, the tour goes on.
    if (!fileNames.forType(fileType) && !chooseFileName(writeCaption, false))
        return tutorialOn ? SaveOffer::GoOn : SaveOffer::NotSaved;
    return writeFile() ? SaveOffer::GoOn : SaveOffer::NotSaved;
}

int16_t MainWindow::chooseFileName(const std::string& caption, bool mustExist)
{
    OpenFile dialog(hWnd(), caption, fileDialogStartFolder(), filePattern(fileType), mustExist);
    if (dialog.run() != 0 || dialog.endedByTutorial)
        return 0;
    if (std::optional<std::string> problem = fullPathProblem(dialog.fullPath)) {
        tellFailure("Cannot use " + dialog.fullPath + ": " + *problem + ".");
        return 0;
    }
    fileNames.remember(fileType, dialog.fullPath);
    rememberFileDialogFolder(dialog.fullPath);
    return 1;
}

bool MainWindow::openAtStart(const std::string& path)
{
    std::error_code status;
    const std::string fullPath = std::filesystem::absolute(path, status).lexically_normal().string();
    const std::string extension = std::filesystem::path(fullPath).extension().string();
    std::optional<FileType> type = extension == ".pln" ? std::optional(PaymentPlanFile)
                                 : extension == ".dbt" ? std::optional(DebtListFile)
                                                       : std::nullopt;
    if (!type) {
        tellFailure("Cannot open " + fullPath + ": Owezap opens payment plans (*.pln) and debt lists (*.dbt).");
        return false;
    }
    if (std::optional<std::string> problem = fullPathProblem(fullPath)) {
        tellFailure("Cannot use " + fullPath + ": " + *problem + ".");
        return false;
    }
    fileType = *type;
    // Work recovered at start is offered for saving before the file takes its place.
    if (!offerSave())
        return false;
    if (*type == PaymentPlanFile) {
        plan.removeAll();
        listBox.clear();
    }
    addToExisting = false;
    fileNames.remember(*type, fullPath);
    const bool isRead = readFile();
    updateTitle();
    return isRead;
}

bool MainWindow::readFile()
{
    const std::optional<std::string>& name = fileNames.forType(fileType);
    if (!name)
        return false;
    if (std::optional<std::string> problem = otherKindProblem(*name, fileType)) {
        tellFailure(*problem);
        return false;
    }
    if (fileType == DebtListFile) {
        int linesNotUnderstood = 0;
        if (std::optional<DebtListRefusal> refusal = loadDebtListFile(*name, mainDebtList, addToExisting, &linesNotUnderstood)) {
            tellFailure(refusalText(*refusal, "Cannot read ", *name, ". The debt list is as it was."));
            return false;
        }
        if (std::optional<std::string> warning = debtListReadWarning(*name, linesNotUnderstood))
            messageBox(hWnd(), *warning, "WARNING:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
        noteRecentFile(*name);
        return true;
    }
    PlanLoad load = loadPlanFile(*name, plan);
    listBox.fillFromPlan(plan);
    if (load.failure) {
        tellFailure(planLoadFailureMessage(*name, *load.failure));
        return false;
    }
    if (std::optional<std::string> warning = planReadWarning(*name, load.read))
        messageBox(hWnd(), *warning, "WARNING:", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
    noteRecentFile(*name);
    return true;
}

// In the tutorial nothing is written.
bool MainWindow::writeFile()
{
    const std::optional<std::string>& name = fileNames.forType(fileType);
    if (tutorialOn || !name)
        return true;
    const std::optional<std::string> failure = fileType == PaymentPlanFile
                                                   ? savePlanFile(*name, plan)
                                                   : saveDebtListFile(*name, mainDebtList);
    if (failure)
        tellFailure("Cannot write " + *name + ": " + *failure + ". The file on disk is unchanged.");
    else
        noteRecentFile(*name);
    return !failure;
}

namespace {

constexpr const char* recentFilesSetting = "recent-file";

}

std::vector<std::string> MainWindow::recentFiles() const
{
    std::vector<std::string> files = keptValues(recentFilesSetting);
    if (files.size() > MenuId::maxRecentFiles)
        files.resize(MenuId::maxRecentFiles);
    return files;
}

void MainWindow::showRecentFiles()
{
    std::vector<std::string> texts;
    for (const std::string& file : recentFiles())
        texts.push_back("&" + std::to_string(texts.size() + 1) + " " + file);
    setMenuCommandsBefore(hWnd(), MenuId::Exit, MenuId::RecentFile, MenuId::maxRecentFiles, texts);
}

// A list that cannot be kept costs the next run its list, nothing more.
void MainWindow::noteRecentFile(const std::string& fullPath)
{
    std::vector<std::string> files = recentFiles();
    std::erase(files, fullPath);
    files.insert(files.begin(), fullPath);
    if (files.size() > MenuId::maxRecentFiles)
        files.resize(MenuId::maxRecentFiles);
    (void)keepValues(recentFilesSetting, files);
    showRecentFiles();
}

void MainWindow::openRecentFile(size_t index)
{
    std::vector<std::string> files = recentFiles();
    if (index >= files.size())
        return;
    const std::string file = files[index];
    std::error_code status;
    if (!std::filesystem::is_regular_file(file, status)) {
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(index));
        (void)keepValues(recentFilesSetting, files);
        showRecentFiles();
        tellFailure("Cannot open " + file + ": it is no longer there. It was taken off the list of recent files.");
        return;
    }
    openAtStart(file);
}

}
