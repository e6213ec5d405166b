// Nothing the user made is lost by the commands that replace or drop data: closing,
// New, Open, the session's end, the entry dialog's OK and the amortization's OK, used
// through the main window's menu as a person would.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/main_window.h"
#include "application/open_file.h"
#include "calendar/date.h"
#include "debts/debt_list.h"
#include "debts/entry_ids.h"
#include "display/shell_globals.h"
#include "platform/test_driver.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"
#include "storage/program_directory.h"
#include "tests/test_files.h"
#include "tests/ui/main_window_session.h"
#include "tutorial/ui/presentation_screen.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
namespace driver = platform::driver;
namespace ButtonId = platform::ButtonId;
using testing::readAll;
using testing::writeText;

const std::string threeDebts =
    "BEGIN\r\n\tName_of_Debt Car Loan\r\n\tType_of_Debt Fixed Monthly Payments\r\n"
    "\tPrinciple_Balance 5000.00\r\n\tInterest_Rate 9.00\r\n\tAmount_of_Payment 200.00\r\n"
    "\tNumber_of_Payments 28\r\nEND\r\n"
    "BEGIN\r\n\tName_of_Debt Visa\r\n\tType_of_Debt Fixed Monthly Payments\r\n"
    "\tPrinciple_Balance 2000.00\r\n\tInterest_Rate 18.00\r\n\tAmount_of_Payment 100.00\r\n"
    "\tNumber_of_Payments 24\r\nEND\r\n"
    "BEGIN\r\n\tName_of_Debt Store Card\r\n\tType_of_Debt Fixed Monthly Payments\r\n"
    "\tPrinciple_Balance 500.00\r\n\tInterest_Rate 21.00\r\n\tAmount_of_Payment 50.00\r\n"
    "\tNumber_of_Payments 11\r\nEND\r\n";

// A debt with fixed monthly payments, typed field by field into the entry dialog.
void typeMonthlyDebt(Handle dlg, const char* name, const char* principal, const char* rate, const char* payment,
                     const char* payments)
{
    driver::replaceText(dlg, EntryId::NameOfDebt, name);
    driver::replaceText(dlg, EntryId::PrincipleBalance, principal);
    driver::replaceText(dlg, EntryId::InterestRate, rate);
    driver::replaceText(dlg, EntryId::MonthlyPayment, payment);
    driver::replaceText(dlg, EntryId::MonthlyNumberOfPayments, payments);
}

class UnsavedWork : public testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        driver::simulateDisplay(1024, 768, 1, 24);
        setTodayForTesting(Date{7, 14, 2026});
        tutorialOn = false;
        testing::forgetTheMainWindowsWork();
        // Short, since the file dialog takes full paths of at most 79 characters.
        folder = fs::temp_directory_path() / ("ozuw-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount));
        fs::remove_all(folder);
        fs::create_directories(folder);
        startDirectory = fs::current_path();
        fs::current_path(folder);
        rememberFileDialogFolder((folder / "last-chosen").string());
        ASSERT_EQ(mainWindow.create(), 1);
    }
    void TearDown() override
    {
        EXPECT_FALSE(driver::hasPendingDialogActions());
        fs::current_path(startDirectory);
        fs::remove_all(folder);
        setTodayForTesting(std::nullopt);
        tutorialOn = false;
        mainWindow.planForTesting().modified = false;
        mainDebtList.modified = false;
        UiTest::TearDown();
    }
    void command(uint16_t id)
    {
        ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), id)) << "menu item " << id;
        driver::processPendingMessages();
    }
    void insert(const std::string& date, const std::string& text)
    {
        driver::whenDialogOpens("TodoEdit", [date, text](Handle dlg) {
            driver::replaceText(dlg, TodoId::DueDate, date);
            driver::replaceText(dlg, TodoId::Text, text);
            driver::click(dlg, TodoId::Ok);
        });
        command(MenuId::InsertPlanEntry);
    }
    // The next file dialog is answered with this name and OK; its pattern is kept.
    void whenFileDialogChooses(const std::string& name)
    {
        driver::whenDialogOpens("OpenFile", [this, name](Handle dlg) {
            fileDialogNames.push_back(driver::text(dlg, OpenFileId::FileName));
            driver::replaceText(dlg, OpenFileId::FileName, name);
            driver::click(dlg, OpenFileId::Ok);
        });
    }
    void whenAboutScreenOpens()
    {
        driver::whenDialogOpens(PresentationScreen(0).dialogName(), [](Handle dlg) { driver::click(dlg, 1); });
    }
    void chooseFileType(FileType type)
    {
        driver::whenDialogOpens("TypeSel", [type](Handle dlg) {
            driver::click(dlg, buttonOfValue(typeSelButtons, type));
            driver::click(dlg, TypeSelId::Ok);
        });
        command(MenuId::SelectType);
    }
    void openDebtList(const std::string& name)
    {
        chooseFileType(DebtListFile);
        whenFileDialogChooses(name);
        command(MenuId::Open);
    }
    // Information Modify, Delete on the first debt, OK: the list is changed, not saved.
    void deleteTheFirstDebt()
    {
        driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
            driver::click(dlg, EntryId::Delete);
            driver::click(dlg, EntryId::Ok);
        });
        command(MenuId::InformationModify);
    }
    std::vector<std::string> debtNames()
    {
        std::vector<std::string> names;
        mainDebtList.forEach([&names](const Debt* debt) { names.push_back(debt->Name_of_Debt.value()); });
        return names;
    }
    // Ctrl+Q, through the main window's accelerators as its loop translates them.
    void quitWithCtrlQ()
    {
        driver::pressKey(mainWindow.hWnd(), platform::Key('Q'), platform::KeyModifier::Control);
        platform::Msg msg;
        while (platform::peekMessage(msg, true)) {
            if (msg.message == Message::Quit)
                return;
            if (platform::translateAccelerator(mainWindow.hWnd(), hAccel, msg))
                continue;
            platform::translateMessage(msg);
            platform::dispatchMessage(msg);
        }
    }
    std::vector<std::string> captions()
    {
        std::vector<std::string> shown;
        for (const driver::MessageBoxRecord& box : driver::messageBoxes())
            shown.push_back(box.caption);
        return shown;
    }

    fs::path folder;
    fs::path startDirectory;
    std::vector<std::string> fileDialogNames;
    static inline int folderCount = 0;
};

