#include <gtest/gtest.h>

#include "tests/test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "amortization/report_files.h"
#include "debts/debt_list.h"
#include "platform/text_metric.h"

namespace owezap {
namespace {

using namespace std::string_literals;

namespace fs = std::filesystem;
using testing::readAll;
using testing::writeText;

class ReportFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory = fs::path(::testing::TempDir()) /
                    ("owezap-reports-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override
    {
        fs::remove_all(directory);
        clearList(mainDebtList);
        clearList(workingDebtList);
    }
    fs::path directory;
};

TEST_F(ReportFilesTest, WritesEveryLineWithCarriageReturnAndLineFeed)
{
    ReportFiles files;
    ASSERT_FALSE(files.create(directory));
    files.writeScheduleLine("  1/  5/2027  first");
    files.writeScheduleLine("");
    files.writePlanLine(Date(1, 5, 2027), "pay $100.00 to   Loan");
    files.writePlanLine(Date(12, 31, 2027), "pay $58.98 to   Loan");
    ASSERT_FALSE(files.commit());
    EXPECT_EQ(readAll(directory / "amort.dat"), "  1/  5/2027  first\r\n\r\n");
    EXPECT_EQ(readAll(directory / "plan.dat"), "1 5 2027 pay $100.00 to   Loan\r\n12 31 2027 pay $58.98 to   Loan\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2)
        << "nothing but the two reports is left behind";
}

TEST_F(ReportFilesTest, PlanReadsBackAsDatedEntriesWithTheirLeadingBlank)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Loan");
    debt->Principle_Balance.set(300.00);
    debt->Interest_Rate.set(0.0);
    debt->Amount_of_Payment.set(100.00);
    debt->Day_First_Payment_Due.set(15);
    debt->paymentSchedule = std::make_unique<PaymentSchedule>();
    auto run = new PaymentRun;
    run->count.set(3);
    run->amount.set(100.00);
    debt->paymentSchedule->append(run);
    mainDebtList.add(std::move(debt));

    ReportFiles files;
    ASSERT_FALSE(files.create(directory));
    evaluateSchedule(mainDebtList, 0, Date(11, 2, 2027), 1, platform::defaultFontTextWidth, files.sinks());
    ASSERT_FALSE(files.commit());

    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_FALSE(reading.error) << reading.error->message;
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_EQ(reading.entries[0].dueDate, Date(12, 15, 2027));
    EXPECT_EQ(reading.entries[1].dueDate, Date(1, 15, 2028));
    EXPECT_EQ(reading.entries[2].dueDate, Date(2, 15, 2028));
    EXPECT_EQ(reading.entries[0].text, " pay $100.00 to   Loan");
    std::string amort = readAll(directory / "amort.dat");
    EXPECT_EQ(std::count(amort.begin(), amort.end(), '\n'), 9) << "three months of two lines and a separator";
}

TEST_F(ReportFilesTest, ReadingAcceptsBareLineFeedsAndSkipsBlankLines)
{
    writeText(directory / "plan.dat", "3 4 2027 pay $1.00 to   A\n\n  10 31 2027 pay $2.00 to   B\r\n");
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_FALSE(reading.error);
    ASSERT_EQ(reading.entries.size(), 2u);
    EXPECT_EQ(reading.entries[0].dueDate, Date(3, 4, 2027));
    EXPECT_EQ(reading.entries[0].text, " pay $1.00 to   A");
    EXPECT_EQ(reading.entries[1].dueDate, Date(10, 31, 2027));
    EXPECT_EQ(reading.entries[1].text, " pay $2.00 to   B");
}

TEST_F(ReportFilesTest, ALongTextIsKeptTo127Characters)
{
    writeText(directory / "plan.dat", "3 4 2027 " + std::string(200, 'x') + "\r\n");
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0].text, " " + std::string(126, 'x'));
}

struct BadLine {
    std::string line;
    const char* message;
};

