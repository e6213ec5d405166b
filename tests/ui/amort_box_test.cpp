// The amortization dialog as a person uses it from the Run menu: pick what to amortize,
// Evaluate, look at the totals, the listing and the graph, then OK or Cancel.
#include <gtest/gtest.h>

#include "tests/test_files.h"
#include "tests/ui/main_window_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "acceleration/acceleration.h"
#include "amortization/ui/amort_box.h"
#include "application/main_window.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "platform/test_driver.h"
#include "resources/amort_box.h"
#include "resources/todo_menu.h"
#include "storage/program_directory.h"
#include "tutorial/script_display.h"
#include "tutorial/script_scrambling.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
using testing::readAll;
using testing::writeText;
namespace driver = platform::driver;
namespace ButtonId = platform::ButtonId;

// Two parent_path() calls climb from tests/ui/amort_box_test.cpp to tests, and
// data/sample_debts.dbt is added there. If the compiler was given a relative path, __FILE__ is
// relative too, and the tests must then run from the directory the compiler ran in.
const fs::path sampleDebts = fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt";

// A file that cannot be opened gives no lines, the same as an empty one. A check that the result
// is empty therefore also passes when the file is missing; a check that it is not empty proves
// that the file exists.
std::vector<std::string> fileLines(const fs::path& path)
{
    // Binary mode keeps the carriage returns on every platform, so that the loop strips them the
    // same way everywhere: "a\r\n\r\n" gives "a" and an empty line.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // empty() has to be asked first, because back() of an empty string is undefined. One
        // carriage return is dropped, the one before the line feed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The expected counterpart of a PlanEntry: due is compared with its dueDate and text with its
// text.
struct PlanLine {
    Date due;
    std::string text;
};

// "1 6 2027 pay $502.82 to   Car Loan": the date and the text after the year, its
// separating blank included.
PlanLine planLineOf(const std::string& line)
{
    // Reading the year stops at the blank behind it, so getline takes the rest with that blank:
    // the text starts " pay $", not "pay $". The line must begin with three numbers, since the
    // stream is not checked.
    std::istringstream in(line);
    int month = 0, day = 0, year = 0;
    in >> month >> day >> year;
    std::string text;
    std::getline(in, text);
    return {Date(month, day, year), text};
}

// The plan that adding the lines one after another must give: each line goes before
// every line already there that is not earlier.
std::vector<PlanLine> expectedPlan(const std::vector<std::string>& planDat)
{
    std::vector<PlanLine> plan;
    for (const std::string& line : planDat) {
        PlanLine added = planLineOf(line);
        // The search stops at the first entry that is not earlier, so of equal dates the one added
        // last stands first. Lines dated 1/1 A, 1/6 B and 1/1 C, added in that order, give C, A,
        // B. With no such entry it returns end() and the line goes last.
        auto at = std::find_if(plan.begin(), plan.end(), [&](const PlanLine& p) { return !(p.due < added.due); });
        plan.insert(at, added);
    }
    return plan;
}

// The fixture gives each test a main window, a fixed date and a program directory of its own. The
// debt lists, the plan, the tutorial switches and the colours are globals that outlive a test, so
// SetUp and TearDown between them put back what the tests change.
class AmortBoxTest : public testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        driver::simulateDisplay(1024, 768, 1, 24);
        // The expected figures and dates hold for this day only. Seen from December 20, 2026, the
        // first payment of the sample debts falls on January 1, 2027.
        setTodayForTesting(Date(12, 20, 2026));
        // The process id keeps test programs that run at the same time apart, and the counter
        // keeps the tests within one program apart. A process id can come round again, hence the
        // removal of a leftover folder before this one is created.
        folder = fs::temp_directory_path() / ("ozamort-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount));
        fs::remove_all(folder);
        fs::create_directories(folder);
        setProgramDirectoryForTesting(folder);
        tutorialOn = false;
        tourPhase = false;
        // The flag stays set once the warning has been shown, so without this reset a test that
        // expects the warning would depend on which tests ran before it.
        outOfSpaceWarned = false;
        testing::forgetTheMainWindowsWork();
        clearList(workingDebtList);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on a main
        // window that was not created.
        ASSERT_EQ(mainWindow.create(), 1);
    }

    void TearDown() override
    {
        EXPECT_FALSE(driver::hasPendingDialogActions());
        clearList(mainDebtList);
        clearList(workingDebtList);
        // The plan belongs to the global main window and would still be there in the next test.
        // Its flag is cleared after the removal, so the plan ends unmodified whatever removeAll
        // does to the flag; a plan left modified would bring up an unexpected "Save Changes".
        mainWindow.planForTesting().removeAll();
        mainWindow.planForTesting().modified = false;
        setProgramDirectoryForTesting(std::nullopt);
        setTodayForTesting(std::nullopt);
        tutorialOn = false;
        tourPhase = false;
        // The two-colour test changes the colour count and the palette. They are put back here and
        // not in that test, because TearDown also runs after a failed assertion has left the test
        // early.
        colorCount = colorCountFor(1, 24);
        choosePalette(colorCount);
        fs::remove_all(folder);
        UiTest::TearDown();
    }

    void loadSampleDebts()
    {
        std::ifstream in(sampleDebts, std::ios::binary);
        ASSERT_TRUE(in) << sampleDebts;
        ASSERT_FALSE(readDebtList(in, mainDebtList));
        ASSERT_EQ(mainDebtList.size(), 3u);
    }

    // The acceleration dialog's Evaluate with 100.00 extra, then its OK.
    void accelerateSampleDebts()
    {
        loadSampleDebts();
        // The run must be complete before it is committed. The commit is what keeps the extra
        // amount: with the debts merely loaded, Evaluate shows 361 months and 220916.27 both
        // before and after, instead of 69 months and 115395.45 after.
        AccelerationRun acceleration;
        beginAcceleration(acceleration);
        ASSERT_TRUE(runAcceleration(acceleration, 100.0).complete());
        commitAcceleration(acceleration);
    }

    // A plan the user already has.
    void givePlan(const std::string& text, bool modified = false)
    {
        // The flag is set after add, so the plan has the value asked for whatever add does to it.
        // Passing true makes a later OK that replaces the plan ask "Save Changes" first, and such
        // a test has to queue an answer for that box.
        PaymentPlan plan;
        plan.add(std::make_unique<PlanEntry>(Date(3, 4, 2026), text));
        plan.modified = modified;
        mainWindow.showPlan(std::move(plan));
    }

    // The actions are registered before the menu item is chosen, because choosing it is what opens
    // the dialog. They have run by the time this returns, so tests may capture locals by reference
    // and check them afterwards. A failed ASSERT inside the actions leaves only the lambda; the
    // checks after amortize still run.
    void amortize(driver::DialogActions actions)
    {
        driver::whenDialogOpens("AmortBox", std::move(actions));
        ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::Amortization));
        driver::processPendingMessages();
    }

    // What the main window's list box shows, while planTexts reads the plan itself. The two can
    // differ in length: the list stops at 32767 lines and the plan does not.
    std::vector<std::string> planListLines() { return driver::lines(mainWindow.hWnd(), MenuId::PlanList); }

    // Each entry becomes its date in words, a bar and its text, such as "March 4, 2026|pay $1.00
    // to mum" for the entry that givePlan makes.
    std::vector<std::string> planTexts()
    {
        std::vector<std::string> texts;
        for (const PlanEntry& entry : mainWindow.paymentPlan())
            texts.push_back(entry.dueDate.text() + "|" + entry.text);
        return texts;
    }

    fs::path folder;
    // Shared by the tests of one program run. A plain member would start at 0 in each new fixture
    // object and give each test the same folder name.
    static inline int folderCount = 0;
};