// ---- Closing ----------------------------------------------------------------------------

// "Save Changes" at closing time answers Yes, No or Cancel; Cancel (also Escape and the
// box's close box) goes back to the program at either offer: nothing closes, nothing
// is saved that was not saved before it, and the file type is as it was. The same for
// Exit, the window's close box and the desktop's logout.
TEST_F(UnsavedWork, CancelAtEitherOfferAtClosingGoesBackToTheProgram)
{
    struct Way { const char* what; std::function<void()> close; };
    const Way ways[] = {
        {"Exit", [this] { command(MenuId::Exit); }},
        {"the window's close box", [] {
             platform::postMessage(mainWindow.hWnd(), Message::Close, 0, 0);
             driver::processPendingMessages();
         }},
        {"the session's end", [] {
             EXPECT_EQ(platform::sendMessage(mainWindow.hWnd(), Message::QueryEndSession, 0, 0), 0)
                 << "the session's end is called off";
         }},
    };
    struct Case { const char* what; std::vector<int32_t> answers; bool isPlanSaved; };
    const Case cases[] = {
        {"Cancel at the plan's offer", {ButtonId::Cancel}, false},
        {"Escape at the plan's offer", {driver::PressEscape}, false},
        {"the close box of the plan's offer", {driver::CloseTheBox}, false},
        {"No for the plan, then Cancel at the debt list's", {ButtonId::No, ButtonId::Cancel}, false},
        {"Yes saves the plan, then Cancel at the debt list's", {ButtonId::Yes, ButtonId::Cancel}, true},
    };
    chooseFileType(PaymentPlanFile);
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            const std::string what = std::string(way.what) + ", " + c.what;
            mainWindow.showPlan(PaymentPlan());
            mainWindow.fileNamesForTesting().forgetAll();
            fs::remove(folder / "plan.pln");
            insert("January 5, 1992", "pay $100.00 to Car Loan");
            mainDebtList.modified = true;
            driver::clearMessageBoxes();
            driver::answerMessageBoxes(c.answers);
            if (c.isPlanSaved)
                whenFileDialogChooses("plan.pln");
            way.close();
            EXPECT_TRUE(driver::errors().empty()) << what << ": no About screen, no other dialog";
            ASSERT_TRUE(platform::isWindow(mainWindow.hWnd())) << what;
            EXPECT_EQ(driver::messageBoxes().size(), c.answers.size() == 1 ? 1u : 2u) << what;
            for (const driver::MessageBoxRecord& box : driver::messageBoxes())
                EXPECT_EQ(box.buttons, platform::MessageBoxStyle::YesNoCancel) << what;
            EXPECT_EQ(mainWindow.paymentPlan().isModified(), !c.isPlanSaved) << what;
            EXPECT_EQ(fs::exists(folder / "plan.pln"), c.isPlanSaved) << what;
            EXPECT_TRUE(mainDebtList.modified) << what;
            EXPECT_EQ(mainWindow.paymentPlan().count(), 1) << what;
            EXPECT_EQ(mainWindow.selectedFileType(), PaymentPlanFile) << what << ": the file type is as chosen";
        }
    }
}

