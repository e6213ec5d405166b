// The acceleration dialog as a person uses it: Run > Acceleration, type the extra
// amount, Evaluate, read the totals, the pies and the plan, then OK or Cancel.
#include "tests/ui/main_window_session.h"
#include "tests/ui/tutorial_scripts.h"

#include "acceleration/acceleration.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "display/shell_globals.h"
#include "platform/gdi.h"
#include "platform/platform.h"
#include "resources/accel_box.h"
#include "resources/todo_menu.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace owezap {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// The terms a test gives a debt. Nothing is worked out from them: the total interest is stored as
// written, so it must fit the other terms wherever a test expects savings.
struct Terms {
    const char* name;
    double balance;
    double ratePercent;
    double payment;
    double totalInterest;
};

// 1000.00 at 12 % paid with 100.00 a month: ten payments of 100.00 and one of 58.98
// (58.40 left plus its month's interest), 58.98 of interest in all.
constexpr Terms loan{"Loan", 1000, 12, 100, 58.98};

// The debt lists, the kept amount and method and the tutorial flags are globals that outlive a
// test, so the fixture resets the lists before and after each test and the flags after it.
class AccelBoxTest : public testing::MainWindowSession {
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        clearList(mainDebtList);
        clearList(workingDebtList);
        // The dialog opens with the amount kept by the last OK, so a leftover here would change
        // what the next test sees in the field.
        mainDebtList.accelerationAmount = 0.0;
        mainDebtList.accelerationMethod = SpreadMethod::ShareOfInterest;
    }
    void TearDown() override
    {
        clearList(mainDebtList);
        clearList(workingDebtList);
        mainDebtList.accelerationAmount = 0.0;
        mainDebtList.accelerationMethod = SpreadMethod::ShareOfInterest;
        // The tutorial tests switch these on. Left on, they could bring message boxes into later
        // tests that have no answer waiting for them.
        tutorialOn = false;
        tourPhase = false;
        MainWindowSession::TearDown();
    }
    // Adds a fixed monthly debt at the end of the list, so the first call becomes at(0), the
    // second at(1). An empty name leaves the field unset instead of setting it to an empty text.
    void debt(const Terms& terms)
    {
        auto made = std::make_unique<Debt>();
        if (*terms.name)
            made->Name_of_Debt.set(terms.name);
        made->Type_of_Debt.set(DebtType::FixedMonthly);
        made->Principle_Balance.set(terms.balance);
        made->Interest_Rate.set(terms.ratePercent);
        made->Amount_of_Payment.set(terms.payment);
        made->Total_Interest_on_Debt.set(terms.totalInterest);
        mainDebtList.add(std::move(made));
    }
    // Opens the dialog from the menu and runs actions in it; answers whether it opened.
    bool accelerate(std::function<void(Handle)> actions)
    {
        return inDialog("AccelBox", MenuId::Acceleration, AccelId::Cancel, std::move(actions));
    }
    // Static, so that the lambdas without a capture can call it. It replaces the whole amount and
    // then presses Evaluate, which is not the same path as pressing Enter in the field.
    static void evaluate(Handle dlg, const std::string& amount)
    {
        driver::replaceText(dlg, AccelId::Amount, amount);
        driver::click(dlg, AccelId::Evaluate);
    }
};

// A pie area as the dialog lays it out: the label on top, the pie's centre and radius
// below it, with y up from the centre.
struct PieArea {
    // Must stay declared before dc: members are initialised in the order of their declaration, and
    // dc is fetched from area. The device context is held until the destructor, so a test puts the
    // object in a scope that ends before the dialog closes.
    Handle area = 0;
    Handle dc = 0;
    int32_t centreX = 0, centreY = 0, radius = 0;

    PieArea(Handle dlg, int16_t id, const std::string& label) : area(getDlgItem(dlg, id)), dc(getDc(area))
    {
        // Follows the dialog's own layout and has to change with it. In an area 200 wide and 150
        // high with a label of 16, the centre is at 100, 84 and the radius is 57.
        const Rect client = getClientRect(area);
        const int32_t labelHeight = getTextExtent(dc, label).height;
        centreX = client.right / 2;
        centreY = (labelHeight + client.bottom) / 2 + 1;
        radius = (client.bottom - labelHeight) / 2 - 10;
    }
    ~PieArea() { releaseDc(area, dc); }
    // The pixel at a fraction of the radius, degrees counterclockwise from 3 o'clock.
    ColourRef at(double radiusFraction, double degrees) const
    {
        // Screen rows count downwards, so the sine is subtracted to make the degrees run
        // counterclockwise. With a radius of 60, at(0.5, 90) is the pixel 30 above the centre.
        const double angle = degrees * std::numbers::pi / 180;
        const double distance = radiusFraction * radius;
        return getPixel(dc, centreX + int32_t(std::lround(distance * std::cos(angle))),
                        centreY - int32_t(std::lround(distance * std::sin(angle))));
    }
    ColourRef centre() const { return getPixel(dc, centreX, centreY); }
};

