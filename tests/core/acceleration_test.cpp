#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "debts/debt_list.h"
#include "tests/core/evaluation_checks.h"

namespace owezap {
namespace {

struct Terms {
    const char* name;
    double balance;
    double ratePercent;
    double payment;
    double totalInterest;   // < 0: not set
    DebtType type = DebtType::FixedMonthly;
    int priority = -1;      // < 0: not set
    double percentOfBalance = 0;   // a PercentOfBalance debt's terms
    double minimumPayment = 0;
};

std::unique_ptr<Debt> makeDebt(const Terms& terms)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set(terms.name);
    debt->Type_of_Debt.set(terms.type);
    debt->Principle_Balance.set(terms.balance);
    debt->Interest_Rate.set(terms.ratePercent);
    debt->Amount_of_Payment.set(terms.payment);
    if (terms.totalInterest >= 0)
        debt->Total_Interest_on_Debt.set(terms.totalInterest);
    if (terms.priority >= 0)
        debt->Priority.set(static_cast<int16_t>(terms.priority));
    if (terms.type == DebtType::PercentOfBalance) {
        debt->Percent_of_Balance.set(terms.percentOfBalance);
        debt->Minimum_Payment.set(terms.minimumPayment);
    }
    return debt;
}

struct ScheduleRun {
    uint16_t count;
    double amount;
};

std::vector<ScheduleRun> runsOf(const Debt* debt)
{
    std::vector<ScheduleRun> runs;
    if (debt && debt->paymentSchedule)
        debt->paymentSchedule->forEach(
            [&](const PaymentRun* run) { runs.push_back({run->count.valueOr(0), run->amount.valueOr(0.0)}); });
    return runs;
}

void expectRuns(const Debt* debt, const std::vector<ScheduleRun>& expected)
{
    std::vector<ScheduleRun> actual = runsOf(debt);
    ASSERT_EQ(actual.size(), expected.size()) << debt->Name_of_Debt.value();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].count, expected[i].count) << debt->Name_of_Debt.value() << " run " << i;
        EXPECT_NEAR(actual[i].amount, expected[i].amount, 1e-9) << debt->Name_of_Debt.value() << " run " << i;
    }
}

class Acceleration : public ::testing::Test {
protected:
    void TearDown() override
    {
        clearList(mainDebtList);
    }
    void add(const Terms& terms) { mainDebtList.add(makeDebt(terms)); }
    const Debt* working(std::size_t i) const { return acceleration.working.at(i); }
    AccelerationOutcome evaluate(double amount, SpreadMethod method = SpreadMethod::ShareOfInterest)
    {
        EXPECT_GT(beginAcceleration(acceleration), 0);
        return runAcceleration(acceleration, amount, method);
    }

    AccelerationRun acceleration;
};

TEST_F(Acceleration, OneDebtPaysTenFullPaymentsThenWhatIsLeft)
{
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    AccelerationOutcome outcome = evaluate(0);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.months, 11);
    // Balance 58.40087 after ten payments, plus its 1 % of interest.
    expectRuns(working(0), {{10, 100.00}, {1, 58.984880012}});
    EXPECT_NEAR(acceleration.context.interestAfter, 58.98488, 1e-5);
    // The savings shown are the totals shown less each other: 60.00 - 58.98.
    EXPECT_EQ(acceleration.context.savings, 60.00 - 58.98);
    EXPECT_TRUE(acceleration.context.resultsAvailable);
    EXPECT_EQ(working(0)->Principle_Balance.valueOr(-1), 0.0);
}

// 400.00 paid 100.00 twice a month is four payments, the last in the second half of
// month 2; every way of paying off then ends with month 2, as the listing does.
TEST_F(Acceleration, ATwiceMonthlyDebtPaidOffInItsSecondHalfEndsItsMonth)
{
    for (SpreadMethod method : {SpreadMethod::ShareOfInterest, SpreadMethod::Snowball, SpreadMethod::Avalanche,
                                SpreadMethod::MinimumsOnly}) {
        clearList(mainDebtList);
        add({"Card", 400.00, 0, 100.00, 0.00, DebtType::FixedSemiMonthly});
        AccelerationOutcome outcome = evaluate(0, method);
        EXPECT_TRUE(outcome.complete());
        EXPECT_EQ(outcome.months, 2) << static_cast<int>(method);
        expectRuns(working(0), {{4, 100.00}});
    }
}

TEST_F(Acceleration, InterestAfterNeverExceedsTheTotalInterest)
{
    add({"Loan", 1000.00, 12, 100.00, 10.00});
    evaluate(0);
    EXPECT_EQ(acceleration.context.interestAfter, 10.00);
    EXPECT_EQ(acceleration.context.savings, 0.0);
}