TEST_F(UnsavedWork, EachOfferSaysWhichDataItSaves)
{
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    mainDebtList.modified = true;
    driver::answerMessageBoxes({ButtonId::No, ButtonId::No});
    whenAboutScreenOpens();
    command(MenuId::Exit);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Current Plan Modified", "Current Debt List Modified"}));
}

// The desktop's logout asks first: the plan and the debt list are offered as at Exit,
// and the session may end once the user has answered.
TEST_F(UnsavedWork, TheSessionsEndOffersBothSaves)
{
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    mainDebtList.modified = true;
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::No});
    whenFileDialogChooses("plan.pln");
    EXPECT_EQ(platform::sendMessage(mainWindow.hWnd(), Message::QueryEndSession, 0, 0), 1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Current Plan Modified", "Current Debt List Modified"}));
    EXPECT_EQ(readAll(folder / "plan.pln"), "1 5 1992  pay $100.00 to Car Loan\r\n");
    EXPECT_TRUE(platform::isWindow(mainWindow.hWnd())) << "the session, not the program, ends the window";
}

// A save that the user asked for and that failed keeps the session from ending.
TEST_F(UnsavedWork, ASaveThatFailsAtTheSessionsEndKeepsTheSession)
{
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    fs::create_directory(folder / "plan.pln");   // a folder where the file would go
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    whenFileDialogChooses("plan.pln");
    EXPECT_EQ(platform::sendMessage(mainWindow.hWnd(), Message::QueryEndSession, 0, 0), 0);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Current Plan Modified", "ERROR"}));
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
}

// A session that gives no time for a dialog: nothing is asked, the unsaved plan and
// debt list are kept in the program's folder, and the next start offers them again as
// unsaved data without a file name.
class KeptAtSessionEnd : public UnsavedWork {
protected:
    void SetUp() override
    {
        UnsavedWork::SetUp();
        setProgramDirectoryForTesting(folder);
    }
    void TearDown() override
    {
        setProgramDirectoryForTesting(std::nullopt);
        UnsavedWork::TearDown();
    }
    // Unsaved work, then the session's end without questions, then a fresh start.
    void endTheSessionWithUnsavedWork()
    {
        insert("January 5, 1992", "pay $100.00 to Car Loan");
        writeText(folder / "debts1.dbt", threeDebts);
        openDebtList("debts1.dbt");
        mainDebtList.modified = true;
        EXPECT_EQ(platform::sendMessage(mainWindow.hWnd(), Message::QueryEndSession, 0,
                                        platform::EndSessionWithoutQuestions),
                  1);
        EXPECT_TRUE(driver::messageBoxes().empty()) << "no time to ask";
        EXPECT_TRUE(mainWindow.paymentPlan().isModified()) << "still unsaved, in case the logout is called off";
        EXPECT_TRUE(mainDebtList.modified);
        driver::reset();
        driver::simulateDisplay(1024, 768, 1, 24);
        mainWindow.planForTesting().removeAll();
        mainWindow.planForTesting().modified = false;
        clearList(mainDebtList);
        mainDebtList.modified = false;
        mainWindow.fileNamesForTesting().forgetAll();
        ASSERT_EQ(mainWindow.create(), 1);
    }
    std::vector<std::string> planLines() { return driver::lines(mainWindow.hWnd(), MenuId::PlanList); }
};

TEST_F(KeptAtSessionEnd, TheNextStartOpensTheKeptWorkOnYes)
{
    endTheSessionWithUnsavedWork();
    driver::answerMessageBoxes({ButtonId::Yes});
    mainWindow.offerRecoveredWork();
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "When the desktop session ended, Owezap kept a payment plan and a debt list that had not been "
              "saved. Open them again? (No discards them.)");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "Unsaved Work Kept");
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 5, 1992\tpay $100.00 to Car Loan"});
    EXPECT_EQ(debtNames(), (std::vector<std::string>{"Car Loan", "Visa", "Store Card"}));
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
    EXPECT_TRUE(mainDebtList.modified);
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(DebtListFile), std::nullopt) << "a save asks for a name";
    mainWindow.offerRecoveredWork();
    EXPECT_EQ(driver::messageBoxes().size(), 1u) << "offered once: the kept files are gone";
}

