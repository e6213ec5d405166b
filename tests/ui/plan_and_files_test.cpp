// The plan list, the "To Do" dialog and the file commands, used as a person would:
// through the main window's menu, its dialogs and its message boxes.
#include <gtest/gtest.h>

#include "tests/test_files.h"
#include "tests/ui/main_window_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "debts/debt_list.h"
#include "platform/test_driver.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"
#include "display/shell_globals.h"
#include "application/main_window.h"
#include "storage/settings.h"
#include "application/open_file.h"
#include "tutorial/ui/presentation_screen.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
using testing::readAll;
using testing::writeText;
namespace driver = platform::driver;
namespace ButtonId = platform::ButtonId;

// The tests share one pattern: queue what the coming dialogs and message boxes will get, send a
// menu choice with command(), then read the result from the list, the plan, the debt list or the
// files on disk. The queueing has to come first, because the dialogs open and close while
// command() is still running. Each test starts with a new window, a folder of its own as the
// working directory and a fixed date.
class PlanWindow : public testing::UiTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the driver settings and globals
        // changed below lie inside its lifetime.
        UiTest::SetUp();
        driver::simulateDisplay(1024, 768, 1, 24);
        // The date is fixed so that a new entry's default date can be compared with a literal. It
        // is global state, which is why TearDown hands it back with nullopt.
        setTodayForTesting(today);
        tutorialOn = false;
        testing::forgetTheMainWindowsWork();
        // In the tests' own home (main.cpp), which outlives the run of a death test
        // that never tears down; some tests move HOME for a while.
        folder = fs::path(std::getenv("OWEZAP_UI_TESTS_HOME")) /
                 ("ozui-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount));
        // Process ids are reused, so a run that ended without TearDown may have left a folder with
        // this very name; its old files would show up in the listings the tests compare.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Kept before the change of directory, because TearDown has to leave the folder before it
        // removes it.
        startDirectory = fs::current_path();
        fs::current_path(folder);
        // The path names a file inside the folder that does not exist; the file dialog then starts
        // in the folder itself. That is why the tests can type bare names such as "plan.pln" and
        // find the files there.
        rememberFileDialogFolder((folder / "last-chosen").string());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs its commands
        // against a window that was not created. TearDown still runs.
        ASSERT_EQ(mainWindow.create(), 1);
        ASSERT_NE(mainWindow.hWnd(), 0);
    }

    void TearDown() override
    {
        // Many expectations sit inside dialog actions and would be skipped silently if the dialog
        // did not open. This check turns an action that was queued but not used into a failure, so
        // each queued dialog must really appear.
        EXPECT_FALSE(driver::hasPendingDialogActions());
        // The process must stand somewhere else before the folder goes: with a deleted working
        // directory, the next fs::current_path() would throw.
        fs::current_path(startDirectory);
        fs::remove_all(folder);
        setTodayForTesting(std::nullopt);
        tutorialOn = false;
        UiTest::TearDown();
    }

    // A menu choice goes through the program's queue, as a click on the menu would.
    void command(uint16_t id)
    {
        // ASSERT returns from this helper only, not from the test that called it; the test goes on
        // after a failed menu choice and reports what follows from it.
        ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), id));
        // The command is handled here, including any dialogs and message boxes it opens, so when
        // this returns the command is finished and its results can be checked.
        driver::processPendingMessages();
    }

    std::vector<std::string> planLines() { return driver::lines(mainWindow.hWnd(), MenuId::PlanList); }
    // Lines count from 0, and -1 means that no line is selected.
    int32_t planSelection() { return driver::selection(mainWindow.hWnd(), MenuId::PlanList); }

    // The next "To Do" dialog gets this date and text, then OK.
    static void whenTodoOpensType(const std::string& date, const std::string& text)
    {
        // The action runs later, when the dialog opens, by which time the caller's strings may be
        // gone. It therefore captures copies of date and text, not the references.
        driver::whenDialogOpens("TodoEdit", [date, text](Handle dlg) {
            driver::replaceText(dlg, TodoId::DueDate, date);
            driver::replaceText(dlg, TodoId::Text, text);
            driver::click(dlg, TodoId::Ok);
        });
    }

    // Returns after the dialog has been closed with OK, so the new line is already in the list and
    // selected. Where it lands depends on its date, and among equal dates it goes before the older
    // entries.
    void insert(const std::string& date, const std::string& text)
    {
        whenTodoOpensType(date, text);
        command(MenuId::InsertPlanEntry);
    }

    // The next file dialog is answered with this name (and OK); its caption is kept.
    void whenFileDialogChooses(const std::string& name, bool tickAddToExisting = false)
    {
        // The name is captured as a copy because the action outlives this call. The caption and
        // the proposed name are recorded before anything is typed, so fileDialogNames holds what
        // the dialog offered, such as "*.pln", and not the answer given here.
        driver::whenDialogOpens("OpenFile", [this, name, tickAddToExisting](Handle dlg) {
            fileDialogCaptions.push_back(platform::getWindowText(dlg));
            fileDialogNames.push_back(driver::text(dlg, OpenFileId::FileName));
            if (tickAddToExisting)
                driver::click(dlg, OpenFileId::AddToExisting);
            driver::replaceText(dlg, OpenFileId::FileName, name);
            driver::click(dlg, OpenFileId::Ok);
        });
    }

    void whenFileDialogIsCancelled()
    {
        // Records the same two texts as whenFileDialogChooses, so that an index into
        // fileDialogCaptions or fileDialogNames counts the file dialogs of a test in the order
        // they opened, whether answered or cancelled.
        driver::whenDialogOpens("OpenFile", [this](Handle dlg) {
            fileDialogCaptions.push_back(platform::getWindowText(dlg));
            fileDialogNames.push_back(driver::text(dlg, OpenFileId::FileName));
            driver::click(dlg, OpenFileId::Cancel);
        });
    }

    // Open, Save and Save As work on the selected file type, and a new window starts with debt
    // lists. Tests that open or save plans through the menu call this first.
    void choosePlanFiles()
    {
        driver::whenDialogOpens("TypeSel", [](Handle dlg) {
            driver::click(dlg, TypeSelId::PaymentPlan);
            driver::click(dlg, TypeSelId::Ok);
        });
        command(MenuId::SelectType);
        ASSERT_EQ(mainWindow.selectedFileType(), PaymentPlanFile);
    }

    // Needs payment plans as the selected type. If the plan has unsaved changes, the caller must
    // also have queued an answer for the "Save Changes" box, which comes before the file dialog.
    void openPlan(const std::string& name)
    {
        whenFileDialogChooses(name);
        command(MenuId::Open);
    }

    // Gives the names in list order, so a comparison also checks where added debts went.
    std::vector<std::string> debtNames()
    {
        std::vector<std::string> names;
        mainDebtList.forEach([&names](const Debt* debt) { names.push_back(debt->Name_of_Debt.value()); });
        return names;
    }

    // Month, day, year: this is July 14, 2026, the date a new entry is expected to propose.
    const Date today{7, 14, 2026};
    fs::path folder;
    // The working directory of the whole process before the test, which TearDown restores.
    fs::path startDirectory;
    std::vector<std::string> fileDialogCaptions;
    std::vector<std::string> fileDialogNames;
    // Static, so it keeps counting across the tests of one process. With the process id in the
    // name, two tests do not share a folder, even when several test processes run at once.
    static inline int folderCount = 0;
};

// ---- The plan list and the "To Do" dialog ---------------------------------------------