// Interest-free, so every step can be followed by hand: X has a quarter of the
// interest, Y three quarters, and 50.00 extra a month.
TEST_F(Acceleration, PaidOffPaymentRollsIntoTheExtraAndTheFinishingPoolIntoTheOthers)
{
    add({"X", 300.00, 0, 100.00, 10.00});
    add({"Y", 2000.00, 0, 100.00, 30.00});
    AccelerationOutcome outcome = evaluate(50);
    EXPECT_TRUE(outcome.complete());
    // Month 3: X needs 75 of its 112.50; the 37.50 left, over Y's 0.75 share, is
    // 50 more extra for Y that month. From month 4, A = 50 + 112.50 / 0.75 = 200.
    expectRuns(working(0), {{2, 112.50}, {1, 75.00}});
    expectRuns(working(1), {{2, 137.50}, {1, 175.00}, {6, 250.00}, {1, 50.00}});
    EXPECT_EQ(acceleration.working.accelerationAmount, 50.0);
    EXPECT_EQ(acceleration.context.interestAfter, 0.0);
    EXPECT_EQ(acceleration.context.savings, 40.0);
}

TEST_F(Acceleration, SemiMonthlyDebtFinishingInItsFirstHalfGivesItsSecondHalfToThePool)
{
    add({"S", 80.00, 0, 100.00, 10.00, DebtType::FixedSemiMonthly});
    add({"Y", 2000.00, 0, 100.00, 30.00});
    evaluate(0);
    // Month 1: S pays 80 of its first 100; the 20 left and the second half's 100,
    // over 0.75, make a pool of 160, of which Y takes its 0.75: 120.
    // From month 2, A = 2 x 100 / 0.75 and Y pays 100 + 200.
    expectRuns(working(0), {{1, 80.00}});
    expectRuns(working(1), {{1, 220.00}, {5, 300.00}, {1, 280.00}});
}

struct WorkedList {
    const char* what;
    double extra;
    std::vector<Terms> debts;
    std::vector<std::vector<ScheduleRun>> runs;   // one list of runs per debt
};

// Each list worked month by month on paper from the algorithm's steps.
TEST_F(Acceleration, WorkedListsGiveTheirSchedules)
{
    const WorkedList cases[] = {
        {"the finishing pass repeats until the pool is stable: X's rest lets Y finish too",
         100,
         // Shares 0.1, 0.3, 0.6. Month 2: X needs 40 of its 60, the pool is 20 / 0.9;
         // with it Y's 136.67 covers its 135, the pool grows by 1.67 / 0.6 to 25 and
         // Z pays 100 + 125 x 0.6. Then A = 100 + (60 + 136.67) / 0.6 and Z pays
         // 100 + 0.6 A = 356.67 on its 4665 left.
         {{"X", 100.00, 0, 50.00, 10.00}, {"Y", 265.00, 0, 100.00, 30.00}, {"Z", 5000.00, 0, 100.00, 60.00}},
         {{{1, 60.00}, {1, 40.00}},
          {{1, 130.00}, {1, 135.00}},
          {{1, 160.00}, {1, 175.00}, {13, 1070.0 / 3}, {1, 85.0 / 3}}}},
        {"a debt finishing early at interest hands its rest on over 1 - Sf",
         50,
         // Shares 1/17 and 16/17. Card pays 50 + 50/17 until its sixth month needs
         // only 50.4181 + 0.7563; Car gets the rest over 16/17 in that month, and from
         // the next A = 50 + (50 + 50/17) x 17/16 = 106.25 and Car pays 60 + 100.
         {{"Card", 300.00, 18, 50.00, 25.00}, {"Car", 2000.00, 12, 60.00, 400.00}},
         {{{5, 900.0 / 17}, {1, 51.1744005617}},
          {{5, 1820.0 / 17}, {1, 108.8255994383}, {9, 160.00}, {1, 101.7171604924}}}},
        {"a half-monthly debt finishing in its first half at interest",
         0,
         // S owes 90 + 0.45 and pays that of its 100; the pool is 9.55 / 0.9 and its
         // second half 100 / 0.9, of which Y takes 0.9: 50 + 109.55. From month 2,
         // A = 2 x 100 / 0.9 and Y pays 50 + 200 on 845.45 at 0.5 % a month.
         {{"S", 90.00, 12, 100.00, 5.00, DebtType::FixedSemiMonthly}, {"Y", 1000.00, 6, 50.00, 45.00}},
         {{{1, 90.45}}, {{1, 159.55}, {3, 250.00}, {1, 104.9612095034}}}},
        {"with priorities the extra keeps every payment freed so far",
         100,
         // L (another level) is paid off in month 2: H gets 100 + 100. H is paid off in
         // month 4: M, without a Priority, gets 100 + 100 + 100 on its 2600 left.
         {{"H", 1000.00, 0, 100.00, 10.00, DebtType::FixedMonthly, 2},
          {"L", 200.00, 0, 100.00, 5.00, DebtType::FixedMonthly, 1},
          {"M", 3000.00, 0, 100.00, 20.00}},
         {{{2, 200.00}, {2, 300.00}}, {{2, 100.00}}, {{4, 100.00}, {6, 400.00}, {1, 200.00}}}},
        {"once every debt with a share is paid off, the debts without one share the money",
         0,
         // X (the only share) is paid off in month 2. Month 3: Z1 and Z2 share X's 60
         // equally; Z1 needs 50 of its 130, and its other 80 with the 30 Z2 had make Z2
         // pay 100 + 110. From month 4 Z2 also has Z1's 100: 260 on its 590 left.
         {{"X", 100.00, 0, 60.00, 10.00}, {"Z1", 250.00, 0, 100.00, 0.00}, {"Z2", 1000.00, 0, 100.00, 0.00}},
         {{{1, 60.00}, {1, 40.00}}, {{2, 100.00}, {1, 50.00}}, {{2, 100.00}, {1, 210.00}, {2, 260.00}, {1, 70.00}}}},
    };
    for (const WorkedList& c : cases) {
        SCOPED_TRACE(c.what);
        clearList(mainDebtList);
        for (const Terms& terms : c.debts)
            add(terms);
        AccelerationOutcome outcome = evaluate(c.extra);
        EXPECT_TRUE(outcome.complete());
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            expectRuns(working(i), c.runs[i]);
    }
}

