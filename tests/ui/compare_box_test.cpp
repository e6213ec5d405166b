// The comparison of the ways of paying off as a person uses it: Run > Compare Methods,
// type the extra amount, Evaluate, read the table and the chart, then choose a row and
// Use this method, or Cancel.
#include "tests/ui/main_window_session.h"

#include "acceleration/acceleration.h"
#include "acceleration/acceleration_amount.h"
#include "calendar/date.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "platform/gdi.h"
#include "platform/platform.h"
#include "resources/accel_box.h"
#include "resources/compare_box.h"
#include "resources/todo_menu.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace owezap {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// Each test drives the comparison dialog through the main window and then looks at what it left in
// the debts. A test opens the window, fills mainDebtList, and gives compare() a callback that
// works the dialog's controls while it is up. Results are read in two places: the table, chart and
// focus inside the callback, the kept schedules and method in mainDebtList after it. Because the
// debt lists and the day's date are shared by the whole process, they are reset before and after
// each test.
class CompareBoxTest : public testing::MainWindowSession {
protected:
    void SetUp() override
    {
        // The base session is set up first and torn down last, so the resets below happen while it
        // still stands.
        MainWindowSession::SetUp();
        clearList(mainDebtList);
        clearList(workingDebtList);
        // The dialog starts from the kept amount, so a value left by another test would show up in
        // its amount field.
        mainDebtList.accelerationAmount = 0.0;
        mainDebtList.accelerationMethod = SpreadMethod::ShareOfInterest;
        // The payoff months in the table count from today, so expected dates such as January 2057
        // hold only with a fixed day.
        setTodayForTesting(Date(12, 20, 2026));
    }
    void TearDown() override
    {
        clearList(mainDebtList);
        clearList(workingDebtList);
        mainDebtList.accelerationAmount = 0.0;
        mainDebtList.accelerationMethod = SpreadMethod::ShareOfInterest;
        setTodayForTesting(std::nullopt);
        MainWindowSession::TearDown();
    }
    // The credit card (5 % of 1000), the half-monthly car loan and the mortgage.
    void loadSampleDebts()
    {
        // Tests that restart the session load a second time. Emptying the list first keeps the
        // card at index 0 and the mortgage at index 2.
        clearList(mainDebtList);
        // Found from this source file: two parents up from tests/ui/compare_box_test.cpp is tests,
        // then data/sample_debts.dbt.
        std::ifstream in(fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt");
        // A result that tests true means the read failed. The ASSERT returns from this helper
        // alone; the calling test goes on.
        ASSERT_FALSE(readDebtList(in, mainDebtList));
    }
    // Runs the actions in the dialog opened by Run > Compare Methods. Callers expect true, and
    // check the debts only after this returns. Some callbacks end with the dialog still open;
    // others close it with Cancel, Use this method, Enter or a double click.
    bool compare(std::function<void(Handle)> actions)
    {
        return inDialog("CompareBox", MenuId::CompareMethods, CompareId::Cancel, std::move(actions));
    }
    // The amount is entered exactly as given, without any check here, so a test can also send text
    // that must be refused.
    static void evaluate(Handle dlg, const std::string& amount)
    {
        driver::replaceText(dlg, CompareId::Amount, amount);
        driver::click(dlg, CompareId::Evaluate);
    }
};

// Splits a table line at its tabs. Empty columns are kept, and n tabs give n + 1 columns:
// "Minimums only\tnever\t-\t-\t-\t-" has five tabs and gives six.
std::vector<std::string> columnsOf(const std::string& line)
{
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        columns.push_back(line.substr(start, tab - start));
    // The text after the last tab has no tab to end it, so the loop leaves it over. A line without
    // tabs comes back whole as one column.
    columns.push_back(line.substr(start));
    return columns;
}

// The best figures in a column end in a space and a star: "361 *" is marked, "361" is not. The
// length test keeps size() - 2 from wrapping round on short text and refuses a mark with no figure
// before it.
bool isBest(const std::string& figure) { return figure.size() > 2 && figure.substr(figure.size() - 2) == " *"; }

// Pixels of the chart area that are neither the background nor black or white.
struct ChartPixels {
    int drawn = 0;      // not the background
    int coloured = 0;   // neither grey nor black nor white
};

// Reads the chart back from the screen at every second pixel both ways, so the counts are about a
// quarter of the pixels really drawn. Compare them with thresholds or zero, not with exact sizes.
ChartPixels chartPixels(Handle dlg)
{
    const Handle area = getDlgItem(dlg, CompareId::Chart);
    const Handle dc = getDc(area);
    const Rect client = getClientRect(area);
    // The bottom right corner stands for the background. This holds only while the chart draws
    // nothing there.
    const ColourRef background = getPixel(dc, client.right - 1, client.bottom - 1);
    ChartPixels found;
    // Below the legend and the notice, where only the axes and lines go.
    for (int32_t y = client.bottom / 3; y < client.bottom - 20; y += 2)
        for (int32_t x = 60; x < client.right - 12; x += 2) {
            const ColourRef pixel = getPixel(dc, x, y);
            if (pixel == background)
                continue;
            ++found.drawn;
            // Equal red, green and blue mean black, white or a grey: (128, 128, 128) counts as
            // drawn only, (200, 0, 0) as drawn and coloured.
            if (!(redOf(pixel) == greenOf(pixel) && greenOf(pixel) == blueOf(pixel)))
                ++found.coloured;
        }
    releaseDc(area, dc);
    return found;
}

TEST_F(CompareBoxTest, TheRunMenuOffersTheComparisonAfterTheAmortization)
{
    open(800, 600);
    const std::vector<driver::MenuLine> menu = driver::menuLines(main);
    auto amortization = std::find_if(menu.begin(), menu.end(),
                                     [](const driver::MenuLine& line) { return line.id == MenuId::Amortization; });
    ASSERT_NE(amortization, menu.end());
    // The next entry is read below, so the amortization must not be the last one in the menu.
    ASSERT_NE(amortization + 1, menu.end());
    EXPECT_EQ((amortization + 1)->id, MenuId::CompareMethods);
    EXPECT_EQ((amortization + 1)->text, "&Compare Methods...");
}

TEST_F(CompareBoxTest, WithoutDebtsTheDialogSaysSoAndCloses)
{
    open(800, 600);
    // The answer has to be waiting before the command is chosen, since the message box comes up
    // and goes away within choose().
    driver::answerMessageBoxes({ButtonId::Ok});
    choose(MenuId::CompareMethods);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "There are no debts available to accelerate. Perhaps you forgot to 'Add' them to the list.");
    EXPECT_EQ(driver::activeDialog(), 0);
}