TEST_F(KeptAtSessionEnd, NoDiscardsTheKeptWork)
{
    endTheSessionWithUnsavedWork();
    driver::answerMessageBoxes({ButtonId::No});
    mainWindow.offerRecoveredWork();
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0);
    EXPECT_TRUE(mainDebtList.isEmpty);
    mainWindow.offerRecoveredWork();
    EXPECT_EQ(driver::messageBoxes().size(), 1u);
}

TEST_F(KeptAtSessionEnd, NothingUnsavedKeepsNothing)
{
    EXPECT_EQ(platform::sendMessage(mainWindow.hWnd(), Message::QueryEndSession, 0, platform::EndSessionWithoutQuestions),
              1);
    mainWindow.offerRecoveredWork();
    EXPECT_TRUE(driver::messageBoxes().empty());
}

// ---- New and a fresh debt list -----------------------------------------------------------

// Information Modify set the file type to debt lists; New still empties the plan, so the
// plan is what it offers to save.
TEST_F(UnsavedWork, NewOffersThePlanWhateverTheFileType)
{
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    mainWindow.setFileTypeForTesting(DebtListFile);
    mainDebtList.modified = true;
    driver::answerMessageBoxes({ButtonId::Yes});
    whenFileDialogChooses("kept.pln");
    command(MenuId::New);
    EXPECT_EQ(captions(), std::vector<std::string>{"Current Plan Modified"});
    EXPECT_EQ(fileDialogNames, std::vector<std::string>{"*.pln"});
    EXPECT_EQ(readAll(folder / "kept.pln"), "1 5 1992  pay $100.00 to Car Loan\r\n");
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0);
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile) << "New does not change the file type";
}

// Open debts1.dbt, start a new list with F2 and OK: the next save of the debt list asks
// for a name instead of writing the one new debt over the three on disk.
TEST_F(UnsavedWork, AfterInformationEntryTheNextSaveAsksForAName)
{
    writeText(folder / "debts1.dbt", threeDebts);
    openDebtList("debts1.dbt");
    ASSERT_EQ(debtNames(), (std::vector<std::string>{"Car Loan", "Visa", "Store Card"}));
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        typeMonthlyDebt(dlg, "Dentist", "600", "0", "100", "6");
        driver::click(dlg, EntryId::Add);
        driver::click(dlg, EntryId::Ok);
    });
    command(MenuId::InformationEntry);
    ASSERT_EQ(debtNames(), std::vector<std::string>{"Dentist"});
    driver::answerMessageBoxes({ButtonId::Yes});
    whenFileDialogChooses("dentist.dbt");
    whenAboutScreenOpens();
    command(MenuId::Exit);
    EXPECT_EQ(fileDialogNames, (std::vector<std::string>{"*.dbt", "*.dbt"})) << "Open, then the save asked";
    EXPECT_EQ(readAll(folder / "debts1.dbt"), threeDebts);
    EXPECT_NE(readAll(folder / "dentist.dbt").find("Dentist"), std::string::npos);
}

TEST_F(UnsavedWork, InformationModifyKeepsTheNameOfTheListItEdits)
{
    writeText(folder / "debts1.dbt", threeDebts);
    openDebtList("debts1.dbt");
    deleteTheFirstDebt();
    command(MenuId::Save);
    EXPECT_EQ(fileDialogNames, std::vector<std::string>{"*.dbt"}) << "no dialog for the save";
    EXPECT_EQ(readAll(folder / "debts1.dbt").find("Car Loan"), std::string::npos);
    EXPECT_NE(readAll(folder / "debts1.dbt").find("Store Card"), std::string::npos);
}

// ---- OK in the entry dialog with fields not in the list ------------------------------------

const std::string notAddedText = "The debt in the fields is not in the list. Add it before closing?";
const std::string notUpdatedText = "The changes in the fields are not in the list. Update the debt before closing?";

void typeStudentLoan(Handle dlg) { typeMonthlyDebt(dlg, "Student Loan", "9000", "6", "100", "120"); }

