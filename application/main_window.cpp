#include "application/main_window.h"

#include "acceleration/ui/accel_box.h"
#include "acceleration/ui/compare_box.h"
#include "debts/debt_list.h"
#include "amortization/ui/amort_box.h"
#include "debts/ui/oz_info_entry.h"
#include "exports/ui/export_command.h"
#include "order/ui/order_form.h"
#include "platform/gdi.h"
#include "resources/todo_menu.h"
#include "display/shell_globals.h"
#include "application/open_file.h"

#include <filesystem>
#include "tutorial/ui/presentation_screen.h"

namespace owezap {

using namespace platform;

MainWindow mainWindow;

namespace {

constexpr int16_t minimumWidth = 640, minimumHeight = 480;

bool isLowResolution() { return screenWidth < minimumWidth || screenHeight < minimumHeight; }

}

int16_t MainWindow::registerClass()
{
    WindowClass windowClass;
    windowClass.style = 0;
    windowClass.windowProc = Window::wndProc;
    windowClass.instance = hInstance;
    windowClass.icon = loadIcon(hInstance, "ozicon");
    windowClass.cursor = loadCursor(StandardCursor::Arrow);
    windowClass.background = StockBrush::White;
    windowClass.menuName = "TodoMenu";
    windowClass.className = "OwezapClass";
    return platform::registerClass(windowClass) != 0 ? 1 : 0;
}

int16_t MainWindow::createWindow()
{
    const Handle window = platform::createWindow("OwezapClass", "Owezap", WindowStyle::Overlapped,
                                                 UseDefault, UseDefault, UseDefault, UseDefault,
                                                 0, 0, hInstance);
    if (window == 0)
        return 0;
    setHandle(window);
    readDisplay();
    if (!isLowResolution())
        listBox.create(window, hInstance, getClientRect(window));
    hAccel = loadAccelerators(hInstance, "Owezap");
    showRecentFiles();
    showTutorialMode();
    showWindow(window, static_cast<ShowCommand>(nCmdShow));
    updateWindow(window);
    return 1;
}

void MainWindow::readDisplay()
{
    const Handle display = getDc(0);
    screenWidth = static_cast<int16_t>(getDeviceCaps(display, DisplayCapability::Width));
    screenHeight = static_cast<int16_t>(getDeviceCaps(display, DisplayCapability::Height));
    colorCount = colorCountFor(getDeviceCaps(display, DisplayCapability::Planes),
                               getDeviceCaps(display, DisplayCapability::BitsPerPixel));
    releaseDc(0, display);
    choosePalette(colorCount);
}

int32_t MainWindow::dispatch(Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::Close:           return onClose();
    case Message::Destroy:         return onDestroy(wParam, lParam);
    case Message::Move:
    case Message::Size:            return onResize();
    case Message::QueryEndSession: return onQueryEndSession(lParam);
    case Message::Command:         return onCommand(wParam, lParam);
    default: break;
    }
    return Window::dispatch(message, wParam, lParam);
}

// The plan, then the debt list, may be saved, the About screen says goodbye, and the
// window goes. Cancel at either offer goes back to the program as it was; a save the
// user asked for that failed keeps the window too, with the file type of the data
// that are not saved, so nothing is lost by closing.
int32_t MainWindow::onClose()
{
    if (!offerSaveOf(PaymentPlanFile) || !offerSaveOf(DebtListFile))
        return 0;
    showPresentationScreen(hWnd());
    destroyWindow(hWnd());
    return 0;
}

// The session's end offers the saves as closing does; Cancel, or a save the user asked
// for that failed, keeps the session, so the data can be saved elsewhere. A session
// with no time for questions gets the unsaved data kept for the next start instead.
int32_t MainWindow::onQueryEndSession(int32_t lParam)
{
    if (lParam == EndSessionWithoutQuestions) {
        keepUnsavedWork();
        return 1;
    }
    return offerSaveOf(PaymentPlanFile) && offerSaveOf(DebtListFile) ? 1 : 0;
}