TEST_F(CompareBoxTest, EvaluateFillsOneRowPerMethodWithTheBestFiguresMarked)
{
    open(1024, 768);
    loadSampleDebts();
    EXPECT_TRUE(compare([](Handle dlg) {
        EXPECT_FALSE(driver::isEnabled(dlg, CompareId::UseMethod)) << "nothing to use before an evaluation";
        EXPECT_TRUE(driver::lines(dlg, CompareId::Table).empty());
        // Five stops serve six columns, because the first column starts at the left edge.
        EXPECT_EQ(driver::tabStops(dlg, CompareId::Table), (std::vector<int32_t>{110, 138, 200, 252, 304}));
        EXPECT_EQ(driver::accessibleName(dlg, CompareId::Table), "Ways of Paying Off");
        EXPECT_EQ(driver::accessibleName(dlg, CompareId::Amount), "Monthly Acceleration Amount");
        evaluate(dlg, "100.00");
        EXPECT_TRUE(driver::isEnabled(dlg, CompareId::UseMethod));
        const std::vector<std::string> lines = driver::lines(dlg, CompareId::Table);
        // The checks below index four names and row 3, so a wrong count must stop here. Inside a
        // callback, ASSERT leaves just the callback.
        ASSERT_EQ(lines.size(), 4u);
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : lines)
            rows.push_back(columnsOf(line));
        const char* names[] = {"Owezap: by share of interest", "Snowball: smallest balance first",
                               "Avalanche: highest rate first", "Minimums only"};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].size(), 6u) << lines[i];
            EXPECT_EQ(rows[i][0], names[i]);
        }
        // The minimums: the mortgage's 361 months from December 2026, nothing saved.
        EXPECT_EQ(rows[3][1], "361");
        // December 2026 plus 360 months is December 2056, and the 361st month is January 2057; so
        // the first month counted is January 2027.
        EXPECT_EQ(rows[3][2], "January 2057");
        EXPECT_EQ(rows[3][4], "$0.00");
        // Column 0 holds the name and is never marked, so the count starts at 1.
        for (std::size_t column = 1; column < 6; ++column) {
            int marked = 0;
            for (const auto& row : rows)
                marked += isBest(row[column]) ? 1 : 0;
            // At least one rather than exactly one, because equal figures share the mark, as the
            // snowball and the avalanche do in column 5.
            EXPECT_GE(marked, 1) << "column " << column;
            EXPECT_FALSE(isBest(rows[3][column])) << "the minimums are best of nothing here";
        }
        // The classic orders pay the card off first: it is the smallest and the
        // first of the two debts at 15 %.
        EXPECT_TRUE(isBest(rows[1][5]));
        EXPECT_TRUE(isBest(rows[2][5]));
        EXPECT_FALSE(isBest(rows[0][5]));
        // The pointer must be the plain arrow again once the evaluation is over.
        EXPECT_EQ(driver::cursorShown(), StandardCursor::Arrow);
    }));
}

