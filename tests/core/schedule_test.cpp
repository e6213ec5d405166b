/*
 * Builds debts by hand, runs evaluateSchedule on them and compares the listing, the dated plan,
 * the graph samples and the totals with figures worked out on paper. The fixture puts debts into
 * the global mainDebtList with add, and evaluate passes sinks that collect the results in out.
 * Accelerated payments come from runs attached with giveSchedule or, in one test, from a real
 * acceleration. Both global lists are emptied after each fixture test, since what stays in them
 * would enter the next schedule. padColumn and RunReader are tested directly, without the lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "amortization/schedule.h"
#include "debts/debt_list.h"
#include "platform/text_metric.h"

namespace owezap {
namespace {

struct PlanLine {
    Date due;
    std::string text;
};

// What the three sinks received, in the order of the calls. It only grows, so a test that
// evaluates twice must empty it in between.
struct Output {
    std::vector<std::string> lines;
    std::vector<PlanLine> plan;
    std::vector<GraphSample> samples;
};

// The measuring function given to the schedule. Columns are filled by pixels of the default font
// and not by characters, which is why the expected lines need different numbers of blanks for
// texts of equal length.
int fixedWidth(std::string_view text) { return platform::defaultFontTextWidth(text); }

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The rate is a yearly percentage and the payment is for one period: 12 means 1 % a month for a
// monthly debt, and 24 means 1 % a half month for a semi-monthly one. Due days stay unset unless
// the test sets them.
std::unique_ptr<Debt> fixedDebt(const char* name, double balance, double ratePercent, double payment,
                                DebtType type = DebtType::FixedMonthly)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set(name);
    debt->Type_of_Debt.set(type);
    debt->Principle_Balance.set(balance);
    debt->Interest_Rate.set(ratePercent);
    debt->Amount_of_Payment.set(payment);
    return debt;
}

// Gives the debt accelerated payments as runs of (count, amount), replacing those it had: {3,
// 150.0} stands for three periods of 150.00. Periods count payments, so a semi-monthly debt uses
// two a month.
void giveSchedule(Debt& debt, const std::vector<std::pair<uint16_t, double>>& runs)
{
    debt.paymentSchedule = std::make_unique<PaymentSchedule>();
    for (auto [count, amount] : runs) {
        auto run = new PaymentRun;
        run->count.set(count);
        run->amount.set(amount);
        debt.paymentSchedule->append(run);
    }
}

class Schedule : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both lists are globals that outlive the fixture object, so they must be emptied here for
        // the next test to start with none.
        clearList(mainDebtList);
        clearList(workingDebtList);
    }
    Debt& add(std::unique_ptr<Debt> debt)
    {
        // Taken before the move: afterwards the pointer is empty, but the debt itself stays where
        // it is. The reference lets a test set more fields and is good until the list is cleared.
        Debt& added = *debt;
        mainDebtList.add(std::move(debt));
        return added;
    }
    // Selection 0 takes all debts, and from 1 on it is a place in the list. The default day lies
    // in December so that the first month falls in the next year.
    ScheduleTotals evaluate(int selection = 0, Date today = Date(12, 20, 2026), int monthsPerSample = 1)
    {
        ScheduleSinks sinks{
            [&](const std::string& line) { out.lines.push_back(line); },
            [&](const Date& due, const std::string& text) { out.plan.push_back({due, text}); },
            [&](const GraphSample& sample) { out.samples.push_back(sample); },
        };
        return evaluateSchedule(mainDebtList, selection, today, monthsPerSample, fixedWidth, sinks);
    }
    // The non-empty lines, in order.
    std::vector<std::string> paymentLines() const
    {
        // Leaves out the empty line that closes a month, so an index here counts payments.
        std::vector<std::string> lines;
        for (const std::string& line : out.lines)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }
    Output out;
};

struct PadCase {
    const char* what;
    double value;
    std::size_t blanks;
    const char* text;
};

TEST(PadColumn, FillsWithBlanksUpTo92PixelsThenAddsOne)
{
    // A digit is 8 pixels wide; a blank, a point and a minus are 4. For 100.00 that is 5 x 8 + 4 =
    // 44, and 12 blanks of 4 fill the 48 that are missing up to 92.
    const PadCase cases[] = {
        {"five digits and a point: 44 pixels", 100.00, 12, "100.00"},
        {"four digits: 36 pixels", 10.00, 14, "10.00"},
        {"three digits: 28 pixels", 0.00, 16, "0.00"},
        {"nine digits: 76 pixels", 1234567.89, 4, "1234567.89"},
        {"wider than 92 pixels: no blanks", 123456789012.34, 0, "123456789012.34"},
        {"a minus is as narrow as the point", -5.00, 15, "-5.00"},
    };
    for (const PadCase& c : cases) {
        // The text already in the line must stay in front, so the padding is measured for the
        // number alone and not for the whole line.
        std::string line = "x";
        padColumn(line, c.value, fixedWidth);
        EXPECT_EQ(line, "x" + blanks(c.blanks) + c.text + " ") << c.what;
    }
}

TEST(RunReader, TakesTheRunWhoseCountsReachThePeriod)
{
    Debt debt;
    giveSchedule(debt, {{3, 150.0}, {1, 50.0}, {10, 200.0}});
    // The counts add up to 3, 4 and 14, so the cases stand on both sides of each change: period 3
    // still pays 150, period 4 pays 50, period 5 begins the 200s, and period 15 lies past the last
    // run and pays 0.
    const std::pair<int, double> cases[] = {{1, 150.0}, {3, 150.0}, {4, 50.0}, {5, 200.0}, {14, 200.0}, {15, 0.0}};
    RunReader forward(debt.paymentSchedule.get());
    for (auto [period, payment] : cases)
        EXPECT_EQ(forward.paymentFor(period), payment) << "period " << period;
    // A period before the last one asked reads the runs from the first again.
    RunReader backward(debt.paymentSchedule.get());
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
        EXPECT_EQ(backward.paymentFor(it->first), it->second) << "period " << it->first << " read backward";
    // A debt without runs is read like one whose runs have ended: it pays nothing.
    EXPECT_EQ(RunReader(nullptr).paymentFor(1), 0.0);
}

TEST_F(Schedule, OneLoanBeforeAccelerationEvaluatedInDecember)
{
    Debt& loan = add(fixedDebt("Loan", 1000.00, 12, 100.00));
    loan.Day_First_Payment_Due.set(5);
    ScheduleTotals totals = evaluate();

    std::vector<std::string> lines = paymentLines();
    ASSERT_EQ(lines.size(), 11u);
    // January of the next year; month and day below 10 stand after two blanks.
    EXPECT_EQ(lines[0], "  1/  5/2027  " + blanks(12) + "100.00 " + blanks(14) + "90.00 " + blanks(14) + "10.00 " +
                            blanks(12) + "910.00 " + blanks(14) + "10.00 " + "  Loan");
    EXPECT_EQ(lines[9].substr(0, 13), "10/  5/2027  ") << "two digits need no pad";
    // The last payment is the balance of 58.40 and its 0.58 of interest.
    EXPECT_EQ(lines[10], "11/  5/2027  " + blanks(14) + "58.98 " + blanks(14) + "58.40 " + blanks(16) +
                             "0.58 " + blanks(16) + "0.00 " + blanks(14) + "58.98 " + "  Loan");
    EXPECT_EQ(out.lines.size(), 11u + 11u) << "one separator after each month";
    // The loan has no runs of its own accelerated payments, and only those give plan lines.
    EXPECT_TRUE(out.plan.empty());

    EXPECT_EQ(totals.monthsBefore, 11);
    EXPECT_EQ(totals.monthsAfter, 11);
    // The principal and the interest as shown: 1000.00 + 58.98 (58.98488 unrounded).
    EXPECT_EQ(totals.totalCostBefore, 1000.00 + 58.98);
    EXPECT_EQ(totals.totalCostAfter, totals.totalCostBefore);
    EXPECT_EQ(totals.savings, 0.0);
    EXPECT_FALSE(totals.accelerationPresent);
    EXPECT_FALSE(totals.anyAccelerated);
    EXPECT_FALSE(totals.monthLimitReached);
}

TEST_F(Schedule, AllDebtsInterleaveMonthByMonthWithOneRunningInterestTotal)
{
    Debt& a = add(fixedDebt("A", 200.00, 12, 150.00));
    a.Day_First_Payment_Due.set(31);
    Debt& b = add(fixedDebt("B", 100.00, 24, 60.00, DebtType::FixedSemiMonthly));
    b.Day_First_Payment_Due.set(1);
    b.Day_Second_Payment_Due.set(15);
    // Today is in March, so the listing starts in April.
    ScheduleTotals totals = evaluate(0, Date(3, 10, 2027));

    // April, which has no 31st: A pays 150 of 202; B pays 60 of 101, then its 41 and 0.41 of interest.
    // May: A pays its 52 and 0.52. The interest column runs over both debts.
    const std::vector<std::string> expected = {
        "  4/30/2027  " + blanks(12) + "150.00 " + blanks(12) + "148.00 " + blanks(16) + "2.00 " + blanks(14) +
            "52.00 " + blanks(16) + "2.00 " + "  A",
        "  4/  1/2027  " + blanks(14) + "60.00 " + blanks(14) + "59.00 " + blanks(16) + "1.00 " + blanks(14) +
            "41.00 " + blanks(16) + "3.00 " + "  B",
        "  4/15/2027  " + blanks(14) + "41.41 " + blanks(14) + "41.00 " + blanks(16) + "0.41 " + blanks(16) +
            "0.00 " + blanks(16) + "3.41 " + "  B",
        "",
        "  5/31/2027  " + blanks(14) + "52.52 " + blanks(14) + "52.00 " + blanks(16) + "0.52 " + blanks(16) +
            "0.00 " + blanks(16) + "3.93 " + "  A",
        "",
    };
    // The whole listing is compared, because its order is the point: within a month the debts come
    // in list order, so A's payment of the 30th stands before B's of the 1st, and one empty line
    // ends the month.
    EXPECT_EQ(out.lines, expected);
    EXPECT_EQ(totals.monthsBefore, 2);
    // The principals of both debts, 300.00, and the last running interest, 3.93.
    EXPECT_NEAR(totals.totalCostBefore, 303.93, 1e-9);
}

TEST_F(Schedule, AcceleratedPaymentsGiveAcceleratedLinesAndPlanLines)
{
    AccelerationRun acceleration;
    // The interest total is set by hand, since nothing in this test computes it from the loan's
    // terms.
    add(fixedDebt("Loan", 1000.00, 12, 100.00)).Total_Interest_on_Debt.set(60.00);
    // The three steps must run in this order: begin takes in the list, run works out the payments
    // for an extra of 0, and commit makes them visible to the schedule, which reads the main list.
    ASSERT_EQ(beginAcceleration(acceleration), 1);
    runAcceleration(acceleration, 0);
    commitAcceleration(acceleration);
    ScheduleTotals totals = evaluate(0, Date(3, 9, 2027));

    // Three lines a month: the payment before acceleration, the accelerated one and the empty
    // separator. Index 1 is therefore the first accelerated line.
    ASSERT_EQ(out.lines.size(), 11u * 3u);
    EXPECT_EQ(out.lines[1], "Accelerated " + blanks(12) + "100.00 " + blanks(14) + "90.00 " + blanks(14) +
                                "10.00 " + blanks(12) + "910.00 " + blanks(14) + "10.00 " + "    accelerated");
    EXPECT_EQ(out.lines[2], "");
    ASSERT_EQ(out.plan.size(), 11u);
    // No due day: today's day; the first month is the one after today's.
    EXPECT_EQ(out.plan[0].due, Date(4, 9, 2027));
    EXPECT_EQ(out.plan[0].text, "pay $100.00 to   Loan");
    // The eleventh month counted from April 2027 is February 2028.
    EXPECT_EQ(out.plan[10].due, Date(2, 9, 2028));
    EXPECT_EQ(out.plan[10].text, "pay $58.98 to   Loan");
    EXPECT_TRUE(totals.accelerationPresent);
    EXPECT_TRUE(totals.anyAccelerated);
    EXPECT_EQ(totals.lastAcceleratedMonth, 11);
    EXPECT_EQ(totals.monthsAfter, 11);
    // With no extra, the accelerated payments are the loan's own, 100.00 ten times and then 58.98,
    // so nothing is saved.
    EXPECT_NEAR(totals.savings, 0.0, 1e-9);
}

TEST_F(Schedule, SemiMonthlyDebtUsesPeriodsTwoMMinusOneAndTwoM)
{
    Debt& car = add(fixedDebt("Car", 1000.00, 24, 100.00, DebtType::FixedSemiMonthly));
    car.Day_First_Payment_Due.set(6);
    car.Day_Second_Payment_Due.set(21);
    // Month m reads periods 2m - 1 and 2m, so the run of three covers June and the first half of
    // July, the single 50.00 falls on July 21, and August begins the 200s.
    giveSchedule(car, {{3, 150.0}, {1, 50.0}, {10, 200.0}});
    evaluate(0, Date(5, 1, 2027));

    ASSERT_GE(out.plan.size(), 5u);
    const char* const payments[] = {"150.00", "150.00", "150.00", "50.00", "200.00"};
    const Date dates[] = {Date(6, 6, 2027), Date(6, 21, 2027), Date(7, 6, 2027), Date(7, 21, 2027), Date(8, 6, 2027)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out.plan[i].text, std::string("pay $") + payments[i] + " to   Car") << "period " << i + 1;
        EXPECT_EQ(out.plan[i].due, dates[i]) << "period " << i + 1;
    }
    // Two before-acceleration lines a month, each followed by its accelerated line.
    ASSERT_GE(out.lines.size(), 5u);
    // This prefix is one character longer than that of the 21st below: a day under 10 takes two
    // blanks before its single digit, while a day of two digits takes none.
    EXPECT_EQ(out.lines[0].substr(0, 14), "  6/  6/2027  ");
    EXPECT_EQ(out.lines[1].substr(0, 12), "Accelerated ");
    EXPECT_EQ(out.lines[2].substr(0, 13), "  6/21/2027  ");
    EXPECT_EQ(out.lines[3].substr(0, 12), "Accelerated ");
    EXPECT_EQ(out.lines[4], "");
}

// Nobody can pay on February 31: the listing and the plan put a due day past the end
// of its month on the month's last day, and the debt keeps the day as typed.
TEST_F(Schedule, ADueDayPastTheEndOfItsMonthFallsOnTheLastDay)
{
    Debt& rent = add(fixedDebt("Rent", 1000.00, 0, 100.00, DebtType::FixedSemiMonthly));
    rent.Day_First_Payment_Due.set(15);
    rent.Day_Second_Payment_Due.set(31);
    giveSchedule(rent, {{10, 100.0}});
    // Starting from December 2027 brings in the February of a leap year, and April as a month of
    // 30 days.
    evaluate(0, Date(12, 20, 2027));

    const Date dates[] = {Date(1, 15, 2028), Date(1, 31, 2028), Date(2, 15, 2028), Date(2, 29, 2028),
                          Date(3, 15, 2028), Date(3, 31, 2028), Date(4, 15, 2028), Date(4, 30, 2028)};
    ASSERT_GE(out.plan.size(), std::size(dates));
    for (std::size_t i = 0; i < std::size(dates); ++i)
        EXPECT_EQ(out.plan[i].due, dates[i]) << "payment " << i + 1;
    ASSERT_GE(out.lines.size(), 8u);
    EXPECT_EQ(out.lines[7].substr(0, 13), "  2/29/2028  ") << "2028 is a leap year";
    EXPECT_EQ(rent.Day_Second_Payment_Due.valueOr(0), 31) << "the main list's debt keeps its day";

    clearList(mainDebtList);
    // The sinks append, so the results of the first debt must go before the second evaluation.
    // Clearing the list has also ended the life of the debt behind rent.
    out = {};
    Debt& loan = add(fixedDebt("Loan", 300.00, 0, 100.00));
    loan.Day_First_Payment_Due.set(30);
    giveSchedule(loan, {{3, 100.0}});
    evaluate(0, Date(1, 5, 2027));
    ASSERT_EQ(out.plan.size(), 3u);
    EXPECT_EQ(out.plan[0].due, Date(2, 28, 2027));
    // The move to February 28 is for that month only: March goes back to the 30th, so the day is
    // worked out anew from the debt and not from the payment before.
    EXPECT_EQ(out.plan[1].due, Date(3, 30, 2027));
    EXPECT_EQ(out.plan[2].due, Date(4, 30, 2027));
}

// The listing goes on while a month's first periods leave a balance, so it lists an
// empty month; the debt is paid off in one month, and that is what it counts.
TEST_F(Schedule, SemiMonthlyDebtPaidOffByItsSecondPaymentRunsOneMoreEmptyMonth)
{
    add(fixedDebt("Half", 150.00, 0, 100.00, DebtType::FixedSemiMonthly));
    ScheduleTotals totals = evaluate();
    EXPECT_EQ(totals.monthsBefore, 1);
    // Two payments, 100.00 and 50.00, then the separator of the month, then that of the extra
    // month. The first payment leaves 50.00 open, which is what makes the listing go on.
    ASSERT_EQ(out.lines.size(), 4u);
    EXPECT_NE(out.lines[0], "");
    EXPECT_NE(out.lines[1], "");
    EXPECT_EQ(out.lines[2], "");
    EXPECT_EQ(out.lines[3], "") << "the extra month holds only its separator";
}

TEST_F(Schedule, TwoPaymentsOnOneDateComeInListOrder)
{
    Debt& first = add(fixedDebt("First", 200.00, 0, 100.00));
    Debt& second = add(fixedDebt("Second", 200.00, 0, 100.00));
    for (Debt* debt : {&first, &second}) {
        debt->Day_First_Payment_Due.set(1);
        // Equal debts with the same due day leave the list order as the only thing that can decide
        // which entry comes first.
        giveSchedule(*debt, {{2, 100.0}});
    }
    evaluate(0, Date(6, 15, 2027));
    ASSERT_EQ(out.plan.size(), 4u);
    EXPECT_EQ(out.plan[0].due, Date(7, 1, 2027));
    EXPECT_EQ(out.plan[1].due, Date(7, 1, 2027));
    EXPECT_EQ(out.plan[0].text, "pay $100.00 to   First");
    EXPECT_EQ(out.plan[1].text, "pay $100.00 to   Second");
}

TEST_F(Schedule, PeriodsPastTheEndOfTheRunsPayNothingAndTheBalanceGrows)
{
    Debt& loan = add(fixedDebt("Loan", 1000.00, 12, 100.00));
    // The runs end after two payments although the loan needs eleven, so nine accelerated periods
    // have nothing to pay.
    giveSchedule(loan, {{2, 100.0}});
    ScheduleTotals totals = evaluate();
    // The listing shows the periods that pay nothing; the plan has no "pay $0.00".
    ASSERT_EQ(out.plan.size(), 2u);
    EXPECT_EQ(out.plan[1].text, "pay $100.00 to   Loan");
    EXPECT_EQ(std::count_if(out.lines.begin(), out.lines.end(),
                            [](const std::string& line) { return line.starts_with("Accelerated "); }),
              11)
        << "accelerated lines stop with the schedule's own months";
    // 819.10 after two payments, then 1 % a month with nothing paid.
    EXPECT_EQ(out.lines[1 + 3 * 2], "Accelerated " + blanks(16) + "0.00 " + blanks(15) + "-8.19 " + blanks(16) +
                                        "8.19 " + blanks(12) + "827.29 " + blanks(14) + "27.29 " +
                                        "    accelerated");
    EXPECT_LT(totals.savings, 0.0) << "paying nothing costs more";
    // Ends with the months before acceleration although a balance is left; the accelerated side
    // does not lengthen the schedule.
    EXPECT_EQ(totals.monthsAfter, 11);
}

TEST_F(Schedule, OneSelectedDebtHasNoAcceleratedLines)
{
    Debt& a = add(fixedDebt("A", 500.00, 0, 100.00));
    Debt& b = add(fixedDebt("B", 1000.00, 12, 100.00));
    giveSchedule(a, {{5, 100.0}});
    giveSchedule(b, {{10, 100.0}, {1, 58.98}});
    // The 2 is a place in the list counted from 1, so it selects B.
    ScheduleTotals totals = evaluate(2);
    for (const std::string& line : paymentLines()) {
        EXPECT_EQ(line.find("Accelerated"), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - 3), "  B") << line;
    }
    EXPECT_TRUE(out.plan.empty());
    // The two flags differ here: the debts do have accelerated payments, but with a single one
    // selected none of them is listed. Months and costs after acceleration then repeat those
    // before.
    EXPECT_TRUE(totals.accelerationPresent);
    EXPECT_FALSE(totals.anyAccelerated);
    EXPECT_EQ(totals.monthsBefore, 11);
    EXPECT_EQ(totals.monthsAfter, 11);
    EXPECT_EQ(totals.savings, 0.0);
    // The principal of every debt, the interest of B alone.
    EXPECT_EQ(totals.totalCostBefore, 1500.00 + 58.98);
}

TEST_F(Schedule, ASelectionOfNoDebtIsOneEmptyMonth)
{
    add(fixedDebt("A", 500.00, 0, 100.00));
    // The list has one debt, so place 3 matches nothing. The schedule still goes through one month
    // and writes its separator, and the cost is the principal of the whole list without interest.
    ScheduleTotals totals = evaluate(3);
    EXPECT_EQ(out.lines, std::vector<std::string>{""});
    EXPECT_EQ(totals.monthsBefore, 1);
    EXPECT_EQ(totals.totalCostBefore, 500.00);
}

TEST_F(Schedule, PercentageDebtPaysTheLargerOfItsPercentageAndItsMinimumEachMonth)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Card");
    debt->Type_of_Debt.set(DebtType::PercentOfBalance);
    debt->Principle_Balance.set(1000.00);
    debt->Interest_Rate.set(0.0);
    debt->Percent_of_Balance.set(40.0);
    debt->Minimum_Payment.set(50.00);
    add(std::move(debt));
    ScheduleTotals totals = evaluate();
    // 40 % of the balance each month until that falls below 50; the last pays what is left.
    const char* payments[] = {"400.00", "240.00", "144.00", "86.40", "51.84", "50.00", "27.76"};
    std::vector<std::string> lines = paymentLines();
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NE(lines[i].find(std::string(" ") + payments[i] + " "), std::string::npos) << lines[i];
    EXPECT_EQ(totals.monthsBefore, 7);
    EXPECT_EQ(totals.totalInterestBefore, 0.0) << "a rate of 0 is interest-free";
}

TEST_F(Schedule, SamplesEveryNMonthsWithBothBalancesAndInterests)
{
    Debt& loan = add(fixedDebt("Loan", 1000.00, 12, 100.00));
    // These payments are higher than the loan's own, so the two sides of a sample must differ and
    // cannot be mixed up unnoticed.
    giveSchedule(loan, {{5, 200.0}, {1, 100.0}});
    evaluate(0, Date(1, 1, 2027), 2);
    // A sample is taken when the month is a multiple of 2; month 11, the last, is not, so the end
    // of the schedule adds none.
    ASSERT_EQ(out.samples.size(), 5u) << "months 2, 4, 6, 8, 10 of 11";
    EXPECT_NEAR(out.samples[0].balanceBefore, 819.10, 1e-9);
    // 1000 -> 810 -> 618.10 under 200 a month.
    EXPECT_NEAR(out.samples[0].balanceAfter, 618.10, 1e-9);
    // Interest is the running sum up to the sample: 10.00 + 9.10 before acceleration and 10.00 +
    // 8.10 after it.
    EXPECT_NEAR(out.samples[0].interestBefore, 19.10, 1e-9);
    EXPECT_NEAR(out.samples[0].interestAfter, 18.10, 1e-9);
}

TEST_F(Schedule, ADebtThatNeverEndsStopsAtTheMonthLimit)
{
    add(fixedDebt("Fine", 300.00, 0, 100.00));
    // 1 % of 1000.00 is 10.00 a month, twice the payment, so this debt alone keeps the schedule
    // going up to the limit.
    add(fixedDebt("Sinking", 1000.00, 12, 5.00));
    ScheduleTotals totals = evaluate();
    EXPECT_TRUE(totals.monthLimitReached);
    EXPECT_EQ(totals.monthsBefore, scheduleMonthLimit);
    // Holds places in the list counted from 1, like the selection. The debt paid off in three
    // months is not among them, and the message looks up the name by the place.
    EXPECT_EQ(totals.neverPaidOff, std::vector<int>{2});
    EXPECT_EQ(scheduleLimitMessage(mainDebtList, totals),
              "The schedule stopped after 1200 months: Sinking never pays off.");
}

// The paid-off copies are the schedule's own: none is left in a list another dialog
// reads.
TEST_F(Schedule, TheMainListIsNotChangedAndNoCopyIsLeft)
{
    add(fixedDebt("Loan", 1000.00, 12, 100.00));
    evaluate();
    // The schedule pays the loan down to zero, so an unchanged balance shows that it worked on a
    // copy.
    EXPECT_EQ(mainDebtList.at(0)->Principle_Balance.valueOr(0), 1000.00);
    EXPECT_FALSE(workingDebtList.hasItems());
}

}
}