// A loose test for red that accepts darker and mixed shades too, for places where no trace of a
// slice may show.
bool isReddish(ColourRef colour) { return redOf(colour) > 160 && greenOf(colour) < 100 && blueOf(colour) < 100; }

// ---- Opening, closing, evaluating -------------------------------------------------

TEST_F(AccelBoxTest, WithoutDebtsTheDialogSaysSoAndCloses)
{
    open(800, 600);
    // The answer has to be waiting before the menu is chosen, because the box opens and closes
    // within that call.
    driver::answerMessageBoxes({ButtonId::Ok});
    choose(MenuId::Acceleration);
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
    EXPECT_EQ(box.text, "There are no debts available to accelerate. Perhaps you forgot to 'Add' them to the list.");
    EXPECT_EQ(box.caption, "ERROR:");
    EXPECT_EQ(box.buttons, MessageBoxStyle::Ok);
    EXPECT_EQ(box.icon, MessageBoxStyle::IconExclamation);
    EXPECT_NE(box.owner, 0);
    // Two checks, since an owner other than the main window could also be no owner at all.
    EXPECT_NE(box.owner, main) << "the dialog owns the box";
    EXPECT_EQ(driver::activeDialog(), 0);
    EXPECT_EQ(driver::cursorShown(), StandardCursor::Arrow);
}

TEST_F(AccelBoxTest, OpensWithTheTotalsBeforeAccelerationAndThePies)
{
    open(800, 600);
    debt(loan);
    // With the loan this makes 1000.00 + 2500.50 = 3500.50 of debt and 58.98 + 941.20 = 1000.18 of
    // interest, the two totals expected below.
    debt({"Card", 2500.5, 18, 75, 941.2});
    EXPECT_TRUE(accelerate([](Handle dlg) {
        EXPECT_EQ(getWindowText(dlg), "Acceleration Controls");
        EXPECT_EQ(driver::text(dlg, AccelId::TotalDebt), "3500.50");
        EXPECT_EQ(driver::text(dlg, AccelId::TotalInterest), "1000.18");
        EXPECT_EQ(driver::text(dlg, AccelId::Amount), "0.00");
        // The results are empty, not 0.00, until something has been evaluated.
        EXPECT_EQ(driver::text(dlg, AccelId::InterestAfter), "");
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "");
        // Being hidden and being disabled are separate states of a control, so both are checked.
        EXPECT_FALSE(driver::isVisible(dlg, AccelId::Plan));
        EXPECT_FALSE(driver::isEnabled(dlg, AccelId::Plan));
        for (int16_t id : {AccelId::BeforePie, AccelId::AfterPie, AccelId::Logo})
            EXPECT_TRUE(driver::isVisible(dlg, id)) << id;
        EXPECT_EQ(driver::text(dlg, AccelId::ShowPlan), "Show Plan");
        EXPECT_EQ(driver::windowAccessibleName(dlg), "Acceleration Controls");
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::Amount), "Monthly Acceleration Amount Avaliable");
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::TotalDebt), "Total Debt");
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::InterestAfter), "Total Interest After Acceleration");
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::Savings), "Savings");
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::Plan), "Accelerated Debt Reduction Plan");
        EXPECT_TRUE(driver::hasBorder(dlg, AccelId::Plan));
        EXPECT_EQ(driver::cursorShown(), StandardCursor::Arrow);
    }));
}

TEST_F(AccelBoxTest, F4OpensTheDialogAndEscapeCancelsIt)
{
    open(800, 600);
    debt(loan);
    bool opened = false;
    // Registered before the key is pressed, since the dialog has opened and closed again by the
    // time press returns. The flag proves that the actions ran at all; without it a dialog that
    // never opened would pass the checks at the end.
    driver::whenDialogOpens("AccelBox", [&](Handle dlg) {
        opened = true;
        // Evaluates first, so that Escape has results to throw away.
        driver::click(dlg, AccelId::Evaluate);
        driver::pressKey(dlg, Key::Escape);
    });
    press(Key::F4);
    EXPECT_TRUE(opened);
    EXPECT_EQ(driver::activeDialog(), 0);
    EXPECT_FALSE(workingDebtList.hasItems()) << "Escape cancels";
    EXPECT_FALSE(mainDebtList.at(0)->paymentSchedule);
}