TEST_F(CompareBoxTest, UseThisMethodKeepsTheChosenSchedulesForTheAmortization)
{
    open(1024, 768);
    loadSampleDebts();
    EXPECT_TRUE(compare([](Handle dlg) {
        evaluate(dlg, "100.00");
        // The amount typed after the evaluation is not the table's; the table's is kept.
        driver::replaceText(dlg, CompareId::Amount, "5000");
        driver::pickLine(dlg, CompareId::Table, 1);
        driver::click(dlg, CompareId::UseMethod);
    }));
    // The snowball's first month: the card's own 50.00 and the whole extra.
    const Debt* card = mainDebtList.at(0);
    ASSERT_TRUE(card->paymentSchedule);
    // The card owes 1000.00, so a first payment worked out with the 5000 typed later could not
    // come to 150.00.
    EXPECT_EQ(card->paymentSchedule->at(0)->amount.valueOr(0), 150.00);
    const Debt* mortgage = mainDebtList.at(2);
    ASSERT_TRUE(mortgage->paymentSchedule);
    // The mortgage's own payment with nothing added: the snowball puts all of the extra 100.00 on
    // the card.
    EXPECT_EQ(mortgage->paymentSchedule->at(0)->amount.valueOr(0), 526.54);
    // The way is kept with the amount, for the exports; the acceleration's OK keeps its own.
    EXPECT_EQ(mainDebtList.accelerationMethod, SpreadMethod::Snowball);
    // Registered before the menu choice, because the dialog opens and closes within choose().
    driver::whenDialogOpens("AccelBox", [](Handle dlg) {
        driver::click(dlg, AccelId::Evaluate);
        driver::click(dlg, AccelId::Ok);
    });
    choose(MenuId::Acceleration);
    EXPECT_EQ(mainDebtList.accelerationMethod, SpreadMethod::ShareOfInterest);
}