// The engine takes the amount as a number; one that is not a number counts as 0, and
// infinity is far past the largest amount kept.
TEST_F(Acceleration, AnAmountThatIsNoFiniteNumberCountsAsZeroOrIsTooLarge)
{
    struct Case { double amount; bool isTooLarge; };
    const Case cases[] = {{std::nan(""), false}, {-std::nan(""), false}, {-HUGE_VAL, false}, {HUGE_VAL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        clearList(mainDebtList);
        add({"Loan", 1000.00, 12, 100.00, 60.00});
        add({"Card", 500.00, 0, 50.00, 20.00});
        AccelerationOutcome outcome = evaluate(c.amount);
        EXPECT_EQ(outcome.tooLargeToCompute, c.isTooLarge);
        if (c.isTooLarge)
            continue;
        EXPECT_EQ(acceleration.working.accelerationAmount, 0.0);
        expectRuns(working(0), {{10, 100.00}, {1, 58.984880012}});
        expectRuns(working(1), {{10, 50.00}});
    }
}

TEST_F(Acceleration, PaymentWithinOneDollarOfWhatIsOwedClearsTheDebt)
{
    add({"Almost", 100.00, 0, 99.50, 1.00});
    evaluate(0);
    expectRuns(working(0), {{1, 100.00}});
    EXPECT_EQ(working(0)->accelerationState, AccelerationState::PaidOff);
}

struct PercentCase {
    const char* what;
    double balance, minimum;
    double expectedPayment;
};

TEST_F(Acceleration, PercentageDebtIsConvertedToAFixedPaymentNotBelowItsMinimum)
{
    const PercentCase cases[] = {
        {"5 % of 1000 is above the minimum", 1000.00, 10.00, 50.00},
        {"5 % of 100 is below the minimum of 10", 100.00, 10.00, 10.00},
    };
    for (const PercentCase& c : cases) {
        clearList(mainDebtList);
        auto debt = std::make_unique<Debt>();
        debt->Name_of_Debt.set("Card");
        debt->Type_of_Debt.set(DebtType::PercentOfBalance);
        debt->Principle_Balance.set(c.balance);
        debt->Interest_Rate.set(15.0);
        debt->Percent_of_Balance.set(5.0);
        debt->Minimum_Payment.set(c.minimum);
        debt->Total_Interest_on_Debt.set(100.0);
        mainDebtList.add(std::move(debt));
        evaluate(0);
        std::vector<ScheduleRun> runs = runsOf(working(0));
        ASSERT_FALSE(runs.empty()) << c.what;
        EXPECT_NEAR(runs[0].amount, c.expectedPayment, 1e-9) << c.what;
        DebtType type{};
        working(0)->Type_of_Debt.get(type);
        EXPECT_EQ(type, DebtType::FixedMonthly) << c.what;
    }
}

TEST_F(Acceleration, WithoutAnyInterestTheExtraIsSharedEqually)
{
    add({"X", 1000.00, 0, 100.00, -1});
    add({"Y", 1000.00, 0, 100.00, -1});
    evaluate(100);
    EXPECT_EQ(runsOf(working(0)).at(0).amount, 150.00);
    EXPECT_EQ(runsOf(working(1)).at(0).amount, 150.00);
}

// A debt without interest of its own has no share of the extra; once the debts with
// a share are paid off, the amount entered and their freed payments go to it.
TEST_F(Acceleration, ADebtWithoutAShareGetsTheWholeExtraOnceTheSharedDebtsArePaidOff)
{
    add({"X", 300.00, 0, 100.00, 10.00});
    add({"F", 1000.00, 0, 50.00, 0.00});
    AccelerationOutcome outcome = evaluate(50);
    ASSERT_TRUE(outcome.complete());
    // X has the whole share: 150 a month, paid off in month 2. F pays its own 50
    // until then, from month 3 its 50 + the 50 entered + X's 100 (900 left: four
    // months of 200 and the last 100).
    expectRuns(working(0), {{2, 150.00}});
    expectRuns(working(1), {{2, 50.00}, {4, 200.00}, {1, 100.00}});
    EXPECT_EQ(outcome.months, 7);
}

TEST_F(Acceleration, ACardWithoutTotalsIsPaidOffInAListWithInterest)
{
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    // 2 % of 3000 is its month's interest at 24 %: only the extra can pay it off.
    add({"Card", 3000.00, 24, 0, -1, DebtType::PercentOfBalance, -1, 2.0, 0});
    AccelerationOutcome outcome = evaluate(100);
    ASSERT_TRUE(outcome.complete()) << neverPaidOffMessage(acceleration.working, outcome);
    std::vector<ScheduleRun> loan = runsOf(working(0));
    std::vector<ScheduleRun> card = runsOf(working(1));
    ASSERT_EQ(loan.size(), 2u);
    ASSERT_GE(card.size(), 2u);
    EXPECT_EQ(loan[0].amount, 200.00);
    // Until the loan is paid off the card pays its 60.00; from the month after, also
    // the 100.00 entered and the loan's own 100.00.
    EXPECT_EQ(card[0].count, loan[0].count + loan[1].count);
    EXPECT_NEAR(card[0].amount, 60.00, 1e-9);
    EXPECT_NEAR(card[1].amount, 260.00, 1e-9);
    EXPECT_EQ(working(1)->Principle_Balance.valueOr(-1), 0.0);
}

TEST_F(Acceleration, EvaluatingTwiceGivesTheSameSchedules)
{
    for (int priority : {-1, 1}) {
        clearList(mainDebtList);
        add({"X", 300.00, 18, 100.00, 10.00, DebtType::FixedMonthly, priority});
        add({"Y", 2000.00, 7, 100.00, 30.00, DebtType::FixedSemiMonthly});
        evaluate(75.25);
        std::vector<ScheduleRun> first = runsOf(working(1));
        double interest = acceleration.context.interestAfter;
        runAcceleration(acceleration, 75.25);
        std::vector<ScheduleRun> second = runsOf(working(1));
        ASSERT_EQ(first.size(), second.size()) << "priority " << priority;
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].count, second[i].count);
            EXPECT_EQ(first[i].amount, second[i].amount);
        }
        EXPECT_EQ(interest, acceleration.context.interestAfter);
    }
}