// Enter in a changed amount evaluates, and only the next Enter presses OK; the next
// opening shows the amount OK kept, and Enter with it unchanged is OK at once.
TEST_F(AccelBoxTest, EnterEvaluatesAChangedAmountAndTheNextEnterKeepsIt)
{
    open(800, 600);
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        // The field opens with 0.00, so 50 counts as a change and the first Enter evaluates. The
        // savings are 58.98 - 40.11 = 18.87.
        driver::replaceText(dlg, AccelId::Amount, "50");
        driver::pressKey(dlg, Key::Return);
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "18.87") << "Enter evaluated";
        EXPECT_TRUE(driver::hasFocus(dlg, AccelId::Amount));
        driver::pressKey(dlg, Key::Return);
    }));
    EXPECT_EQ(driver::activeDialog(), 0);
    EXPECT_EQ(mainDebtList.accelerationAmount, 50.0);
    ASSERT_TRUE(mainDebtList.at(0)->paymentSchedule) << "the second Enter was OK";

    // A new opening starts without results, so the empty savings below show that Enter went
    // straight to OK.
    EXPECT_TRUE(accelerate([](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, AccelId::Amount), "50.00") << "the amount OK kept";
        driver::pressKey(dlg, Key::Return);
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "") << "an unchanged amount is not evaluated again";
    }));
    EXPECT_EQ(driver::activeDialog(), 0);
    EXPECT_EQ(mainDebtList.accelerationAmount, 50.0);
    EXPECT_TRUE(mainDebtList.at(0)->paymentSchedule) << "OK without results keeps the schedules kept before";

    // One answer is enough: only the first of the two Enters below brings up a message box.
    driver::answerMessageBoxes({ButtonId::Ok});
    EXPECT_TRUE(accelerate([](Handle dlg) {
        driver::replaceText(dlg, AccelId::Amount, "a lot");
        driver::pressKey(dlg, Key::Return);
        EXPECT_EQ(driver::messageBoxes().size(), 1u) << "a refused amount is said";
        // What counts as changed is measured against the amount the dialog opened with, not
        // against what was typed last. After the refused text, 50.00 is therefore unchanged and
        // Enter is OK.
        driver::replaceText(dlg, AccelId::Amount, "50.00");
        driver::pressKey(dlg, Key::Return);
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "") << "back to the amount kept: Enter is OK";
    }));
    EXPECT_EQ(driver::activeDialog(), 0);
}

TEST_F(AccelBoxTest, ShowPlanBeforeEvaluateShowsAnEmptyListAndBackAgain)
{
    open(800, 600);
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        // The button toggles between the views and is labelled with the one it will bring next, so
        // it reads Show Pie while the plan is in view.
        driver::click(dlg, AccelId::ShowPlan);
        EXPECT_TRUE(driver::isVisible(dlg, AccelId::Plan));
        EXPECT_TRUE(driver::isEnabled(dlg, AccelId::Plan));
        EXPECT_TRUE(driver::lines(dlg, AccelId::Plan).empty());
        EXPECT_EQ(driver::text(dlg, AccelId::ShowPlan), "Show Pie");
        for (int16_t id : {AccelId::BeforePie, AccelId::AfterPie, AccelId::Logo}) {
            EXPECT_FALSE(driver::isVisible(dlg, id)) << id;
            EXPECT_FALSE(driver::isEnabled(dlg, id)) << id;
        }
        // The second click must undo every part of the first: the list goes away, and the pies and
        // the legend are visible and enabled again.
        driver::click(dlg, AccelId::ShowPlan);
        EXPECT_FALSE(driver::isVisible(dlg, AccelId::Plan));
        EXPECT_FALSE(driver::isEnabled(dlg, AccelId::Plan));
        EXPECT_EQ(driver::text(dlg, AccelId::ShowPlan), "Show Plan");
        for (int16_t id : {AccelId::BeforePie, AccelId::AfterPie, AccelId::Logo}) {
            EXPECT_TRUE(driver::isVisible(dlg, id)) << id;
            EXPECT_TRUE(driver::isEnabled(dlg, id)) << id;
        }
    }));
}

// Without extra the loan runs as agreed; with 50.00 more it pays 150.00 six times
// (860.00, 718.60, 575.79, 431.54, 285.86, 138.72 left) and then 138.72 * 1.01 = 140.11,
// with 40.11 of interest: 18.87 saved against 58.98.
TEST_F(AccelBoxTest, EachEvaluationAddsItsOwnBlockBelowTheEarlierOnes)
{
    open(800, 600);
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        // Evaluates the 0.00 the dialog opened with. Nothing extra is paid, so the interest stays
        // at 58.98 and the savings are 0.00.
        driver::click(dlg, AccelId::Evaluate);
        EXPECT_EQ(driver::text(dlg, AccelId::InterestAfter), "58.98");
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "0.00");
        evaluate(dlg, "50");
        EXPECT_EQ(driver::text(dlg, AccelId::InterestAfter), "40.11");
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "18.87");
        // The whole list is compared, so this also proves that the first block stayed unchanged
        // above the second. The second plan adds up as 6 * 150.00 + 140.11 = 1040.11, the loan and
        // its 40.11 of interest.
        const std::vector<std::string> expected{
            "Accelerated Debt Reduction Plan using $0.00 extra per month",
            "Loan:",
            "    make 10 payments of $100.00",
            "    make 1 payments of $58.98",
            "Results in a savings of $0.00",
            "Accelerated Debt Reduction Plan using $50.00 extra per month",
            "Loan:",
            "    make 6 payments of $150.00",
            "    make 1 payments of $140.11",
            "Results in a savings of $18.87",
        };
        EXPECT_EQ(driver::lines(dlg, AccelId::Plan), expected);
        EXPECT_EQ(driver::cursorShown(), StandardCursor::Arrow);
    }));
}