// Enter (the default OK) with a typed debt asks first; each answer does what it says.
// A dialog left open that the test does not go on with is a fault the driver reports.
TEST_F(UnsavedWork, OkWithADebtNotAddedAsksToAddItFirst)
{
    struct Case { const char* what; int32_t answer; std::vector<std::string> listed; };
    const Case cases[] = {
        {"Yes adds the debt, then closes", ButtonId::Yes, {"Student Loan"}},
        {"No drops it, as the user chose", ButtonId::No, {}},
        {"Cancel goes back to the dialog with the fields as typed", ButtonId::Cancel, {"Student Loan"}},
    };
    for (const Case& c : cases) {
        driver::clearMessageBoxes();
        clearList(mainDebtList);
        mainDebtList.modified = false;   // no save offer before the dialog
        driver::answerMessageBoxes({c.answer});
        const bool goesBack = c.answer == ButtonId::Cancel;
        driver::whenDialogOpens("OZInfoEntry", [goesBack](Handle dlg) {
            typeStudentLoan(dlg);
            driver::pressKey(dlg, platform::Key::Return);
            if (goesBack) {
                driver::click(dlg, EntryId::Add);
                driver::click(dlg, EntryId::Ok);
            }
        });
        command(MenuId::InformationEntry);
        ASSERT_EQ(driver::messageBoxes().size(), 1u) << c.what;
        EXPECT_EQ(driver::messageBoxes()[0].text, notAddedText) << c.what;
        EXPECT_EQ(driver::messageBoxes()[0].caption, "WARNING:") << c.what;
        EXPECT_EQ(driver::messageBoxes()[0].buttons, platform::MessageBoxStyle::YesNoCancel) << c.what;
        EXPECT_EQ(debtNames(), c.listed) << c.what;
    }
}

// Yes with a debt that Add refuses shows why and keeps the dialog open.
TEST_F(UnsavedWork, YesWithADebtThatCannotBeAddedKeepsTheDialog)
{
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        driver::replaceText(dlg, EntryId::NameOfDebt, "Student Loan");
        driver::click(dlg, EntryId::Ok);
        EXPECT_TRUE(driver::hasFocus(dlg, EntryId::InterestRate)) << "the dialog is open at the field to fill";
        driver::click(dlg, EntryId::Cancel);
    });
    command(MenuId::InformationEntry);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[1].text, "Annual Interest Rate required.");
}

// Fields that show what the list holds, or nothing at all, close without a question.
TEST_F(UnsavedWork, OkWithFieldsThatMatchTheListAsksNothing)
{
    writeText(folder / "debts1.dbt", threeDebts);
    openDebtList("debts1.dbt");
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        driver::replaceText(dlg, EntryId::PrincipleBalance, "5000");   // the value shown, typed anew
        driver::click(dlg, EntryId::Ok);
    });
    command(MenuId::InformationModify);
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) { driver::click(dlg, EntryId::Ok); });
    command(MenuId::InformationEntry);
    EXPECT_TRUE(driver::messageBoxes().empty());
}

// In Modify, edits without Update are offered as an update of the debt shown.
TEST_F(UnsavedWork, OkWithEditsNotUpdatedAsksToUpdateFirst)
{
    writeText(folder / "debts1.dbt", threeDebts);
    openDebtList("debts1.dbt");
    driver::answerMessageBoxes({ButtonId::Yes});
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        driver::click(dlg, EntryId::Next);
        driver::replaceText(dlg, EntryId::NameOfDebt, "Visa Gold");
        driver::click(dlg, EntryId::Ok);
    });
    command(MenuId::InformationModify);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text, notUpdatedText);
    EXPECT_EQ(debtNames(), (std::vector<std::string>{"Car Loan", "Visa Gold", "Store Card"}));
}

// A term worked out by Evaluate for the debt shown is an edit of that debt too: Yes
// updates it, and adds no second Visa.
TEST_F(UnsavedWork, OkAfterEvaluatingTheDebtShownAsksToUpdateIt)
{
    writeText(folder / "debts1.dbt", threeDebts);
    openDebtList("debts1.dbt");
    driver::answerMessageBoxes({ButtonId::Yes});
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        driver::click(dlg, EntryId::Next);
        driver::replaceText(dlg, EntryId::MonthlyPayment, "");
        driver::whenDialogOpens("EvaluateDialog", [](Handle determine) {
            driver::click(determine, DetermineId::Payment);
            driver::click(determine, DetermineId::Ok);
        });
        driver::click(dlg, EntryId::Evaluate);
        EXPECT_EQ(driver::text(dlg, EntryId::MonthlyPayment), "99.85");
        driver::click(dlg, EntryId::Ok);
    });
    command(MenuId::InformationModify);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text, notUpdatedText);
    EXPECT_EQ(debtNames(), (std::vector<std::string>{"Car Loan", "Visa", "Store Card"}));
    double payment = 0;
    mainDebtList.forEach([&payment](const Debt* debt) {
        if (debt->Name_of_Debt.value() == "Visa")
            debt->Amount_of_Payment.get(payment);
    });
    EXPECT_DOUBLE_EQ(payment, 99.85);
}