TEST_F(Acceleration, ADebtWhoseInterestOutrunsItsPaymentStopsAtTheMonthLimit)
{
    add({"Fine", 300.00, 0, 100.00, 10.00});
    // From month 3 it has Fine's 100 as well, still short of its 200 of interest.
    add({"Sinking", 20000.00, 12, 5.00, 0.00});
    AccelerationOutcome outcome = evaluate(0);
    EXPECT_FALSE(outcome.complete());
    EXPECT_EQ(outcome.months, 1200);
    EXPECT_EQ(outcome.neverPaidOff, std::vector<int>{2});
    EXPECT_FALSE(acceleration.context.resultsAvailable);
    EXPECT_EQ(neverPaidOffMessage(acceleration.working, outcome),
              "The simulation stopped after 1200 months: Sinking never pays off.");
}

TEST_F(Acceleration, DebtsWithoutBalanceTakeNoPart)
{
    add({"Done", 0.00, 10, 100.00, 10.00});
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    evaluate(0);
    EXPECT_TRUE(runsOf(working(0)).empty());
    expectRuns(working(1), {{10, 100.00}, {1, 58.984880012}});
}

TEST_F(Acceleration, NoDebtsMeansNothingToAccelerate) { EXPECT_EQ(beginAcceleration(acceleration), 0); }

TEST_F(Acceleration, CommitCopiesTheSchedulesAndCancelLeavesTheMainListAlone)
{
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    evaluate(0);
    cancelAcceleration(acceleration);
    EXPECT_TRUE(acceleration.working.isEmpty);
    EXPECT_EQ(mainDebtList.at(0)->paymentSchedule, nullptr);

    evaluate(0);
    commitAcceleration(acceleration);
    expectRuns(mainDebtList.at(0), {{10, 100.00}, {1, 58.984880012}});
    double balance = 0;
    mainDebtList.at(0)->Principle_Balance.get(balance);
    EXPECT_EQ(balance, 1000.00) << "the main list keeps its terms";
}