// A list box holds only so many lines: a block goes in as far as there is room.
TEST_F(AccelBoxTest, APlanBlockFillsTheListAsFarAsThereIsRoom)
{
    open(800, 600);
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        const Handle plan = getDlgItem(dlg, AccelId::Plan);
        // Leaves room for three lines, while the block for 50.00 has five: header, name, two runs
        // and savings.
        const std::vector<std::string> filler(std::size_t(ListMaxLines - 3), "earlier");
        // The call answers with the index of the last line added, one less than the number of
        // lines.
        ASSERT_EQ(listAddStrings(plan, filler), ListMaxLines - 4);
        evaluate(dlg, "50");
        std::vector<std::string> lines = driver::lines(dlg, AccelId::Plan);
        // An ASSERT inside the lambda leaves only the lambda, and the test goes on after
        // accelerate. It still keeps the lines below from reading a list that is too short.
        ASSERT_EQ(lines.size(), std::size_t(ListMaxLines));
        // The last filler line and the first three lines of the block; its second run and its
        // savings line found no room.
        const std::vector<std::string> last(lines.end() - 4, lines.end());
        const std::vector<std::string> expected{
            "earlier",
            "Accelerated Debt Reduction Plan using $50.00 extra per month",
            "Loan:",
            "    make 6 payments of $150.00",
        };
        EXPECT_EQ(last, expected);
        // With no room left not a single line goes in, but the evaluation itself must still work
        // and show its figures.
        evaluate(dlg, "0");
        EXPECT_EQ(driver::lines(dlg, AccelId::Plan).size(), std::size_t(ListMaxLines)) << "a full list stays full";
        EXPECT_EQ(driver::text(dlg, AccelId::InterestAfter), "58.98") << "the results still show";
    }));
}

// An evaluation in the plan view adds its block where it can be seen at once.
TEST_F(AccelBoxTest, AnEvaluationInThePlanViewAddsItsBlockToTheShownList)
{
    open(800, 600);
    // The loan's terms without a name, so the plan is the known one with only the name line
    // changed.
    debt({"", 1000, 12, 100, 58.98});
    EXPECT_TRUE(accelerate([](Handle dlg) {
        // Switches to the plan before evaluating, so the block has to appear in a list that is
        // already on view.
        driver::click(dlg, AccelId::ShowPlan);
        evaluate(dlg, "");
        const std::vector<std::string> lines = driver::lines(dlg, AccelId::Plan);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], "Accelerated Debt Reduction Plan using $0.00 extra per month") << "an empty amount is 0";
        EXPECT_EQ(lines[1], ":") << "a debt without a name";
        EXPECT_EQ(lines[2], "    make 10 payments of $100.00");
        EXPECT_EQ(lines[3], "    make 1 payments of $58.98");
        EXPECT_TRUE(driver::isVisible(dlg, AccelId::Plan));
    }));
}

// An amount that is not wholly a number of 0 or more is refused with the field named;
// nothing is evaluated, and the results of the evaluation before stay.
TEST_F(AccelBoxTest, AnAmountThatIsNoAmountOfMoneyIsRefused)
{
    open(800, 600);
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        // Blanks around the number are accepted, unlike the blank inside "- 5" further down.
        evaluate(dlg, " 50.50 ");
        EXPECT_EQ(driver::lines(dlg, AccelId::Plan).front(),
                  "Accelerated Debt Reduction Plan using $50.50 extra per month")
            << "the cents are read and shown with a point in every locale";
        // Kept to prove that each refusal leaves the figures of this evaluation in place.
        const std::string savings = driver::text(dlg, AccelId::Savings);
        // Words, a number with letters behind it, signs, commas as thousands or decimal mark, a
        // word that number parsers may accept, and a fraction of a cent.
        for (const char* typed : {"abc", "12abc", "-50", "1,500", "50,50", "nan", "- 5", "50.005"}) {
            SCOPED_TRACE(typed);
            // The records of the round before are dropped, so that the count of 1 belongs to this
            // text alone, and a fresh answer is queued for its box.
            driver::clearMessageBoxes();
            driver::answerMessageBoxes({ButtonId::Ok});
            evaluate(dlg, typed);
            ASSERT_EQ(driver::messageBoxes().size(), 1u);
            EXPECT_EQ(driver::messageBoxes()[0].text,
                      "The extra amount per month must be dollars and cents from 0 to 9999999999999.99, such as "
                      "100.00, not \"" + std::string(typed) + "\".");
            EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR:");
            // The focus goes back to the amount, where it can be corrected at once.
            EXPECT_TRUE(driver::hasFocus(dlg, AccelId::Amount));
            // Five lines are the one block of the 50.50 evaluation.
            EXPECT_EQ(driver::lines(dlg, AccelId::Plan).size(), 5u) << "nothing evaluated";
            EXPECT_EQ(driver::text(dlg, AccelId::Savings), savings);
        }
    }));
}

