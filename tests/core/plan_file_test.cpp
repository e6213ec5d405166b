/*
 * Checks the text form of a payment plan in both directions: writePlan turns a PaymentPlan into
 * lines, and readPlan turns lines back into entries. readText feeds a string to readPlan through
 * an in-memory stream, and expectLines compares the resulting plan with a list of dates and texts,
 * so no test here touches the disk. The cases fix the line format, the refusal of the whole input
 * for one bad line, the limits on line and text length, and the order in which entries end up.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plan/plan_file.h"

namespace owezap {
namespace {

using namespace std::string_literals;

// An entry reduced to the two values compared, so that expectations can be written as brace lists.
struct Line { Date dueDate; std::string text; };

std::vector<Line> linesOf(const PaymentPlan& plan)
{
    std::vector<Line> lines;
    for (const PlanEntry& entry : plan)
        lines.push_back({entry.dueDate, entry.text});
    return lines;
}

void expectLines(const PaymentPlan& plan, const std::vector<Line>& expected)
{
    std::vector<Line> actual = linesOf(plan);
    // As an ASSERT this leaves the helper on a wrong count, before the loop could index past the
    // shorter vector. It does not end the calling test, which goes on with its next check.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].dueDate, expected[i].dueDate) << "entry " << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << "entry " << i;
    }
}

PlanReadResult readText(const std::string& text, PaymentPlan& plan)
{
    // The stream takes its end from the string's length, not from a terminator, so a NUL byte
    // inside the text reaches readPlan.
    std::istringstream in(text);
    return readPlan(in, plan);
}

TEST(PlanFile, WritesMonthDayYearTwoBlanksAndTextWithCrLf)
{
    PaymentPlan plan;
    plan.add(std::make_unique<PlanEntry>(Date(1, 5, 1992), "pay $100.00 to Car Loan"));
    plan.add(std::make_unique<PlanEntry>(Date(11, 30, 1993), ""));
    std::ostringstream out;
    EXPECT_TRUE(writePlan(out, plan));
    // The second entry has no text, yet both blanks after its year are still written before the
    // line end.
    EXPECT_EQ(out.str(), "1 5 1992  pay $100.00 to Car Loan\r\n11 30 1993  \r\n");
}

TEST(PlanFile, AnEmptyPlanIsAnEmptyFile)
{
    PaymentPlan plan;
    std::ostringstream out;
    EXPECT_TRUE(writePlan(out, plan));
    EXPECT_EQ(out.str(), "");
}

TEST(PlanFile, WrittenAndReadBackGivesTheSameEntriesInDateOrder)
{
    PaymentPlan written;
    written.add(std::make_unique<PlanEntry>(Date(3, 1, 1992), "  pay $50.00 to Visa"));
    written.add(std::make_unique<PlanEntry>(Date(1, 5, 1992), "pay $100.00 to Car Loan"));
    // A day is held only to 1 to 31 and not to the length of its month, so February 31 survives
    // writing and reading.
    written.add(std::make_unique<PlanEntry>(Date(2, 31, 1992), ""));
    // add has already sorted by date, so index 0 is the Car Loan entry of January 5, although it
    // was added second. With its date moved to April it is written first and must come back last.
    written.entryAt(0).dueDate = Date(4, 1, 1992);   // edited in place: out of order until read back
    std::ostringstream out;
    writePlan(out, written);

    PaymentPlan read;
    PlanReadResult result = readText(out.str(), read);
    EXPECT_EQ(result.entriesRead, 3);
    EXPECT_EQ(result.refusal, std::nullopt);
    // The Visa text has lost its own two leading blanks: in the file they follow the two
    // separating blanks, and the reader drops them all alike.
    expectLines(read, {{Date(2, 31, 1992), ""}, {Date(3, 1, 1992), "pay $50.00 to Visa"}, {Date(4, 1, 1992), "pay $100.00 to Car Loan"}});
    EXPECT_FALSE(read.isModified()) << "entries read from a file are not changes";
}

TEST(PlanFile, ReadsBareLineFeedsAndALastLineWithoutLineEnd)
{
    PaymentPlan plan;
    PlanReadResult result = readText("1 5 1992  first\n2 6 1992  second\r\n3 7 1992  no line end", plan);
    EXPECT_EQ(result.entriesRead, 3);
    EXPECT_EQ(result.refusal, std::nullopt);
    expectLines(plan, {{Date(1, 5, 1992), "first"}, {Date(2, 6, 1992), "second"}, {Date(3, 7, 1992), "no line end"}});

    PaymentPlan cut;
    PlanReadResult bad = readText("1 5 1992  first\r\n13 7 1992", cut);
    EXPECT_EQ(bad.refusal, "line 2: the month 13 is not 1 to 12") << "a last line is checked as any other";
}

// Read past, a line that is no plan line would be gone from the file at the next Save.
TEST(PlanFile, ALineThatIsNoPlanLineRefusesTheWholeFileWithItsNumber)
{
    struct Case { const char* line; const char* refusal; };
    // The rows cover the start of three unsigned numbers, then the ranges, then the bytes of the
    // text. Cut to 16 bits, 70000 would be 4464 and pass as a year; the year of 21 digits fits no
    // 64-bit integer, and its message shows the first 12 digits. C0 AF is "/" spelt in two bytes,
    // and ED A0 80 is U+D800.
    const Case cases[] = {
        {"remark without numbers", "line 3: does not start with month, day and year"},
        {"1 5  two numbers only", "line 3: does not start with month, day and year"},
        {"-1 5 1992  a sign", "line 3: does not start with month, day and year"},
        {"13 1 1992  month 13", "line 3: the month 13 is not 1 to 12"},
        {"0 1 1992  month 0", "line 3: the month 0 is not 1 to 12"},
        {"1 32 1992  day 32", "line 3: the day 32 is not 1 to 31"},
        {"1 0 1992  day 0", "line 3: the day 0 is not 1 to 31"},
        {"1 5 0  year 0", "line 3: the year 0 is not 1 to 9999"},
        {"1 5 10000  year 10000", "line 3: the year 10000 is not 1 to 9999"},
        {"1 5 70000  year past 16 bits", "line 3: the year 70000 is not 1 to 9999"},
        {"1 5 123456789012345678901  a year of 21 digits", "line 3: the year 123456789012... is not 1 to 9999"},
        {"1 5 1992  a \xFF byte", "line 3: a text holds a byte that is not UTF-8 text"},
        {"1 5 1992  a cut \xC3", "line 3: a text holds a byte that is not UTF-8 text"},
        {"1 5 1992  an overlong \xC0\xAF", "line 3: a text holds a byte that is not UTF-8 text"},
        {"1 5 1992  a surrogate \xED\xA0\x80", "line 3: a text holds a byte that is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        PaymentPlan plan;
        // The blank second line gives no entry but is counted, so the bad line is number 3. The
        // good line before it shows that entries already parsed are dropped as well.
        PlanReadResult result = readText("1 5 1992  good\r\n\r\n" + std::string(c.line) + "\r\n12 31 1992  also good\r\n", plan);
        EXPECT_EQ(result.refusal, std::optional<std::string>(c.refusal)) << c.line;
        EXPECT_EQ(result.entriesRead, 0) << c.line;
        EXPECT_EQ(plan.count(), 0) << "nothing is read: " << c.line;
    }
}

TEST(PlanFile, ANulByteInATextIsRefused)
{
    PaymentPlan plan;
    // The s suffix makes the string's length include the NUL. A plain literal would end at "Vi"
    // and read as a valid line.
    PlanReadResult result = readText("1 5 1992  pay $1.00 to Vi\0sa\r\n"s, plan);
    EXPECT_EQ(result.refusal, std::optional<std::string>("line 1: a text holds a byte that is not UTF-8 text"));
    EXPECT_EQ(plan.count(), 0);
}

TEST(PlanFile, TheFirstAndLastYearsRead)
{
    PaymentPlan plan;
    // "0001" is read as the number 1, so the last line of the file sorts between the other two.
    PlanReadResult result = readText("1 1 1  first year\r\n12 31 9999  last year\r\n1 5 0001  leading zeros\r\n", plan);
    EXPECT_EQ(result.refusal, std::nullopt);
    expectLines(plan, {{Date(1, 1, 1), "first year"}, {Date(1, 5, 1), "leading zeros"}, {Date(12, 31, 9999), "last year"}});
}

TEST(PlanFile, ALineThatRunsOnWithoutEndIsRefusedWithoutHoldingIt)
{
    PaymentPlan plan;
    // Ten bytes stand before the x's, so the line is longestPlanLine + 10 bytes long even without
    // its line end.
    const std::string endless = "1 5 1992  " + std::string(longestPlanLine, 'x') + "\r\n";
    PlanReadResult result = readText("1 4 1992  good\r\n" + endless, plan);
    EXPECT_EQ(result.refusal, std::optional<std::string>("line 2: a line runs on past 65536 bytes, which is no plan line"));
    EXPECT_EQ(plan.count(), 0);
}

TEST(PlanFile, ALineJustWithinTheBoundReadsShortened)
{
    PaymentPlan plan;
    // 10 bytes of date and blanks, longestPlanLine - 12 x's and 2 bytes of line end make exactly
    // longestPlanLine.
    const std::string line = "1 5 1992  " + std::string(longestPlanLine - 12, 'x') + "\r\n";
    PlanReadResult result = readText(line, plan);
    EXPECT_EQ(result.refusal, std::nullopt);
    EXPECT_EQ(result.shortenedTexts, 1);
    expectLines(plan, {{Date(1, 5, 1992), std::string(127, 'x')}});
}

TEST(PlanFile, AnEmptyTextReadsAsAnEmptyText)
{
    PaymentPlan plan;
    // A date alone is a complete plan line, with or without the two blanks after it.
    readText("6 1 1992\r\n6 2 1992  \r\n", plan);
    expectLines(plan, {{Date(6, 1, 1992), ""}, {Date(6, 2, 1992), ""}});
}

TEST(PlanFile, AGeneratedLineWithOneBlankReadsTheSame)
{
    PaymentPlan plan;
    // ReportFiles puts one blank after the year. Only blanks before the text are dropped; the
    // three inside it stay.
    readText("1 5 1992 pay $100.00 to   Car Loan\n", plan);
    expectLines(plan, {{Date(1, 5, 1992), "pay $100.00 to   Car Loan"}});
}

TEST(PlanFile, ALongTextKeepsItsFirst127CharactersAndTheNextLineStillReads)
{
    PaymentPlan plan;
    std::string longText(200, 'a');
    // The 73 characters over the limit must be consumed with their line, or the next read would
    // start among them and refuse the file.
    PlanReadResult result = readText("1 5 1992  " + longText + "\r\n1 6 1992  next\r\n", plan);
    EXPECT_EQ(result.entriesRead, 2);
    EXPECT_EQ(result.shortenedTexts, 1);
    expectLines(plan, {{Date(1, 5, 1992), std::string(127, 'a')}, {Date(1, 6, 1992), "next"}});
}

// Read newest first, a saved plan's entries of one date flipped at every load.
TEST(PlanFile, EntriesOfOneDateComeBackInTheFilesOrder)
{
    PaymentPlan plan;
    readText("1 5 1992  first in file\r\n1 5 1992  second in file\r\n", plan);
    expectLines(plan, {{Date(1, 5, 1992), "first in file"}, {Date(1, 5, 1992), "second in file"}});
}

}
}
