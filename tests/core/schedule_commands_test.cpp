/*
 * Runs the accelerate, amortize, compare and export commands on small debt lists and checks the
 * exit code, standard output, standard error and the report files left behind. The fixture gives
 * each test an empty directory of its own, which holds the lists it writes and the amort.dat and
 * plan.dat that amortize puts there. Printed output is cut up by linesOf, valueOf and fieldsOf,
 * money turns amounts back into numbers, and readPlanFile reads the plan. Many expected figures
 * are worked out by hand from the three sample debts, so a change to that list changes them too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "amortization/report_files.h"
#include "cli/commands.h"
#include "debts/number_text.h"
#include "tests/child_process.h"
#include "tests/cli_run.h"
#include "tests/test_files.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;

using testing::CliRun;
using testing::runCli;
using testing::namesIn;

// Cuts at '\n' only, so a '\r' would stay at the end of its line. A final newline adds no empty
// last line, and an empty text gives no lines; tests that use lines.back() depend on that.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The value after "Key " on the line that starts with it.
std::string valueOf(const std::string& text, const std::string& key)
{
    // The first matching line wins, and the blank after the key keeps "Savings" from matching a
    // longer word. A key that begins another key, such as "Total Interest", would find whichever
    // line is printed first.
    for (const std::string& line : linesOf(text))
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    // The placeholder contains the key, so two missing values never compare equal to each other,
    // and money turns it into -1e300, which no sensible amount comes near.
    return "(no " + key + ")";
}

// Printed money, read as the program reads it: a decimal comma would be no number.
double money(const std::string& text) { return parseDecimal(text).value_or(-1e300); }

// Holds Credit Card, Car Loan and Home Mortgage in this order, 86000.00 in all. The order matters:
// --select counts by it and plan entries follow it.
const std::string sampleDebts = std::string(OWEZAP_TEST_DATA) + "/sample_debts.dbt";

// Keeps what the commands write apart from other tests, so a check for the exact files in a
// directory sees only what its own test made.
class ScheduleCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test name together keep tests that run at the same time in
        // separate processes out of each other's directory.
        directory = fs::temp_directory_path() /
                    ("owezap-cli-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed skips TearDown, and process numbers come round again, so an old
        // directory of the same name may still hold reports that would upset the checks.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    // Writes the text to list.dbt in the test's directory and returns its path for the command
    // line. A second call in the same test replaces the first list.
    std::string writeList(const std::string& text)
    {
        fs::path path = directory / "list.dbt";
        // Binary mode keeps the "\r\n" of the lists exactly as typed. The stream is a temporary,
        // so it is flushed and closed at the end of this statement, before a command opens the
        // file.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    fs::path directory;
};

TEST_F(ScheduleCommands, AccelerateShowsTheTotalsAndThePlanOfTheThreeExampleDebts)
{
    CliRun run = runCli({"accelerate", sampleDebts, "--extra", "100.00"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    // Guards the fixed indexes below: four lines of totals, the heading of the plan, then a name
    // line and at least one "make" line for a debt. It must be an ASSERT, since going on with a
    // shorter vector would read past its end.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Total Debt 86000.00");
    // 298.25 + 5056.92 + 129555.46
    EXPECT_EQ(lines[1], "Total Interest 134910.63");
    EXPECT_EQ(lines[2].rfind("Total Interest After Acceleration ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("Savings ", 0), 0u);
    double interestAfter = money(valueOf(run.out, "Total Interest After Acceleration"));
    double savings = money(valueOf(run.out, "Savings"));
    EXPECT_GT(savings, 0.0);
    // Both amounts are printed to the cent, so their sum can miss the total by one cent. The bound
    // lies just above 0.01 so that binary rounding of that cent does not fail the test.
    EXPECT_NEAR(interestAfter + savings, 134910.63, 0.011);
    EXPECT_EQ(lines[4], "Accelerated Debt Reduction Plan using $100.00 extra per month");
    EXPECT_EQ(lines[5], "Credit Card:");
    // Each debt's first payment is its own plus its share of the interest of 100.00:
    // 5 % of 1000 + 100 x 298.25 / 134910.63; 500.95 + half of 100 x 5056.92 / 134910.63.
    EXPECT_EQ(lines[6].substr(0, 9), "    make ");
    // 50.00 + 100 x 298.25 / 134910.63 is 50.00 + 0.22.
    EXPECT_NE(lines[6].find(" payments of $50.22"), std::string::npos) << lines[6];
    // Searched by name and not by index, because a debt can have more than one "make" line and the
    // later blocks move down with them. The line after the name is the debt's first run of
    // payments.
    auto carLoan = std::find(lines.begin(), lines.end(), "Car Loan:");
    ASSERT_NE(carLoan, lines.end());
    // The car is paid twice a month, so a single payment takes half of its 3.75 share: 500.95 +
    // 1.87.
    EXPECT_NE((carLoan + 1)->find(" payments of $502.82"), std::string::npos) << *(carLoan + 1);
    auto mortgage = std::find(lines.begin(), lines.end(), "Home Mortgage:");
    ASSERT_NE(mortgage, lines.end());
    // The mortgage bears nearly all the interest and so gets nearly all the extra: 100 x 129555.46
    // / 134910.63 is 96.03, and 526.54 + 96.03 = 622.57.
    EXPECT_NE((mortgage + 1)->find(" payments of $622.57"), std::string::npos) << *(mortgage + 1);
    EXPECT_EQ(lines.back(), "Results in a savings of $" + valueOf(run.out, "Savings"));
}

// The number of payments in the plan block of accelerate, added up.
int plannedPayments(const std::string& accelerateOutput)
{
    // A debt's plan may be several runs, one "make" line for each, so the counts are summed over
    // the whole output.
    int count = 0;
    for (const std::string& line : linesOf(accelerateOutput))
        if (line.rfind("    make ", 0) == 0)
            count += std::stoi(line.substr(9));
    return count;
}

TEST_F(ScheduleCommands, AmortizeWritesTheReportsAndThePlanReadsBackAsEntries)
{
    // The fixed --today makes the due dates below repeatable: a schedule begins in the month after
    // it, here January 2027.
    CliRun run = runCli({"amortize", sampleDebts, "--extra", "100.00", "--today", "2026-12-20", "--dir",
                         directory.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The mortgage's 526.54 is a little below what closes it in 360 months.
    EXPECT_EQ(valueOf(run.out, "Months Before"), "361");
    double before = money(valueOf(run.out, "Total Cost Before"));
    double after = money(valueOf(run.out, "Total Cost After"));
    EXPECT_GT(before, after);
    EXPECT_NEAR(money(valueOf(run.out, "Savings")), before - after, 0.011);
    EXPECT_LT(std::stoi(valueOf(run.out, "Months After")), 361);

    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_FALSE(reading.error) << reading.error->message;
    // January alone gives four entries: one for the card, two for the car with its two due days,
    // one for the mortgage.
    ASSERT_GE(reading.entries.size(), 4u);
    // January of the next year, the debts' due days, each debt in list order.
    EXPECT_EQ(reading.entries[0].dueDate, Date(1, 1, 2027));
    EXPECT_EQ(reading.entries[0].text, " pay $50.22 to   Credit Card");
    EXPECT_EQ(reading.entries[1].dueDate, Date(1, 6, 2027));
    EXPECT_EQ(reading.entries[1].text, " pay $502.82 to   Car Loan");
    EXPECT_EQ(reading.entries[2].dueDate, Date(1, 21, 2027));
    // Entries are not sorted by date within the month: the car's payment of the 21st stands before
    // the mortgage's of the 1st, because the debts are taken one after the other.
    EXPECT_EQ(reading.entries[3].dueDate, Date(1, 1, 2027));
    EXPECT_EQ(reading.entries[3].text, " pay $622.57 to   Home Mortgage");

    // Ties two commands together: accelerate prints runs such as "make 35 payments", amortize
    // writes one dated entry for a payment, and both must come to the same number of payments.
    CliRun accelerated = runCli({"accelerate", sampleDebts, "--extra", "100.00"});
    EXPECT_EQ(static_cast<int>(reading.entries.size()), plannedPayments(accelerated.out))
        << "one plan line for every accelerated payment";
    EXPECT_TRUE(fs::exists(directory / "amort.dat"));
}

TEST_F(ScheduleCommands, AmortizeWithoutExtraOrWithOneDebtSavesNothing)
{
    // Two different reasons for the same result: the first command has no extra to spread, the
    // second has one but selects a single debt. Both write to the same directory, so the plan read
    // in the loop is that of the latest command.
    const std::vector<std::vector<std::string>> commands = {
        {"amortize", sampleDebts, "--today", "2026-12-20", "--dir", directory.string()},
        {"amortize", sampleDebts, "--extra", "100", "--select", "2", "--today", "2026-12-20", "--dir",
         directory.string()},
    };
    for (const auto& command : commands) {
        CliRun run = runCli(command);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(valueOf(run.out, "Savings"), "0.00");
        // Compared as printed text, so even a difference of one cent or one month between the two
        // columns fails.
        EXPECT_EQ(valueOf(run.out, "Months After"), valueOf(run.out, "Months Before"));
        EXPECT_EQ(valueOf(run.out, "Total Cost After"), valueOf(run.out, "Total Cost Before"));
        // The plan must still read back without an error although it has no entries; no savings is
        // a result, not a failure.
        PlanFileReading reading = readPlanFile(directory / "plan.dat");
        EXPECT_FALSE(reading.error);
        EXPECT_TRUE(reading.entries.empty());
    }
}

// One command line that must be refused. The message is a part of what standard error must
// contain, and what only names the case when a check fails.
struct BadCommand {
    const char* what;
    std::vector<std::string> arguments;
    const char* message;
};

TEST_F(ScheduleCommands, ErrorsGoToStandardErrorWithExitCode1)
{
    // 12 % a year is 1 % a month, so 1000.00 gathers 10.00 of interest against a payment of 5.00
    // and the balance grows without end.
    std::string sinking = writeList("BEGIN\r\n\tName_of_Debt Sinking\r\n\tPrinciple_Balance 1000.00\r\n"
                                    "\tInterest_Rate 12.00\r\n\tAmount_of_Payment 5.00\r\nEND\r\n");
    std::string dir = directory.string();
    // Amortize cases that name the test's directory itself would leave plan.dat there if they
    // wrongly succeeded, which the check after the loop relies on. Dates are tested against the
    // calendar and not just for their shape: 2100 can be divided by 100 but not by 400, so it has
    // no February 29. The values "-50" and "-1" show that an argument with a leading minus is
    // still taken as the option's value and then refused.
    const BadCommand cases[] = {
        {"missing file", {"accelerate", dir + "/none.dbt", "--extra", "1"}, "cannot open"},
        {"bad extra", {"accelerate", sampleDebts, "--extra", "lots"}, "--extra: The extra amount per month must be dollars and cents from 0 to 9999999999999.99, such as "
         "100.00, not \"lots\"."},
        {"bad extra to amortize", {"amortize", sampleDebts, "--extra", "12abc", "--today", "2026-12-20", "--dir", dir}, "not \"12abc\"."},
        {"bad date", {"amortize", sampleDebts, "--today", "2026-13-01", "--dir", dir}, "is not a date"},
        {"selection past the list", {"amortize", sampleDebts, "--select", "4", "--dir", dir}, "1 to 3"},
        {"selection not a number", {"amortize", sampleDebts, "--select", "two", "--dir", dir}, "--select \"two\""},
        {"negative extra", {"accelerate", sampleDebts, "--extra", "-50"}, "not \"-50\"."},
        {"a fraction of a cent", {"accelerate", sampleDebts, "--extra", "50.005"}, "not \"50.005\"."},
        {"a fraction of a cent to compare", {"compare", sampleDebts, "--extra", "50.005"}, "not \"50.005\"."},
        {"thousands comma", {"accelerate", sampleDebts, "--extra", "1,500"}, "not \"1,500\"."},
        {"decimal comma", {"amortize", sampleDebts, "--extra", "100,50", "--today", "2026-12-20", "--dir", dir}, "not \"100,50\"."},
        {"February 30", {"amortize", sampleDebts, "--today", "2025-02-30", "--dir", dir}, "--today \"2025-02-30\" is not"},
        {"February 29 of a common year", {"amortize", sampleDebts, "--today", "2100-02-29", "--dir", dir}, "is not a date"},
        {"April 31", {"amortize", sampleDebts, "--today", "2026-04-31", "--dir", dir}, "is not a date"},
        {"signed month", {"amortize", sampleDebts, "--today", "2026-+1-01", "--dir", dir}, "is not a date"},
        {"empty date", {"amortize", sampleDebts, "--today", "", "--dir", dir}, "--today \"\" is not a date"},
        {"selection with text after it", {"amortize", sampleDebts, "--select", "2x", "--dir", dir}, "--select \"2x\""},
        {"empty selection", {"amortize", sampleDebts, "--select", "", "--dir", dir}, "--select \"\""},
        {"negative selection", {"amortize", sampleDebts, "--select", "-1", "--dir", dir}, "--select \"-1\""},
        {"never pays off", {"accelerate", sinking, "--extra", "0"}, "Sinking never pays off"},
        {"never pays off in the schedule", {"amortize", sinking, "--dir", dir}, "Sinking never pays off"},
        {"no directory", {"amortize", sampleDebts, "--dir", dir + "/none"}, "cannot create"},
    };
    // The checks are EXPECTs so that one wrong message does not hide the cases after it.
    for (const BadCommand& c : cases) {
        CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        // A refused command must print nothing to standard output, so a script reading it never
        // takes half a result for a whole one.
        EXPECT_EQ(run.out, "") << c.what;
    }
    EXPECT_FALSE(fs::exists(directory / "plan.dat")) << "a failed schedule writes no report";
}

// --extra is read as the dialogs read their amount field: empty or blank is no extra,
// and blanks around a number are allowed.
TEST_F(ScheduleCommands, AnExtraIsReadAsTheDialogsReadIt)
{
    // The output for an extra of 0 is the yardstick: the blank forms must give the very same text,
    // not merely succeed.
    const CliRun none = runCli({"accelerate", sampleDebts, "--extra", "0"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    for (const char* extra : {"", " \t"}) {
        CliRun run = runCli({"accelerate", sampleDebts, "--extra", extra});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, none.out);
    }
    const CliRun hundred = runCli({"compare", sampleDebts, "--extra", "100.00"});
    // "\v" is a vertical tab, followed by the digits 100. Leading and trailing blanks go, and 100
    // without decimals must give the same output as 100.00.
    EXPECT_EQ(runCli({"compare", sampleDebts, "--extra", "\v100 "}).out, hundred.out);
}

// Splits at single tabs and keeps empty fields, so columns hold their position: "a\t\tb" gives
// "a", "" and "b". The text after the last tab is added after the loop; a line without a tab
// therefore gives one field.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

TEST_F(ScheduleCommands, CompareGivesOneLinePerMethodWithItsSavingsAgainstTheMinimums)
{
    CliRun run = runCli({"compare", sampleDebts, "--extra", "100.00"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = linesOf(run.out);
    // The four rows come in a fixed order, and the checks below address them by index: 0 share, 1
    // snowball, 2 avalanche, 3 minimums.
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines)
        rows.push_back(fieldsOf(line));
    const char* keys[] = {"share", "snowball", "avalanche", "minimums"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5u) << lines[i];
        EXPECT_EQ(rows[i][0], keys[i]);
        // Field 2 is the interest and field 3 what the method saves: the interest of the minimums
        // less its own. For the minimums row itself that is 0.00. The cent of tolerance covers
        // amounts that were rounded separately.
        EXPECT_NEAR(money(rows[i][3]), money(rows[3][2]) - money(rows[i][2]), 0.011) << lines[i];
    }
    CliRun accelerated = runCli({"accelerate", sampleDebts, "--extra", "100.00"});
    // The share method is what accelerate does, so both commands must print the same interest to
    // the cent, compared as text.
    EXPECT_EQ(rows[0][2], valueOf(accelerated.out, "Total Interest After Acceleration"));
    // The card has the smallest balance and, tied with the car, the highest rate: the
    // two classic orders pay the same, the card first with 50 + 100 a month.
    EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 1, rows[1].end()),
              std::vector<std::string>(rows[2].begin() + 1, rows[2].end()));
    EXPECT_LT(std::stoi(rows[1][4]), std::stoi(rows[0][4]));
    // The minimums pay the mortgage's 526.54 for its 361 months and save nothing.
    EXPECT_EQ(rows[3][1], "361");
    EXPECT_EQ(rows[3][3], "0.00");
    EXPECT_LT(std::stoi(rows[0][1]), 361);
}

TEST_F(ScheduleCommands, CompareNamesAMethodThatNeverPaysOffAndStillComparesTheOthers)
{
    // Interest of 10.00 a month against a payment of 5.00: the debt needs the extra to end at all.
    std::string sinking = writeList("BEGIN\r\n\tName_of_Debt Sinking\r\n\tPrinciple_Balance 1000.00\r\n"
                                    "\tInterest_Rate 12.00\r\n\tAmount_of_Payment 5.00\r\nEND\r\n");
    CliRun run = runCli({"compare", sinking, "--extra", "100"});
    // A method that never ends is a finding of the comparison, not a failure of the command, so
    // the exit code stays 0 while the explanation goes to standard error.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 4u);
    // 1000 at 1 % with 105 a month: ten months; without the extra it never ends.
    EXPECT_EQ(fieldsOf(lines[1])[1], "11");
    // The minimums have no total interest here, so there is nothing to subtract from and the
    // savings become "-" even for a method that does end.
    EXPECT_EQ(fieldsOf(lines[1])[3], "-");
    EXPECT_EQ(lines[3], "minimums\tnever\t-\t-\t-");
    EXPECT_NE(run.err.find("Minimums only: The simulation stopped after 1200 months: Sinking never pays off."),
              std::string::npos)
        << run.err;
}

// Checks the first plan entry only, because the card comes first in the list and its first payment
// already tells the methods apart: 50.00 of its own, plus nothing, a 0.22 share or the whole
// 100.00.
TEST_F(ScheduleCommands, AmortizeByAMethodPlansItsPayments)
{
    struct Case {
        const char* what;
        std::vector<std::string> options;
        const char* firstEntry;
    };
    const Case cases[] = {
        {"snowball: the card, the smallest, takes the whole extra", {"--extra", "100", "--method", "snowball"},
         " pay $150.00 to   Credit Card"},
        {"avalanche: the card wins the tie of rates by its place", {"--extra", "100", "--method", "avalanche"},
         " pay $150.00 to   Credit Card"},
        {"share, as without a method", {"--extra", "100.00", "--method", "share"}, " pay $50.22 to   Credit Card"},
        {"a method without an extra rolls the payments only", {"--method", "snowball"}, " pay $50.00 to   Credit Card"},
    };
    for (const Case& c : cases) {
        // Adds the case's description to failures inside the loop, including those of the ASSERTs,
        // which carry no text of their own.
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"amortize", sampleDebts, "--today", "2026-12-20", "--dir",
                                              directory.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        CliRun run = runCli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        PlanFileReading reading = readPlanFile(directory / "plan.dat");
        ASSERT_FALSE(reading.error);
        ASSERT_FALSE(reading.entries.empty());
        EXPECT_EQ(reading.entries[0].text, c.firstEntry);
    }
    // Method names are matched exactly, capital letters included. The whole of standard error is
    // compared, so nothing else may be printed with the message.
    CliRun bad = runCli({"amortize", sampleDebts, "--method", "Snowball", "--dir", directory.string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "owezap-cli: --method \"Snowball\" is not share, snowball, avalanche or minimums\n");
}

TEST_F(ScheduleCommands, ADateOfALeapDayIsTaken)
{
    CliRun run = runCli({"amortize", sampleDebts, "--today", "2024-02-29", "--dir", directory.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The counterpart of the refused February 29 in 2100. The start date moves the due dates but
    // not the number of months, which stays the sample's 361.
    EXPECT_EQ(valueOf(run.out, "Months Before"), "361");
}

// A card whose own payments never pay it off (2 % of the balance is less than its
// 2.08 % monthly interest) is kept without totals; the acceleration still pays it
// off, in 36 months with 100.00 extra: 200.00 a month (100.00 of its own and the extra).
TEST_F(ScheduleCommands, TheAccelerationPaysOffACardItsOwnPaymentsNeverDo)
{
    // 24.99 % a year is 2.0825 % a month, so the first month brings 104.13 of interest against a
    // payment of 100.00.
    std::string card = writeList("BEGIN\r\n\tName_of_Debt Card\r\n\tType_of_Debt Percentage of Balance\r\n"
                                 "\tPrinciple_Balance 5000.00\r\n\tInterest_Rate 24.99\r\n\tPercent_of_Balance 2.00\r\n"
                                 "\tMinimum_Payment 25.00\r\n\tNumber_of_Payments 60\r\nEND\r\n");
    CliRun run = runCli({"accelerate", card, "--extra", "100.00"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    int payments = 0;
    for (const std::string& line : lines)
        if (line.rfind("    make ", 0) == 0)
            payments += std::stoi(line.substr(9));
    EXPECT_EQ(payments, 36);
    ASSERT_GE(lines.size(), 7u);
    // The 36 payments are 35 full ones and a smaller last one that clears what is left, so the
    // plan has a second "make" line that is not checked here.
    EXPECT_EQ(lines[6], "    make 35 payments of $200.00");
}

// Fixes everything except the folder and the extra, so two runs with the same extra write the same
// bytes and two with different extras do not. The comparisons in the tests below depend on both.
std::vector<std::string> amortizeInto(const fs::path& folder, const std::string& extra)
{
    return {"amortize", sampleDebts, "--extra", extra, "--today", "2026-12-20", "--dir", folder.string()};
}

// Killed at any point, an amortization leaves the last pair or its own whole, once
// the next run has looked, even a run that then writes nothing; and nothing else.
TEST_F(ScheduleCommands, AKilledAmortizeLeavesOnePairAndNothingElse)
{
    const std::string sinking = writeList("BEGIN\r\n\tName_of_Debt Sinking\r\n\tPrinciple_Balance 1000.00\r\n"
                                          "\tInterest_Rate 12.00\r\n\tAmount_of_Payment 5.00\r\nEND\r\n");
    // The folders last and killed hold the reference pairs, for extras of 100 and 200, and are not
    // written to again; the kills happen in reports.
    const fs::path last = directory / "last", killed = directory / "killed", reports = directory / "reports";
    for (const fs::path& folder : {last, killed, reports})
        fs::create_directories(folder);
    ASSERT_EQ(runCli(amortizeInto(last, "100")).exitCode, 0);
    ASSERT_EQ(runCli(amortizeInto(killed, "200")).exitCode, 0);
    struct Case { SaveStage stage; fs::path pairLeft; };
    // The stage decides which pair survives. Before the new files are recorded, the old pair
    // stays; from then on the next run must bring the new pair to its end, even when the kill fell
    // between the two replacements.
    for (const Case& c : {Case{SaveStage::Written, last}, Case{SaveStage::Recorded, killed},
                          Case{SaveStage::BetweenReplacements, killed}}) {
        // Puts the 100 pair back, since the round before may have left the 200 pair and the old
        // and new contents could then not be told apart.
        ASSERT_EQ(runCli(amortizeInto(reports, "100")).exitCode, 0);
        // Signal 9 cannot be caught, so the run gets no chance to clean up. Any other result would
        // mean that it never reached the stage.
        EXPECT_EQ(testing::runKilledAt(c.stage, [&] { return runCli(amortizeInto(reports, "200")).exitCode; }),
                  "signal 9");
        EXPECT_GT(namesIn(reports).size(), 2u) << "the kill left the unfinished run's files";
        // This list never pays off, so the run writes no reports of its own; whatever changes in
        // the folder is the recovery of the killed run.
        CliRun next = runCli({"amortize", sinking, "--dir", reports.string()});
        EXPECT_NE(next.err.find("No report files were written."), std::string::npos) << next.err;
        EXPECT_EQ(namesIn(reports), (std::vector<std::string>{"amort.dat", "plan.dat"}));
        // Both files are compared with the same reference folder, so a mixture of one old and one
        // new file fails one of the two checks.
        EXPECT_EQ(testing::readAll(reports / "amort.dat"), testing::readAll(c.pairLeft / "amort.dat"));
        EXPECT_EQ(testing::readAll(reports / "plan.dat"), testing::readAll(c.pairLeft / "plan.dat"));
    }
}

// The mask keeps the permission bits and drops the file type: a regular file's 0100644 becomes
// 0644. If stat fails, the failure is recorded and the zeroed struct gives mode 0.
unsigned modeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST_F(ScheduleCommands, NewReportsAndExportsTakeTheUmaskAndOldOnesKeepTheirMode)
{
    struct Case { mode_t umask; unsigned mode; };
    // A new file's mode is 0666 without the bits of the umask: 022 leaves 0644, 077 leaves 0600
    // and 027 leaves 0640.
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{027, 0640}}) {
        const fs::path folder = directory / std::to_string(c.umask);
        // Made before the umask is changed, so the folder's own mode does not depend on the case.
        fs::create_directories(folder);
        // The umask belongs to the whole process, so the old one is kept and put back before the
        // ASSERTs: one of them leaving the test early would otherwise pass the changed umask on to
        // later tests. The variable hides the function's name, hence the "::".
        const mode_t umask = ::umask(c.umask);
        CliRun amortize = runCli(amortizeInto(folder, "100"));
        CliRun exported = runCli({"export", sampleDebts, "--extra", "100", "--kind", "plan-csv", "--today",
                                  "2026-12-20", "-o", (folder / "plan.csv").string()});
        ::umask(umask);
        ASSERT_EQ(amortize.exitCode, 0) << amortize.err;
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        for (const char* name : {"amort.dat", "plan.dat", "plan.csv"})
            EXPECT_EQ(modeOf(folder / name), c.mode) << name << " under the umask " << std::oct << c.umask;
    }
    // to_string writes the umask in decimal, so the folder of the first case, 022, is named "18".
    const fs::path kept = directory / std::to_string(mode_t{022});
    // Neither mode is what the usual umasks would give a new file, and the two differ, so a report
    // that was replaced without taking over its old mode shows up.
    ASSERT_EQ(::chmod((kept / "amort.dat").c_str(), 0600), 0);
    ASSERT_EQ(::chmod((kept / "plan.dat").c_str(), 0604), 0);
    ASSERT_EQ(runCli(amortizeInto(kept, "200")).exitCode, 0);
    EXPECT_EQ(modeOf(kept / "amort.dat"), 0600u);
    EXPECT_EQ(modeOf(kept / "plan.dat"), 0604u);
}

TEST_F(ScheduleCommands, AmortizeRefusesAWriteProtectedReportAsExportsDo)
{
    ASSERT_EQ(runCli(amortizeInto(directory, "100")).exitCode, 0);
    // The second run uses another extra, so an overwritten plan would differ from this copy.
    const std::string plan = testing::readAll(directory / "plan.dat");
    ASSERT_EQ(::chmod((directory / "plan.dat").c_str(), 0444), 0);
    CliRun run = runCli(amortizeInto(directory, "200"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "owezap-cli: cannot write " + (directory / "plan.dat").string() +
                           ": it is write-protected; nothing was written\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing::readAll(directory / "plan.dat"), plan);
    // The refusal must also leave no temporary file beside the two reports.
    EXPECT_EQ(namesIn(directory), (std::vector<std::string>{"amort.dat", "plan.dat"}));
}

}
}