TEST_F(AccelBoxTest, OkGivesTheMainDebtsTheAcceleratedSchedules)
{
    open(800, 600);
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        evaluate(dlg, "50.00");
        driver::click(dlg, AccelId::Ok);
    }));
    // This local name hides the fixture's handle of the main window for the rest of the test.
    const Debt* main = mainDebtList.at(0);
    ASSERT_TRUE(main && main->paymentSchedule);
    std::vector<std::pair<uint16_t, double>> runs;
    // An unset count or amount is read as 0, which the checks below would catch.
    main->paymentSchedule->forEach(
        [&](const PaymentRun* run) { runs.emplace_back(run->count.valueOr(0), run->amount.valueOr(0)); });
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 6);
    EXPECT_DOUBLE_EQ(runs[0].second, 150.0);
    EXPECT_EQ(runs[1].first, 1);
    // The last payment is kept unrounded: 138.7178... left times 1.01 is 140.10507..., which the
    // plan shows as 140.11.
    EXPECT_NEAR(runs[1].second, 140.10507050186, 1e-9);
    EXPECT_DOUBLE_EQ(main->Principle_Balance.valueOr(0), 1000.0) << "only the schedule is copied";
}

TEST_F(AccelBoxTest, CancelLeavesTheMainDebtsAsTheyWere)
{
    open(800, 600);
    debt(loan);
    debt({"Card", 500, 18, 50, 45.1});
    // Gives the second debt a schedule from before. Three payments of 77.00 match neither debt's
    // own payment nor one with 50.00 added, so a replaced schedule could not be mistaken for this
    // one.
    auto kept = std::make_unique<PaymentSchedule>();
    auto run = new PaymentRun;
    run->count.set(3);
    run->amount.set(77.0);
    kept->append(run);
    mainDebtList.at(1)->paymentSchedule = std::move(kept);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        // Evaluates first, because Cancel could not leave any trace without results.
        evaluate(dlg, "50.00");
        driver::click(dlg, AccelId::Cancel);
    }));
    // The debt without a schedule must not gain one, and the debt that had one must keep the same
    // single run.
    EXPECT_FALSE(mainDebtList.at(0)->paymentSchedule);
    const PaymentSchedule* schedule = mainDebtList.at(1)->paymentSchedule.get();
    ASSERT_TRUE(schedule);
    ASSERT_EQ(schedule->size(), 1u);
    EXPECT_EQ(schedule->at(0)->count.valueOr(0), 3);
    EXPECT_DOUBLE_EQ(schedule->at(0)->amount.valueOr(0), 77.0);
    EXPECT_FALSE(workingDebtList.hasItems());
}

// 5.00 a month never covers 10.00 of interest, and no other debt frees a payment for
// it: the simulation stops at its limit, the user is told which debt, and nothing of
// it is shown or kept, the results of an earlier evaluation included.
TEST_F(AccelBoxTest, ADebtThatNeverPaysOffIsNamedAndNothingOfItIsKept)
{
    open(800, 600);
    // A month's interest on 1000.00 at 12 percent is 10.00. The payment of 5.00 lets the debt
    // grow, while 25.00 with the extra 20.00 brings it down.
    debt({"Store Card", 1000, 12, 5, 600});
    // One answer is queued, for the second evaluation; the first succeeds without a box.
    driver::answerMessageBoxes({ButtonId::Ok});
    EXPECT_TRUE(accelerate([](Handle dlg) {
        evaluate(dlg, "20");
        // Remembered so that the failed evaluation can be shown to add no line, whatever the
        // length of the first block.
        const size_t firstBlock = driver::lines(dlg, AccelId::Plan).size();
        // rfind with position 0 looks only at the start of the text, so this means "begins with".
        // The amount itself is left open.
        EXPECT_EQ(driver::lines(dlg, AccelId::Plan).back().rfind("Results in a savings of $", 0), 0u)
            << "20.00 more pays it off";
        evaluate(dlg, "0");
        EXPECT_EQ(driver::text(dlg, AccelId::InterestAfter), "");
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "");
        EXPECT_EQ(driver::lines(dlg, AccelId::Plan).size(), firstBlock) << "no block of its own";
        const PieArea after(dlg, AccelId::AfterPie, "AFTER");
        // This point lies inside the first sector of a drawn pie, which is red on a colour
        // display, so any other colour means that the pie of the first evaluation is gone.
        EXPECT_NE(after.at(0.6, 30), rgb(255, 0, 0)) << "no AFTER pie";
        // OK and not Cancel: even OK must find nothing to keep after the failed evaluation.
        driver::click(dlg, AccelId::Ok);
    }));
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
    EXPECT_EQ(box.caption, "ERROR:");
    EXPECT_EQ(box.icon, MessageBoxStyle::IconExclamation);
    // Only the beginning of the message is fixed here, with the number of months and the debt's
    // name.
    EXPECT_EQ(box.text.rfind("The simulation stopped after 1200 months: Store Card never pays off.", 0), 0u)
        << box.text;
    EXPECT_FALSE(mainDebtList.at(0)->paymentSchedule);
}