TEST_F(Acceleration, PlanBlockListsEveryRunUnderItsDebt)
{
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    add({"", 0.00, 0, 99.50, 1.00});
    evaluate(0);
    std::vector<std::string> lines = accelerationPlanLines(acceleration.working, acceleration.context);
    const std::vector<std::string> expected = {
        "Accelerated Debt Reduction Plan using $0.00 extra per month",
        "Loan:",
        "    make 10 payments of $100.00",
        "    make 1 payments of $58.98",
        ":",
        "Results in a savings of $2.02",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(Acceleration, PlanLinesAreCutAt99Characters)
{
    std::string longName(120, 'n');
    add({longName.c_str(), 100.00, 0, 100.00, 1.00});
    evaluate(0);
    std::vector<std::string> lines = accelerationPlanLines(acceleration.working, acceleration.context);
    EXPECT_EQ(lines.at(1), std::string(99, 'n'));
}

// A limit keeps the beginning of the block and writes nothing past it.
TEST_F(Acceleration, PlanLinesStopAtTheLimit)
{
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    add({"", 0.00, 0, 99.50, 1.00});
    evaluate(0);
    const std::vector<std::string> whole = accelerationPlanLines(acceleration.working, acceleration.context);
    ASSERT_EQ(whole.size(), 6u);
    for (const std::size_t limit : {0u, 1u, 2u, 4u, 5u, 6u, 7u, 1000u}) {
        const std::vector<std::string> lines = accelerationPlanLines(acceleration.working, acceleration.context, limit);
        const std::size_t expected = std::min<std::size_t>(limit, whole.size());
        EXPECT_EQ(lines, std::vector<std::string>(whole.begin(), whole.begin() + long(expected))) << "limit " << limit;
    }
}

// Priorities. Interest-free debts again, so that each month can be followed by hand.

TEST_F(Acceleration, TheHighestLevelSharesTheExtraByInterestWhileTheOthersPayTheirOwn)
{
    add({"H1", 1000.00, 0, 100.00, 30.00, DebtType::FixedMonthly, 2});
    add({"H2", 2000.00, 0, 100.00, 10.00, DebtType::FixedMonthly, 2});
    add({"L", 5000.00, 0, 100.00, 100.00, DebtType::FixedMonthly, 1});
    evaluate(100);
    EXPECT_EQ(runsOf(working(0)).at(0).amount, 175.00);
    EXPECT_EQ(runsOf(working(1)).at(0).amount, 125.00);
    EXPECT_EQ(runsOf(working(2)).at(0).amount, 100.00);
}

TEST_F(Acceleration, AnotherLevelsPaidOffDebtAddsItsPaymentToTheExtra)
{
    add({"H", 3000.00, 0, 100.00, 10.00, DebtType::FixedMonthly, 2});
    add({"L", 200.00, 0, 100.00, 5.00, DebtType::FixedMonthly, 1});
    AccelerationOutcome outcome = evaluate(50);
    EXPECT_TRUE(outcome.complete());
    expectRuns(working(1), {{2, 100.00}});
    // From month 3 H gets the 50 and L's freed 100: 2700 left, ten of 250, then 200.
    expectRuns(working(0), {{2, 150.00}, {10, 250.00}, {1, 200.00}});
}

TEST_F(Acceleration, WhenTheLevelIsPaidOffEveryOpenDebtSharesTheSameMoney)
{
    add({"H", 100.00, 0, 100.00, 10.00, DebtType::FixedMonthly, 2});
    add({"L1", 1000.00, 0, 100.00, 30.00, DebtType::FixedMonthly, 1});
    add({"L2", 1000.00, 0, 100.00, 10.00});
    evaluate(100);
    // Month 1: H needs 100 of its 200; the rest and the extra go to L1 and L2 by
    // 30 : 10 in the same month. From month 2 the extra is 100 + H's 100.
    expectRuns(working(0), {{1, 100.00}});
    std::vector<ScheduleRun> l1 = runsOf(working(1));
    std::vector<ScheduleRun> l2 = runsOf(working(2));
    ASSERT_GE(l1.size(), 2u);
    ASSERT_GE(l2.size(), 2u);
    EXPECT_EQ(l1[0].amount, 175.00);
    EXPECT_EQ(l2[0].amount, 125.00);
    EXPECT_EQ(l1[1].amount, 250.00);
    EXPECT_EQ(l2[1].amount, 150.00);
}

TEST_F(Acceleration, AHalfMonthlyDebtEndingInItsSecondHalfHandsOnWhatItDoesNotNeed)
{
    add({"S", 150.00, 0, 100.00, 10.00, DebtType::FixedSemiMonthly, 2});
    add({"Y", 2000.00, 0, 100.00, 30.00, DebtType::FixedMonthly, 1});
    evaluate(0);
    // Month 1: S pays 100 and then the 50 it still owes; the other 50 of its 200 goes
    // to Y in the same month. From month 2 Y also gets S's 200.
    expectRuns(working(0), {{1, 100.00}, {1, 50.00}});
    expectRuns(working(1), {{1, 150.00}, {6, 300.00}, {1, 50.00}});
}

TEST_F(Acceleration, BelowTheHighestPriorityTheNextLowerLevelWithOpenDebtsFollows)
{
    add({"A", 0.00, 0, 100.00, 10.00, DebtType::FixedMonthly, 5});
    add({"B", 300.00, 0, 100.00, 10.00, DebtType::FixedMonthly, 3});
    add({"C", 1000.00, 0, 100.00, 10.00, DebtType::FixedMonthly, 1});
    AccelerationOutcome outcome = evaluate(100);
    EXPECT_TRUE(outcome.complete()) << "a level of debts without balance must not hold the extra";
    expectRuns(working(1), {{1, 200.00}, {1, 100.00}});
    // Month 2: B needs 100 of its 200, the other 100 goes to C; then C gets 100 + 100.
    expectRuns(working(2), {{1, 100.00}, {1, 200.00}, {2, 300.00}, {1, 100.00}});
}

TEST_F(Acceleration, ALevelWithoutInterestSharesTheExtraEqually)
{
    add({"H1", 1000.00, 0, 100.00, -1, DebtType::FixedMonthly, 2});
    add({"H2", 1000.00, 0, 100.00, -1, DebtType::FixedMonthly, 2});
    add({"L", 1000.00, 0, 100.00, 50.00, DebtType::FixedMonthly, 1});
    evaluate(100);
    EXPECT_EQ(runsOf(working(0)).at(0).amount, 150.00);
    EXPECT_EQ(runsOf(working(1)).at(0).amount, 150.00);
    EXPECT_EQ(runsOf(working(2)).at(0).amount, 100.00);
}

// The classic orders. Each list is worked month by month on paper; I is a period's
// interest, "owes" is balance plus I, and the extra of a month is A.

// Snowball, A = 100. Card 300 at 1 % a month pays 50, Car 1000 without interest
// pays 100, Store 200 at 2 % pays 20; smallest balance first: Store, Card, Car.
//   1: Store 200 + I 4 = 204, pays 20 + 100 = 120, 84 left. Card 303 - 50 = 253.
//      Car 900.
//   2: Store owes 84 + 1.68 = 85.68 < 120: it finishes; 100 + 20 - 85.68 = 34.32 of
//      the month goes on to the next smallest, Card: 50 + 34.32 = 84.32, so
//      255.53 - 84.32 = 171.21. Car 800. From month 3, A = 100 + Store's 20.
//   3: Card 171.21 + 1.7121 = 172.9221 - (50 + 120) = 2.9221. Car 700.
//   4: Card owes 2.9221 + 0.029221 = 2.951321: it finishes, and
//      120 + 50 - 2.951321 = 167.048679 goes to Car: 100 + 167.048679, so
//      700 - 267.048679 = 432.951321. From month 5, A = 170.
//   5: Car pays 270: 162.951321 left. 6: Car pays its last 162.951321.
// Every month but the last spends 50 + 100 + 20 + 100 = 270; the interest is
// 7 + 4.21 + 1.7121 + 0.029221 = 12.951321.
TEST_F(Acceleration, SnowballPaysTheSmallestBalanceFirstAndRollsEachPaymentOn)
{
    add({"Card", 300.00, 12, 50.00, 40.00});
    add({"Car", 1000.00, 0, 100.00, 0.00});
    add({"Store", 200.00, 24, 20.00, 30.00});
    AccelerationOutcome outcome = evaluate(100, SpreadMethod::Snowball);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.months, 6);
    EXPECT_EQ(outcome.firstPayoffMonth, 2);
    EXPECT_NEAR(outcome.interestPaid, 12.951321, 1e-9);
    expectRuns(working(0), {{1, 50.00}, {1, 84.32}, {1, 170.00}, {1, 2.951321}});
    expectRuns(working(1), {{3, 100.00}, {1, 267.048679}, {1, 270.00}, {1, 162.951321}});
    expectRuns(working(2), {{1, 120.00}, {1, 85.68}});
}

// Snowball, A = 1000, with Big (5000 without interest, paying 100) first in the list
// and forty debts of 10.00 paying 1.00 each. Month 1 serves them one after another,
// in list order since their balances tie: each needs 10 of its 1 + A and hands on
// the 991, 982, ... left, so all forty finish and Big gets 100 + 1000 - 40 x 9 = 740.
// From month 2, A = 1000 + 40 x 1.00: Big pays 1140 on its 4260 three times, then
// its last 840.
TEST_F(Acceleration, SnowballServesAsManyDebtsInAMonthAsTheExtraPaysOff)
{
    add({"Big", 5000.00, 0, 100.00, 0.00});
    std::vector<std::string> names;
    for (int i = 1; i <= 40; ++i)
        names.push_back("S" + std::to_string(i));
    for (const std::string& name : names)
        add({name.c_str(), 10.00, 0, 1.00, 0.00});
    AccelerationOutcome outcome = evaluate(1000, SpreadMethod::Snowball);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.months, 5);
    EXPECT_EQ(outcome.firstPayoffMonth, 1);
    expectRuns(working(0), {{1, 740.00}, {3, 1140.00}, {1, 840.00}});
    for (std::size_t i = 1; i <= names.size(); ++i)
        expectRuns(working(i), {{1, 10.00}});
}