TEST_F(PlanWindow, TwoEntriesOnOneDateAppearNewestFirst)
{
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    // Numbers are read day first, so 5/1/1992 is January 5 and not May 1. Both entries therefore
    // fall on one date, and the one inserted later is listed above the other.
    insert("5/1/1992", "pay $50.00 to Visa");
    EXPECT_EQ(planLines(), (std::vector<std::string>{"January 5, 1992\tpay $50.00 to Visa",
                                                     "January 5, 1992\tpay $100.00 to Car Loan"}));
    EXPECT_EQ(planSelection(), 0) << "the inserted line is selected";
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
}

// The accessible names checked here tie each field to its label, so they break if a label is
// reworded or no longer belongs to its field. OK without typing still adds an entry, with today's
// date and an empty text after the tab.
TEST_F(PlanWindow, AnInsertedEntryStartsAsTodayWithoutText)
{
    driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
        EXPECT_EQ(platform::getWindowText(dlg), "To Do");
        EXPECT_EQ(driver::text(dlg, TodoId::DueDate), "July 14, 2026");
        EXPECT_EQ(driver::text(dlg, TodoId::Text), "");
        EXPECT_EQ(driver::accessibleName(dlg, TodoId::Text), "Payment to make:");
        EXPECT_EQ(driver::accessibleName(dlg, TodoId::DueDate), "Date Due:");
        driver::click(dlg, TodoId::Ok);
    });
    command(MenuId::InsertPlanEntry);
    EXPECT_EQ(planLines(), std::vector<std::string>{"July 14, 2026\t"});
}

TEST_F(PlanWindow, ACancelledInsertAddsNothing)
{
    // Text is typed before Cancel so that the test would notice an entry made from the fields on
    // the way out, not just one made by OK.
    driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
        driver::replaceText(dlg, TodoId::Text, "never added");
        driver::click(dlg, TodoId::Cancel);
    });
    command(MenuId::InsertPlanEntry);
    EXPECT_TRUE(planLines().empty());
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0);
    EXPECT_FALSE(mainWindow.paymentPlan().isModified());
}

// A date that cannot be read is refused with the forms that can, the focus on the
// date; the entry keeps its date and text, and OK after a readable date goes on.
TEST_F(PlanWindow, AnUnreadableDateIsRefusedAndChangesNothing)
{
    insert("January 5, 1992", "pay $50.00 to Visa");
    // The insert has marked the plan and its entry as modified. Clearing that first means a flag
    // found set later can only come from the refused edit.
    mainWindow.planForTesting().markWritten();
    // Each text fails in its own way: read day first, 12/25/1992 would need a month 25; "5 January
    // 1992" puts the day before a month's name; "tomorrow" holds no date at all; and an empty
    // field is refused too, rather than taken as today.
    for (const char* typed : {"12/25/1992", "5 January 1992", "tomorrow", ""}) {
        SCOPED_TRACE(typed);
        // The driver keeps a record of the boxes shown, so it is emptied in each round; otherwise
        // the size of 1 checked below would hold for the first text only.
        driver::clearMessageBoxes();
        driver::answerMessageBoxes({ButtonId::Ok});
        driver::whenDialogOpens("TodoEdit", [typed](Handle dlg) {
            driver::replaceText(dlg, TodoId::DueDate, typed);
            driver::replaceText(dlg, TodoId::Text, "pay $60.00 to Visa");
            driver::click(dlg, TodoId::Ok);
            // By now the click on OK has shown the error box and had it answered, and the same
            // dialog is active again. Only then does Cancel close it, which drops the changed text
            // along with the bad date.
            EXPECT_EQ(driver::activeDialog(), dlg) << "the dialog stays open";
            EXPECT_TRUE(driver::hasFocus(dlg, TodoId::DueDate));
            driver::click(dlg, TodoId::Cancel);
        });
        command(MenuId::EditPlanEntry);
        ASSERT_EQ(driver::messageBoxes().size(), 1u);
        EXPECT_EQ(driver::messageBoxes()[0].text,
                  std::string("The date \"") + typed +
                      "\" cannot be read. Type the day first, such as 25/12/1992, or the month's name first, such as "
                      "January 5, 1992, with a year from 1 to 9999.");
        EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR:");
        EXPECT_EQ(planLines(), std::vector<std::string>{"January 5, 1992\tpay $50.00 to Visa"});
        // Compare OkWithoutChangesKeepsTheDateAndMarksTheEntryModified: an accepted OK marks the
        // entry even when nothing was changed, while a refused OK followed by Cancel must not.
        EXPECT_FALSE(mainWindow.paymentPlan().entryAt(0).modified);
    }
}

TEST_F(PlanWindow, OkWithoutChangesKeepsTheDateAndMarksTheEntryModified)
{
    // A short month name is accepted, and the year is taken as typed: 93 stays the year 93 and
    // does not become 1993. The dialog must show it so that reading its own text back gives the
    // same date.
    insert("Sept 3, 93", "pay $10.00 to Store");
    // Starting from clean flags shows that OK alone sets them, on the entry as well as on the
    // plan.
    mainWindow.planForTesting().markWritten();
    driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, TodoId::DueDate), "September 3, 93");
        EXPECT_EQ(driver::text(dlg, TodoId::Text), "pay $10.00 to Store");
        driver::click(dlg, TodoId::Ok);
    });
    command(MenuId::EditPlanEntry);
    EXPECT_EQ(mainWindow.paymentPlan().entryAt(0).dueDate, Date(9, 3, 93));
    EXPECT_TRUE(mainWindow.paymentPlan().entryAt(0).modified);
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
    EXPECT_EQ(planLines(), std::vector<std::string>{"September 3, 93\tpay $10.00 to Store"});
}

TEST_F(PlanWindow, DoubleClickEditsTheLineAsEditPlanEntryDoes)
{
    insert("January 1, 1992", "first");
    insert("February 1, 1992", "second");
    driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, TodoId::Text), "second");
        driver::replaceText(dlg, TodoId::Text, "second, edited");
        driver::click(dlg, TodoId::Ok);
    });
    driver::doubleClickLine(mainWindow.hWnd(), MenuId::PlanList, 1);
    driver::processPendingMessages();
    EXPECT_EQ(planLines(), (std::vector<std::string>{"January 1, 1992\tfirst", "February 1, 1992\tsecond, edited"}));
}

TEST_F(PlanWindow, EditWithNoSelectedLineInserts)
{
    // The plan is empty, so no line is selected and there is nothing to edit; the command falls
    // back to inserting, and the same dialog supplies the new entry.
    whenTodoOpensType("March 1, 1992", "via edit");
    command(MenuId::EditPlanEntry);
    EXPECT_EQ(planLines(), std::vector<std::string>{"March 1, 1992\tvia edit"});
}

TEST_F(PlanWindow, AnEditedDateKeepsItsPlaceUntilThePlanIsWrittenAndReadBack)
{
    insert("January 1, 1992", "was first");
    insert("February 1, 1992", "second");
    insert("March 1, 1992", "third");
    driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
        driver::replaceText(dlg, TodoId::DueDate, "April 1, 1992");
        driver::click(dlg, TodoId::Ok);
    });
    // Each insert selects its own line, so "third" is selected at this point. The first line has
    // to be picked explicitly, or the edit would change the wrong entry.
    driver::pickLine(mainWindow.hWnd(), MenuId::PlanList, 0);
    driver::processPendingMessages();
    command(MenuId::EditPlanEntry);
    // The edited entry is now later than the two below it and still stands first: editing changes
    // an entry where it is and does not sort the list.
    EXPECT_EQ(planLines(), (std::vector<std::string>{"April 1, 1992\twas first", "February 1, 1992\tsecond",
                                                     "March 1, 1992\tthird"}));

    choosePlanFiles();
    whenFileDialogChooses("plan.pln");
    command(MenuId::SaveAs);
    // The save has cleared the modified flag, so this Open asks nothing before it reads the file.
    // Reading puts the entries in date order, which moves April 1 behind March 1.
    openPlan("plan.pln");
    EXPECT_EQ(planLines(), (std::vector<std::string>{"February 1, 1992\tsecond", "March 1, 1992\tthird",
                                                     "April 1, 1992\twas first"}));
    EXPECT_EQ(planSelection(), 0);
}