// The comparison starts from the amount the acceleration's OK kept. Enter in a changed
// amount evaluates; once evaluated, Enter uses the chosen row.
TEST_F(CompareBoxTest, ItStartsFromTheKeptAmountAndEnterEvaluatesThenUsesTheRow)
{
    open(1024, 768);
    loadSampleDebts();
    driver::whenDialogOpens("AccelBox", [](Handle dlg) {
        driver::replaceText(dlg, AccelId::Amount, "100");
        driver::click(dlg, AccelId::Evaluate);
        driver::click(dlg, AccelId::Ok);
    });
    choose(MenuId::Acceleration);
    ASSERT_EQ(mainDebtList.accelerationAmount, 100.0);
    EXPECT_EQ(mainDebtList.accelerationMethod, SpreadMethod::ShareOfInterest);
    // The acceleration's OK left schedules on the debts. They are dropped so that any found later
    // must come from the comparison.
    mainDebtList.forEach([](Debt* debt) { debt->paymentSchedule.reset(); });

    EXPECT_TRUE(compare([](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, CompareId::Amount), "100.00");
        // No text is added, so the amount stays 100.00. Enter must evaluate all the same, because
        // the table is still empty.
        driver::typeText(dlg, CompareId::Amount, "");
        driver::pressKey(dlg, Key::Return);
        EXPECT_EQ(driver::lines(dlg, CompareId::Table).size(), 4u) << "Enter evaluated";
        driver::pickLine(dlg, CompareId::Table, 1);
        // Typing the same amount again does not count as a change, so the next Enter uses the
        // snowball row instead of evaluating.
        driver::replaceText(dlg, CompareId::Amount, "100.00");
        driver::pressKey(dlg, Key::Return);
    }));
    EXPECT_EQ(driver::activeDialog(), 0);
    // The snowball's first month: the card's own 50.00 and the whole extra.
    ASSERT_TRUE(mainDebtList.at(0)->paymentSchedule) << "the second Enter used the snowball";
    EXPECT_EQ(mainDebtList.at(0)->paymentSchedule->at(0)->amount.valueOr(0), 150.00);

    EXPECT_TRUE(compare([](Handle dlg) {
        driver::replaceText(dlg, CompareId::Amount, "80");
        driver::pressKey(dlg, Key::Return);
        const std::vector<std::string> at80 = driver::lines(dlg, CompareId::Table);
        ASSERT_EQ(at80.size(), 4u);
        driver::pickLine(dlg, CompareId::Table, 1);
        driver::replaceText(dlg, CompareId::Amount, "5000");
        driver::pressKey(dlg, Key::Return);
        EXPECT_NE(driver::lines(dlg, CompareId::Table), at80) << "Enter evaluated the changed amount";
        // The chosen row stays chosen when a new evaluation refills the table.
        EXPECT_EQ(driver::selection(dlg, CompareId::Table), 1);
        driver::click(dlg, CompareId::Cancel);
    }));
    // Using the snowball at 80 would have left 50.00 + 80.00 = 130.00. The 150.00 is still the
    // schedule kept from the first dialog.
    EXPECT_EQ(mainDebtList.at(0)->paymentSchedule->at(0)->amount.valueOr(0), 150.00)
        << "the row at 80 was not used";
}

TEST_F(CompareBoxTest, ADoubleClickedRowIsUsedAndCancelKeepsNothing)
{
    open(1024, 768);
    loadSampleDebts();
    EXPECT_TRUE(compare([](Handle dlg) {
        evaluate(dlg, "100.00");
        driver::pickLine(dlg, CompareId::Table, 2);
        // A row is evaluated and chosen first, so that Cancel has something to throw away.
        driver::click(dlg, CompareId::Cancel);
    }));
    mainDebtList.forEach([](const Debt* debt) { EXPECT_FALSE(debt->paymentSchedule) << debt->Name_of_Debt.value(); });

    EXPECT_TRUE(compare([](Handle dlg) {
        evaluate(dlg, "100.00");
        driver::doubleClickLine(dlg, CompareId::Table, 2);
    }));
    // The avalanche also gives the card 50.00 + 100.00, as the card comes first of the two debts
    // at the highest rate.
    EXPECT_EQ(mainDebtList.at(0)->paymentSchedule->at(0)->amount.valueOr(0), 150.00);
}

TEST_F(CompareBoxTest, RefusalsSayWhatIsWrongAndKeepTheDialogOpen)
{
    open(1024, 768);
    loadSampleDebts();
    // One answer for each refusal, in the order they come: the bad amount, then the missing choice
    // of a row.
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    EXPECT_TRUE(compare([](Handle dlg) {
        evaluate(dlg, "12abc");
        EXPECT_TRUE(driver::lines(dlg, CompareId::Table).empty());
        // After a refusal the focus goes to the control to be corrected: the amount here, the
        // table when no row is chosen.
        EXPECT_TRUE(driver::hasFocus(dlg, CompareId::Amount));
        evaluate(dlg, "100");
        driver::click(dlg, CompareId::UseMethod);
        EXPECT_EQ(driver::activeDialog(), dlg) << "no row chosen, nothing used";
        EXPECT_TRUE(driver::hasFocus(dlg, CompareId::Table));
    }));
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    // The expected text comes from the same function for refused amounts, so this checks that the
    // dialog shows it, not how it is worded.
    EXPECT_EQ(driver::messageBoxes()[0].text,
              accelerationAmountRefusal("12abc"));
    EXPECT_EQ(driver::messageBoxes()[1].text, "Choose a way of paying off in the table, then press Use this method.");
    EXPECT_EQ(driver::messageBoxes()[1].caption, "ERROR:");
    mainDebtList.forEach([](const Debt* debt) { EXPECT_FALSE(debt->paymentSchedule); });
}