// The three sample debts with 100.00 extra a month, as owezap-cli accelerate gives them.
TEST_F(AccelBoxTest, TheSampleDebtsWithAHundredExtra)
{
    // The path starts from this source file, so the test does not depend on its working directory
    // but needs the source tree when it runs.
    const fs::path sample = fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt";
    std::ifstream in(sample);
    ASSERT_TRUE(in) << sample;
    // readDebtList answers with an error when it fails, so false means that the list was read.
    ASSERT_FALSE(readDebtList(in, mainDebtList));
    open(800, 600);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        evaluate(dlg, "100.00");
        EXPECT_EQ(driver::text(dlg, AccelId::TotalDebt), "86000.00");
        EXPECT_EQ(driver::text(dlg, AccelId::TotalInterest), "134910.63");
        EXPECT_EQ(driver::text(dlg, AccelId::InterestAfter), "29395.45");
        // 134910.63 before less 29395.45 after.
        EXPECT_EQ(driver::text(dlg, AccelId::Savings), "105515.18");
        const std::vector<std::string> lines = driver::lines(dlg, AccelId::Plan);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "Accelerated Debt Reduction Plan using $100.00 extra per month");
        EXPECT_EQ(lines.back(), "Results in a savings of $105515.18");
        EXPECT_EQ(lines.size(), 16u);
        driver::click(dlg, AccelId::ShowPlan);
        EXPECT_TRUE(driver::scrollsVertically(dlg, AccelId::Plan)) << "16 lines are more than it shows";
    }));
}

// ---- Drawing --------------------------------------------------------------------------

// Each debt's part of the interest is a slice of the BEFORE pie from where the last
// part ended; a part of 1 % or less leaves its sector empty. Half a percent (1.8
// degrees) is thinner at the rim than the slices' outlines, so the empty sector shows
// at 1 % (3.6 degrees); 2 % (7.2 degrees) is a slice of its own.
TEST_F(AccelBoxTest, APartOfOnePercentOrLessLeavesAnEmptySectorInTheBeforePie)
{
    // The interest of the three debts adds up to 1000 in every case, so 5, 10 and 20 are parts of
    // 0.5, 1 and 2 percent.
    struct Case { const char* what; double first, second, third; bool firstIsDrawn; };
    const Case cases[] = {
        {"0.5 %, 49.5 %, 50 %", 5, 495, 500, false},
        {"1 %, 49.5 %, 49.5 %", 10, 495, 495, false},
        {"2 %, 49 %, 49 %", 20, 490, 490, true},
    };
    const ColourRef red = rgb(255, 0, 0);
    // The fixture's SetUp runs once for the whole test, not for each case, so the window and the
    // list are reset by hand at the end of every round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(800, 600);
        debt({"First", 100, 12, 50, c.first});
        debt({"Second", 1000, 12, 50, c.second});
        debt({"Third", 1000, 12, 50, c.third});
        EXPECT_TRUE(accelerate([&](Handle dlg) {
            const PieArea before(dlg, AccelId::BeforePie, "BEFORE");
            // On a very small pie the sampled points would fall on the outlines or on each other.
            ASSERT_GT(before.radius, 40);
            const double firstDegrees = c.first / 1000 * 360;
            // Where the second slice ends and the third begins: with 20 and 490 that is 510 of
            // 1000, or 183.6 degrees.
            const double meeting = (c.first + c.second) / 1000 * 360;
            if (c.first >= 10) {
                // Sampled in the middle of the sector and close to the rim, where it is widest.
                // For 1 percent that is at 1.8 degrees of 3.6, and it must not be red.
                EXPECT_EQ(before.at(0.9, firstDegrees / 2) == red, c.firstIsDrawn);
            }
            // Ten degrees to either side of the borders and just before the full turn. Every slice
            // is interest and has the same red, so these points prove that the big slices start
            // and end where they should.
            for (double degrees : {firstDegrees + 10, meeting - 10, meeting + 10, 355.0})
                EXPECT_EQ(before.at(0.6, degrees), red) << degrees;
            // Straight above the pie, just beyond its rim.
            EXPECT_FALSE(isReddish(before.at(1.1, 90))) << "outside the pie";
        }));
        restart();
        clearList(mainDebtList);
    }
}