// The figures are kept as the text on the screen, so a comparison also covers their format: "0.00"
// for money, "0" for months.
struct Totals {
    // The order matters to the braces that fill a Totals: cost and months before, cost and months
    // after, savings. As the five are strings, two values swapped by mistake would still compile.
    std::string costBefore, monthsBefore, costAfter, monthsAfter, savings;
    friend bool operator==(const Totals&, const Totals&) = default;
};
// GoogleTest finds this operator in the type's own namespace and uses it to print both sides of a
// failed comparison; without it the failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Totals& t)
{
    return out << t.costBefore << " " << t.monthsBefore << " " << t.costAfter << " " << t.monthsAfter << " " << t.savings;
}
// The controls are read in the order of the members of Totals, since the braces fill them by
// position.
Totals totalsShown(Handle dlg)
{
    return {driver::text(dlg, AmortId::TotalCostBefore), driver::text(dlg, AmortId::MonthsBefore),
            driver::text(dlg, AmortId::TotalCostAfter), driver::text(dlg, AmortId::MonthsAfter),
            driver::text(dlg, AmortId::Savings)};
}

// ---- Opening ---------------------------------------------------------------------------

TEST_F(AmortBoxTest, OpensInTheGraphViewWithAllDebtsAndThenEachDebtToChooseFrom)
{
    loadSampleDebts();
    // Evaluate is not pressed here, so the zeros below are what the dialog starts with and not the
    // result of a calculation.
    amortize([](Handle dlg) {
        EXPECT_EQ(platform::getWindowText(dlg), "Amortization");
        EXPECT_EQ(driver::lines(dlg, AmortId::Selection),
                  (std::vector<std::string>{"All Debts Simultaneously", "Credit Card", "Car Loan", "Home Mortgage"}));
        EXPECT_EQ(driver::selection(dlg, AmortId::Selection), 0);
        EXPECT_EQ(totalsShown(dlg), (Totals{"0.00", "0", "0.00", "0", "0.00"}));
        EXPECT_FALSE(driver::isVisible(dlg, AmortId::Listing));
        EXPECT_FALSE(driver::isEnabled(dlg, AmortId::Listing));
        EXPECT_FALSE(driver::isVisible(dlg, AmortId::ColumnTitles));
        EXPECT_TRUE(driver::isVisible(dlg, AmortId::GraphArea));
        EXPECT_TRUE(driver::isVisible(dlg, AmortId::Legend));
        // The button names the view that a click leads to, so it reads "Show List" while the graph
        // is showing.
        EXPECT_EQ(driver::text(dlg, AmortId::ShowGraph), "Show List");
        driver::click(dlg, AmortId::Cancel);
    });
}

// There is no "All Debts Simultaneously" line here, so index 0 is the debt itself, whereas with
// several debts index 0 stands for them together and the first debt is at 1.
TEST_F(AmortBoxTest, WithOneDebtTheChoiceIsOnlyItsName)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Car Loan");
    mainDebtList.add(std::move(debt));
    amortize([](Handle dlg) {
        EXPECT_EQ(driver::lines(dlg, AmortId::Selection), std::vector<std::string>{"Car Loan"});
        EXPECT_EQ(driver::selection(dlg, AmortId::Selection), 0);
        driver::click(dlg, AmortId::Cancel);
    });
}

TEST_F(AmortBoxTest, WithoutDebtsItSaysSoAndDoesNotOpen)
{
    // The flag tells a dialog that never opened from one that opened and was closed. The
    // registered action still clicks Cancel, so that a dialog opening by mistake ends in a failed
    // check and not in one left open.
    bool opened = false;
    driver::answerMessageBoxes({ButtonId::Ok});
    driver::whenDialogOpens("AmortBox", [&](Handle dlg) {
        opened = true;
        driver::click(dlg, AmortId::Cancel);
    });
    ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::Amortization));
    driver::processPendingMessages();
    EXPECT_FALSE(opened);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "There are no debts available to amortize. Perhaps you forgot to 'Add' them to the list.");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR:");
    EXPECT_EQ(driver::messageBoxes()[0].icon, platform::MessageBoxStyle::IconExclamation);
}

// ---- Evaluate ----------------------------------------------------------------------------

// The figures of owezap-cli amortize tests/data/sample_debts.dbt --extra 100 --today 2026-12-20.
TEST_F(AmortBoxTest, EvaluateShowsTheTotalsAndListsWhatItWritesToAmortDat)
{
    accelerateSampleDebts();
    amortize([this](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        // The savings are the costs shown less each other (105520.81 unrounded).
        EXPECT_EQ(totalsShown(dlg), (Totals{"220916.27", "361", "115395.45", "69", "105520.82"}));
        // Evaluate was pressed in the graph view, so this also shows that the hidden listing is
        // filled. Listing and file agree line by line as long as the listing is not full; past
        // 32767 lines only the file goes on.
        const std::vector<std::string> listed = driver::lines(dlg, AmortId::Listing);
        EXPECT_EQ(listed, fileLines(folder / "amort.dat"));
        // Must be fatal: the next checks index into the listing, which would be undefined if it
        // were too short.
        ASSERT_GE(listed.size(), 3u);
        // Month and day are right-aligned in three places each and the year takes four, which with
        // two slashes makes 12 characters. "Accelerated " with its blank is 12 characters as well.
        EXPECT_EQ(listed[0].substr(0, 12), "  1/  1/2027");
        EXPECT_EQ(listed[1].substr(0, 12), "Accelerated ");
        EXPECT_FALSE(fileLines(folder / "plan.dat").empty());
        driver::click(dlg, AmortId::Cancel);
    });
}