TEST_F(ReportFilesTest, BadLinesAreRejectedWithTheirLineAndReason)
{
    const BadLine cases[] = {
        {"pay $1.00 to   A", "line 2: does not start with month, day and year"},
        {"3 4 pay $1.00 to   A", "line 2: does not start with month, day and year"},
        {"-3 4 2027 pay", "line 2: does not start with month, day and year"},
        {"13 4 2027 pay $1.00 to   A", "line 2: the month 13 is not 1 to 12"},
        {"0 4 2027 pay $1.00 to   A", "line 2: the month 0 is not 1 to 12"},
        {"3 32 2027 pay $1.00 to   A", "line 2: the day 32 is not 1 to 31"},
        {"3 0 2027 pay $1.00 to   A", "line 2: the day 0 is not 1 to 31"},
        {"3 4 0 pay $1.00 to   A", "line 2: the year 0 is not 1 to 9999"},
        {"3 4 10000 pay $1.00 to   A", "line 2: the year 10000 is not 1 to 9999"},
        {"3 4 2027 pay $1.00 to   \xFF", "line 2: a text holds a byte that is not UTF-8 text"},
        {"3 4 2027 pay $1.00 to   Vi\xC3", "line 2: a text holds a byte that is not UTF-8 text"},
        {"3 4 2027 pay $1.00 to   Vi\0sa"s, "line 2: a text holds a byte that is not UTF-8 text"},
    };
    for (const BadLine& c : cases) {
        fs::path path = directory / "plan.dat";
        writeText(path, std::string("1 1 2027 pay $5.00 to   Good\r\n") + c.line + "\r\n");
        PlanFileReading reading = readPlanFile(path);
        ASSERT_TRUE(reading.error) << c.line;
        EXPECT_EQ(reading.error->message, path.string() + " " + c.message) << c.line;
        EXPECT_TRUE(reading.entries.empty()) << "a bad file gives no entries: " << c.line;
    }
}

TEST_F(ReportFilesTest, AMissingPlanIsAnError)
{
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_TRUE(reading.error);
    EXPECT_NE(reading.error->message.find("cannot open"), std::string::npos);
}

TEST_F(ReportFilesTest, AReportThatCannotBeCreatedIsAnError)
{
    ReportFiles files;
    auto error = files.create(directory / "missing");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "cannot create " + (directory / "missing" / "amort.dat").string() +
                                  ": No such file or directory");
}

TEST_F(ReportFilesTest, AReportThatCannotTakeItsNameIsAnError)
{
    fs::create_directories(directory / "plan.dat" / "in the way");
    ReportFiles files;
    ASSERT_FALSE(files.create(directory));
    files.writePlanLine(Date(2, 2, 2027), "pay $6.00 to   New");
    auto error = files.commit();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message.rfind("cannot replace " + (directory / "plan.dat").string() + ": ", 0), 0u)
        << error->message;
    EXPECT_FALSE(fs::exists(directory / "amort.dat")) << "the listing stays with the plan it belongs to";
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1)
        << "no unfinished file is left behind";
}

TEST_F(ReportFilesTest, AnUnfinishedEvaluationLeavesTheLastCompleteReports)
{
    writeText(directory / "plan.dat", "1 1 2027 pay $5.00 to   Old\r\n");
    {
        ReportFiles files;
        ASSERT_FALSE(files.create(directory));
        files.writePlanLine(Date(2, 2, 2027), "pay $6.00 to   New");
        // Never committed: the evaluation did not end.
    }
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0].text, " pay $5.00 to   Old");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(ReportFilesTest, AnEvaluationWithoutAcceleratedPaymentsLeavesAnEmptyPlan)
{
    ReportFiles files;
    ASSERT_FALSE(files.create(directory));
    files.writeScheduleLine("");
    ASSERT_FALSE(files.commit());
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    EXPECT_FALSE(reading.error);
    EXPECT_TRUE(reading.entries.empty());
}

}
}