// Line i shows entry i, also when an edited date has put the plan out of order: the
// new line goes where the entry went, and deleting it deletes that entry.
TEST_F(PlanWindow, AfterAnEditedDateTheNewLineIsTheNewEntry)
{
    // All five share one date and newer entries go on top, so inserting from "e" to "a" gives the
    // lines a, b, c, d, e.
    for (const char* text : {"e", "d", "c", "b", "a"})
        insert("January 1, 1992", text);
    driver::whenDialogOpens("TodoEdit", [](Handle dlg) {
        driver::replaceText(dlg, TodoId::DueDate, "February 1, 1992");
        driver::click(dlg, TodoId::Ok);
    });
    driver::pickLine(mainWindow.hWnd(), MenuId::PlanList, 3);
    command(MenuId::EditPlanEntry);
    insert("February 1, 1992", "new");
    const std::string jan = "January 1, 1992\t", feb = "February 1, 1992\t";
    // The new February entry goes before the first entry that is not earlier than it, which is "d"
    // at index 3. It does not go to the end, although the January entry "e" still follows.
    EXPECT_EQ(planLines(), (std::vector<std::string>{jan + "a", jan + "b", jan + "c", feb + "new", feb + "d", jan + "e"}));
    EXPECT_EQ(planSelection(), 3);
    command(MenuId::DeletePlanEntry);
    // The texts are read from the plan itself and not from the list box. A list that sorted its
    // lines differently from the plan could look right here and still have deleted another entry.
    std::vector<std::string> entries;
    for (const PlanEntry& entry : mainWindow.paymentPlan())
        entries.push_back(entry.text);
    EXPECT_EQ(entries, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(PlanWindow, DeletingTheLastLineSelectsTheNewLastAndTheOnlyLineLeavesNoSelection)
{
    insert("January 1, 1992", "a");
    insert("February 1, 1992", "b");
    // Picks the last line, so that after the deletion its index 1 no longer exists and the
    // selection has to move up to 0.
    driver::pickLine(mainWindow.hWnd(), MenuId::PlanList, 1);
    driver::processPendingMessages();
    command(MenuId::DeletePlanEntry);
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 1, 1992\ta"});
    EXPECT_EQ(planSelection(), 0);
    command(MenuId::DeletePlanEntry);
    EXPECT_TRUE(planLines().empty());
    EXPECT_EQ(planSelection(), -1);
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0);
    command(MenuId::DeletePlanEntry);   // nothing selected: nothing happens
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0);
}

// A deletion is a change like any other: the plan needs saving, and the title says so.
TEST_F(PlanWindow, DeletingMarksThePlanModified)
{
    insert("January 1, 1992", "a");
    insert("February 1, 1992", "b");
    // Without this the plan would still be modified from the two inserts, and the check below
    // would pass even if a deletion did not count as a change.
    mainWindow.planForTesting().markWritten();
    driver::pickLine(mainWindow.hWnd(), MenuId::PlanList, 0);
    driver::processPendingMessages();
    command(MenuId::DeletePlanEntry);
    EXPECT_EQ(planLines(), std::vector<std::string>{"February 1, 1992\tb"});
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
    EXPECT_EQ(platform::getWindowText(mainWindow.hWnd()), "Owezap - new plan *");
}

TEST_F(PlanWindow, ALineShowsOnlyItsFirst99Characters)
{
    // After the date and the tab a line has room for 83 characters, so 120 leaves 37 that cannot
    // be shown. The cut concerns the display only; text taken from a line and stored back would
    // lose the rest.
    const std::string text(120, 'x');
    insert("January 5, 1992", text);
    // "January 5, 1992" and the tab are 16 of the 99.
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 5, 1992\t" + std::string(83, 'x')});
    EXPECT_EQ(mainWindow.paymentPlan().entryAt(0).text, text) << "the entry keeps its whole text";
}

TEST_F(PlanWindow, FillingAListBoxThatIsNotThereStopsTheProgram)
{
    // This list box is not attached to any control. Filling it has to end the process instead of
    // carrying on with a list that does not match the plan.
    PlanListBox noListBox;
    driver::answerMessageBoxes({ButtonId::Ok});
    // gtest runs the statement in a child process, so the exit with code 3 ends the child while
    // this test continues. The answer to the message box is queued beforehand, so the child has it
    // when the box comes up.
    EXPECT_EXIT(noListBox.fillFromPlan(mainWindow.paymentPlan()), ::testing::ExitedWithCode(3), "");
}

// ---- File type and file dialog ------------------------------------------------------

TEST_F(PlanWindow, SelectTypeOpensOnDebtListAndOkAloneChoosesIt)
{
    // Payment plans are selected first, to show that the dialog does not start from the current
    // type: it opens on debt lists, and OK without a choice switches to them.
    mainWindow.setFileTypeForTesting(PaymentPlanFile);
    driver::whenDialogOpens("TypeSel", [](Handle dlg) {
        EXPECT_EQ(platform::getWindowText(dlg), "Select File Type");
        EXPECT_TRUE(driver::isChecked(dlg, TypeSelId::DebtList));
        EXPECT_FALSE(driver::isChecked(dlg, TypeSelId::PaymentPlan));
        driver::click(dlg, TypeSelId::Ok);
    });
    command(MenuId::SelectType);
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile);
}

// The dialog has no Cancel: Escape closes it as OK does, with the type marked.
TEST_F(PlanWindow, EscapeInSelectTypeClosesItAsOkDoes)
{
    for (const FileType marked : {PaymentPlanFile, DebtListFile}) {
        // The other type is set before each round, so the expected type can only have come from
        // the mark made in the dialog. A dialog that dropped the choice on Escape would leave the
        // opposite type.
        mainWindow.setFileTypeForTesting(marked == DebtListFile ? PaymentPlanFile : DebtListFile);
        // A dialog still open afterwards is a fault the driver reports.
        driver::whenDialogOpens("TypeSel", [&](Handle dlg) {
            driver::click(dlg, marked == DebtListFile ? TypeSelId::DebtList : TypeSelId::PaymentPlan);
            driver::pressKey(dlg, platform::Key::Escape);
        });
        command(MenuId::SelectType);
        ASSERT_TRUE(driver::errors().empty()) << driver::errors().front();
        EXPECT_EQ(mainWindow.selectedFileType(), marked);
    }
}

TEST_F(PlanWindow, SaveRightAfterNewAsksForANameWithWriteTo)
{
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    // The first save gives the plan a file name, so there is something for New to forget. If the
    // name survived New, the next Save would write the empty plan over first.pln without asking.
    whenFileDialogChooses("first.pln");
    command(MenuId::SaveAs);
    command(MenuId::New);
    EXPECT_TRUE(planLines().empty());
    whenFileDialogIsCancelled();
    command(MenuId::Save);
    ASSERT_EQ(fileDialogCaptions.size(), 2u);
    EXPECT_EQ(fileDialogCaptions[1], "Write to:");
    EXPECT_EQ(fileDialogNames[1], "*.pln");
}