// Every field, the listing and the graph have names; the graph says what it shows, and
// the button that switches views is called what it shows.
TEST_F(AmortBoxTest, APersonWhoCannotSeeTheGraphHearsWhatItShows)
{
    accelerateSampleDebts();
    amortize([](Handle dlg) {
        EXPECT_EQ(driver::accessibleName(dlg, AmortId::MonthsAfter), "Number of months after acceleration");
        EXPECT_EQ(driver::accessibleName(dlg, AmortId::ColumnTitles), "Column titles");
        EXPECT_EQ(driver::accessibleName(dlg, AmortId::Listing), "Listing of every payment");
        const std::vector<driver::AccessibleNode> tree = driver::accessibleTree(dlg);
        // The edit field inside the combo box is looked up by role and name, as the checks by
        // AmortId above address only the dialog's own controls.
        EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](const driver::AccessibleNode& node) {
            return node.role == "text" && node.name == "Amortize";
        })) << "the combo box's edit field, named by the label before the combo box";
        driver::click(dlg, AmortId::Evaluate);
        // The name is expected to carry the same four figures that the totals show for this
        // evaluation, without the savings.
        EXPECT_EQ(driver::accessibleName(dlg, AmortId::GraphArea),
                  "Graph of money over time: before acceleration 361 months, total cost 220916.27; "
                  "after acceleration 69 months, total cost 115395.45");
        EXPECT_EQ(driver::accessibleName(dlg, AmortId::ShowGraph), "Show List");
        // The switch comes after Evaluate and before the walk through the tree, so that the walk
        // meets the view with a filled listing.
        driver::click(dlg, AmortId::ShowGraph);
        EXPECT_EQ(driver::text(dlg, AmortId::ShowGraph), "Show Graph");
        EXPECT_EQ(driver::accessibleName(dlg, AmortId::ShowGraph), "Show Graph");
        // The listing's blank lines are lines, not controls.
        for (const driver::AccessibleNode& node : driver::accessibleTree(dlg))
            EXPECT_TRUE(!node.name.empty() || node.role == "list item")
                << node.role << " at depth " << node.depth;
        driver::click(dlg, AmortId::Cancel);
    });
}

// The listing shows whole lines above its scroll bar, and its column titles scroll
// sideways with it, each title staying over its column.
TEST_F(AmortBoxTest, TheListingShowsWholeLinesAndItsTitlesScrollWithIt)
{
    accelerateSampleDebts();
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::ShowGraph);
        driver::processPendingMessages();
        const int32_t line = driver::listLineHeight(dlg, AmortId::Listing);
        // Guards the remainder below against a division by zero.
        ASSERT_GT(line, 0);
        // A remainder would be a line cut off at the bottom: with lines of 20 pixels, a room of
        // 300 leaves 0, while 310 would leave 10 pixels of a sixteenth line.
        EXPECT_EQ(driver::listRoomHeight(dlg, AmortId::Listing) % line, 0)
            << driver::listRoomHeight(dlg, AmortId::Listing) << " pixels for lines of " << line;
        EXPECT_EQ(driver::sidewaysScroll(dlg, AmortId::ColumnTitles), 0);
        driver::pageRight(dlg, AmortId::Listing);
        const int32_t scrolled = driver::sidewaysScroll(dlg, AmortId::Listing);
        // Without this check the comparison below would also pass if neither control had moved, as
        // 0 equals 0.
        EXPECT_GT(scrolled, 0);
        EXPECT_EQ(driver::sidewaysScroll(dlg, AmortId::ColumnTitles), scrolled);
        driver::click(dlg, AmortId::Cancel);
    });
}

// An extra amount has been kept for the debts, yet a debt chosen alone is amortized without it.
// That is why before and after must agree and plan.dat gets no line.
TEST_F(AmortBoxTest, OneDebtOfSeveralGivesOnlyItsOwnLinesAndNoSavings)
{
    accelerateSampleDebts();
    amortize([this](Handle dlg) {
        driver::pickLine(dlg, AmortId::Selection, 1);
        driver::click(dlg, AmortId::Evaluate);
        const Totals shown = totalsShown(dlg);
        EXPECT_EQ(shown.monthsAfter, shown.monthsBefore);
        EXPECT_EQ(shown.costAfter, shown.costBefore);
        EXPECT_EQ(shown.savings, "0.00");
        for (const std::string& line : driver::lines(dlg, AmortId::Listing)) {
            // Leaving off the first letter lets one search find both "Accelerated" and
            // "accelerated".
            EXPECT_EQ(line.find("ccelerated"), std::string::npos) << line;
            if (!line.empty()) {
                EXPECT_NE(line.find("Credit Card"), std::string::npos) << line;
            }
        }
        EXPECT_TRUE(fileLines(folder / "plan.dat").empty());
        driver::click(dlg, AmortId::Cancel);
    });
}

// The listing grows with each Evaluate while amort.dat and plan.dat are written anew. The totals
// are not added up either: the months stay 361 and do not become 722.
TEST_F(AmortBoxTest, ASecondEvaluateAppendsToTheListButRewritesBothFiles)
{
    accelerateSampleDebts();
    givePlan("keep me", true);
    amortize([this](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        const std::vector<std::string> amortFirst = fileLines(folder / "amort.dat");
        const std::vector<std::string> planFirst = fileLines(folder / "plan.dat");
        // Foreign text goes into both files between the two evaluations. If the second one
        // appended to them or left them alone, the comparison with the first contents would fail.
        writeText(folder / "amort.dat", "stale\r\n");
        writeText(folder / "plan.dat", "1 1 1990 stale\r\n");
        driver::click(dlg, AmortId::Evaluate);
        EXPECT_EQ(fileLines(folder / "amort.dat"), amortFirst);
        EXPECT_EQ(fileLines(folder / "plan.dat"), planFirst);
        EXPECT_EQ(driver::lines(dlg, AmortId::Listing).size(), 2 * amortFirst.size());
        EXPECT_EQ(totalsShown(dlg).monthsBefore, "361");
        driver::answerMessageBoxes({ButtonId::No});   // "Save Changes" for the plan there was
        driver::click(dlg, AmortId::Ok);
    });
    // "No" lets the new plan replace the old one unsaved. Had "keep me" stayed, the count would be
    // one more than the lines of plan.dat.
    EXPECT_EQ(mainWindow.paymentPlan().count(), static_cast<int>(fileLines(folder / "plan.dat").size()));
}

// The combo box's text is selected when the dialog opens, so a keystroke replaces the
// choice; what no entry names is not amortized as nothing but told, and the last
// evaluation stays.
TEST_F(AmortBoxTest, ATypedChoiceThatNamesNoEntryIsToldAndTheLastEvaluationStays)
{
    accelerateSampleDebts();
    // One answer is enough: it is for the refused choice. The OK at the end asks nothing, because
    // the main window has no modified plan in this test.
    driver::answerMessageBoxes({ButtonId::Ok});
    Totals first, afterTyping;
    std::vector<std::string> amortFirst, planFirst;
    amortize([&](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        first = totalsShown(dlg);
        amortFirst = fileLines(folder / "amort.dat");
        planFirst = fileLines(folder / "plan.dat");
        driver::replaceText(dlg, AmortId::Selection, "Visa");
        driver::click(dlg, AmortId::Evaluate);
        // Read before OK, while the dialog still exists. The refused Evaluate must leave the
        // earlier figures in place and not set them back to zero.
        afterTyping = totalsShown(dlg);
        driver::click(dlg, AmortId::Ok);
    });
    EXPECT_EQ(first, (Totals{"220916.27", "361", "115395.45", "69", "105520.82"}));
    EXPECT_EQ(afterTyping, first);
    EXPECT_EQ(fileLines(folder / "amort.dat"), amortFirst);
    EXPECT_EQ(fileLines(folder / "plan.dat"), planFirst);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "\"Visa\" is not in the list. Choose \"All Debts Simultaneously\" or one debt from the list, "
              "then Evaluate.");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR:");
    EXPECT_EQ(size_t(mainWindow.paymentPlan().count()), planFirst.size()) << "OK makes the plan of the first evaluation";
}