// The AFTER pie: 40.11 of 58.98 paid (0.68 of the turn, to 245 degrees) in colour 0,
// 18.87 saved in colour 1. The legend is the display's bitmap, unscaled at the top left.
TEST_F(AccelBoxTest, ThePiesAndTheLegendFollowTheDisplaysColours)
{
    struct Case { const char* what; int32_t planes, bitsPerPixel; ColourRef interest, saved; const char* legend, *other; };
    // Each case names the legend its display must show and the other one, which must not match.
    const Case cases[] = {
        {"colour display", 1, 24, rgb(255, 0, 0), rgb(0, 128, 0), "pielogo", "bwpie"},
        {"two-colour display", 1, 1, rgb(255, 255, 255), rgb(0, 0, 0), "bwpie", "pielogo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(800, 600, c.planes, c.bitsPerPixel);
        debt(loan);
        EXPECT_TRUE(accelerate([&](Handle dlg) {
            {
                // The inner scope gives both device contexts back before Evaluate draws the pies
                // again.
                const PieArea after(dlg, AccelId::AfterPie, "AFTER");
                EXPECT_NE(after.centre(), c.interest) << "only the label before Evaluate";
                EXPECT_NE(after.centre(), c.saved);
                const PieArea before(dlg, AccelId::BeforePie, "BEFORE");
                // A single debt owns all the interest, so its BEFORE pie has the interest colour
                // at any angle.
                EXPECT_EQ(before.at(0.5, 300), c.interest);
            }
            evaluate(dlg, "50");
            const PieArea after(dlg, AccelId::AfterPie, "AFTER");
            // The border lies near 245 degrees. The points on both sides stay 15 degrees or more
            // away from it, so a small shift from rounding does not matter.
            for (double degrees : {30.0, 120.0, 230.0})
                EXPECT_EQ(after.at(0.6, degrees), c.interest) << degrees;
            for (double degrees : {260.0, 300.0, 350.0})
                EXPECT_EQ(after.at(0.6, degrees), c.saved) << degrees;

            const Handle logo = getDlgItem(dlg, AccelId::Logo);
            const Handle dc = getDc(logo);
            const Handle legend = loadBitmap(programInstance(), c.legend);
            const Handle other = loadBitmap(programInstance(), c.other);
            // Memory device contexts are needed because the pixels of a bitmap can be read only
            // while it is selected into one.
            const Handle legendDc = createCompatibleDc(dc), otherDc = createCompatibleDc(dc);
            selectObject(legendDc, legend);
            selectObject(otherDc, other);
            const Rect client = getClientRect(logo);
            const Size size = bitmapSize(legend);
            // Only the part that both the area and the bitmap cover can be compared, as the legend
            // is cut off and not scaled.
            const int32_t width = std::min(client.right, size.width), height = std::min(client.bottom, size.height);
            // Every comparison adds 0 or 1. No pixel may differ from the expected legend, and at
            // least one must differ from the other, or the test could not tell the two apart.
            int mismatches = 0, differences = 0;
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const ColourRef shown = getPixel(dc, x, y);
                    mismatches += shown != getPixel(legendDc, x, y);
                    differences += shown != getPixel(otherDc, x, y);
                }
            }
            // Without this an empty area would pass, since the loops would find no mismatch.
            EXPECT_GT(width * height, 0);
            EXPECT_EQ(mismatches, 0);
            EXPECT_GT(differences, 0) << "the two legends differ where the area shows";
            // The device contexts go first: a bitmap that is still selected into one cannot be
            // deleted.
            deleteDc(legendDc);
            deleteDc(otherDc);
            deleteObject(legend);
            deleteObject(other);
            releaseDc(logo, dc);
        }));
        restart();
        clearList(mainDebtList);
    }
}

// Back from the plan, the pie areas are empty until the dialog paints again.
TEST_F(AccelBoxTest, BackFromThePlanThePiesReturnAtTheNextPaint)
{
    open(800, 600);
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) {
        evaluate(dlg, "50");
        // To the plan and back again. Showing the areas does not by itself draw the pies.
        driver::click(dlg, AccelId::ShowPlan);
        driver::click(dlg, AccelId::ShowPlan);
        {
            // The scope ends before the repaint, so the pixels afterwards are read through a fresh
            // device context.
            const PieArea before(dlg, AccelId::BeforePie, "BEFORE");
            EXPECT_NE(before.at(0.5, 100), rgb(255, 0, 0));
        }
        invalidateRect(dlg, true);
        // Paints at once instead of waiting for the next pass of the message loop.
        updateWindow(dlg);
        const PieArea before(dlg, AccelId::BeforePie, "BEFORE");
        EXPECT_EQ(before.at(0.5, 100), rgb(255, 0, 0));
        const PieArea after(dlg, AccelId::AfterPie, "AFTER");
        // 300 degrees lies in the savings part, which starts near 245.
        EXPECT_EQ(after.at(0.6, 300), rgb(0, 128, 0));
    }));
}

// ---- The tutorial step -------------------------------------------------------------------

class AccelBoxTutorial : public AccelBoxTest {
protected:
    void SetUp() override
    {
        AccelBoxTest::SetUp();
        // The text the test expects starts with the name of its file, so it shows which of the two
        // scripts was used.
        scripts.add("o1.tut");
        scripts.add("f50.tut");
    }
    testing::TutorialScripts scripts{"accel"};
};

// Once per opening, at the first drawing, owned by the dialog; the tour's second half
// has a script of its own.
TEST_F(AccelBoxTutorial, TheScriptIsShownOncePerOpeningByTheTourPhase)
{
    struct Case { bool tourPhase; const char* text; };
    // Outside the second half of the tour the dialog shows f50, within it o1.
    for (const Case& c : {Case{false, "f50 \n"}, Case{true, "o1 \n"}}) {
        SCOPED_TRACE(c.text);
        open(800, 600);
        debt(loan);
        tutorialOn = true;
        tourPhase = c.tourPhase;
        // One answer for each of the two openings. A script shown more often would also break the
        // count below.
        driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
        // Kept outside the lambda, because the owner of the box is compared after the dialog has
        // closed.
        Handle dialog = 0;
        for (int opening = 1; opening <= 2; ++opening) {
            EXPECT_TRUE(accelerate([&](Handle dlg) {
                dialog = dlg;
                // The evaluation and the forced repaint draw the dialog again, which must not
                // bring the script up a second time.
                evaluate(dlg, "50");
                invalidateRect(dlg, true);
                updateWindow(dlg);
            }));
            // The records add up over both openings: one box after the first, two after the
            // second.
            ASSERT_EQ(driver::messageBoxes().size(), size_t(opening));
            const driver::MessageBoxRecord& box = driver::messageBoxes().back();
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.caption, "Tutorial");
            EXPECT_EQ(box.owner, dialog);
        }
        restart();
        clearList(mainDebtList);
    }
}

