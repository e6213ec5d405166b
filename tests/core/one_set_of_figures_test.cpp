// The same list gives one set of figures: Compare Methods' minimums only is the
// listing before acceleration, the acceleration's interest is the listing's of its
// schedules, and every savings shown is the difference of the totals shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acceleration/acceleration.h"
#include "acceleration/method_comparison.h"
#include "amortization/schedule.h"
#include "calendar/date.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "debts/number_text.h"
#include "exports/accelerated_schedule.h"
#include "platform/text_metric.h"

namespace owezap {
namespace {

const Date today(12, 20, 2026);

// A 1e12 loan at 27.6 % paid off in 360 months, as Evaluate works out its payment.
constexpr const char* largeLoan = "BEGIN\n"
                                  "\tName_of_Debt Large\n"
                                  "\tType_of_Debt Fixed Monthly Payments\n"
                                  "\tPrinciple_Balance 1000000000000.00\n"
                                  "\tInterest_Rate 27.60\n"
                                  "\tTotal_Cost_of_Debt 8282306339053.42\n"
                                  "\tTotal_Interest_on_Debt 7282306339053.42\n"
                                  "\tAmount_of_Payment 23006406497.38\n"
                                  "\tDay_First_Payment_Due 1\n"
                                  "\tNumber_of_Payments 360\n"
                                  "END\n";

class OneSetOfFigures : public testing::Test {
protected:
    void TearDown() override { clearList(mainDebtList); }