TEST_F(PlanWindow, APlanWrittenAndReadBackGivesTheSameEntries)
{
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    // February 31 and an empty text are both deliberate: the day is not moved into March or
    // refused, and an entry without text still makes a full line in the file.
    insert("February 31, 1992", "");
    insert("December 1, 2026", "pay $5.00 to Library");
    whenFileDialogChooses("plan.pln");
    // Save on a plan without a name acts like Save As and asks for one, hence the queued file
    // dialog.
    command(MenuId::Save);
    EXPECT_EQ(fileDialogCaptions.at(0), "Write to:");
    // A line of the file holds month, day and year, two spaces, the text, and a carriage return
    // with line feed. The exact bytes are compared, so a change of spacing or line ends shows up
    // here.
    EXPECT_EQ(readAll(folder / "plan.pln"),
              "1 5 1992  pay $100.00 to Car Loan\r\n2 31 1992  \r\n12 1 2026  pay $5.00 to Library\r\n");
    EXPECT_FALSE(mainWindow.paymentPlan().isModified());
    const std::vector<std::string> before = planLines();

    openPlan("plan.pln");
    EXPECT_EQ(fileDialogCaptions.at(1), "Read from:");
    EXPECT_EQ(planLines(), before);
    EXPECT_FALSE(mainWindow.paymentPlan().isModified());
    EXPECT_TRUE(driver::messageBoxes().empty()) << "an unmodified plan is not offered for saving";
}

TEST_F(PlanWindow, OpenOfAPlanWithCancelLeavesThePlanEmpty)
{
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    // No gives up the unsaved entry, and the file dialog follows. Both must be queued before Open
    // is sent, since they appear within that one command.
    driver::answerMessageBoxes({ButtonId::No});
    whenFileDialogIsCancelled();
    command(MenuId::Open);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "Save Changes");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "Current Plan Modified");
    EXPECT_EQ(driver::messageBoxes()[0].buttons, platform::MessageBoxStyle::YesNoCancel);
    EXPECT_EQ(driver::messageBoxes()[0].icon, platform::MessageBoxStyle::IconQuestion);
    EXPECT_EQ(fileDialogNames.at(0), "*.pln");
    // The plan is emptied although no file was chosen.
    // APlanWithALineThatIsNoPlanLineIsRefusedAndThePlanStays pins the other outcome: there a file
    // was chosen but could not be read, and the plan is kept.
    EXPECT_TRUE(planLines().empty());
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0);
}

// Saved again, the file keeps its last entry: the Save writes what was read.
TEST_F(PlanWindow, ALastLineWithoutLineEndIsReadAndSavedAgain)
{
    // The third line ends without the line end that a save writes. The entry must still be read in
    // full, with no warning.
    writeText(folder / "cut.pln", "1 5 1992  first\r\n2 5 1992  second\r\n3 5 1992  no line end");
    choosePlanFiles();
    openPlan("cut.pln");
    EXPECT_EQ(planLines(), (std::vector<std::string>{"January 5, 1992\tfirst", "February 5, 1992\tsecond",
                                                     "March 5, 1992\tno line end"}));
    EXPECT_TRUE(driver::messageBoxes().empty());
}

TEST_F(PlanWindow, APlanWithALineThatIsNoPlanLineIsRefusedAndThePlanStays)
{
    choosePlanFiles();
    insert("January 1, 1992", "mine");
    writeText(folder / "odd.pln", "1 5 1992  good\nnot a date\n2 5 1992  good too\n");
    // No is for the "Save Changes" question about the inserted entry, Ok for the error box after
    // the reading fails. The answers are used in that order, so the error is box 1.
    driver::answerMessageBoxes({ButtonId::No, ButtonId::Ok});
    openPlan("odd.pln");
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 1, 1992\tmine"});
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[1].caption, "ERROR");
    // The message gives the full path although only "odd.pln" was typed, and counts lines from 1.
    EXPECT_EQ(driver::messageBoxes()[1].text, "Cannot read " + (folder / "odd.pln").string() +
                                                  ": nothing was read, because line 2: does not start with month, "
                                                  "day and year.");
}

// Adds a file with two debts and one debt already in the list, so that replacing, adding and
// refusing can be told apart by the names left over.
class DebtListFiles : public PlanWindow {
protected:
    void SetUp() override
    {
        PlanWindow::SetUp();
        writeText(folder / "two.dbt", "BEGIN\r\n\tName_of_Debt Car Loan\r\nEND\r\nBEGIN\r\n\tName_of_Debt Visa\r\nEND\r\n");
        auto mine = std::make_unique<Debt>();
        mine->Name_of_Debt.set("Home Mortgage");
        // The list takes over the debt, and "mine" is empty from here on.
        mainDebtList.add(std::move(mine));
        // With the flag cleared, Open has no changed debt list to offer for saving. The tests
        // below rely on this and queue no answer for such a question.
        mainDebtList.modified = false;
    }
};

TEST_F(DebtListFiles, OpenWithoutAddToExistingHoldsOnlyTheFilesDebts)
{
    whenFileDialogChooses("two.dbt");
    command(MenuId::Open);
    EXPECT_EQ(fileDialogNames.at(0), "*.dbt");
    EXPECT_EQ(debtNames(), (std::vector<std::string>{"Car Loan", "Visa"}));
    EXPECT_FALSE(addToExisting);
}

TEST_F(DebtListFiles, OpenWithAddToExistingAddsTheFilesDebts)
{
    // The second argument ticks "add to existing" before the name is typed. The debts already in
    // the list stay in front and the file's debts follow in file order.
    whenFileDialogChooses("two.dbt", true);
    command(MenuId::Open);
    EXPECT_EQ(debtNames(), (std::vector<std::string>{"Home Mortgage", "Car Loan", "Visa"}));
    // The choice made in the dialog is kept in a variable outside it, where it can still be read
    // after the dialog has closed.
    EXPECT_TRUE(addToExisting);
}

TEST_F(DebtListFiles, AddToExistingHasNoEffectOnPlans)
{
    insert("January 1, 1992", "already there");
    writeText(folder / "one.pln", "2 1 1992  from the file\r\n");
    choosePlanFiles();
    // For plans the tick makes no difference: the question about unsaved changes still comes, and
    // the entry that was there is replaced by the one from the file.
    driver::answerMessageBoxes({ButtonId::No});
    whenFileDialogChooses("one.pln", true);
    command(MenuId::Open);
    EXPECT_EQ(planLines(), std::vector<std::string>{"February 1, 1992\tfrom the file"});
}

TEST_F(DebtListFiles, LinesWithUnknownKeysArePassedOverAndToldOnceWithTheirCount)
{
    // The count is by line and not by key: Principal_Balance on two lines and Intrest on one make
    // 3. The key that is known is spelled Principle_Balance, so corrected spelling would turn a
    // good line into one that is passed over.
    writeText(folder / "misspelt.dbt", "BEGIN\r\n\tName_of_Debt Car\r\n\tPrincipal_Balance 100.00\r\n"
                                       "\tInterest_Rate 5.00\r\n\tPrincipal_Balance 200.00\r\n\tIntrest 4\r\nEND\r\n");
    driver::answerMessageBoxes({ButtonId::Ok});
    whenFileDialogChooses("misspelt.dbt");
    command(MenuId::Open);
    EXPECT_EQ(debtNames(), std::vector<std::string>{"Car"});
    // One box covers the three lines together; a box for each would also run out of queued
    // answers.
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "WARNING:");
    EXPECT_EQ(driver::messageBoxes()[0].text,
              (folder / "misspelt.dbt").string() +
                  ": 3 lines were not understood and passed over, because they do not start with a key of a debt "
                  "list (such as Principle_Balance). The other lines were read.");
}