// The same debt is evaluated twice, first picked from the list and then typed, and both ways must
// give the same totals.
TEST_F(AmortBoxTest, ADebtsNameTypedInFullChoosesThatDebt)
{
    accelerateSampleDebts();
    Totals picked, typed;
    amortize([&](Handle dlg) {
        driver::pickLine(dlg, AmortId::Selection, 2);
        driver::click(dlg, AmortId::Evaluate);
        picked = totalsShown(dlg);
        driver::pickLine(dlg, AmortId::Selection, 0);
        driver::replaceText(dlg, AmortId::Selection, "Car Loan");
        driver::click(dlg, AmortId::Evaluate);
        typed = totalsShown(dlg);
        EXPECT_EQ(driver::selection(dlg, AmortId::Selection), 2);
        driver::click(dlg, AmortId::Cancel);
    });
    EXPECT_EQ(typed, picked);
    // Shows that the compared totals are those of one debt. If both evaluations had taken the
    // debts together, they would be equal as well.
    EXPECT_NE(picked.costBefore, "220916.27");
    EXPECT_TRUE(driver::messageBoxes().empty());
}

TEST_F(AmortBoxTest, AReportFileThatCannotBeCreatedIsToldAndNothingIsEvaluated)
{
    accelerateSampleDebts();
    // This folder is never created, and a file cannot be created in a directory that does not
    // exist.
    setProgramDirectoryForTesting(folder / "missing");
    driver::answerMessageBoxes({ButtonId::Ok});
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        EXPECT_TRUE(driver::lines(dlg, AmortId::Listing).empty());
        EXPECT_EQ(totalsShown(dlg), (Totals{"0.00", "0", "0.00", "0", "0.00"}));
        // After the failed Evaluate, OK has nothing to make a plan from. It shows no box of its
        // own, hence the single box expected below, and the plan stays empty.
        driver::click(dlg, AmortId::Ok);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
    EXPECT_EQ(box.caption, "ERROR:");
    EXPECT_EQ(box.icon, platform::MessageBoxStyle::IconExclamation);
    EXPECT_NE(box.text.find((folder / "missing" / "amort.dat").string()), std::string::npos) << box.text;
    EXPECT_EQ(mainWindow.paymentPlan().count(), 0);
}

TEST_F(AmortBoxTest, ADebtThatNeverPaysOffStopsTheScheduleWithAClearMessage)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Store Card");
    debt->Principle_Balance.set(1000.0);
    // 24 % a year on 1000.00 is 20.00 for a month. A payment of 10.00 leaves the debt at 1010.00
    // after the first month, and it grows from there, so a schedule would have no end.
    debt->Interest_Rate.set(24.0);
    debt->Amount_of_Payment.set(10.0);   // less than the 20.00 of interest a month
    mainDebtList.add(std::move(debt));
    // A plan.dat from before the failed evaluation. It must still hold this line afterwards, which
    // shows that a schedule that stops with an error does not replace the file.
    writeText(folder / "plan.dat", "1 1 2027  pay $1.00 to   Old\r\n");
    driver::answerMessageBoxes({ButtonId::Ok});
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        EXPECT_EQ(totalsShown(dlg), (Totals{"0.00", "0", "0.00", "0", "0.00"}));
        driver::click(dlg, AmortId::Cancel);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR:");
    EXPECT_NE(driver::messageBoxes()[0].text.find("Store Card never pays off"), std::string::npos)
        << driver::messageBoxes()[0].text;
    EXPECT_EQ(fileLines(folder / "plan.dat"), std::vector<std::string>{"1 1 2027  pay $1.00 to   Old"});
}

// ---- OK and Cancel ------------------------------------------------------------------------

TEST_F(AmortBoxTest, OkWithoutEvaluateLeavesThePlanAlone)
{
    // An extra amount is kept here, so OK without Evaluate closes without a word. Without one kept
    // it shows a warning, which is the next test.
    accelerateSampleDebts();
    givePlan("pay $1.00 to mum");
    amortize([](Handle dlg) { driver::click(dlg, AmortId::Ok); });
    EXPECT_EQ(planTexts(), std::vector<std::string>{"March 4, 2026|pay $1.00 to mum"});
    EXPECT_FALSE(mainWindow.paymentPlan().isModified());
    EXPECT_EQ(mainWindow.selectedFileType(), PaymentPlanFile);
}

// With no extra amount kept there are no accelerated payments to plan, whether or not
// Evaluate was pressed: OK says so and how to get them, and the plan stays as it was.
TEST_F(AmortBoxTest, OkWithoutAnAccelerationKeptSaysHowToMakeAPlan)
{
    struct Case { const char* what; bool evaluates; };
    const Case cases[] = {{"after Evaluate", true}, {"without Evaluate", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both passes share one SetUp, so what the first leaves behind is cleared here: its
        // recorded message box would spoil the count, and its debts would make the loaded list
        // longer than three.
        driver::clearMessageBoxes();
        clearList(mainDebtList);
        loadSampleDebts();
        givePlan("pay $1.00 to mum");
        mainWindow.fileNamesForTesting().remember(PaymentPlanFile, (folder / "mine.pln").string());
        driver::answerMessageBoxes({ButtonId::Ok});
        // Kept outside the actions for two checks after the dialog is gone: that its window no
        // longer exists, and that it was the owner of the message box.
        Handle amortBox = 0;
        amortize([&](Handle dlg) {
            amortBox = dlg;
            if (c.evaluates) {
                driver::click(dlg, AmortId::Evaluate);
                // With no extra amount the schedule after acceleration is the same as before, so
                // the figures appear twice and the savings are 0.00.
                EXPECT_EQ(totalsShown(dlg), (Totals{"220916.27", "361", "220916.27", "361", "0.00"}));
            }
            driver::click(dlg, AmortId::Ok);
        });
        EXPECT_FALSE(platform::isWindow(amortBox)) << "the dialog closed";
        ASSERT_EQ(driver::messageBoxes().size(), 1u);
        const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
        EXPECT_EQ(box.text, "No payment plan was made: no extra amount has been kept for the debts, so there are "
                            "no accelerated payments to plan. Run > Acceleration, type the extra amount, Evaluate "
                            "and OK first.");
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.icon, platform::MessageBoxStyle::IconExclamation);
        EXPECT_EQ(box.owner, amortBox);
        EXPECT_EQ(planTexts(), std::vector<std::string>{"March 4, 2026|pay $1.00 to mum"});
        EXPECT_FALSE(mainWindow.paymentPlan().isModified());
        // The file name is kept together with the plan. It is forgotten only when a new plan takes
        // the old one's place.
        EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "mine.pln").string());
    }
}

