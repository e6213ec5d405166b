/*
 * Runs ReportFiles against a real directory: create starts the reports amort.dat and plan.dat, the
 * write methods or the sinks fill them, and commit puts both in place; readPlanFile then reads the
 * plan back. create and commit return an error or nothing, so ASSERT_FALSE on them asks for
 * success. The cases cover the line format, the errors of parsing, obstacles and links at a
 * report's name, leftovers of killed runs, and runs that never reach commit. Several tests count
 * the entries of the directory to show that no temporary file stays behind.
 */
#include <gtest/gtest.h>

#include "tests/child_process.h"
#include "tests/test_files.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>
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

// Gives each test an empty directory of its own. The two debt lists are globals that outlive a
// test, so they are emptied afterwards to keep one test's debts out of the next.
class ReportFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep apart tests that run at the same time. A
        // directory left under the same name by an earlier run is removed first, since the counts
        // of entries need an empty start.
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
    // writePlanLine puts the date before the text as plain numbers with one blank after each,
    // while a schedule line is written as it is given, even when empty.
    EXPECT_EQ(readAll(directory / "plan.dat"), "1 5 2027 pay $100.00 to   Loan\r\n12 31 2027 pay $58.98 to   Loan\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2)
        << "nothing but the two reports is left behind";
}

TEST_F(ReportFilesTest, PlanReadsBackAsDatedEntriesWithTheirLeadingBlank)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Loan");
    debt->Principle_Balance.set(300.00);
    // Without interest, 300.00 at 100.00 a month is paid off in exactly three months. That gives
    // the three plan entries and the 3 * (2 + 1) = 9 listing lines expected below.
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
    // The evaluation writes through files.sinks(), so this test follows the whole path from a debt
    // to the files and back to dated entries.
    evaluateSchedule(mainDebtList, 0, Date(11, 2, 2027), 1, platform::defaultFontTextWidth, files.sinks());
    ASSERT_FALSE(files.commit());

    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_FALSE(reading.error) << reading.error->message;
    ASSERT_EQ(reading.entries.size(), 3u);
    // Evaluated from November 2 with a due day of 15, the first payment falls in December, not on
    // November 15, and the second crosses into the next year.
    EXPECT_EQ(reading.entries[0].dueDate, Date(12, 15, 2027));
    EXPECT_EQ(reading.entries[1].dueDate, Date(1, 15, 2028));
    EXPECT_EQ(reading.entries[2].dueDate, Date(2, 15, 2028));
    // readPlanFile keeps the blank after the year as the first character of the text, whereas
    // readPlan drops it.
    EXPECT_EQ(reading.entries[0].text, " pay $100.00 to   Loan");
    std::string amort = readAll(directory / "amort.dat");
    EXPECT_EQ(std::count(amort.begin(), amort.end(), '\n'), 9) << "three months of two lines and a separator";
}

TEST_F(ReportFilesTest, ReadingAcceptsBareLineFeedsAndSkipsBlankLines)
{
    // The last line also begins with two blanks, which are skipped before the month is read.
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
    // The leading blank counts towards the limit, so only 126 of the 200 x's are kept: 1 + 126 =
    // 127.
    EXPECT_EQ(reading.entries[0].text, " " + std::string(126, 'x'));
}

// The line is a std::string because one case holds a NUL byte, at which a C string would end. The
// message is the part that follows the path.
struct BadLine {
    std::string line;
    const char* message;
};

TEST_F(ReportFilesTest, BadLinesAreRejectedWithTheirLineAndReason)
{
    // A sign or a missing third number fails as a bad start, before any range is looked at; a
    // range error repeats the number that was read.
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
    // Only a missing file is an error; an empty plan.dat reads as no entries and no error.
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_TRUE(reading.error);
    EXPECT_NE(reading.error->message.find("cannot open"), std::string::npos);
}