TEST_F(DebtListFiles, ADamagedDebtListIsNotReadAndTheListStays)
{
    // The key is known here but its value is not a number. Unlike an unknown key, which costs only
    // its own line, this refuses the whole file.
    writeText(folder / "bad.dbt", "BEGIN\r\n\tName_of_Debt Car\r\n\tPrinciple_Balance lots\r\nEND\r\n");
    driver::answerMessageBoxes({ButtonId::Ok});
    whenFileDialogChooses("bad.dbt");
    command(MenuId::Open);
    EXPECT_EQ(debtNames(), std::vector<std::string>{"Home Mortgage"});
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR");
    // Only the path is looked for, so the wording of the reason can change without breaking this
    // test.
    EXPECT_NE(driver::messageBoxes()[0].text.find((folder / "bad.dbt").string()), std::string::npos);
    EXPECT_FALSE(mainWindow.rememberedFileNames().forType(DebtListFile).has_value())
        << "a file that could not be read is not saved over later";
}

// Read as far as it goes, the list would lose its last debt at the next Save.
TEST_F(DebtListFiles, ADebtListCutInsideItsLastDebtIsRefusedAndTheListStays)
{
    const fs::path cut = folder / "cut.dbt";
    writeText(cut, "BEGIN\r\n\tName_of_Debt Car Loan\r\nEND\r\nBEGIN\r\n\tName_of_Debt Visa\r\n\tPrinciple_Bal");
    driver::answerMessageBoxes({ButtonId::Ok});
    // "Add to existing" is ticked to show that adding is all or nothing too: Car Loan is complete
    // in the file, yet it must not join the list.
    whenFileDialogChooses("cut.dbt", true);
    command(MenuId::Open);
    EXPECT_EQ(debtNames(), std::vector<std::string>{"Home Mortgage"});
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(driver::messageBoxes()[0].text,
              cut.string() + " ends inside the debt that begins on line 4: the file is not complete. Nothing was read.");
    EXPECT_FALSE(mainWindow.rememberedFileNames().forType(DebtListFile).has_value());
}

TEST_F(PlanWindow, TheFileDialogListsWildcardsAndEntersDirectories)
{
    fs::create_directory(folder / "sub");
    // The files that are not opened can stay empty, since the dialog lists them by name alone.
    writeText(folder / "a.pln", "");
    writeText(folder / "sub" / "b.pln", "1 1 1992  in sub\r\n");
    writeText(folder / "sub" / "c.txt", "");
    choosePlanFiles();
    driver::whenDialogOpens("OpenFile", [this](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, OpenFileId::Directory), folder.string());
        // Files that match the pattern come first, then the parent directory, then the
        // subdirectories, with a slash marking directories. The line numbers used further down
        // depend on this order.
        EXPECT_EQ(driver::lines(dlg, OpenFileId::Files), (std::vector<std::string>{"a.pln", "../", "sub/"}));
        driver::replaceText(dlg, OpenFileId::FileName, "sub/*.txt");
        driver::click(dlg, OpenFileId::Ok);   // a wildcard is listed, not taken
        EXPECT_EQ(driver::activeDialog(), dlg);
        EXPECT_EQ(driver::lines(dlg, OpenFileId::Files), (std::vector<std::string>{"c.txt", "../"}));
        EXPECT_EQ(driver::text(dlg, OpenFileId::FileName), "*.txt");
        driver::doubleClickLine(dlg, OpenFileId::Files, 1);
        EXPECT_EQ(driver::text(dlg, OpenFileId::Directory), folder.string());
        driver::replaceText(dlg, OpenFileId::FileName, "missing.pln");
        driver::click(dlg, OpenFileId::Ok);   // no such file in open mode: a beep, and it stays
        EXPECT_EQ(driver::activeDialog(), dlg);
        driver::replaceText(dlg, OpenFileId::FileName, "sub/");
        driver::click(dlg, OpenFileId::Ok);   // a directory name ending with '/' is listed
        EXPECT_EQ(driver::text(dlg, OpenFileId::Directory), (folder / "sub").string());
        // The field shows "*.pln" again and not the "*.txt" listed earlier, so the b.pln needed at
        // the end comes back into view.
        EXPECT_EQ(driver::text(dlg, OpenFileId::FileName), "*.pln");
        EXPECT_EQ(driver::lines(dlg, OpenFileId::Files), (std::vector<std::string>{"b.pln", "../"}));
        driver::doubleClickLine(dlg, OpenFileId::Files, 1);   // "../" is entered
        EXPECT_EQ(driver::text(dlg, OpenFileId::Directory), folder.string());
        driver::doubleClickLine(dlg, OpenFileId::Files, 2);   // "sub/" again
        EXPECT_EQ(driver::text(dlg, OpenFileId::Directory), (folder / "sub").string());
        // A single click only writes into the name field and does not change directory; a double
        // click enters it. For a directory the pattern is appended, so that OK would list its
        // files, while a file's name is taken as it is.
        driver::pickLine(dlg, OpenFileId::Files, 1);   // a directory picked gets the pattern
        EXPECT_EQ(driver::text(dlg, OpenFileId::FileName), "../*.pln");
        driver::pickLine(dlg, OpenFileId::Files, 0);
        EXPECT_EQ(driver::text(dlg, OpenFileId::FileName), "b.pln");
        driver::click(dlg, OpenFileId::Ok);
    });
    command(MenuId::Open);
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 1, 1992\tin sub"});
    // What is remembered is the full path, built from the directory shown in the dialog. A later
    // Save therefore finds the file even though the working directory is a different one.
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "sub" / "b.pln").string());
    EXPECT_EQ(fs::current_path(), folder) << "the dialog goes back to the directory it started in";
}

TEST_F(PlanWindow, TheOkButtonNeedsAName)
{
    driver::whenDialogOpens("OpenFile", [](Handle dlg) {
        // OK must follow the field as it changes: it goes off when the text is emptied and on
        // again with the first character typed.
        driver::replaceText(dlg, OpenFileId::FileName, "");
        EXPECT_FALSE(driver::isEnabled(dlg, OpenFileId::Ok));
        driver::typeText(dlg, OpenFileId::FileName, "x");
        EXPECT_TRUE(driver::isEnabled(dlg, OpenFileId::Ok));
        driver::click(dlg, OpenFileId::Cancel);
    });
    command(MenuId::SaveAs);
}

// Pictures of the three dialogs, in the temporary folder, for people to look at.
TEST_F(PlanWindow, TheDialogsAreSavedAsPictures)
{
    // This folder lies outside the test's own folder on purpose, because TearDown removes that one
    // and the pictures have to survive the run. A later run writes over the same names.
    const fs::path pictures = fs::temp_directory_path() / "owezap-pictures";
    fs::create_directories(pictures);
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    driver::whenDialogOpens("TodoEdit", [&pictures](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "todo_edit.png").string()));
        driver::click(dlg, TodoId::Cancel);
    });
    // Editing the selected entry opens the dialog with its fields filled, which makes a more
    // useful picture than an empty one. Cancel leaves the entry unchanged.
    command(MenuId::EditPlanEntry);
    driver::whenDialogOpens("TypeSel", [&pictures](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "type_sel.png").string()));
        driver::click(dlg, TypeSelId::Ok);
    });
    // OK alone chooses debt lists, so the Open below lists *.dbt. The file and the directory
    // created next give its list a line of each kind.
    command(MenuId::SelectType);
    fs::create_directory(folder / "letters");
    writeText(folder / "debts.dbt", "");
    driver::whenDialogOpens("OpenFile", [&pictures](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "open_file.png").string()));
        driver::click(dlg, OpenFileId::Cancel);
    });
    command(MenuId::Open);
    EXPECT_TRUE(driver::savePng(mainWindow.hWnd(), (pictures / "plan_window.png").string()));
}