// Evaluate writes both files at once, and Cancel does not take them back; what Cancel leaves out
// is the making of a plan from plan.dat.
TEST_F(AmortBoxTest, CancelLeavesThePlanAloneAndTheReportFilesStay)
{
    accelerateSampleDebts();
    givePlan("pay $1.00 to mum");
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Cancel);
    });
    EXPECT_EQ(planTexts(), std::vector<std::string>{"March 4, 2026|pay $1.00 to mum"});
    EXPECT_FALSE(fileLines(folder / "amort.dat").empty());
    EXPECT_FALSE(fileLines(folder / "plan.dat").empty());
}

TEST_F(AmortBoxTest, OkAfterEvaluateMakesThePlanFromPlanDatInDateOrder)
{
    accelerateSampleDebts();
    // The plan is marked as modified so that OK has to offer to save it before replacing it. The
    // queued "No" discards it.
    givePlan("pay $1.00 to mum", true);
    driver::answerMessageBoxes({ButtonId::No});
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "Save Changes") << "New offers to save the plan first";

    const std::vector<std::string> planDat = fileLines(folder / "plan.dat");
    const std::vector<PlanLine> expected = expectedPlan(planDat);
    // Must be fatal, because the loop below uses the same index for the plan and for the expected
    // lines.
    ASSERT_EQ(mainWindow.paymentPlan().count(), static_cast<int>(planDat.size()));
    std::vector<std::string> expectedLines;
    for (int i = 0; i < mainWindow.paymentPlan().count(); ++i) {
        const PlanEntry& entry = mainWindow.paymentPlan().entryAt(i);
        EXPECT_EQ(entry.dueDate, expected[i].due) << i;
        EXPECT_EQ(entry.text, expected[i].text) << i;
        // rfind with position 0 can only match at the very start, so this asks whether the text
        // begins with " pay $", leading blank included.
        EXPECT_EQ(entry.text.rfind(" pay $", 0), 0u) << entry.text;
        EXPECT_NE(entry.text.find(" to   "), std::string::npos) << entry.text;
        // The entries themselves count as unmodified, although the plan that holds them is
        // modified, as checked further down: it was just made and has no file.
        EXPECT_FALSE(entry.modified);
        if (i > 0) {
            EXPECT_FALSE(entry.dueDate < mainWindow.paymentPlan().entryAt(i - 1).dueDate) << i;
        }
        expectedLines.push_back(lineText(entry));
    }
    // Compares the list box with the plan, so the lines shown must also be complete and in date
    // order.
    EXPECT_EQ(planListLines(), expectedLines);
    // Credit Card and Home Mortgage are both due on the 1st: the later in the debt list
    // comes first.
    ASSERT_GE(mainWindow.paymentPlan().count(), 2);
    // Shows the rule for equal dates on real data: plan.dat has the Credit Card payment of January
    // 1 before that of Home Mortgage, and the plan has them the other way round.
    EXPECT_EQ(mainWindow.paymentPlan().entryAt(0).dueDate, Date(1, 1, 2027));
    EXPECT_NE(mainWindow.paymentPlan().entryAt(0).text.find("to   Home Mortgage"), std::string::npos);
    EXPECT_EQ(mainWindow.paymentPlan().entryAt(1).dueDate, Date(1, 1, 2027));
    EXPECT_NE(mainWindow.paymentPlan().entryAt(1).text.find("to   Credit Card"), std::string::npos);
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
    EXPECT_EQ(mainWindow.selectedFileType(), PaymentPlanFile);
    // No other cursor may be left behind once the plan is made.
    EXPECT_EQ(driver::cursorShown(), platform::StandardCursor::Arrow);
}

// The new plan shows its first payment, the one due next, not its last one years away.
TEST_F(AmortBoxTest, TheNewPlanIsShownFromItsFirstEntry)
{
    accelerateSampleDebts();
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
    });
    const Handle main = mainWindow.hWnd();
    // Whole lines only: the division drops the rest. A room of 310 pixels with lines of 20 counts
    // as 15 lines.
    const int32_t linesInView =
        driver::listRoomHeight(main, MenuId::PlanList) / driver::listLineHeight(main, MenuId::PlanList);
    // Makes the two checks below mean something. In a plan that fits the window the top line would
    // be 0 even if the last entry had been selected.
    ASSERT_GT(mainWindow.paymentPlan().count(), 2 * linesInView) << "a plan longer than the window";
    EXPECT_EQ(driver::selection(main, MenuId::PlanList), 0);
    EXPECT_EQ(platform::listGetTopIndex(platform::getDlgItem(main, MenuId::PlanList)), 0);
}

// The new plan has no file yet, while the debt list it was made from is still that of
// its file.
TEST_F(AmortBoxTest, TheNewPlanForgetsThePlansFileNameAndKeepsTheDebtLists)
{
    accelerateSampleDebts();
    givePlan("pay $1.00 to mum");
    mainWindow.fileNamesForTesting().remember(PaymentPlanFile, (folder / "mine.pln").string());
    mainWindow.fileNamesForTesting().remember(DebtListFile, (folder / "debts.dbt").string());
    // The names were put in directly, so the title has to be brought up to date before it can
    // serve as the starting point.
    mainWindow.updateTitle();
    EXPECT_EQ(platform::getWindowText(mainWindow.hWnd()), "Owezap - mine.pln, debts.dbt");
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
    });
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), std::nullopt);
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(DebtListFile), (folder / "debts.dbt").string());
    // The plan from givePlan was unmodified and the title had no star. The plan just made counts
    // as modified and has no file name, so "new plan" and the star take the place of mine.pln.
    EXPECT_EQ(platform::getWindowText(mainWindow.hWnd()), "Owezap - new plan *, debts.dbt");
}

// One debt amortized alone makes no accelerated payment: there is nothing to put in the
// plan, so the plan and its file name stay, and the user is told why.
TEST_F(AmortBoxTest, OkAfterOneDebtWasAmortizedLeavesThePlanAndSaysSo)
{
    accelerateSampleDebts();
    givePlan("pay $1.00 to mum", true);
    mainWindow.fileNamesForTesting().remember(PaymentPlanFile, (folder / "mine.pln").string());
    driver::answerMessageBoxes({ButtonId::Ok});
    amortize([](Handle dlg) {
        driver::pickLine(dlg, AmortId::Selection, 2);
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u) << "no save offer: nothing is replaced";
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "The last evaluation made no accelerated payment, so there is no payment plan to make. "
              "The plan in the main window is as it was.");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "Warning");
    EXPECT_EQ(planTexts(), std::vector<std::string>{"March 4, 2026|pay $1.00 to mum"});
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (folder / "mine.pln").string());
}