TEST_F(AccelBoxTutorial, NoScriptWhileTheTutorialIsOff)
{
    open(800, 600);
    // The scripts are in place as in the test above, so only the tutorial flag can keep the box
    // away.
    debt(loan);
    EXPECT_TRUE(accelerate([](Handle dlg) { evaluate(dlg, "50"); }));
    EXPECT_TRUE(driver::messageBoxes().empty());
}

// ---- What a screen reader says ----------------------------------------------------------

// The pies say what they show; the button that switches views is called what it shows.
TEST_F(AccelBoxTest, APersonWhoCannotSeeThePiesHearsWhatTheyShow)
{
    const fs::path sample = fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt";
    std::ifstream in(sample);
    ASSERT_FALSE(readDebtList(in, mainDebtList));
    open(1024, 768);
    EXPECT_TRUE(accelerate([&](Handle dlg) {
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::BeforePie), "Before: interest 134910.63");
        // Before an evaluation the AFTER pie has no figures to tell, so its name is the label
        // alone.
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::AfterPie), "After");
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::Logo), "Legend: Interest, Savings");
        evaluate(dlg, "100.00");
        // The same figures as in the two result fields, so the pie tells a listener nothing
        // different from what the fields show.
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::AfterPie), "After: interest 29395.45, savings 105515.18");
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::ShowPlan), "Show Plan");
        driver::click(dlg, AccelId::ShowPlan);
        EXPECT_EQ(driver::text(dlg, AccelId::ShowPlan), "Show Pie");
        // The accessible name has to change with the caption. A name set once at the start would
        // fail here, or after the switch back.
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::ShowPlan), "Show Pie");
        driver::click(dlg, AccelId::ShowPlan);
        EXPECT_EQ(driver::accessibleName(dlg, AccelId::ShowPlan), "Show Plan");
        driver::click(dlg, AccelId::Ok);
    }));
}

// The plan list ends above the dialog's edge on a whole line.
TEST_F(AccelBoxTest, ThePlanListShowsWholeLines)
{
    const fs::path sample = fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt";
    std::ifstream in(sample);
    ASSERT_FALSE(readDebtList(in, mainDebtList));
    open(1024, 768);
    EXPECT_TRUE(accelerate([&](Handle dlg) {
        evaluate(dlg, "100.00");
        driver::click(dlg, AccelId::ShowPlan);
        // Lets the messages waiting from the switch be handled before anything is measured.
        driver::processPendingMessages();
        const int32_t line = driver::listLineHeight(dlg, AccelId::Plan);
        // Also keeps the remainder below from dividing by zero.
        ASSERT_GT(line, 0);
        // With lines of 16 pixels a room of 160 shows ten whole lines, while 165 would show a
        // strip of an eleventh.
        EXPECT_EQ(driver::listRoomHeight(dlg, AccelId::Plan) % line, 0)
            << driver::listRoomHeight(dlg, AccelId::Plan) << " pixels for lines of " << line;
        driver::click(dlg, AccelId::Ok);
    }));
}

// ---- Pictures -------------------------------------------------------------------------

// The dialog after an evaluation of the sample debts, pies and plan, in screenshots/ of
// the test's working directory (build/tests), for people to look at.
TEST_F(AccelBoxTest, PicturesOfTheDialogAfterAnEvaluation)
{
    const fs::path sample = fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt";
    std::ifstream in(sample);
    ASSERT_FALSE(readDebtList(in, mainDebtList));
    const fs::path folder = fs::current_path() / "screenshots";
    fs::create_directories(folder);
    open(1024, 768);
    EXPECT_TRUE(accelerate([&](Handle dlg) {
        evaluate(dlg, "100.00");
        // Handles the waiting messages first, so that the picture shows the finished drawing.
        driver::processPendingMessages();
        // Only the saving is checked; whether the dialog looks right is left to the person who
        // opens the picture.
        EXPECT_TRUE(driver::savePng(dlg, (folder / "accel_box_pies.png").string()));
        driver::click(dlg, AccelId::ShowPlan);
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (folder / "accel_box_plan.png").string()));
        driver::click(dlg, AccelId::Ok);
    }));
    // The list is not cleared here, so the two-colour picture shows the same sample debts.
    restart();
    // One plane with one bit per pixel is the two-colour display.
    open(1024, 768, 1, 1);
    EXPECT_TRUE(accelerate([&](Handle dlg) {
        evaluate(dlg, "100.00");
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (folder / "accel_box_two_colour.png").string()));
    }));
}

}
}