// ---- Saving: per type, failures, tutorial, closing ----------------------------------------

TEST_F(PlanWindow, ASaveOfOneTypeNeverWritesOverTheOthersFile)
{
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    whenFileDialogChooses("plan.pln");
    command(MenuId::SaveAs);
    mainWindow.setFileTypeForTesting(DebtListFile);
    // An empty debt is enough to make the list write something.
    mainDebtList.add(std::make_unique<Debt>());
    // A file dialog is expected because the debt list has no name of its own yet, although the
    // plan has. If Save took the last name used, it would overwrite plan.pln.
    whenFileDialogChooses("debts.dbt");
    command(MenuId::Save);
    EXPECT_EQ(fileDialogNames.at(1), "*.dbt") << "the plan's name is not taken for the debt list";
    EXPECT_EQ(readAll(folder / "plan.pln"), "1 5 1992  pay $100.00 to Car Loan\r\n");
    // rfind with position 0 can match only at the very start, so this says that the file begins
    // with BEGIN.
    EXPECT_EQ(readAll(folder / "debts.dbt").rfind("BEGIN", 0), 0u);
}

TEST_F(PlanWindow, AFailedSaveKeepsTheOldFileAndThePlanAndSaysWhy)
{
    // Root writes into folders without write permission; sysfs refuses even root.
    const bool isRoot = ::geteuid() == 0;
    const fs::path readOnly = isRoot ? fs::path("/sys") : folder / "locked";
    if (!isRoot) {
        fs::create_directory(readOnly);
        writeText(readOnly / "plan.pln", "1 1 1990  old\r\n");
        // Only the folder loses its write permission; the existing plan.pln keeps its own. Opening
        // that file and writing into it would still work, so the failure expected here depends on
        // the save having to create something in the folder.
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
    }
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    driver::answerMessageBoxes({ButtonId::Ok});
    whenFileDialogChooses((readOnly / "plan.pln").string());
    command(MenuId::SaveAs);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    const auto& box = driver::messageBoxes()[0];
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.icon, platform::MessageBoxStyle::IconExclamation);
    EXPECT_NE(box.text.find((readOnly / "plan.pln").string()), std::string::npos) << box.text;
    // This is the system's own reason for the failure, which the message must pass on along with
    // the path.
    EXPECT_NE(box.text.find("Permission denied"), std::string::npos) << box.text;
    // There is no old file to compare under /sys, so the check that it is unchanged is made for
    // ordinary users only.
    if (!isRoot) {
        EXPECT_EQ(readAll(readOnly / "plan.pln"), "1 1 1990  old\r\n");
        // The permission has to come back before TearDown: without it plan.pln cannot be deleted
        // from the folder, and remove_all would fail.
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    }
    // The plan must still count as unsaved, or New, Open and closing would let it go without a
    // question.
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 5, 1992\tpay $100.00 to Car Loan"});
}

// Yes to "Save Changes" and a save that fails: New and Open stop there, so the plan
// that could not be saved is not thrown away.
TEST_F(PlanWindow, NewAndOpenStopWhenTheSaveTheyOfferedFails)
{
    const bool isRoot = ::geteuid() == 0;
    const fs::path readOnly = isRoot ? fs::path("/sys") : folder / "locked";
    if (!isRoot) {
        fs::create_directory(readOnly);
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
    }
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    // Two pairs, one for each command: Yes to "Save Changes", then Ok to the error. That makes
    // boxes 1 and 3 the errors.
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok, ButtonId::Yes, ButtonId::Ok});
    // One file dialog is queued for two commands. The name chosen for New is remembered even
    // though writing to it failed, so the save offered by Open uses it directly.
    whenFileDialogChooses((readOnly / "plan.pln").string());
    command(MenuId::New);
    command(MenuId::Open);   // the remembered name fails again; no file dialog opens
    // Given back before the first ASSERT, which would leave the test at once if it failed.
    if (!isRoot)
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(driver::messageBoxes().size(), 4u);
    EXPECT_EQ(driver::messageBoxes()[1].caption, "ERROR");
    EXPECT_EQ(driver::messageBoxes()[3].caption, "ERROR");
    EXPECT_EQ(fileDialogCaptions, std::vector<std::string>{"Write to:"});
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 5, 1992\tpay $100.00 to Car Loan"});
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
}

// Yes to "Save Changes" and then Cancel in the file dialog saved nothing: the plan
// stays, and so does the window at closing time.
TEST_F(PlanWindow, YesThenCancelInTheFileDialogKeepsThePlan)
{
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    const std::vector<std::string> lines = planLines();
    // One Yes each for New, Open and Exit. No error box follows, as cancelling is the user's
    // choice and not a failure.
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Yes, ButtonId::Yes});
    whenFileDialogIsCancelled();
    command(MenuId::New);
    whenFileDialogIsCancelled();
    command(MenuId::Open);
    whenFileDialogIsCancelled();
    command(MenuId::Exit);
    // Open would show "Read from:" as soon as it went on to choose a file, so three "Write to:"
    // captions prove that it stopped at the save.
    EXPECT_EQ(fileDialogCaptions, (std::vector<std::string>{"Write to:", "Write to:", "Write to:"}))
        << "no Read from: dialog after the cancelled save";
    EXPECT_EQ(driver::messageBoxes().size(), 3u);
    EXPECT_EQ(planLines(), lines);
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
    EXPECT_TRUE(platform::isWindow(mainWindow.hWnd()));
}

// The one case where closing stops: the user wanted the plan saved and it could not
// be; the window stays, set to plans, so Save As can put it elsewhere.
TEST_F(PlanWindow, ClosingStopsWhenTheSaveItOfferedFails)
{
    const bool isRoot = ::geteuid() == 0;
    const fs::path readOnly = isRoot ? fs::path("/sys") : folder / "locked";
    if (!isRoot) {
        fs::create_directory(readOnly);
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
    }
    // Payment plans are not chosen here, so the window still stands on debt lists. The type
    // checked at the end must therefore have been set by the attempt to save on closing.
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    whenFileDialogChooses((readOnly / "plan.pln").string());
    command(MenuId::Exit);
    if (!isRoot)
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[1].caption, "ERROR");
    EXPECT_TRUE(platform::isWindow(mainWindow.hWnd()));
    EXPECT_EQ(mainWindow.selectedFileType(), PaymentPlanFile);
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 5, 1992\tpay $100.00 to Car Loan"});
}

TEST_F(PlanWindow, AFullPathThatIsTooLongIsRefusedAndNothingIsWritten)
{
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    // A first save that works gives the plan a name, so the test can see that the refused one does
    // not replace it.
    whenFileDialogChooses("plan.pln");
    command(MenuId::SaveAs);
    // 76 letters and ".pln" make 80 characters, one over the limit of 79 before the folder is even
    // added. The limit covers the full path, so the folder the tests run in must itself be short
    // enough for names like "plan.pln" to fit.
    const std::string longName = std::string(76, 'n') + ".pln";
    driver::answerMessageBoxes({ButtonId::Ok});
    whenFileDialogChooses(longName);
    command(MenuId::SaveAs);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR");
    EXPECT_NE(driver::messageBoxes()[0].text.find("at most 79"), std::string::npos) << driver::messageBoxes()[0].text;
    EXPECT_FALSE(fs::exists(folder / longName));
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "plan.pln").string())
        << "the name before stays";
    EXPECT_EQ(mainWindow.paymentPlan().count(), 1);
}