int32_t MainWindow::onDestroy(uint16_t wParam, int32_t lParam)
{
    postQuitMessage(0);
    return Window::dispatch(Message::Destroy, wParam, lParam);
}

int32_t MainWindow::onResize()
{
    if (hWnd() != 0)
        listBox.resize(getClientRect(hWnd()));
    return 0;
}

int32_t MainWindow::onCommand(uint16_t wParam, int32_t lParam)
{
    const uint16_t notification = highWord(lParam);
    const bool handled = isLowResolution() ? carryOutAtLowResolution(wParam)
                                           : carryOut(wParam, notification);
    if (!handled)
        return Window::dispatch(Message::Command, wParam, lParam);
    // Exit may have destroyed the window.
    if (isWindow(hWnd())) {
        updateTitle();
        showTutorialMode();
    }
    listBox.focus();
    return 0;
}

// As on the rest of the desktop: each open document by its file's name, with a marker
// while its changes are not saved ("Owezap - march.pln *, debts.dbt"); one with
// changes and no file yet is new. The plan comes before the debt list, as the plan is
// what the window shows.
std::string MainWindow::title() const
{
    struct Document { FileType type; const char* unnamed; bool isModified; };
    const Document documents[] = {
        {PaymentPlanFile, "new plan", plan.isModified()},
        {DebtListFile, "new debt list", mainDebtList.modified},
    };
    std::string text = "Owezap";
    const char* separator = " - ";
    for (const Document& document : documents) {
        const std::optional<std::string>& name = fileNames.forType(document.type);
        if (!name && !document.isModified)
            continue;
        text += separator;
        text += name ? std::filesystem::path(*name).filename().string() : document.unnamed;
        if (document.isModified)
            text += " *";
        separator = ", ";
    }
    return text;
}

void MainWindow::updateTitle()
{
    const std::string text = title();
    if (getWindowText(hWnd()) != text)
        setWindowText(hWnd(), text);
}

bool MainWindow::carryOut(uint16_t id, uint16_t notification)
{
    switch (id) {
    case MenuId::Exit:
        sendMessage(hWnd(), Message::Close, 0, 0);
        return true;
    case MenuId::InformationEntry:  informationEntry(); return true;
    case MenuId::InformationModify: informationModify(); return true;
    case MenuId::Amortization:      amortization(); return true;
    case MenuId::About:             showPresentationScreen(hWnd()); return true;
    case MenuId::TutorialToggle:    toggleTutorial(); return true;
    case MenuId::SelectType:        selectFileType(); return true;
    case MenuId::New:               newFile(); return true;
    case MenuId::Open:              openFile(); return true;
    case MenuId::Save:              saveFile(); return true;
    case MenuId::SaveAs:            saveFileAs(); return true;
    case MenuId::Export:            exportWork(hWnd(), {plan, fileNames, chooseFileToWrite}); return true;
    case MenuId::EditPlanEntry:     editPlanEntry(); return true;
    case MenuId::InsertPlanEntry:   insertPlanEntry(); return true;
    case MenuId::DeletePlanEntry:   deletePlanEntry(); return true;
    case MenuId::Acceleration:      AccelBox(hWnd()).run(); return true;
    case MenuId::CompareMethods:    CompareBox(hWnd()).run(); return true;
    case MenuId::TutorialBegin:     tutorialTour(); return true;
    case MenuId::Order:             runOrder(hWnd(), chooseFileToWrite); return true;
    case MenuId::PlanList:
        // A double-clicked line is edited, as the Edit Plan Entry command does.
        return notification == Notify::DoubleClick && carryOut(MenuId::EditPlanEntry, 0);
    default:
        if (id >= MenuId::RecentFile && id < MenuId::RecentFile + MenuId::maxRecentFiles) {
            openRecentFile(id - MenuId::RecentFile);
            return true;
        }
        return false;
    }
}