// One bad line must stop the whole file: the good first line may not reach the plan by itself. The
// dialog stays open, and a second Evaluate writes plan.dat afresh, from which OK then makes the
// plan.
TEST_F(AmortBoxTest, APlanDatChangedByHandIsToldAndTheDialogStaysForAnotherEvaluate)
{
    accelerateSampleDebts();
    driver::answerMessageBoxes({ButtonId::Ok});
    amortize([this](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        writeText(folder / "plan.dat", "1 1 2027 pay $1.00 to   A\r\n13 1 2027 pay $2.00 to   B\r\n");
        driver::click(dlg, AmortId::Ok);
        EXPECT_EQ(driver::activeDialog(), dlg) << "the dialog stays open";
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
    });
    // One box for the two clicks on OK: the second one succeeds, and there is no modified plan
    // that would bring up a save offer.
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
    EXPECT_EQ(box.caption, "ERROR:");
    EXPECT_NE(box.text.find("line 2"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("month 13"), std::string::npos) << box.text;
    EXPECT_EQ(mainWindow.paymentPlan().count(), static_cast<int>(fileLines(folder / "plan.dat").size()));
}

// plan.dat is read before New runs: one that cannot be read replaces nothing, and no
// save is offered for a plan that stays.
TEST_F(AmortBoxTest, APlanDatThatCannotBeReadLeavesThePlanAsItWas)
{
    accelerateSampleDebts();
    givePlan("pay $1.00 to mum", true);
    driver::answerMessageBoxes({ButtonId::Ok});
    amortize([this](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        // The file disappears between Evaluate and OK, which reads it from disk.
        fs::remove(folder / "plan.dat");
        driver::click(dlg, AmortId::Ok);
        // The failed OK leaves the dialog open, so it has to be closed here. If the save had been
        // offered before the file was read, a second box would be counted below.
        driver::click(dlg, AmortId::Cancel);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR:");
    EXPECT_NE(driver::messageBoxes()[0].text.find("plan.dat"), std::string::npos);
    EXPECT_EQ(planTexts(), std::vector<std::string>{"March 4, 2026|pay $1.00 to mum"});
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
}

// The user wants the old plan saved first and the save fails: it stays, and so does
// the dialog, to try again or cancel.
TEST_F(AmortBoxTest, APlanThatCouldNotBeSavedFirstIsKept)
{
    accelerateSampleDebts();
    givePlan("pay $1.00 to mum", true);
    // The folder "missing" does not exist, so saving to this name fails.
    mainWindow.fileNamesForTesting().remember(PaymentPlanFile, (folder / "missing" / "old.pln").string());
    // Yes goes to "Save Changes" and Ok to the error that follows the failed save; the answers are
    // used in this order.
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
        EXPECT_EQ(driver::activeDialog(), dlg) << "the dialog stays open";
        driver::click(dlg, AmortId::Cancel);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "Save Changes");
    // This caption has no colon, unlike the "ERROR:" expected for the dialog's own messages in
    // this file.
    EXPECT_EQ(driver::messageBoxes()[1].caption, "ERROR");
    EXPECT_EQ(planTexts(), std::vector<std::string>{"March 4, 2026|pay $1.00 to mum"});
    EXPECT_TRUE(mainWindow.paymentPlan().isModified());
}

// ---- Views, graph, tutorial -----------------------------------------------------------------

TEST_F(AmortBoxTest, ShowListAndShowGraphSwitchTheViews)
{
    loadSampleDebts();
    amortize([](Handle dlg) {
        // Evaluate is not needed for this: the views switch with an empty listing too. The second
        // click further down checks the way back.
        driver::click(dlg, AmortId::ShowGraph);
        EXPECT_EQ(driver::text(dlg, AmortId::ShowGraph), "Show Graph");
        EXPECT_TRUE(driver::isVisible(dlg, AmortId::Listing));
        EXPECT_TRUE(driver::isEnabled(dlg, AmortId::Listing));
        EXPECT_TRUE(driver::isVisible(dlg, AmortId::ColumnTitles));
        EXPECT_FALSE(driver::isVisible(dlg, AmortId::GraphArea));
        EXPECT_FALSE(driver::isEnabled(dlg, AmortId::GraphArea));
        EXPECT_FALSE(driver::isVisible(dlg, AmortId::Legend));
        driver::click(dlg, AmortId::ShowGraph);
        EXPECT_EQ(driver::text(dlg, AmortId::ShowGraph), "Show List");
        EXPECT_FALSE(driver::isVisible(dlg, AmortId::Listing));
        EXPECT_TRUE(driver::isVisible(dlg, AmortId::GraphArea));
        EXPECT_TRUE(driver::isEnabled(dlg, AmortId::Legend));
        driver::click(dlg, AmortId::Cancel);
    });
}

// A pixel of the graph area in graph units: hundredths of an inch, y up, the origin
// 25 units in from the lower left corner.
platform::ColourRef graphPixel(Handle dlg, int32_t x, int32_t y)
{
    const Handle area = platform::getDlgItem(dlg, AmortId::GraphArea);
    const Handle dc = platform::getDc(area);
    // The mapping must be set before the corner is converted, or the result would be in pixels and
    // not in hundredths of an inch.
    platform::setMapMode(dc, platform::MapMode::HundredthsInch);
    const platform::Rect client = platform::getClientRect(area);
    // Taken before the origin is moved, since the move would shift the result. As y points up, the
    // lower edge has a negative y: -200 for an area 200 units high.
    const platform::Point corner = platform::deviceToLogical(dc, {client.width(), client.height()});
    // Names the logical point that falls on the upper left corner. For an area 200 units high this
    // is (-25, 175), so (0, 0) lies 25 units from the left and 175 down, which is 25 above the
    // lower edge.
    platform::setWindowOrigin(dc, -25, -corner.y - 25);
    const platform::ColourRef colour = platform::getPixel(dc, x, y);
    platform::releaseDc(area, dc);
    return colour;
}

platform::ColourRef paletteColour(int entry)
{
    // Read from the global palette at the time of the call, so the result follows an earlier
    // choosePalette. Entries 2 to 5 are the colours of the bars.
    return platform::rgb(palette[entry].red, palette[entry].green, palette[entry].blue);
}

// Whether the legend area shows the bitmap at its own size in its top left corner.
bool legendShows(Handle dlg, const std::string& bitmapName)
{
    const Handle legend = platform::getDlgItem(dlg, AmortId::Legend);
    const Handle dc = platform::getDc(legend);
    const Handle bitmap = platform::loadBitmap(hInstance, bitmapName);
    // The bitmap is selected into a memory device context because getPixel reads from a device
    // context, not from a bitmap.
    const Handle memory = platform::createCompatibleDc(dc);
    const Handle previous = platform::selectObject(memory, bitmap);
    const platform::Size size = platform::bitmapSize(bitmap);
    const platform::Rect client = platform::getClientRect(legend);
    // A bitmap of no width would leave nothing to compare, and the loops would report a match;
    // starting from false prevents that.
    bool same = size.width > 0;
    // Every third pixel in both directions is compared, starting at 1 and staying within both the
    // bitmap and the control. This is enough to tell the two legends apart, as the test before
    // Evaluate shows by asking for both.
    for (int32_t y = 1; y < std::min(size.height, client.height()); y += 3)
        for (int32_t x = 1; x < std::min(size.width, client.width()); x += 3)
            same = same && platform::getPixel(dc, x, y) == platform::getPixel(memory, x, y);
    // GDI does not delete a bitmap that is still selected into a device context, so the previous
    // one is put back before the deletions.
    platform::selectObject(memory, previous);
    platform::deleteDc(memory);
    platform::deleteObject(bitmap);
    platform::releaseDc(legend, dc);
    return same;
}

TEST_F(AmortBoxTest, BeforeEvaluateTheGraphShowsAxesAndLegendAndNoBars)
{
    loadSampleDebts();
    amortize([](Handle dlg) {
        EXPECT_EQ(graphPixel(dlg, 0, 10), platform::rgb(0, 0, 0)) << "the y axis";
        EXPECT_EQ(graphPixel(dlg, 10, 0), platform::rgb(0, 0, 0)) << "the x axis";
        // The point (3, 2) is where the first bar stands after Evaluate. None of the four bar
        // colours may be there yet.
        for (int entry = 2; entry <= 5; ++entry)
            EXPECT_NE(graphPixel(dlg, 3, 2), paletteColour(entry));
        EXPECT_TRUE(legendShows(dlg, "grlogo"));
        EXPECT_FALSE(legendShows(dlg, "bwgraph"));
        driver::click(dlg, AmortId::Cancel);
    });
}

// The smallest of the four values of the first sample is the interest after
// acceleration: its bar, drawn last, is the one at the foot of the first bar.
TEST_F(AmortBoxTest, EvaluateDrawsTheBarsInThePaletteColours)
{
    accelerateSampleDebts();
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        EXPECT_EQ(graphPixel(dlg, 3, 2), paletteColour(5));
        // The check above compares the graph with the program's own palette, so it would pass with
        // a wrong palette too. This one pins the colour itself.
        EXPECT_EQ(paletteColour(5), platform::rgb(64, 128, 224));
        driver::click(dlg, AmortId::Cancel);
    });
}