TEST_F(PlanWindow, InTutorialModeSaveWritesNothingAndTheFileDialogEndsAtOnce)
{
    choosePlanFiles();
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    whenFileDialogChooses("plan.pln");
    command(MenuId::SaveAs);
    // The file is removed while its name stays remembered. If it exists again after the Save
    // below, that Save wrote it.
    fs::remove(folder / "plan.pln");
    // Switched on only now, since the setup above needs a real file dialog and a real save.
    // TearDown switches it off again for the next test.
    tutorialOn = true;
    command(MenuId::Save);
    EXPECT_FALSE(fs::exists(folder / "plan.pln"));
    driver::answerMessageBoxes({ButtonId::Ok});
    command(MenuId::SaveAs);   // the tutorial's script takes the dialog's place
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "Tutorial");
    EXPECT_NE(driver::messageBoxes()[0].owner, mainWindow.hWnd()) << "the file dialog owns the script's box";
    EXPECT_FALSE(fs::exists(folder / "plan.pln"));
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "plan.pln").string())
        << "the pattern is never remembered as a file name";
    // The dialog ended with its pattern still in the name field. Taking that as the chosen name
    // would have created a file literally called "*.pln".
    EXPECT_FALSE(fs::exists(folder / "*.pln"));
}

TEST_F(PlanWindow, ClosingAsksSaveChangesForThePlanThenTheDebtListThenShowsTheAboutScreen)
{
    insert("January 5, 1992", "pay $100.00 to Car Loan");
    mainDebtList.add(std::make_unique<Debt>());
    mainDebtList.modified = true;
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Yes});
    whenFileDialogChooses("plan.pln");
    // Both actions wait for the same kind of dialog and are used in the order queued. The files'
    // contents below confirm that the first went to the plan and the second to the debt list.
    whenFileDialogChooses("debts.dbt");
    // The dialog's name is asked of the screen itself, so the test need not repeat it.
    const char* aboutScreen = PresentationScreen(0).dialogName();
    bool aboutShown = false;
    driver::whenDialogOpens(aboutScreen, [&aboutShown](Handle dlg) {
        // A flag of its own is set because a screen that did not open would otherwise show up only
        // in the general check in TearDown.
        aboutShown = true;
        driver::click(dlg, 1);
    });
    command(MenuId::Exit);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "Save Changes");
    EXPECT_EQ(driver::messageBoxes()[1].text, "Save Changes");
    EXPECT_EQ(fileDialogNames, (std::vector<std::string>{"*.pln", "*.dbt"})) << "the plan first";
    EXPECT_TRUE(aboutShown);
    // The window goes only after both saves have succeeded; compare
    // ClosingStopsWhenTheSaveItOfferedFails, where it stays.
    EXPECT_FALSE(platform::isWindow(mainWindow.hWnd()));
    EXPECT_EQ(readAll(folder / "plan.pln"), "1 5 1992  pay $100.00 to Car Loan\r\n");
    EXPECT_EQ(readAll(folder / "debts.dbt").rfind("BEGIN", 0), 0u);
    EXPECT_FALSE(mainDebtList.modified);
}

// ---- The desktop's habits --------------------------------------------------------

// The plan comes first, as it is what the window shows; each document is named by its
// file, or as new while it has none, and marked while its changes are not saved.
TEST_F(PlanWindow, TheTitleNamesBothDocumentsAndMarksEachThatIsModified)
{
    // A null name stands for a document without a file. Such a document appears in the title only
    // when modified, as "new plan" or "new debt list"; with neither a name nor changes it is left
    // out.
    struct Case {
        const char* plan; bool planModified; const char* debts; bool debtsModified;
        const char* title;
    };
    const Case cases[] = {
        {nullptr, false, nullptr, false, "Owezap"},
        {"march.pln", false, nullptr, false, "Owezap - march.pln"},
        {"march.pln", true, nullptr, false, "Owezap - march.pln *"},
        {nullptr, false, "debts.dbt", false, "Owezap - debts.dbt"},
        {nullptr, false, "debts.dbt", true, "Owezap - debts.dbt *"},
        {"march.pln", false, "debts.dbt", false, "Owezap - march.pln, debts.dbt"},
        {"march.pln", true, "debts.dbt", false, "Owezap - march.pln *, debts.dbt"},
        {"march.pln", false, "debts.dbt", true, "Owezap - march.pln, debts.dbt *"},
        {"march.pln", true, "debts.dbt", true, "Owezap - march.pln *, debts.dbt *"},
        {nullptr, true, nullptr, false, "Owezap - new plan *"},
        {nullptr, false, nullptr, true, "Owezap - new debt list *"},
        {nullptr, true, nullptr, true, "Owezap - new plan *, new debt list *"},
        {"march.pln", false, nullptr, true, "Owezap - march.pln, new debt list *"},
        {nullptr, true, "debts.dbt", false, "Owezap - new plan *, debts.dbt"},
    };
    for (const Case& c : cases) {
        RememberedFileNames& names = mainWindow.fileNamesForTesting();
        // Names from the case before would otherwise remain, since a null name below sets nothing.
        names.forgetAll();
        if (c.plan)
            names.remember(PaymentPlanFile, (folder / "2027" / c.plan).string());
        if (c.debts)
            names.remember(DebtListFile, (folder / c.debts).string());
        mainWindow.planForTesting().modified = c.planModified;
        mainDebtList.modified = c.debtsModified;
        // The names and flags were changed directly and not through a command, so the window has
        // to be told to build its title again.
        mainWindow.updateTitle();
        EXPECT_EQ(platform::getWindowText(mainWindow.hWnd()), c.title);
    }
    // The debt list is global and outlives this test, so the flag from the last case is cleared by
    // hand.
    mainDebtList.modified = false;
}

// New empties the plan only, so the debt list keeps its name.
TEST_F(PlanWindow, TheTitleFollowsTheFilesOpenedSavedAndNew)
{
    const auto title = [] { return platform::getWindowText(mainWindow.hWnd()); };
    EXPECT_EQ(title(), "Owezap");
    writeText(folder / "debts.dbt", "BEGIN\r\n\tName_of_Debt Car Loan\r\nEND\r\n");
    writeText(folder / "march.pln", "3 1 2027  pay $10.00 to Visa\r\n");
    ASSERT_TRUE(mainWindow.openAtStart((folder / "debts.dbt").string()));
    EXPECT_EQ(title(), "Owezap - debts.dbt");
    // Opening a plan leaves the debt list and its name alone, and the plan is named first although
    // it was opened second.
    ASSERT_TRUE(mainWindow.openAtStart((folder / "march.pln").string()));
    EXPECT_EQ(title(), "Owezap - march.pln, debts.dbt");
    insert("March 2, 2027", "pay $20.00 to Visa");
    EXPECT_EQ(title(), "Owezap - march.pln *, debts.dbt");
    // No file dialog is queued: the plan was opened last and is the selected type, and its name is
    // known, so the save goes straight to march.pln.
    command(MenuId::Save);
    EXPECT_EQ(title(), "Owezap - march.pln, debts.dbt");
    EXPECT_EQ(readAll(folder / "march.pln"), "3 1 2027  pay $10.00 to Visa\r\n3 2 2027  pay $20.00 to Visa\r\n");
    command(MenuId::New);
    EXPECT_TRUE(driver::messageBoxes().empty()) << "a saved plan is not offered again";
    EXPECT_EQ(title(), "Owezap - debts.dbt");
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(DebtListFile), (folder / "debts.dbt").string());
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), std::nullopt);
    EXPECT_EQ(debtNames(), std::vector<std::string>{"Car Loan"});
}