    void read(std::istream& in)
    {
        clearList(mainDebtList);
        ASSERT_FALSE(readDebtList(in, mainDebtList));
    }
    void readText(const std::string& text)
    {
        std::istringstream in(text);
        read(in);
    }
    // The first debts of the sample list.
    void readSample(std::size_t debts = 3)
    {
        std::ifstream in(std::string(OWEZAP_TEST_DATA) + "/sample_debts.dbt", std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        std::string text = whole.str();
        std::size_t end = 0;
        for (std::size_t i = 0; i < debts && end != std::string::npos; ++i) {
            end = text.find("END", end);
            if (end != std::string::npos)
                end = text.find('\n', end) + 1;
        }
        readText(end == std::string::npos ? text : text.substr(0, end));
        ASSERT_EQ(mainDebtList.size(), debts);
    }

    // The listing of the main list, with the schedules its debts carry.
    ScheduleTotals listing(std::vector<std::string>* planTexts = nullptr)
    {
        ScheduleSinks sinks;
        if (planTexts)
            sinks.planLine = [planTexts](const Date&, const std::string& text) { planTexts->push_back(text); };
        return evaluateSchedule(mainDebtList, 0, today, 1, platform::defaultFontTextWidth, sinks);
    }
};

// The sample's credit card pays 5 % of its balance, at least 10.00: the minimums pay
// 50.00, then 48.125 of 962.50, and so on down to the minimum, in 66 months, as the
// listing does, where the minimums once paid 50.00 to the end (24 months, 157.95).
TEST_F(OneSetOfFigures, APercentageDebtsMinimumFallsWithItsBalanceAsInTheListing)
{
    readSample(1);
    const ScheduleTotals before = listing();
    AccelerationRun acceleration;
    beginAcceleration(acceleration);
    const std::vector<MethodResult> results = compareMethods(acceleration, 0);
    const AccelerationOutcome& minimums = results.back().outcome;
    EXPECT_EQ(minimums.months, 66);
    EXPECT_EQ(minimums.months, before.monthsBefore);
    EXPECT_EQ(formatTwoDecimals(minimums.interestPaid), "298.25");
    EXPECT_EQ(minimums.interestPaid, before.totalInterestBefore);

    AccelerationOutcome run = runAcceleration(acceleration, 0, SpreadMethod::MinimumsOnly);
    EXPECT_EQ(run.interestPaid, minimums.interestPaid);
    std::vector<std::pair<int, double>> runs;
    acceleration.working.at(0)->paymentSchedule->forEach(
        [&](const PaymentRun* r) { runs.push_back({r->count.valueOr(0), r->amount.valueOr(0.0)}); });
    ASSERT_GT(runs.size(), 3u);
    EXPECT_EQ(runs[0], (std::pair<int, double>{1, 50.00}));
    EXPECT_EQ(runs[1], (std::pair<int, double>{1, 0.05 * 962.50}));
    EXPECT_EQ(runs[runs.size() - 2].second, 10.00);
    // Its terms stay a percentage of the balance.
    EXPECT_EQ(acceleration.working.at(0)->Type_of_Debt.valueOr(DebtType::FixedMonthly), DebtType::PercentOfBalance);

    // The ways that pay extra still fix its payment at the first month's.
    AccelerationOutcome share = runAcceleration(acceleration, 0);
    EXPECT_EQ(share.months, 24);
    EXPECT_EQ(formatTwoDecimals(share.interestPaid), "157.95");
    clearList(acceleration.working);
}

// The sample list with $150 a month: the comparison's minimums only is the listing
// before acceleration (361 months, 134916.27 of interest; once 134775.96), and what
// the program's own way saves against it is the amortization's savings.
TEST_F(OneSetOfFigures, TheComparisonsMinimumsAreTheListingBeforeAndItsSavingsTheAmortizations)
{
    readSample();
    AccelerationRun acceleration;
    beginAcceleration(acceleration);
    const std::vector<MethodResult> results = compareMethods(acceleration, 150);
    AcceleratedSchedule schedule = runAcceleratedSchedule(150, SpreadMethod::ShareOfInterest, today, 1, {});
    ASSERT_FALSE(schedule.failure);
    const ScheduleTotals& totals = schedule.totals;
    EXPECT_EQ(results.back().outcome.months, totals.monthsBefore);
    EXPECT_EQ(formatTwoDecimals(results.back().outcome.interestPaid), "134916.27");
    EXPECT_EQ(results.back().outcome.interestPaid, totals.totalInterestBefore);
    EXPECT_EQ(formatTwoDecimals(results.front().outcome.interestPaid), "28264.35");
    EXPECT_EQ(results.front().outcome.interestPaid, totals.totalInterestAfter);
    ASSERT_TRUE(results.front().interestSaved);
    EXPECT_EQ(formatTwoDecimals(*results.front().interestSaved), "106651.92");
    EXPECT_EQ(formatTwoDecimals(totals.savings), "106651.92");
    clearList(acceleration.working);
}

// On 1e12 at 27.6 % a balance grown by its factor, b (1 + q) - p, drifted $13.55 from
// the listing's b + I - p in 360 months: with $1000000 a month the listing was left
// owing after the acceleration's last payment and planned six "pay $0.00" while it
// grew. Now every way's interest is the listing's, to the last bit.
TEST_F(OneSetOfFigures, ALargeLoansListingPaysItOffWhereTheAccelerationDoes)
{
    for (double extra : {0.0, 150.0, 1000000.0}) {
        for (SpreadMethod method : comparedMethods) {
            SCOPED_TRACE(testing::Message() << extra << " " << methodName(method));
            readText(largeLoan);
            AccelerationRun acceleration;
            beginAcceleration(acceleration);
            AccelerationOutcome outcome = runAcceleration(acceleration, extra, method);
            ASSERT_TRUE(outcome.complete());
            commitAcceleration(acceleration);
            std::vector<std::string> plan;
            const ScheduleTotals totals = listing(&plan);
            ASSERT_FALSE(totals.stoppedEarly());
            EXPECT_EQ(totals.totalInterestAfter, outcome.interestPaid);
            EXPECT_EQ(totals.monthsAfter, outcome.months);
            EXPECT_EQ(plan.size(), static_cast<std::size_t>(outcome.months));
            for (const std::string& line : plan)
                EXPECT_FALSE(line.starts_with("pay $0.00")) << line;
            if (method == SpreadMethod::MinimumsOnly) {
                EXPECT_EQ(totals.totalInterestAfter, totals.totalInterestBefore);
            }
            clearList(acceleration.working);
        }
    }
    readText(largeLoan);
    AccelerationRun acceleration;
    beginAcceleration(acceleration);
    runAcceleration(acceleration, 1000000);
    EXPECT_EQ(formatTwoDecimals(acceleration.context.interestAfter), "7136017787668.67");
    clearList(acceleration.working);
}

// Each savings shown is the difference of the two totals shown beside it.
TEST_F(OneSetOfFigures, EverySavingsShownIsTheDifferenceOfTheTotalsShown)
{
    // 1000.00 at 12 % paying 100.00, with 100.00 extra: the listing's interest is
    // 58.98488 before and 31.117138581 after, so it costs 1058.98 and 1031.12, and
    // saves 27.86, where the unrounded 27.8677 would show 27.87.
    readText("BEGIN\n\tName_of_Debt Loan\n\tType_of_Debt Fixed Monthly Payments\n\tPrinciple_Balance 1000.00\n"
             "\tInterest_Rate 12.00\n\tTotal_Interest_on_Debt 60.00\n\tAmount_of_Payment 100.00\nEND\n");
    AcceleratedSchedule schedule = runAcceleratedSchedule(100, SpreadMethod::ShareOfInterest, today, 1, {});
    ASSERT_FALSE(schedule.failure);
    EXPECT_EQ(formatTwoDecimals(schedule.totals.totalCostBefore), "1058.98");
    EXPECT_EQ(formatTwoDecimals(schedule.totals.totalCostAfter), "1031.12");
    EXPECT_EQ(formatTwoDecimals(schedule.totals.savings), "27.86");
    // The acceleration: 60.00 of the list's total interest less 31.12.
    EXPECT_EQ(formatTwoDecimals(schedule.acceleration.savings), "28.88");
    EXPECT_EQ(schedule.acceleration.savings, 60.00 - 31.12);
}

TEST(RoundedToCents, IsTheAmountAsItIsWrittenReadBack)
{
    for (double value : {0.0, 0.005, 0.015, 1.005, 27.8677, -3.14159, 58.984880012, 9999999999999.99,
                         7136017787668.6748, 1e20, -0.004}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(roundedToCents(value), parseDecimal(formatTwoDecimals(value)).value());
    }
    EXPECT_EQ(formatTwoDecimals(differenceAsShown(1058.98488, 1031.117138581)), "27.86");
}

}
}