// A card paying 2 % of its balance, at least 20.00, runs for 951 months, longer than
// the axis has units: its bars are still drawn, at least one unit wide.
TEST_F(AmortBoxTest, TheGraphOfAScheduleLongerThanTheAxisHasBars)
{
    // The first month's interest is 140.00 (21 % of 8000.00 over 12) and the payment 160.00 (2 %),
    // so the balance falls by only 20.00. The lower the balance, the smaller the payment, which is
    // what makes the schedule so long. From 1000.00 down, where 2 % is 20.00, the minimum takes
    // over.
    std::istringstream card("BEGIN\r\n\tName_of_Debt Store Card\r\n\tType_of_Debt Percentage of Balance\r\n"
                            "\tPrinciple_Balance 8000.00\r\n\tInterest_Rate 21.00\r\n\tPercent_of_Balance 2.00\r\n"
                            "\tMinimum_Payment 20.00\r\n\tDay_First_Payment_Due 1\r\nEND\r\n");
    ASSERT_FALSE(readDebtList(card, mainDebtList));
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        EXPECT_EQ(driver::text(dlg, AmortId::MonthsBefore), "951");
        // Which of the four values is smallest, and so ends up in front at this point, is left
        // open; one of their colours must be there.
        const platform::ColourRef foot = graphPixel(dlg, 2, 2);
        EXPECT_TRUE(foot == paletteColour(2) || foot == paletteColour(3) || foot == paletteColour(4) ||
                    foot == paletteColour(5))
            << "a bar stands at the start of the axis";
        driver::click(dlg, AmortId::Cancel);
    });
}

TEST_F(AmortBoxTest, OnATwoColourDisplayTheGraphIsGreyWithTheBlackAndWhiteLegend)
{
    // Only the program's colour count and palette change. The simulated display stays as SetUp
    // made it, so the grey can be read back exactly. Both are set before the dialog opens and are
    // put back by TearDown.
    colorCount = colorCountFor(1, 1);
    choosePalette(colorCount);
    accelerateSampleDebts();
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        EXPECT_EQ(graphPixel(dlg, 3, 2), platform::rgb(194, 194, 194));
        EXPECT_TRUE(legendShows(dlg, "bwgraph"));
        driver::click(dlg, AmortId::Cancel);
    });
}

TEST_F(AmortBoxTest, AnEvaluateInTheListViewIsDrawnWhenTheGraphIsShownAgain)
{
    accelerateSampleDebts();
    amortize([](Handle dlg) {
        // Taken before the first evaluation, as the reference for a graph without bars.
        const platform::ColourRef background = graphPixel(dlg, 3, 2);
        driver::click(dlg, AmortId::ShowGraph);
        driver::click(dlg, AmortId::Evaluate);
        // An evaluation in the list view must not draw on the hidden graph.
        EXPECT_EQ(graphPixel(dlg, 3, 2), background);
        driver::click(dlg, AmortId::ShowGraph);
        // Lets the waiting paint messages run, so that the pixel is read after the graph has been
        // drawn again.
        driver::processPendingMessages();
        EXPECT_EQ(graphPixel(dlg, 3, 2), paletteColour(5));
        driver::click(dlg, AmortId::Cancel);
    });
}

// Adds the writing of tutorial scripts to the fixture. They go into the test's own folder, which
// is the program directory for the duration of the test.
class AmortBoxTutorial : public AmortBoxTest {
protected:
    void script(const std::string& name, const std::string& plainText)
    {
        ScrambleResult result = scrambleText(plainText, 7);
        ASSERT_FALSE(result.error);
        // The stream is a temporary: it is closed at the end of the statement, so the script is
        // complete on disk before a dialog looks for it.
        std::ofstream(folder / name, std::ios::binary) << result.bytes;
    }
};