TEST_F(PlanWindow, AFileNamedAtStartIsOpenedByItsExtension)
{
    writeText(folder / "june.pln", "6 1 2027  pay $10.00 to Visa\r\n");
    writeText(folder / "two.dbt", "BEGIN\r\n\tName_of_Debt Car Loan\r\nEND\r\n");
    // The bare name works because SetUp made the test's folder the working directory. The full
    // path is what gets remembered, so a later change of directory does not lose the file.
    ASSERT_TRUE(mainWindow.openAtStart("june.pln")) << "a name relative to the working folder";
    EXPECT_EQ(planLines(), std::vector<std::string>{"June 1, 2027\tpay $10.00 to Visa"});
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "june.pln").string());
    ASSERT_TRUE(mainWindow.openAtStart((folder / "two.dbt").string()));
    EXPECT_EQ(debtNames(), std::vector<std::string>{"Car Loan"});
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile);
    EXPECT_TRUE(driver::messageBoxes().empty());

    struct Case { const char* name; const char* says; };
    // Neither file exists. For notes.txt the extension decides before that matters, and the
    // message names the two kinds accepted; gone.dbt has a good extension and fails on reading.
    const Case refused[] = {
        {"notes.txt", "Owezap opens payment plans (*.pln) and debt lists (*.dbt)."},
        {"gone.dbt", "Cannot read "},
    };
    for (const Case& c : refused) {
        driver::clearMessageBoxes();
        driver::answerMessageBoxes({ButtonId::Ok});
        EXPECT_FALSE(mainWindow.openAtStart((folder / c.name).string())) << c.name;
        ASSERT_EQ(driver::messageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR") << c.name;
        EXPECT_NE(driver::messageBoxes()[0].text.find(c.says), std::string::npos) << driver::messageBoxes()[0].text;
        EXPECT_NE(driver::messageBoxes()[0].text.find((folder / c.name).string()), std::string::npos) << c.name;
    }
    EXPECT_EQ(debtNames(), std::vector<std::string>{"Car Loan"}) << "a refused file loses nothing";
}

TEST_F(PlanWindow, TheFileDialogStartsInTheFolderLastUsedElseAtHome)
{
    fs::create_directories(folder / "plans");
    // Two files with the same name and different text, so the line read in at the end shows which
    // folder the name was looked up in.
    writeText(folder / "plans" / "a.pln", "2 2 2027  right\r\n");
    writeText(folder / "a.pln", "1 1 2027  in the working folder\r\n");
    // No folder kept yet: the home folder, not the working folder.
    ASSERT_TRUE(keepValues("last-folder", {}) == std::nullopt);
    const char* home = std::getenv("HOME");
    const std::string keptHome = home ? home : "";
    setenv("HOME", (folder / "plans").c_str(), 1);
    std::string listed;
    // Actions are matched to dialogs by name, so the file type dialog that choosePlanFiles opens
    // in between does not use this one up.
    driver::whenDialogOpens("OpenFile", [this, &listed](Handle dlg) {
        listed = driver::text(dlg, OpenFileId::Directory);
        EXPECT_EQ(fs::current_path(), folder) << "not even while the dialog is open";
        driver::replaceText(dlg, OpenFileId::FileName, "a.pln");
        driver::click(dlg, OpenFileId::Ok);
    });
    choosePlanFiles();
    command(MenuId::Open);
    // HOME belongs to the whole process. It is put back before the checks, so a failing one cannot
    // leave later tests with a folder that TearDown deletes.
    setenv("HOME", keptHome.c_str(), 1);
    EXPECT_EQ(listed, (folder / "plans").string());
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "plans" / "a.pln").string());
    EXPECT_EQ(fs::current_path(), folder) << "the working folder is as it was";
    EXPECT_EQ(planLines(), std::vector<std::string>{"February 2, 2027\tright"})
        << "the name is taken in the folder shown, not in the working folder";
    EXPECT_EQ(keptValues("last-folder"), std::vector<std::string>{(folder / "plans").string()})
        << "kept for the next run";
    // From now on the kept folder decides where the dialog starts, even though HOME no longer
    // points there.
    EXPECT_EQ(fileDialogStartFolder(), (folder / "plans").string());
}

TEST_F(PlanWindow, FileListsTheLastFourFilesOpenedOrSavedAndDropsAMissingOne)
{
    // The recent files have consecutive menu ids from RecentFile on, so this range picks them out
    // of the menu's other lines and keeps their order.
    const auto recentLines = [] {
        std::vector<std::string> texts;
        for (const driver::MenuLine& line : driver::menuLines(mainWindow.hWnd()))
            if (line.id >= MenuId::RecentFile && line.id < MenuId::RecentFile + MenuId::maxRecentFiles)
                texts.push_back(line.text);
        return texts;
    };
    EXPECT_TRUE(recentLines().empty());
    for (const char* name : {"a.pln", "b.pln", "c.pln", "d.pln", "e.pln"})
        writeText(folder / name, "1 1 2027  from " + std::string(name) + "\r\n");
    choosePlanFiles();
    for (const char* name : {"a.pln", "b.pln", "c.pln"})
        openPlan(name);
    insert("January 2, 2027", "added");
    // A save counts as well as an opening. It also clears the modified flag set by the insert, so
    // opening d.pln next asks nothing.
    whenFileDialogChooses("saved.pln");
    command(MenuId::SaveAs);
    openPlan("d.pln");
    const std::string path = folder.string() + "/";
    // After a, b and c the list is c, b, a; saving puts "saved" in front, and opening d makes
    // five, so a.pln drops off the end. The digit after "&" is the position and the key that
    // chooses the line.
    EXPECT_EQ(recentLines(), (std::vector<std::string>{"&1 " + path + "d.pln", "&2 " + path + "saved.pln",
                                                       "&3 " + path + "c.pln", "&4 " + path + "b.pln"}));
    EXPECT_EQ(keptValues("recent-file"), (std::vector<std::string>{path + "d.pln", path + "saved.pln",
                                                                   path + "c.pln", path + "b.pln"}))
        << "kept for the next run";
    const std::vector<driver::MenuLine> menu = driver::menuLines(mainWindow.hWnd());
    const auto exit = std::find_if(menu.begin(), menu.end(), [](const auto& line) { return line.id == MenuId::Exit; });
    // std::prev below needs a line before Exit to step back to.
    ASSERT_NE(exit, menu.begin());
    EXPECT_EQ(std::prev(exit)->text, "&4 " + path + "b.pln") << "the list comes just before Exit";

    // Offset 2 is the third line, c.pln. Opening it moves it to the front instead of listing it
    // twice, which gives c, d, saved, b.
    command(MenuId::RecentFile + 2);
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 1, 2027\tfrom c.pln"});
    EXPECT_EQ(recentLines().front(), "&1 " + path + "c.pln");

    fs::remove(folder / "b.pln");
    driver::answerMessageBoxes({ButtonId::Ok});
    // After that move b.pln is the fourth line, offset 3. Its file is gone, so the line is dropped
    // and the other three keep their order.
    command(MenuId::RecentFile + 3);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "Cannot open " + path + "b.pln: it is no longer there. It was taken off the list of recent files.");
    EXPECT_EQ(recentLines(), (std::vector<std::string>{"&1 " + path + "c.pln", "&2 " + path + "d.pln",
                                                       "&3 " + path + "saved.pln"}));
    EXPECT_EQ(planLines(), std::vector<std::string>{"January 1, 2027\tfrom c.pln"}) << "the plan stays";
}

}
}
