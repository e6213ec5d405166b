// owezap-cli behaves as a command-line tool is expected to: --version, plain words
// for an unknown command and a file that cannot be opened, exit codes 0, 1 and 2, a
// failed standard output that is not taken for success, and warnings for the lines
// of a debt list that it passes over.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "cli/commands.h"
#include "tests/test_files.h"
#include "tests/cli_run.h"

namespace owezap {
namespace {

using CliOutcome = testing::CliRun;
using testing::runCli;

// The real program, its standard error caught; redirect says where its output goes.
CliOutcome runProgram(const std::string& arguments, const std::string& redirect)
{
    // The shell applies redirections from left to right: standard error first joins the pipe, and
    // only then does redirect move standard output away. In the reverse order "> /dev/null" would
    // swallow the error text too. With an empty redirect both streams arrive in the pipe, so err
    // then holds ordinary output as well.
    const std::string command = std::string(OWEZAP_CLI_PATH) + " " + arguments + " 2>&1 " + redirect;
    // The exit code of -1 stays when popen fails, so a program that could not be started is not
    // mistaken for one that returned 0, 1 or 2.
    CliOutcome result{-1, "", ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    // The pipe is read to its end before pclose waits for the child; a child with more text than
    // the pipe holds would otherwise block on writing while the test blocks on waiting.
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.err += buffer;
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code: an exit with 2 has to be unpacked by
    // WEXITSTATUS, and an end by a signal has no exit code and becomes -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(CliConventions, NoQtWarningWithoutARuntimeFolder)
{
    // cron, ssh and containers often set no XDG_RUNTIME_DIR; Qt, started for the PDF
    // only, must neither complain on the terminal nor leave a folder behind.
    const std::filesystem::path temp = testing::freshDirectory("cli-runtime");
    // The exports go to a folder of their own, because the last check wants temp to be empty and a
    // report written there would count as something left behind.
    const std::filesystem::path out = testing::freshDirectory("cli-runtime-out");
    const std::string sample = std::string(OWEZAP_TEST_DATA) + "/sample_debts.dbt";
    // Both settings go through env and so reach the child alone; the environment of the test
    // process stays as it is for the tests that follow.
    const std::string without = "-u XDG_RUNTIME_DIR TMPDIR=" + temp.string() + " " + OWEZAP_CLI_PATH;
    for (const std::string& arguments :
         {"list " + sample, "export " + sample + " --extra 100 --kind pdf --today 2026-12-20 -o " + (out / "report.pdf").string(),
          "export " + sample + " --extra 100 --kind plan-csv --today 2026-12-20 -o " + (out / "plan.csv").string()}) {
        // Standard error goes to the pipe and standard output is dropped, so err holds complaints
        // and not the listing that list prints.
        const std::string command = "env " + without + " " + arguments + " 2>&1 >/dev/null";
        std::string err;
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            err += buffer;
        // The raw wait status is compared here; it is 0 just for a normal exit with code 0, so no
        // unpacking is needed.
        EXPECT_EQ(::pclose(pipe), 0) << arguments;
        EXPECT_EQ(err, "") << arguments;
    }
    // The size check proves that the PDF was really made, since a run that skipped Qt would also
    // be silent. A missing file makes file_size throw, which fails the test too.
    EXPECT_GT(std::filesystem::file_size(out / "report.pdf"), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(temp));
}

const std::string misspelt = "BEGIN\r\n"
                             "\tName_of_Debt Car Loan\r\n"
                             "\tPrincipal_Balance 25000.00\r\n"
                             "\tInterest_Rate 15.00\r\n"
                             "\tAmount_of_Payment 500.00\r\n"
                             "\tNumber_of_Payments 60\r\n"
                             "\tPrincipal_Balance 26000.00\r\n"
                             "\tIntrest 2\r\n"
                             "END\r\n";

TEST(CliConventions, VersionAndHelpAnswerZeroAndHelpNamesTheExitCodes)
{
    CliOutcome version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("owezap-cli ") + OWEZAP_VERSION + "\n");
    CliOutcome help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Exit codes: 0 done, 1 bad input or a failure, 2 a usage error."), std::string::npos)
        << help.out;
}

TEST(CliConventions, AnUnknownCommandIsNamed)
{
    CliOutcome unknown = runCli({"solve", "a.dbt"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "owezap-cli: unknown command solve\nRun with --help for the commands.\n");
    EXPECT_EQ(unknown.out, "");
    CliOutcome none = runCli({});
    EXPECT_EQ(none.exitCode, 2);
}

TEST(CliConventions, AFileThatCannotBeOpenedIsToldWithTheReason)
{
    const std::filesystem::path folder = testing::freshDirectory("cli");
    for (const char* command : {"list", "accelerate", "amortize"}) {
        std::vector<std::string> arguments = {command, (folder / "none.dbt").string()};
        // accelerate is given its extra amount so that the missing file is what the run fails on,
        // with exit code 1 rather than the 2 of a usage error.
        if (std::string(command) == "accelerate")
            arguments.insert(arguments.end(), {"--extra", "10"});
        CliOutcome missing = runCli(arguments);
        EXPECT_EQ(missing.exitCode, 1) << command;
        EXPECT_EQ(missing.err, "owezap-cli: cannot open " + (folder / "none.dbt").string() +
                                   ": No such file or directory\n")
            << command;
    }
    std::filesystem::remove_all(folder);
}

TEST(CliConventions, AFailedStandardOutputExitsWithOneAndSaysSo)
{
    const std::string sample = std::string(OWEZAP_TEST_DATA) + "/sample_debts.dbt";
    // Two ways for output to fail: /dev/full accepts the open and refuses the write for lack of
    // space, while ">&-" starts the program with no standard output at all.
    for (const char* redirect : {"> /dev/full", ">&-"}) {
        CliOutcome failed = runProgram("list " + sample, redirect);
        EXPECT_EQ(failed.exitCode, 1) << redirect;
        // rfind with position 0 tests for a prefix. The text after it is left open because the two
        // cases fail for different reasons.
        EXPECT_EQ(failed.err.rfind("owezap-cli: cannot write the output", 0), 0u) << redirect << ": " << failed.err;
    }
    CliOutcome written = runProgram("list " + sample, "> /dev/null");
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.err, "");
}

// A closed standard descriptor is no free number for the files the command opens: the
// export holds the export only, and a closed input is an empty one.
TEST(CliConventions, ClosedStandardStreamsLeaveTheFilesOpenedAlone)
{
    const std::filesystem::path folder = testing::freshDirectory("cli-closed");
    const std::string sample = std::string(OWEZAP_TEST_DATA) + "/sample_debts.dbt";
    for (const char* kind : {"ics", "plan-csv", "listing-csv"}) {
        const std::string exportTo = "export " + sample + " --extra 100 --today 2027-01-01 --kind " + kind + " -o ";
        const std::filesystem::path expected = folder / (std::string("open.") + kind);
        // The run with its streams open supplies the reference bytes. ASSERT stops the test if it
        // fails, since the comparisons below would mean nothing without it.
        ASSERT_EQ(runProgram(exportTo + expected.string(), "").exitCode, 0) << kind;
        const std::string exported = testing::readAll(expected);
        struct Case { const char* name; const char* redirect; };
        // A newly opened file gets the lowest free descriptor, so with standard output closed it
        // could become number 1 and receive whatever is printed there. In the "all" case standard
        // error is closed as well, so the exit code and the file content carry the check.
        for (const Case& c : {Case{"stdout", ">&-"}, Case{"stdin", "<&-"}, Case{"all", "<&- >&- 2>&-"}}) {
            const std::filesystem::path file = folder / (std::string(c.name) + "." + kind);
            CliOutcome closed = runProgram(exportTo + file.string(), c.redirect);
            EXPECT_EQ(closed.exitCode, 0) << kind << " " << c.redirect << ": " << closed.err;
            EXPECT_EQ(closed.err, "") << kind << " " << c.redirect;
            // Comparing whole files shows both stray text mixed into the export and content
            // missing from it.
            EXPECT_EQ(testing::readAll(file), exported) << kind << " " << c.redirect;
        }
    }
    CliOutcome noInput = runProgram("evaluate payment", "<&-");
    EXPECT_EQ(noInput.exitCode, 1);
    EXPECT_EQ(noInput.err, "owezap-cli: standard input holds no complete debt block (ending in END)\n");
    std::filesystem::remove_all(folder);
}

TEST(CliConventions, UnknownKeysAreWarnedOncePerKeyWithTheirLine)
{
    const std::filesystem::path folder = testing::freshDirectory("cli");
    const std::string file = (folder / "misspelt.dbt").string();
    testing::writeText(file, misspelt);
    // The file name as given on the command line opens each warning, and the order follows the
    // lines of the file.
    const std::string warnings = file + ": line 3: unknown key \"Principal_Balance\", the line was passed over\n" +
                                 file + ": line 8: unknown key \"Intrest\", the line was passed over\n";
    CliOutcome listed = runCli({"list", file});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.err, warnings);
    EXPECT_NE(listed.out.find("Car Loan"), std::string::npos) << "the debt is still read";
    EXPECT_EQ(listed.out.find("Principal"), std::string::npos);

    // The same text now comes through standard input, where there is no path to show, so the
    // warning names its source in words.
    CliOutcome evaluated = runCli({"evaluate", "totals"}, misspelt);
    EXPECT_EQ(evaluated.err.rfind("standard input: line 3: unknown key \"Principal_Balance\"", 0), 0u) << evaluated.err;

    // A prefix check is enough from here on: the warnings have to come first, and the command may
    // add text of its own to standard error after them.
    CliOutcome accelerated = runCli({"accelerate", file, "--extra", "10"});
    EXPECT_EQ(accelerated.err.rfind(warnings, 0), 0u) << accelerated.err;
    CliOutcome amortized = runCli({"amortize", file, "--today", "2026-12-20", "--dir", folder.string()});
    EXPECT_EQ(amortized.err.rfind(warnings, 0), 0u) << amortized.err;
    std::filesystem::remove_all(folder);
}

}
}