// ---- Files that are not what their name says ---------------------------------------------

// A file with no debt block empties nothing: the list in memory stays as it was.
TEST_F(UnsavedWork, AFileWithNoDebtIsRefusedAndTheListStays)
{
    writeText(folder / "debts1.dbt", threeDebts);
    openDebtList("debts1.dbt");
    writeText(folder / "x.dbt", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n");
    driver::answerMessageBoxes({ButtonId::Ok});
    whenFileDialogChooses("x.dbt");
    command(MenuId::Open);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "Cannot read " + (folder / "x.dbt").string() +
                  ": it holds no debt (a debt list has a BEGIN ... END block for each debt). The debt list is as it was.");
    EXPECT_EQ(debtNames(), (std::vector<std::string>{"Car Loan", "Visa", "Store Card"}));
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(DebtListFile), (folder / "debts1.dbt").string())
        << "the refused file is not remembered";
}

// A debt list opened while the file type is the plan's (as after an amortization) is
// not read as a plan, and a plan opened as a debt list is not read as one.
TEST_F(UnsavedWork, AFileOfTheOtherKindIsNamedAndNotRead)
{
    writeText(folder / "debts1.dbt", threeDebts);
    writeText(folder / "plan.pln", "1 5 1992  pay $100.00 to Car Loan\r\n");
    openDebtList("debts1.dbt");
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    chooseFileType(PaymentPlanFile);
    whenFileDialogChooses("debts1.dbt");
    command(MenuId::Open);
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0) << "no line of the debt list became an entry";
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), std::nullopt);
    chooseFileType(DebtListFile);
    whenFileDialogChooses("plan.pln");
    command(MenuId::Open);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              (folder / "debts1.dbt").string() + " is a debt list, not a payment plan, and was not read. To open it, "
                                                 "choose File > Select type..., then Debt List, and open it again.");
    EXPECT_EQ(driver::messageBoxes()[1].text,
              (folder / "plan.pln").string() + " is a payment plan, not a debt list, and was not read. To open it, "
                                               "choose File > Select type..., then Payment Plan, and open it again.");
    EXPECT_EQ(debtNames(), (std::vector<std::string>{"Car Loan", "Visa", "Store Card"}));
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(DebtListFile), (folder / "debts1.dbt").string());
}

// The plan shown stays when the file chosen to replace it is refused: an empty window
// under the old plan's name would let the next Save write nothing over that plan.
TEST_F(UnsavedWork, APlanStaysWhenTheFileChosenToReplaceItIsRefused)
{
    writeText(folder / "debts1.dbt", threeDebts);
    writeText(folder / "plan.pln", "1 5 1992  pay $100.00 to Car Loan\r\n2 5 1992  pay $100.00 to Car Loan\r\n");
    chooseFileType(PaymentPlanFile);
    whenFileDialogChooses("plan.pln");
    command(MenuId::Open);
    ASSERT_EQ(mainWindow.paymentPlan().count(), 2);
    driver::answerMessageBoxes({ButtonId::Ok});
    whenFileDialogChooses("debts1.dbt");
    command(MenuId::Open);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(mainWindow.paymentPlan().count(), 2) << "the plan is as it was";
    EXPECT_EQ(driver::lines(mainWindow.hWnd(), MenuId::PlanList).size(), 2u) << "and the window shows it";
    EXPECT_FALSE(mainWindow.paymentPlan().isModified());
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "plan.pln").string());
    command(MenuId::Save);
    EXPECT_EQ(readAll(folder / "plan.pln"), "1 5 1992  pay $100.00 to Car Loan\r\n2 5 1992  pay $100.00 to Car Loan\r\n");
}

// ---- Information Entry starts a new debt list -----------------------------------------------

void typeDentist(Handle dlg) { typeMonthlyDebt(dlg, "Dentist", "600", "0", "100", "6"); }