TEST_F(CompareBoxTest, AWayThatNeverPaysOffIsShownButNotKept)
{
    open(1024, 768);
    auto sinking = std::make_unique<Debt>();
    sinking->Name_of_Debt.set("Sinking");
    sinking->Type_of_Debt.set(DebtType::FixedMonthly);
    sinking->Principle_Balance.set(1000.00);
    sinking->Interest_Rate.set(12.0);
    // At 12 % a year, 1000.00 costs about 10.00 interest a month. A payment of 5.00 does not cover
    // it, so the balance grows and the minimums never end.
    sinking->Amount_of_Payment.set(5.00);
    mainDebtList.add(std::move(sinking));
    driver::answerMessageBoxes({ButtonId::Ok});
    EXPECT_TRUE(compare([](Handle dlg) {
        evaluate(dlg, "100");
        const std::vector<std::string> lines = driver::lines(dlg, CompareId::Table);
        ASSERT_EQ(lines.size(), 4u);
        // With no payoff there are no figures to compare, so the dashes carry no best mark.
        EXPECT_EQ(lines[3], "Minimums only\tnever\t-\t-\t-\t-");
        driver::pickLine(dlg, CompareId::Table, 3);
        driver::click(dlg, CompareId::UseMethod);
        EXPECT_EQ(driver::activeDialog(), dlg);
    }));
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    // The message names the way, the debt at fault and the limit of 1200 months, which is 100
    // years.
    EXPECT_EQ(driver::messageBoxes()[0].text,
              "Minimums only: The simulation stopped after 1200 months: Sinking never pays off. Choose another "
              "way, or raise the extra amount and press Evaluate again.");
    EXPECT_FALSE(mainDebtList.at(0)->paymentSchedule);
}

TEST_F(CompareBoxTest, TheChartDrawsTheLinesInColourAndInBlackOnTwoColours)
{
    open(1024, 768);
    loadSampleDebts();
    EXPECT_TRUE(compare([](Handle dlg) {
        // The sampled area must be plain at first, or the counts after the evaluation would prove
        // nothing.
        EXPECT_EQ(chartPixels(dlg).drawn, 0) << "no lines before an evaluation";
        evaluate(dlg, "100.00");
        ChartPixels pixels = chartPixels(dlg);
        EXPECT_GT(pixels.drawn, 200);
        EXPECT_GT(pixels.coloured, 50);
    }));
    restart();
    loadSampleDebts();
    // The last two arguments give the screen of two colours. The lines must still be drawn there,
    // but without a single coloured pixel.
    open(1024, 768, 1, 1);
    EXPECT_TRUE(compare([](Handle dlg) {
        evaluate(dlg, "100.00");
        ChartPixels pixels = chartPixels(dlg);
        EXPECT_GT(pixels.drawn, 200);
        EXPECT_EQ(pixels.coloured, 0);
    }));
}

// The dialog after an evaluation of the sample debts, in colour and on two colours, in
// screenshots/ of the test's working directory (build/tests), for people to look at.
TEST_F(CompareBoxTest, PicturesOfTheDialogAfterAnEvaluation)
{
    const fs::path folder = fs::current_path() / "screenshots";
    // Does nothing when the folder is already there, so repeated runs write over the same three
    // pictures.
    fs::create_directories(folder);
    loadSampleDebts();
    open(1024, 768);
    EXPECT_TRUE(compare([&](Handle dlg) {
        evaluate(dlg, "100.00");
        driver::pickLine(dlg, CompareId::Table, 2);
        // Lets the waiting paint messages run, so that the picture shows the chosen row and the
        // finished chart.
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (folder / "compare_box.png").string()));
    }));
    restart();
    loadSampleDebts();
    open(1024, 768, 1, 1);
    EXPECT_TRUE(compare([&](Handle dlg) {
        evaluate(dlg, "100.00");
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (folder / "compare_box_two_colour.png").string()));
    }));
    restart();
    loadSampleDebts();
    // The smallest screen of the three, to show how the dialog looks when there is little room.
    open(640, 480);
    EXPECT_TRUE(compare([&](Handle dlg) {
        evaluate(dlg, "100.00");
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (folder / "compare_box_640.png").string()));
    }));
}

}
}