// Below 640 x 480 every command but Exit and Order shows the small About box, which
// says the program needs at least that resolution.
bool MainWindow::carryOutAtLowResolution(uint16_t id)
{
    if (id == MenuId::Exit) {
        sendMessage(hWnd(), Message::Close, 0, 0);
        return true;
    }
    const bool needsTheDisplay = (id >= MenuId::New && id <= MenuId::InformationModify) ||
                                 (id >= MenuId::SelectType && id <= MenuId::TutorialToggle) ||
                                 (id >= MenuId::RecentFile && id < MenuId::RecentFile + MenuId::maxRecentFiles) ||
                                 id == MenuId::CompareMethods || id == MenuId::PlanList || id == MenuId::Export;
    if (needsTheDisplay)
        showPresentationScreen(hWnd());
    return needsTheDisplay;
}

void MainWindow::informationEntry()
{
    fileType = DebtListFile;
    runDebtDialog(false);
    if (tutorialOn)
        messageBox(hWnd(),
                   "Now select 'OK' to exit from this message, and select 'Run' 'Acceleration' "
                   "to continue the tutorial",
                   "Tutorial", MessageBoxStyle::Ok);
}

void MainWindow::informationModify()
{
    fileType = DebtListFile;
    runDebtDialog(true);
}

// A new list (the entry mode's OK, or the tutorial's examples) is not the list of the
// file last opened or saved: its name is forgotten, so that the next save asks for one
// instead of writing the new list over that file.
//
// Entry mode's OK replaces the main list, so the debts it holds unsaved are offered for
// saving first; Cancel or a failed save keeps the dialog open. An empty list has
// nothing to lose.
void MainWindow::runDebtDialog(bool modifyMode)
{
    const bool wasTutorial = tutorialOn;
    MayReplaceList mayReplaceList;
    if (!modifyMode)
        mayReplaceList = [this] { return mainDebtList.size() == 0 || offerSaveOf(DebtListFile); };
    const bool isCancelled = runInformationEntry(hWnd(), modifyMode, std::move(mayReplaceList)) != 0;
    if ((!modifyMode && !isCancelled) || wasTutorial || tutorialOn)
        fileNames.forget(DebtListFile);
}

void MainWindow::amortization()
{
    makePlanByAmortization();
    fileType = PaymentPlanFile;
}

void MainWindow::makePlanByAmortization()
{
    if (std::optional<std::vector<PlanFileEntry>> entries =
            AmortBox::makePlan(hWnd(), [this] { return makeRoomForNewPlan(); }))
        installPlan(std::move(*entries));
}

bool MainWindow::makeRoomForNewPlan()
{
    fileType = PaymentPlanFile;
    return newFile();
}

// Every entry joins the plan, also when the list can show no more of them. The plan
// then opens at its first entry, the payment due next.
void MainWindow::installPlan(std::vector<PlanFileEntry> entries)
{
    WaitCursor wait;
    for (PlanFileEntry& line : entries) {
        auto entry = std::make_unique<PlanEntry>(line.dueDate, std::move(line.text));
        const PlanEntry& added = *entry;
        plan.add(std::move(entry));
        listBox.showEntryLine(plan.indexOf(added), added);
        if (lastListInsert == ListErrorSpace)
            warnPlanOutOfSpace(hWnd());
    }
    listBox.select(0);
}

void MainWindow::showPlan(PaymentPlan replacement)
{
    plan = std::move(replacement);
    listBox.fillFromPlan(plan);
}

void MainWindow::toggleTutorial() { tutorialOn = !tutorialOn; }

// Tutorial mode also ends by Cancel in any tutorial message, inside any command.
void MainWindow::showTutorialMode() { checkMenuItem(hWnd(), MenuId::TutorialToggle, tutorialOn); }

}