// Avalanche with no extra at all: the roll-over alone pays the debts off. Half is
// half-monthly, 100 at 1 % a half-month, paying 60 a half-month; Percent is 10 % of
// 500 with a minimum of 30, so 50 a month, at 1 % a month; Loan 400 at 2 % pays 40.
// Half and Loan both charge 24 % a year: the tie goes to Half, first in the list.
//   1: Half: 100 + 1 - 60 = 41, then owes 41 + 0.41 = 41.41 and finishes; of its
//      2 x 60 it needed 101.41, and 18.59 goes on to Loan (24 % before Percent's
//      12 %): 40 + 18.59 = 58.59, so 408 - 58.59 = 349.41. Percent 505 - 50 = 455.
//      From month 2, A = 120.
//   2: Loan 349.41 + 6.9882 - 160 = 196.3982. Percent 459.55 - 50 = 409.55.
//   3: Loan 196.3982 + 3.927964 - 160 = 40.326164. Percent 413.6455 - 50 = 363.6455.
//   4: Loan owes 40.326164 + 0.80652328 = 41.13268728 and finishes; 120 + 40 -
//      41.13268728 = 118.86731272 goes to Percent: 168.86731272, so 367.281955 -
//      168.86731272 = 198.41464228. From month 5, A = 160.
//   5: Percent owes 198.41464228 + 1.9841464228 = 200.3987887028, its last payment.
// Months 1 to 4 spend 2 x 60 + 50 + 40 = 210 each.
TEST_F(Acceleration, AvalanchePaysTheHighestRateFirstAndTheListOrderBreaksATie)
{
    add({"Half", 100.00, 24, 60.00, -1, DebtType::FixedSemiMonthly});
    add({"Percent", 500.00, 12, 0.00, -1, DebtType::PercentOfBalance, -1, 10, 30});
    add({"Loan", 400.00, 24, 40.00, -1});
    AccelerationOutcome outcome = evaluate(0, SpreadMethod::Avalanche);
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(outcome.months, 5);
    EXPECT_EQ(outcome.firstPayoffMonth, 1);
    EXPECT_NEAR(outcome.interestPaid, 40.3987887028, 1e-9);
    expectRuns(working(0), {{1, 60.00}, {1, 41.41}});
    expectRuns(working(1), {{3, 50.00}, {1, 168.86731272}, {1, 200.3987887028}});
    expectRuns(working(2), {{1, 58.59}, {2, 160.00}, {1, 41.13268728}});
}