// The list that OK replaces decides: empty or as on disk, nothing is asked.
TEST_F(UnsavedWork, OkOfInformationEntryAsksNothingWhenTheListItReplacesIsSavedOrEmpty)
{
    struct Case { const char* what; std::function<void()> before; };
    const Case cases[] = {
        {"a list just opened", [] {}},
        {"a list changed and saved", [this] {
             deleteTheFirstDebt();
             command(MenuId::Save);
         }},
        {"a list emptied, not saved", [this] {
             driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
                 for (int debt = 0; debt < 3; ++debt)
                     driver::click(dlg, EntryId::Delete);
                 driver::click(dlg, EntryId::Ok);
             });
             command(MenuId::InformationModify);
             ASSERT_TRUE(mainDebtList.modified);
         }},
    };
    for (const Case& c : cases) {
        clearList(mainDebtList);
        mainDebtList.modified = false;   // the list the last case made, dropped
        writeText(folder / "debts1.dbt", threeDebts);
        openDebtList("debts1.dbt");
        c.before();
        driver::clearMessageBoxes();
        driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
            typeDentist(dlg);
            driver::click(dlg, EntryId::Add);
            driver::click(dlg, EntryId::Ok);
        });
        command(MenuId::InformationEntry);
        EXPECT_TRUE(driver::messageBoxes().empty()) << c.what;
        EXPECT_EQ(debtNames(), std::vector<std::string>{"Dentist"}) << c.what;
    }
}

// Debts changed since debts1.dbt was opened: OK offers them for saving with New's and
// Open's box. Yes saves them to their file, No drops them, and Cancel goes back to the
// dialog with its list as typed, the list it would replace untouched.
TEST_F(UnsavedWork, OkOfInformationEntryOffersToSaveTheDebtsItReplaces)
{
    struct Case { const char* what; int32_t answer; bool isSaved; };
    const Case cases[] = {
        {"Yes saves them first", ButtonId::Yes, true},
        {"No drops them", ButtonId::No, false},
        {"Cancel goes back to the dialog", ButtonId::Cancel, false},
    };
    for (const Case& c : cases) {
        clearList(mainDebtList);
        mainDebtList.modified = false;   // the list the last case made, dropped
        writeText(folder / "debts1.dbt", threeDebts);
        openDebtList("debts1.dbt");
        deleteTheFirstDebt();
        ASSERT_EQ(debtNames(), (std::vector<std::string>{"Visa", "Store Card"}));
        driver::clearMessageBoxes();
        const bool goesBack = c.answer == ButtonId::Cancel;
        driver::answerMessageBoxes(goesBack ? std::vector<int32_t>{c.answer, ButtonId::No} : std::vector<int32_t>{c.answer});
        driver::whenDialogOpens("OZInfoEntry", [this, goesBack](Handle dlg) {
            typeDentist(dlg);
            driver::click(dlg, EntryId::Add);
            driver::click(dlg, EntryId::Ok);
            if (!goesBack)
                return;
            EXPECT_EQ(driver::activeDialog(), dlg) << "the dialog is still open";
            EXPECT_EQ(debtNames(), (std::vector<std::string>{"Visa", "Store Card"})) << "nothing replaced yet";
            driver::click(dlg, EntryId::Ok);   // and this time No
        });
        command(MenuId::InformationEntry);
        ASSERT_GE(driver::messageBoxes().size(), 1u) << c.what;
        const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
        EXPECT_EQ(box.text, "Save Changes") << c.what;
        EXPECT_EQ(box.caption, "Current Debt List Modified") << c.what;
        EXPECT_EQ(box.buttons, platform::MessageBoxStyle::YesNoCancel) << c.what;
        EXPECT_EQ(box.icon, platform::MessageBoxStyle::IconQuestion) << c.what;
        EXPECT_EQ(driver::messageBoxes().size(), goesBack ? 2u : 1u) << c.what;
        EXPECT_EQ(debtNames(), std::vector<std::string>{"Dentist"}) << c.what << ": the debt added before Cancel is kept";
        const std::string file = readAll(folder / "debts1.dbt");
        if (c.isSaved) {
            EXPECT_EQ(file.find("Car Loan"), std::string::npos) << c.what;
            EXPECT_NE(file.find("Store Card"), std::string::npos) << c.what;
            EXPECT_EQ(file.find("Dentist"), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(file, threeDebts) << c.what;
        }
        EXPECT_EQ(fileDialogNames.size(), 0u + (&c - cases + 1)) << c.what << ": one Open a case, no other dialog";
    }
}

// A list never saved: Yes asks for a name. Cancel in the file dialog, or a save that
// fails, saved nothing, so nothing is replaced and the entry dialog stays open.
TEST_F(UnsavedWork, OkOfInformationEntryStaysOpenWhenTheSaveItOfferedIsCancelledOrFails)
{
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        typeDentist(dlg);
        driver::click(dlg, EntryId::Add);
        driver::click(dlg, EntryId::Ok);
    });
    command(MenuId::InformationEntry);
    ASSERT_EQ(debtNames(), std::vector<std::string>{"Dentist"});
    ASSERT_TRUE(mainDebtList.modified);
    fs::create_directory(folder / "taken.dbt");   // a folder where the file would go
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Yes, ButtonId::Ok});
    driver::whenDialogOpens("OZInfoEntry", [this](Handle dlg) {
        typeMonthlyDebt(dlg, "Gym", "300", "0", "50", "6");
        driver::click(dlg, EntryId::Add);
        driver::whenDialogOpens("OpenFile", [](Handle files) { driver::click(files, OpenFileId::Cancel); });
        driver::click(dlg, EntryId::Ok);
        EXPECT_EQ(driver::activeDialog(), dlg) << "no name was chosen, so nothing was saved";
        whenFileDialogChooses("taken.dbt");
        driver::click(dlg, EntryId::Ok);
        EXPECT_EQ(driver::activeDialog(), dlg) << "the save failed";
        EXPECT_EQ(debtNames(), std::vector<std::string>{"Dentist"});
        driver::click(dlg, EntryId::Cancel);
    });
    command(MenuId::InformationEntry);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Current Debt List Modified", "Current Debt List Modified", "ERROR"}));
    EXPECT_EQ(debtNames(), std::vector<std::string>{"Dentist"});
    EXPECT_TRUE(mainDebtList.modified);
}