TEST_F(AmortBoxTutorial, TheScriptIsShownOnceAtTheFirstDrawingOfTheGraph)
{
    struct Case { bool phase; const char* shown; };
    // tourPhase decides which script is shown: f60.tut when it is false, p1.tut when it is true.
    // The expected text has a blank before the line feed that the script as written does not have.
    for (const Case& c : {Case{false, "f60 text \n"}, Case{true, "p1 text \n"}}) {
        // Both scripts exist in both passes, so choosing the wrong one shows up as a wrong text
        // and not as a missing file.
        script("f60.tut", "f60 text\n");
        script("p1.tut", "p1 text\n");
        loadSampleDebts();
        tutorialOn = true;
        tourPhase = c.phase;
        tutorialFailureTold = false;
        driver::clearMessageBoxes();
        driver::answerMessageBoxes({ButtonId::Ok});
        Handle dialog = 0;
        amortize([&dialog](Handle dlg) {
            dialog = dlg;
            // Evaluate and the two view switches give the graph reasons to be drawn again after
            // the opening. Still one box is expected, so the script must not come back with a
            // later drawing.
            driver::click(dlg, AmortId::Evaluate);
            driver::click(dlg, AmortId::ShowGraph);
            driver::click(dlg, AmortId::ShowGraph);
            driver::processPendingMessages();
            driver::click(dlg, AmortId::Cancel);
        });
        ASSERT_EQ(driver::messageBoxes().size(), 1u) << c.shown;
        EXPECT_EQ(driver::messageBoxes()[0].caption, "Tutorial");
        EXPECT_EQ(driver::messageBoxes()[0].owner, dialog);
        EXPECT_EQ(driver::messageBoxes()[0].text, c.shown);
        // loadSampleDebts expects exactly three debts, so the list is emptied for the second pass.
        clearList(mainDebtList);
    }
}

// SetUp has switched the tutorial off, and Evaluate on debts without an extra amount gives no
// message of its own, so no box may appear.
TEST_F(AmortBoxTest, WithoutTheTutorialNoScriptIsShown)
{
    loadSampleDebts();
    amortize([](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Cancel);
    });
    EXPECT_TRUE(driver::messageBoxes().empty());
}

// ---- Out of space ---------------------------------------------------------------------------

// Thirty half-monthly debts of 327 months, each with its own payment as accelerated
// payment: 121 lines a month, more than the 32767 a list holds.
void addManyLongDebts()
{
    // 30 debts with 2 payments a month, each listed once regular and once accelerated, make 120
    // lines, and one more comes each month. At 121 lines a month, 270 months give 32670 lines, so
    // the list is full in the 271st of the 327 months.
    for (int i = 0; i < 30; ++i) {
        auto debt = std::make_unique<Debt>();
        debt->Name_of_Debt.set("Debt " + std::to_string(i + 1));
        debt->Type_of_Debt.set(DebtType::FixedSemiMonthly);
        debt->Principle_Balance.set(10000.0);
        debt->Interest_Rate.set(12.0);
        // Half a month's interest on 10000.00 at 12 % is 50.00, so a payment of 52.00 takes only
        // 2.00 off the balance at first. This is what stretches the debts to 327 months.
        debt->Amount_of_Payment.set(52.0);
        debt->Day_First_Payment_Due.set(1);
        debt->Day_Second_Payment_Due.set(15);
        // The schedule is built by hand in place of a run of the acceleration, with the debt's own
        // payment as the amount.
        debt->paymentSchedule = std::make_unique<PaymentSchedule>();
        auto* run = new PaymentRun;
        run->amount.set(52.0);
        // More than the 654 half-monthly payments that 327 months need, so the schedule does not
        // run out before the debt is paid.
        run->count.set(720);
        debt->paymentSchedule->append(run);
        mainDebtList.add(std::move(debt));
    }
}

TEST_F(AmortBoxTest, AFullListingWarnsAndTheFileGetsEveryLine)
{
    addManyLongDebts();
    driver::answerMessageBoxes({ButtonId::Ok});
    amortize([this](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        // The listing stops at exactly its limit, while amort.dat, written by the same Evaluate,
        // goes on beyond it.
        EXPECT_EQ(driver::lines(dlg, AmortId::Listing).size(), 32767u);
        EXPECT_GT(fileLines(folder / "amort.dat").size(), 32767u);
        driver::click(dlg, AmortId::Cancel);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
    EXPECT_EQ(box.text, "Out of space. Amortization list will be truncated. Look for the complete list in the file "
                        "amort.dat in the directory where the Owezap program is located.");
    EXPECT_EQ(box.caption, "WARNING:");
    EXPECT_EQ(box.icon, platform::MessageBoxStyle::IconExclamation);
    // The flag stays set after the dialog has closed, which is what keeps the warning from coming
    // back at a later opening.
    EXPECT_TRUE(outOfSpaceWarned);
}

// More plan lines than the main window's list holds: every one still joins the plan.
std::string longPlanDat(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i / 28 % 12 + 1) + " " + std::to_string(i % 28 + 1) + " " +
                std::to_string(2027 + i / 336) + " pay $1.00 to   Debt\r\n";
    return text;
}

TEST_F(AmortBoxTest, AFullPlanListWarnsWithThePlanText)
{
    accelerateSampleDebts();
    amortize([this](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        // Written after Evaluate, which would otherwise overwrite it, and before OK, which makes
        // the plan from the file on disk.
        writeText(folder / "plan.dat", longPlanDat(32800));
        driver::answerMessageBoxes({ButtonId::Ok});
        driver::click(dlg, AmortId::Ok);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "Out of space. Payment plan will be truncated. Look for the complete plan in the file plan.dat in the "
              "directory where the Owezap program is located.");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "WARNING:");
    // The plan takes the 32800 entries while the list box stops at 32767, so the last 33 are in
    // the plan but not on the screen.
    EXPECT_EQ(mainWindow.paymentPlan().count(), 32800);
    EXPECT_EQ(planListLines().size(), 32767u);
}

// The warning is not repeated in a later opening of the dialog either.
TEST_F(AmortBoxTest, TheOutOfSpaceWarningIsShownOncePerRun)
{
    addManyLongDebts();
    // One answer for two openings: both evaluations overfill the listing, but only the first may
    // show the box.
    driver::answerMessageBoxes({ButtonId::Ok});
    for (int opening = 0; opening < 2; ++opening) {
        amortize([](Handle dlg) {
            driver::click(dlg, AmortId::Evaluate);
            driver::click(dlg, AmortId::Cancel);
        });
    }
    EXPECT_EQ(driver::messageBoxes().size(), 1u);
}

// Pictures of the graph and of the listing after an evaluation, in screenshots/ of the
// test's working directory, for people to look at.
TEST_F(AmortBoxTest, TheGraphAndTheListingAreSavedAsPictures)
{
    // The pictures lie outside the test's own folder, because TearDown deletes that one.
    const fs::path pictures = fs::current_path() / "screenshots";
    fs::create_directories(pictures);
    accelerateSampleDebts();
    amortize([&pictures](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "amort_box_empty.png").string()));
        driver::click(dlg, AmortId::Evaluate);
        // The graph is painted through messages, so these must be handled before the picture is
        // taken; the same holds for the listing below.
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "amort_box_graph.png").string()));
        driver::click(dlg, AmortId::ShowGraph);
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "amort_box_list.png").string()));
        driver::click(dlg, AmortId::Cancel);
    });
}

}
}