TEST_F(ReportFilesTest, AReportThatCannotBeCreatedIsAnError)
{
    ReportFiles files;
    auto error = files.create(directory / "missing");
    ASSERT_TRUE(error);
    // The listing is started before the plan, so its name is the one reported. The reason speaks
    // of the directory because a report begins as a temporary file there, not under its final
    // name.
    EXPECT_EQ(error->message, "cannot write " + (directory / "missing" / "amort.dat").string() +
                                  ": cannot create a file in " + (directory / "missing").string() +
                                  ": No such file or directory");
}

// What stands at a report's name and is no file to write over is refused before
// anything is written, as the exports refuse it.
TEST_F(ReportFilesTest, WhatIsNoReportToReplaceIsRefusedAndKept)
{
    // make puts the obstacle at the path it is given, and reason is the expected end of the
    // message.
    struct Case { const char* what; std::function<void(const fs::path&)> make; const char* reason; };
    // Opening a pipe for writing would wait until something reads from it. The device stands
    // behind a symbolic link, so the check has to look at the link's target; a link to a regular
    // file is accepted in a later test.
    const Case cases[] = {
        {"a directory", [](const fs::path& at) { fs::create_directory(at); }, "it is a directory"},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, "it is not a regular file"},
        {"a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }, "it is not a regular file"},
        {"a write-protected file",
         [](const fs::path& at) {
             writeText(at, "1 1 2027 pay $5.00 to   Kept\r\n");
             // Renaming a new file over this one needs write permission on the directory only, so
             // the file's own mode protects nothing unless it is checked explicitly.
             ASSERT_EQ(::chmod(at.c_str(), 0444), 0);
         },
         "it is write-protected"},
    };
    // Each obstacle is tried at both names while the other name holds an ordinary report. With
    // plan.dat blocked, a count of 2 shows that nothing begun for amort.dat is left either.
    for (const char* name : {amortFileName, planFileName}) {
        for (const Case& c : cases) {
            // The obstacle of the previous case, whatever its kind, has to be gone before the next
            // one is made.
            fs::remove_all(directory);
            fs::create_directories(directory);
            writeText(directory / "amort.dat", "old listing\r\n");
            writeText(directory / "plan.dat", "1 1 2027 pay $5.00 to   Old\r\n");
            fs::remove(directory / name);
            c.make(directory / name);
            ReportFiles files;
            auto error = files.create(directory);
            ASSERT_TRUE(error) << name << ", " << c.what;
            EXPECT_EQ(error->message, "cannot write " + (directory / name).string() + ": " + c.reason);
            EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2)
                << name << ", " << c.what << ": nothing was started";
        }
        // This looks at the file of the last case, since the directory is cleared only at the
        // start of a round. The write-protected file therefore has to stay the last row of the
        // table.
        EXPECT_EQ(readAll(directory / name), "1 1 2027 pay $5.00 to   Kept\r\n");
    }
}

TEST_F(ReportFilesTest, AReportThatCannotTakeItsNameLeavesTheLastPair)
{
    writeText(directory / "plan.dat", "1 1 2027 pay $5.00 to   Old\r\n");
    ReportFiles files;
    ASSERT_FALSE(files.create(directory));
    files.writeScheduleLine("new listing");
    files.writePlanLine(Date(2, 2, 2027), "pay $6.00 to   New");
    // The directory appears only after create has passed its checks, so the failure comes in
    // commit: a file cannot be renamed over a directory.
    fs::create_directories(directory / "amort.dat" / "in the way");
    auto error = files.commit();
    ASSERT_TRUE(error);
    // rfind with position 0 matches only at the very start, which leaves the system's own wording
    // after the last colon open.
    EXPECT_EQ(error->message.rfind("cannot write " + (directory / "amort.dat").string() + ": cannot replace the file: ", 0),
              0u)
        << error->message;
    EXPECT_EQ(readAll(directory / "plan.dat"), "1 1 2027 pay $5.00 to   Old\r\n")
        << "the plan stays with the listing it belongs to";
    // The two entries are the directory in the way and the old plan.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2)
        << "no unfinished file is left behind";
}

