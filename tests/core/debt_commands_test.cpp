/*
 * Runs the commands of the command line program and checks exit code, standard output and standard
 * error. Except for the last test, they go through runCli, which takes the arguments and the text
 * for standard input and hands back the three results; the last one starts the program itself
 * through a shell. Commands that read a debt list get it from a TempFile. The exit codes seen here
 * are 0 for success, even with a warning, 1 for input that cannot be read or solved, and 2 for
 * wrong arguments.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "tests/cli_run.h"

namespace owezap {
namespace {

using testing::CliRun;
using testing::runCli;

// A file of its own for each test, removed afterwards.
class TempFile {
public:
    // The process id keeps test processes that run at the same time apart, the counter the files
    // of one process, so two can exist together.
    explicit TempFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path()
                / ("owezap-" + std::to_string(getpid()) + "-" + std::to_string(counter_++) + ".dbt"))
    {
        // The stream is a temporary, flushed and closed at the end of this statement, so a command
        // can read the whole text once the constructor returns. Binary mode keeps line ends as
        // given.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// Type_of_Debt and Amount_of_Payment are absent: the first is filled in with the default, the
// second is what evaluating payment has to find.
const std::string mortgageTerms =
    "BEGIN\r\n"
    "\tName_of_Debt Home Mortgage\r\n"
    "\tPrinciple_Balance 60000.00\r\n"
    "\tInterest_Rate 10.00\r\n"
    "\tDay_First_Payment_Due 1\r\n"
    "\tNumber_of_Payments 360\r\n"
    "END\r\n";

// The total comes from the payment before rounding: 189555.46 / 360 is about 526.5429, written as
// 526.54. The interest is the total less the balance, 189555.46 - 60000.00 = 129555.46.
const std::string mortgageSolved =
    "BEGIN\r\n"
    "\tName_of_Debt Home Mortgage\r\n"
    "\tType_of_Debt Fixed Monthly Payments\r\n"
    "\tPrinciple_Balance 60000.00\r\n"
    "\tInterest_Rate 10.00\r\n"
    "\tTotal_Cost_of_Debt 189555.46\r\n"
    "\tTotal_Interest_on_Debt 129555.46\r\n"
    "\tStart_Date \r\n"
    "\tAmount_of_Payment 526.54\r\n"
    "\tDay_First_Payment_Due 1\r\n"
    "\tNumber_of_Payments 360\r\n"
    "END\r\n";

TEST(CliEvaluate, PaymentOfTheHomeMortgage)
{
    CliRun run = runCli({"evaluate", "payment"}, mortgageTerms);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, mortgageSolved);
    // The payment as written, to the cent, leaves a rest that the listing pays later.
    EXPECT_EQ(run.err, "526.54 \xc3\x97 360 at 10.00 % leaves 6.65 owed after the last payment; the listing adds a "
                       "payment of 6.71.\n");
}

// Terms that pay the debt off, and those the listing pays off with payments of its
// own: the block is written all the same, the warning goes to standard error.
TEST(CliEvaluate, TypedPaymentsThatLeaveARestAreWrittenWithAWarning)
{
    struct Case { const char* what; const char* input; const char* totalsLine; const char* err; };
    // The totals count the payments the listing adds. In the second case 22 x 75.00 + 2 x 75.00 +
    // 39.69 = 1839.69, which is 339.69 above the balance of 1500. In the first, 60 x 500.95 -
    // 25000 would be 5057.00; the expected interest is 9 cents less and there is no warning.
    const Case cases[] = {
        {"the car loan pays off", "Type_of_Debt Fixed Twice Monthly Payments\nPrinciple_Balance 25000\n"
                                  "Interest_Rate 15\nAmount_of_Payment 500.95\nNumber_of_Payments 60\nEND\n",
         "\tTotal_Interest_on_Debt 5056.91\r\n", ""},
        {"three payments short",
         "Principle_Balance 1500\nInterest_Rate 19.99\nAmount_of_Payment 75\nNumber_of_Payments 22\nEND\n",
         "\tTotal_Interest_on_Debt 339.69\r\n",
         "75.00 \xc3\x97 22 at 19.99 % leaves 184.10 owed after the last payment; the listing adds 3 payments, the "
         "last of 39.69.\n"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli({"evaluate", "totals"}, c.input);
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_NE(run.out.find(c.totalsLine), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
}

TEST(CliEvaluate, EachChoice)
{
    struct Case { const char* choice; const char* input; const char* expectedLine; };
    // At a rate of 0 the usual annuity formula would divide by zero; the principal is then just
    // 100 x 12 = 1200.00. In the percentage case the payment starts at 5 % of 1000 = 50.00 and
    // falls with the balance until the minimum of 10.00 takes over below 200. The totals case uses
    // the payment as typed, 526.54 x 360 = 189554.40, not the unrounded one behind mortgageSolved.
    const Case cases[] = {
        {"rate", "Type_of_Debt Fixed Twice Monthly Payments\nPrinciple_Balance 25000\nAmount_of_Payment 500.95\n"
                 "Number_of_Payments 60\nEND\n",
         "\tInterest_Rate 15.00\r\n"},
        {"payments", "Principle_Balance 60000\nInterest_Rate 10\nAmount_of_Payment 526.54\nEND\n",
         "\tNumber_of_Payments 360\r\n"},
        {"principal", "Interest_Rate 0\nAmount_of_Payment 100\nNumber_of_Payments 12\nEND\n",
         "\tPrinciple_Balance 1200.00\r\n"},
        {"payments", "Type_of_Debt Percentage of Balance\nPrinciple_Balance 1000\nInterest_Rate 15\n"
                     "Percent_of_Balance 5\nMinimum_Payment 10\nEND\n",
         "\tTotal_Interest_on_Debt 298.25\r\n\tStart_Date \r\n\tPercent_of_Balance 5.00\r\n"
         "\tMinimum_Payment 10.00\r\n\tNumber_of_Payments 66\r\n"},
        {"totals", "Principle_Balance 60000\nInterest_Rate 10\nAmount_of_Payment 526.54\nNumber_of_Payments 360\nEND",
         "\tTotal_Cost_of_Debt 189554.40\r\n\tTotal_Interest_on_Debt 129554.40\r\n"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli({"evaluate", c.choice}, c.input);
        EXPECT_EQ(run.exitCode, 0) << c.choice << ": " << run.err;
        // The expected text runs up to the line end, so a longer number that begins with the same
        // digits does not match.
        EXPECT_NE(run.out.find(c.expectedLine), std::string::npos) << c.choice << "\n" << run.out;
    }
}

TEST(CliEvaluate, FailedChecksGoToStandardError)
{
    // The input is a std::string because one case passes the temporary made by substr, which a
    // const char* would outlive.
    struct Case { const char* choice; std::string input; const char* err; };
    const Case cases[] = {
        {"payment", "Interest_Rate 10\nEND\n", "Number of Payments is required to evaluate\n"},
        {"rate", "Principle_Balance 10000\nAmount_of_Payment 100\nNumber_of_Payments 12\nEND\n",
         "Attempt to determine the interest rate failed.\nPlease check the values entered and try again.\n"},
        {"totals", "BEGIN\nName_of_Debt\nEND\n",
         "Requires that three of the following fields are filled in with valid entries: \n"
         "Balance, interest, payment, and number of payments\n"},
        {"payments", "Principle_Balance 60000\nInterest_Rate 10\nAmount_of_Payment 400\nEND\n",
         "The payment does not cover the interest: the debt is never paid off.\n"},
        {"payment", "Principle_Balance abc\nEND\n",
         "standard input: line 1: Principle_Balance is not followed by a number: \"abc\"\n"},
        {"principal", "Interest_Rate -8068\nAmount_of_Payment 5\nNumber_of_Payments 10\nEND\n",
         "standard input: line 1: Interest_Rate -8068 is too low (at least -100.00)\n"},
        {"payments", "Principle_Balance 0.00\nInterest_Rate 10\nAmount_of_Payment 100\nEND\n",
         "Nothing is owed on this debt\n"},
        {"payments", "Type_of_Debt Percentage of Balance\nPrinciple_Balance 0\nInterest_Rate 15\n"
                     "Percent_of_Balance 5\nMinimum_Payment 10\nEND\n",
         "Nothing is owed on this debt\n"},
        {"payment", "", "owezap-cli: standard input holds no complete debt block (ending in END)\n"},
        {"payment", mortgageTerms.substr(0, 40),
         "standard input ends inside the debt that begins on line 1: the file is not complete. Nothing was read.\n"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli({"evaluate", c.choice}, c.input);
        EXPECT_EQ(run.exitCode, 1) << c.choice;
        EXPECT_EQ(run.err, c.err) << c.choice;
        EXPECT_EQ(run.out, "") << c.choice;
    }
}

TEST(CliEvaluate, UnknownChoiceIsRefused)
{
    CliRun run = runCli({"evaluate", "interest"}, mortgageTerms);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("interest not in"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(CliArguments, EveryUsageErrorExitsWith2)
{
    struct Case { const char* what; std::vector<std::string> arguments; };
    const Case cases[] = {
        {"no command", {}},
        {"unknown command", {"solve"}},
        {"unknown choice", {"evaluate", "interest"}},
        {"choice missing", {"evaluate"}},
        {"file missing", {"list"}},
        {"one argument too many", {"list", "a.dbt", "b.dbt"}},
        {"unknown option", {"evaluate", "payment", "--fast"}},
    };
    for (const Case& c : cases) {
        // The input is a block that can be solved, so the failure has to come from the arguments.
        CliRun run = runCli(c.arguments, mortgageTerms);
        EXPECT_EQ(run.exitCode, 2) << c.what;
        EXPECT_NE(run.err, "") << c.what;
        EXPECT_EQ(run.out, "") << c.what;
    }
}

TEST(CliArguments, HelpExitsWith0)
{
    // The element type is spelled out because a range-for over a braced list must deduce one type,
    // which nested braces alone do not give.
    for (std::vector<std::string> arguments : {std::vector<std::string>{"--help"},
                                               std::vector<std::string>{"evaluate", "--help"}}) {
        CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.front();
        EXPECT_NE(run.out.find("evaluate"), std::string::npos) << run.out;
    }
}

TEST(CliList, WritesTheListBack)
{
    // Plain \n, no Type_of_Debt and a last END without a line end go in; \r\n, the default type
    // and an empty Start_Date come out. Priority is written for A alone, since B has none.
    TempFile file("BEGIN\n\tName_of_Debt A\n\tPriority -2\nEND\nBEGIN\n\tName_of_Debt B\nEND");
    CliRun run = runCli({"list", file.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "BEGIN\r\n\tName_of_Debt A\r\n\tType_of_Debt Fixed Monthly Payments\r\n\tPriority -2\r\n"
              "\tStart_Date \r\nEND\r\n"
              "BEGIN\r\n\tName_of_Debt B\r\n\tType_of_Debt Fixed Monthly Payments\r\n\tStart_Date \r\nEND\r\n");
}

TEST(CliList, ReadErrorKeepsTheDebtsBeforeIt)
{
    TempFile file("BEGIN\r\n\tName_of_Debt A\r\nEND\r\nBEGIN\r\n\tNumber_of_Payments many\r\nEND\r\n");
    CliRun run = runCli({"list", file.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, file.path() + ": line 5: Number_of_Payments is not followed by a whole number: \"many\"\n");
    EXPECT_EQ(run.out, "BEGIN\r\n\tName_of_Debt A\r\n\tType_of_Debt Fixed Monthly Payments\r\n\tStart_Date \r\nEND\r\n");
}

// A file with no debt block is refused, whatever it holds; nothing is written out.
TEST(CliList, AFileWithNoDebtIsRefused)
{
    struct Case { const char* what; std::string text; std::string reason; };
    // A payment plan is told apart from other text and gets its own reason; an empty file and a
    // foreign one share theirs.
    const Case cases[] = {
        {"a password file", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n",
         "it holds no debt (a debt list has a BEGIN ... END block for each debt)"},
        {"an empty file", "", "it holds no debt (a debt list has a BEGIN ... END block for each debt)"},
        {"a payment plan", "1 5 1992  pay $100.00 to Car Loan\r\n", "it is a payment plan, not a debt list"},
    };
    for (const Case& c : cases) {
        TempFile file(c.text);
        CliRun run = runCli({"list", file.path()});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(run.err, "owezap-cli: cannot read " + file.path() + ": " + c.reason + "\n") << c.what;
    }
}

// Shown as far as it goes, the list would lack its last debt without a word.
TEST(CliList, AFileThatEndsInsideADebtIsRefusedAndNothingIsWritten)
{
    TempFile file(mortgageTerms + "BEGIN\r\n\tName_of_Debt Visa\r\n\tPrinciple_Balance 1");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"list", file.path()}, std::vector<std::string>{"accelerate", file.path(), "--extra", "10"}}) {
        CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments[0];
        EXPECT_EQ(run.out, "") << arguments[0];
        EXPECT_EQ(run.err, file.path() + " ends inside the debt that begins on line 8: the file is not complete. "
                                         "Nothing was read.\n")
            << arguments[0];
    }
}

TEST(CliList, MissingFile)
{
    CliRun run = runCli({"list", "/nonexistent/owezap/debts.dbt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "owezap-cli: cannot open /nonexistent/owezap/debts.dbt: No such file or directory\n");
}

// A device or a pipe never ends; reading one would never stop.
TEST(CliList, ReadsRegularFilesOnly)
{
    // /dev/null would end at once and look like an empty file, yet it gets the same reason as
    // /dev/zero: the kind of file decides, not its content.
    for (const char* path : {"/dev/zero", "/dev/null"}) {
        CliRun run = runCli({"list", path});
        EXPECT_EQ(run.exitCode, 1) << path;
        EXPECT_EQ(run.err, std::string("owezap-cli: cannot read ") + path + ": it is not a regular file\n");
        EXPECT_EQ(run.out, "");
    }
    CliRun amortize = runCli({"amortize", "/dev/zero"});
    EXPECT_EQ(amortize.exitCode, 1);
    EXPECT_EQ(amortize.err, "owezap-cli: cannot read /dev/zero: it is not a regular file\n");
}

TEST(CliEndToEnd, EvaluatePaymentOfTheHomeMortgage)
{
    TempFile input(mortgageTerms);
    TempFile output("");
    std::string command = std::string(OWEZAP_CLI_PATH) + " evaluate payment < " + input.path() + " > " + output.path();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(output.path(), std::ios::binary);
    // The extra parentheses keep this line from being parsed as the declaration of a function.
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, mortgageSolved);
}

}
}