// ---- Every change of the plan is offered at Exit ---------------------------------------------

// A plan opened from its file, one change, Ctrl+Q: the change is offered for saving, and
// Yes writes it. A "To Do" dialog cancelled changed nothing, and Ctrl+Q quits at once.
TEST_F(UnsavedWork, EveryChangeOfThePlanIsOfferedAtCtrlQ)
{
    const std::string twoEntries = "1 5 1992  pay $100.00 to Car Loan\r\n2 5 1992  pay $100.00 to Car Loan\r\n";
    struct Case { const char* what; std::function<void()> change; std::string fileAfter; };
    const Case cases[] = {
        {"Delete Plan Entry", [this] { command(MenuId::DeletePlanEntry); },
         "2 5 1992  pay $100.00 to Car Loan\r\n"},
        {"Insert Plan Entry", [this] { insert("March 5, 1992", "pay $90.00 to Car Loan"); },
         twoEntries + "3 5 1992  pay $90.00 to Car Loan\r\n"},
        {"Edit Plan Entry", [this] {
             driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
                 driver::replaceText(dlg, TodoId::Text, "pay $120.00 to Car Loan");
                 driver::click(dlg, TodoId::Ok);
             });
             command(MenuId::EditPlanEntry);
         },
         "1 5 1992  pay $120.00 to Car Loan\r\n2 5 1992  pay $100.00 to Car Loan\r\n"},
        {"Edit Plan Entry, cancelled", [this] {
             driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
                 driver::replaceText(dlg, TodoId::Text, "pay $120.00 to Car Loan");
                 driver::click(dlg, TodoId::Cancel);
             });
             command(MenuId::EditPlanEntry);
         },
         twoEntries},
    };
    for (const Case& c : cases) {
        if (!platform::isWindow(mainWindow.hWnd())) {   // the program starts again
            for (const std::string& error : driver::errors())
                ADD_FAILURE() << "driver: " << error;
            driver::reset();
            driver::simulateDisplay(1024, 768, 1, 24);
            testing::forgetTheMainWindowsWork();
            ASSERT_EQ(mainWindow.create(), 1);
        }
        driver::clearMessageBoxes();
        writeText(folder / "plan.pln", twoEntries);
        chooseFileType(PaymentPlanFile);
        whenFileDialogChooses("plan.pln");
        command(MenuId::Open);
        ASSERT_FALSE(mainWindow.paymentPlan().isModified()) << c.what;
        c.change();
        const bool isChanged = c.fileAfter != twoEntries;
        if (isChanged)
            driver::answerMessageBoxes({ButtonId::Yes});
        whenAboutScreenOpens();
        quitWithCtrlQ();
        EXPECT_FALSE(platform::isWindow(mainWindow.hWnd())) << c.what;
        EXPECT_EQ(captions(), isChanged ? std::vector<std::string>{"Current Plan Modified"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(readAll(folder / "plan.pln"), c.fileAfter) << c.what;
    }
}

}
}