TEST_F(ReportFilesTest, ALinkedReportStaysALinkAndItsTargetGetsTheReport)
{
    fs::create_directory(directory / "kept");
    writeText(directory / "kept" / "listing.txt", "old listing\r\n");
    // One link is relative and the other absolute. A relative target counts from the directory of
    // the link, not from the working directory of the process.
    fs::create_symlink("kept/listing.txt", directory / "amort.dat");
    fs::create_symlink(directory / "kept" / "plan.txt", directory / "plan.dat");
    ReportFiles files;
    ASSERT_FALSE(files.create(directory));
    files.writeScheduleLine("new listing");
    files.writePlanLine(Date(2, 2, 2027), "pay $6.00 to   New");
    ASSERT_FALSE(files.commit());
    // A rename onto the link's own name would put a plain file in its place and leave the target
    // with the old text, so the report has to be put at the target.
    EXPECT_EQ(fs::read_symlink(directory / "amort.dat"), "kept/listing.txt");
    EXPECT_EQ(fs::read_symlink(directory / "plan.dat"), directory / "kept" / "plan.txt");
    EXPECT_EQ(readAll(directory / "kept" / "listing.txt"), "new listing\r\n");
    EXPECT_EQ(readAll(directory / "kept" / "plan.txt"), "2 2 2027 pay $6.00 to   New\r\n");
    // Only the two targets may be in their directory, so no temporary file stays beside them
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory / "kept"), fs::directory_iterator()), 2);
}

// Left by killed runs: of this version, a temporary file beside its report; of
// earlier ones, ".amort.dat.PID.part" of a process that is gone. A user's files
// that only look alike stay.
TEST_F(ReportFilesTest, WhatKilledRunsLeftIsRemovedAndNothingElse)
{
    // The child ends at once and is waited for, which leaves a process id that no longer runs.
    // _exit skips the exit handlers and the flushing of buffers that the child shares in copy with
    // the test program.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(testing::waitForChild(gone), "exit 0");
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> left = {
        ".amort.dat.Ab12Cd.tmp", ".plan.dat.x9Y8z7.tmp", ".amort.dat." + std::to_string(gone) + ".part",
        ".plan.dat." + std::to_string(gone) + ".part",
    };
    // Each name misses some part of the pattern: it goes on after ".tmp", has letters or nothing
    // where the process id belongs, lacks the leading dot, or names no report. The first fits
    // entirely, but its process is this test and still runs.
    const std::vector<std::string> kept = {
        ".amort.dat." + running + ".part",   // a run still going
        ".amort.dat.Ab12Cd.tmp.keep", ".amort.dat.12x4.part", ".amort.dat..part", "amort.dat.part",
        ".amort.dat.notes", ".notes.dat.Ab12Cd.tmp", "my.part", "my.tmp",
    };
    fs::create_directory(directory / "sub");
    for (const std::string& name : left)
        writeText(directory / name, std::string(4096, 'x'));
    for (const std::string& name : kept)
        writeText(directory / name, "mine");
    writeText(directory / "sub" / ".amort.dat.Ab12Cd.tmp", "not beside the report");
    ReportFiles files;
    // The leftovers may go in either call; only the state after both is checked.
    ASSERT_FALSE(files.create(directory));
    ASSERT_FALSE(files.commit());
    for (const std::string& name : left)
        EXPECT_FALSE(fs::exists(directory / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(readAll(directory / name), "mine") << name;
    EXPECT_EQ(readAll(directory / "sub" / ".amort.dat.Ab12Cd.tmp"), "not beside the report");
}

TEST_F(ReportFilesTest, AnUnfinishedEvaluationLeavesTheLastCompleteReports)
{
    writeText(directory / "plan.dat", "1 1 2027 pay $5.00 to   Old\r\n");
    {
        // The block ends the object's life without a commit, so its destructor has to remove the
        // temporary files. The count of 1 below is the old plan alone.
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
    // commit puts plan.dat in place even though no plan line was written. Otherwise reading it
    // would fail, or an older plan would stand beside the new listing.
    ASSERT_FALSE(files.commit());
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    EXPECT_FALSE(reading.error);
    EXPECT_TRUE(reading.entries.empty());
}

}
}