// Without interest, so the figures need no working: equal balances (snowball) or
// equal rates (avalanche) serve the first debt of the list, and the minimums only
// pay nothing beyond each debt's own payment, not even what a paid-off debt frees.
TEST_F(Acceleration, ClassicOrdersBreakTiesByTheListAndTheBaselinePaysOnlyTheMinimums)
{
    struct Case {
        const char* what;
        SpreadMethod method;
        std::vector<ScheduleRun> first, second;
    };
    const Case cases[] = {
        // 100 + 50 a month: 300 in two months; then the second gets 150 + 50.
        {"snowball tie", SpreadMethod::Snowball, {{2, 150.00}}, {{2, 50.00}, {1, 200.00}}},
        {"avalanche tie", SpreadMethod::Avalanche, {{2, 150.00}}, {{2, 50.00}, {1, 200.00}}},
        {"minimums only", SpreadMethod::MinimumsOnly, {{3, 100.00}}, {{6, 50.00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearList(mainDebtList);
        add({"First", 300.00, 0, 100.00, 10.00});
        add({"Second", 300.00, 0, 50.00, 90.00});
        ASSERT_EQ(beginAcceleration(acceleration), 2);
        AccelerationOutcome outcome = runAcceleration(acceleration, 50, c.method);
        EXPECT_TRUE(outcome.complete());
        expectRuns(working(0), c.first);
        expectRuns(working(1), c.second);
    }
}

TEST_F(Acceleration, MinimumsOnlyKeepTheRulesOfTheAcceleration)
{
    // The one debt of the first worked case: the same runs whatever the extra.
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    AccelerationOutcome outcome = evaluate(500, SpreadMethod::MinimumsOnly);
    EXPECT_EQ(outcome.months, 11);
    expectRuns(working(0), {{10, 100.00}, {1, 58.984880012}});
    EXPECT_EQ(acceleration.working.accelerationAmount, 0.0);

    // A payment below its interest never ends, and the bound names the debt.
    clearList(mainDebtList);
    add({"Loan", 1000.00, 24, 10.00, 60.00});
    outcome = evaluate(0, SpreadMethod::MinimumsOnly);
    // 2 % a month against 10.00 paid, the balance passes the largest kept number
    // in month 1198, just before the bound.
    EXPECT_EQ(outcome.months, 1198);
    EXPECT_TRUE(outcome.tooLargeToCompute);
    EXPECT_EQ(outcome.neverPaidOff, std::vector<int>{1});
}

// The comparison's baseline keeps no runs and takes its own pass, yet stops where the
// run stops: at the twice-monthly card at 1800 % whose balance grows too large, with
// the car after it keeping what it owed, and the loan paid off in month 11 before.
TEST_F(Acceleration, TheComparedBaselineStopsWhereItsRunStops)
{
    add({"Loan", 1000.00, 12, 100.00, 60.00});
    add({"Card", 1000.00, 1800, 10.00, 10.00, DebtType::FixedSemiMonthly});
    add({"Car", 5000.00, 6, 50.00, 400.00});
    ASSERT_EQ(beginAcceleration(acceleration), 3);
    std::vector<double> runBalances, simulatedBalances;
    AccelerationOutcome run = runAcceleration(acceleration, 0, SpreadMethod::MinimumsOnly, &runBalances);
    AccelerationOutcome simulated = simulateAcceleration(acceleration, 0, SpreadMethod::MinimumsOnly, &simulatedBalances);
    EXPECT_TRUE(run.tooLargeToCompute);
    EXPECT_TRUE(run.balanceGrew);
    EXPECT_EQ(run.neverPaidOff, std::vector<int>{2});
    EXPECT_EQ(run.firstPayoffMonth, 11);
    expectSimulatedAsRun(simulated, simulatedBalances, run, runBalances);
}

// The simulated ways that pay their months through compact arrays of their own: each
// stops where its run stops when an amount grows too large (the twice-monthly card
// at 1800 %), and the share of interest goes on as its run does once no debt left
// has a share (the interest-free loan without totals).
TEST_F(Acceleration, EveryComparedWayStopsAndGoesOnWhereItsRunDoes)
{
    struct List {
        const char* what;
        std::vector<Terms> debts;
    };
    const List lists[] = {
        {"too large",
         {{"Loan", 1000.00, 12, 100.00, 60.00},
          {"Card", 1000.00, 1800, 10.00, 10.00, DebtType::FixedSemiMonthly},
          {"Car", 5000.00, 6, 50.00, 400.00}}},
        {"without a share",
         {{"Loan", 1000.00, 12, 100.00, 60.00},
          {"Free", 3000.00, 0, 50.00, -1},
          {"Twice", 800.00, 18, 40.00, 90.00, DebtType::FixedSemiMonthly}}},
    };
    for (const List& list : lists) {
        clearList(mainDebtList);
        for (const Terms& terms : list.debts)
            add(terms);
        ASSERT_EQ(beginAcceleration(acceleration), 3);
        for (SpreadMethod method : {SpreadMethod::ShareOfInterest, SpreadMethod::Snowball, SpreadMethod::Avalanche,
                                    SpreadMethod::MinimumsOnly}) {
            SCOPED_TRACE(testing::Message() << list.what << ", way " << static_cast<int>(method));
            std::vector<double> runBalances, simulatedBalances;
            AccelerationOutcome run = runAcceleration(acceleration, 75, method, &runBalances);
            AccelerationOutcome simulated = simulateAcceleration(acceleration, 75, method, &simulatedBalances);
            EXPECT_EQ(run.tooLargeToCompute, list.debts[1].ratePercent > 100);
            expectSimulatedAsRun(simulated, simulatedBalances, run, runBalances);
            expectRunsRepayTheBalances(acceleration, run);
        }
    }
}

TEST_F(Acceleration, TheBalanceOfEveryMonthIsRecordedWhenAsked)
{
    add({"X", 300.00, 0, 100.00, 10.00});
    add({"Y", 200.00, 0, 100.00, 10.00});
    ASSERT_EQ(beginAcceleration(acceleration), 2);
    std::vector<double> balances;
    runAcceleration(acceleration, 100, SpreadMethod::Snowball, &balances);
    // 500 at the start, 300 a month paid: 200, then nothing.
    EXPECT_EQ(balances, (std::vector<double>{500.00, 200.00, 0.00}));
}

}
}
