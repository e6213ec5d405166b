// The simulations at the edges of their numbers: amounts that grow past what can be
// computed are reported, never listed as inf or nan; the extra is shared so that no
// planned payment is negative or below a debt's own payment, and every dollar of a
// debt is planned on a date.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "acceleration/acceleration.h"
#include "amortization/report_files.h"
#include "debts/debt_list.h"
#include "amortization/schedule.h"
#include "cli/commands.h"
#include "debts/number_text.h"
#include "platform/text_metric.h"
#include "tests/test_files.h"
#include "tests/cli_run.h"

namespace owezap {
namespace {

using testing::CliRun;
using testing::runCli;

bool showsNonFinite(const std::string& text)
{
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

TEST(PadColumn, WritesEveryDigitOfAnyValue)
{
    for (double value : {1e61, -1e61, 1e300, 123.456}) {
        std::string line = "x";
        padColumn(line, value, platform::defaultFontTextWidth);
        std::string text = formatTwoDecimals(value);
        ASSERT_GE(line.size(), text.size() + 2) << value;
        EXPECT_EQ(line.substr(line.size() - text.size() - 1), text + " ") << value;
        EXPECT_EQ(line.find_first_not_of(' ', 1), line.size() - text.size() - 1) << "only blanks before it";
    }
}

class ReportedNotListed : public ::testing::Test {
protected:
    void SetUp() override { directory = testing::freshDirectory("engine-limits"); }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string debtFile(const std::string& text)
    {
        auto path = directory / "debts.dbt";
        testing::writeText(path, text);
        return path.string();
    }
    std::filesystem::path directory;
};

// A balance that grows under a mistyped rate (1111 %, 1800 % for 18.00) reaches
// numbers that no column, file or total can hold: the user is told, with exit code 1,
// and no report file is replaced.
TEST_F(ReportedNotListed, BalancesThatGrowWithoutEndAreTold)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> options;
        std::string message;
    };
    // 5 x (1 + 11.11/12)^n passes the largest kept number, 1e13, after ln(2e12) /
    // ln(1.926) = 43.2 months; 1000 x 2.5^n (1800 % less 50.00 a month) after 25.1.
    const Case cases[] = {
        {"the 43-byte list", "Principle_Balance 5\nInterest_Rate 1111\nEND", {},
         "owezap-cli: The schedule stopped after 44 months: debt 1 never pays off (its balance grows too large "
         "to compute). No report files were written.\n"},
        {"a card at 1800 %",
         "BEGIN\r\n\tName_of_Debt Card\r\n\tPrinciple_Balance 1000.00\r\n\tInterest_Rate 1800.00\r\n"
         "\tAmount_of_Payment 50.00\r\nEND\r\n",
         {},
         "owezap-cli: The schedule stopped after 26 months: Card never pays off (its balance grows too large to "
         "compute). No report files were written.\n"},
        {"the card accelerated",
         "BEGIN\r\n\tName_of_Debt Card\r\n\tPrinciple_Balance 1000.00\r\n\tInterest_Rate 1800.00\r\n"
         "\tAmount_of_Payment 50.00\r\n\tTotal_Interest_on_Debt 10.00\r\nEND\r\n",
         {"--extra", "10"},
         "owezap-cli: The simulation stopped after 26 months: Card never pays off (its balance grows too large to "
         "compute).\n"},
    };
    for (const Case& c : cases) {
        testing::writeText(directory / "plan.dat", "1 1 2027 pay $1.00 to   Old\r\n");
        std::vector<std::string> arguments = {"amortize", debtFile(c.file), "--today", "2026-03-04", "--dir",
                                              directory.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.err, c.message) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_FALSE(std::filesystem::exists(directory / "amort.dat")) << c.what;
        EXPECT_EQ(testing::readAll(directory / "plan.dat"), "1 1 2027 pay $1.00 to   Old\r\n") << c.what;
    }
    CliRun accelerate = runCli({"accelerate", debtFile(cases[2].file), "--extra", "10"});
    EXPECT_EQ(accelerate.exitCode, 1);
    EXPECT_FALSE(showsNonFinite(accelerate.out + accelerate.err)) << accelerate.out << accelerate.err;
}

// What plan.dat plans for each debt: the sum of its dated payments and the smallest.
struct Planned {
    double total = 0.0;
    double smallest = 1e300;
    int payments = 0;
};

std::map<std::string, Planned> plannedByName(const std::filesystem::path& planDat)
{
    std::map<std::string, Planned> planned;
    PlanFileReading reading = readPlanFile(planDat);
    EXPECT_FALSE(reading.error);
    for (const PlanFileEntry& entry : reading.entries) {
        // " pay $83.33 to   Sofa"
        std::size_t dollar = entry.text.find('$');
        std::size_t to = entry.text.find(" to   ");
        double amount = parseDecimal(entry.text.substr(dollar + 1, to - dollar - 1)).value_or(-1);
        Planned& debt = planned[entry.text.substr(to + 6)];
        debt.total += amount;
        debt.smallest = std::min(debt.smallest, amount);
        ++debt.payments;
    }
    return planned;
}

// 1000.00 over 12 payments of 83.33 stores 12 x 83.33 - 1000 = -0.04 as its total
// interest. Its share of the extra must not go below 0: the Phone was planned at
// $42.86 against its $142.86, and $566.66 of it went without a dated payment.
TEST_F(ReportedNotListed, ALoanWithANegativeTotalInterestTakesNoShareAndNothingIsUnderpaid)
{
    const std::string file = debtFile(
        "BEGIN\r\n\tName_of_Debt Sofa\r\n\tPrinciple_Balance 1000.00\r\n\tInterest_Rate 0.00\r\n"
        "\tTotal_Interest_on_Debt -0.04\r\n\tAmount_of_Payment 83.33\r\n\tNumber_of_Payments 12\r\nEND\r\n"
        "BEGIN\r\n\tName_of_Debt Phone\r\n\tPrinciple_Balance 1000.00\r\n\tInterest_Rate 0.00\r\n"
        "\tTotal_Interest_on_Debt 0.02\r\n\tAmount_of_Payment 142.86\r\n\tNumber_of_Payments 7\r\nEND\r\n");
    CliRun accelerate = runCli({"accelerate", file, "--extra", "100.00"});
    ASSERT_EQ(accelerate.exitCode, 0) << accelerate.err;
    EXPECT_EQ(accelerate.out.find("$-"), std::string::npos) << accelerate.out;

    CliRun amortize = runCli({"amortize", file, "--extra", "100.00", "--today", "2026-03-04", "--dir",
                              directory.string()});
    ASSERT_EQ(amortize.exitCode, 0) << amortize.err;
    std::map<std::string, Planned> planned = plannedByName(directory / "plan.dat");
    ASSERT_EQ(planned.size(), 2u);
    for (const auto& [name, debt] : planned) {
        EXPECT_NEAR(debt.total, 1000.0, 1.0) << name << ": every dollar is planned on a date";
        EXPECT_GT(debt.smallest, 0.0) << name;
    }
    // The Phone takes all of the extra, 242.86 a month; the Sofa, without interest to
    // save, keeps its own 83.33 until then, and from month 6 takes the extra and the
    // Phone's payment as well: 326.19, then the 257.16 left.
    EXPECT_EQ(planned["Phone"].payments, 5);
    EXPECT_NEAR(planned["Phone"].smallest, 1000 - 4 * 242.86, 1e-6);
    EXPECT_EQ(planned["Sofa"].payments, 7);
    EXPECT_NEAR(planned["Sofa"].smallest, 83.33, 1e-6);
}

TEST(AccelerationAmount, NothingOrLessIsNoExtra)
{
    AccelerationRun acceleration;
    for (double extra : {-0.0, -100.0, -0.001}) {
        auto debt = std::make_unique<Debt>();
        debt->Name_of_Debt.set("Visa");
        debt->Principle_Balance.set(1000.0);
        debt->Interest_Rate.set(12.0);
        debt->Amount_of_Payment.set(100.0);
        debt->Total_Interest_on_Debt.set(58.98);
        mainDebtList.add(std::move(debt));
        beginAcceleration(acceleration);
        ASSERT_TRUE(runAcceleration(acceleration, extra).complete()) << extra;
        std::vector<std::string> lines = accelerationPlanLines(acceleration.working, acceleration.context);
        EXPECT_EQ(lines.front(), "Accelerated Debt Reduction Plan using $0.00 extra per month") << extra;
        EXPECT_EQ(lines[2], "    make 10 payments of $100.00") << extra;
            clearList(mainDebtList);
    }
}

// An extra of 1e59 would show and plan more digits than any file keeps.
TEST(AccelerationAmount, BeyondTheLargestKeptNumberIsToldNotPlanned)
{
    AccelerationRun acceleration;
    auto debt = std::make_unique<Debt>();
    debt->Principle_Balance.set(1000.0);
    debt->Amount_of_Payment.set(100.0);
    mainDebtList.add(std::move(debt));
    beginAcceleration(acceleration);
    AccelerationOutcome outcome = runAcceleration(acceleration, 1e59);
    EXPECT_FALSE(outcome.complete());
    EXPECT_TRUE(outcome.tooLargeToCompute);
    EXPECT_EQ(neverPaidOffMessage(acceleration.working, outcome),
              "The simulation stopped after 0 months: the totals grow too large to compute.");
    clearList(mainDebtList);
}

}
}
