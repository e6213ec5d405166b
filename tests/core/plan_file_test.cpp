/*
 * Writes plans to string streams and reads text back, without touching the disk, to fix the line
 * format and what reading forgives. A line holds month, day and year, then the text. Reading puts
 * the entries in date order, counts the lines it has to skip and the texts it shortens, and leaves
 * the plan unmodified.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/plan_file.h"

namespace owezap {
namespace {

struct Line { Date dueDate; std::string text; };

// Copies date and text in the plan's own order, so the comparison covers the order too but not the
// modified flags.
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
    // Ends this helper on a difference in size, before the loop could index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].dueDate, expected[i].dueDate) << "entry " << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << "entry " << i;
    }
}

PlanReadResult readText(const std::string& text, PaymentPlan& plan)
{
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
    // An entry without text still gets its two blanks.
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
    written.add(std::make_unique<PlanEntry>(Date(2, 31, 1992), ""));
    // Index 0 is the Car Loan of January 5, so the file lists April 1, February 31 and March 1 in
    // that order.
    written.entryAt(0).dueDate = Date(4, 1, 1992);   // edited in place: out of order until read back
    std::ostringstream out;
    writePlan(out, written);

    PaymentPlan read;
    PlanReadResult result = readText(out.str(), read);
    EXPECT_EQ(result.entriesRead, 3);
    EXPECT_EQ(result.skippedLines, 0);
    // Blanks at the start of a text do not survive, because reading passes over all blanks after
    // the year.
    expectLines(read, {{Date(2, 31, 1992), ""}, {Date(3, 1, 1992), "pay $50.00 to Visa"}, {Date(4, 1, 1992), "pay $100.00 to Car Loan"}});
    EXPECT_FALSE(read.isModified()) << "entries read from a file are not changes";
}

TEST(PlanFile, ReadsBareLineFeedsAndDropsALastLineWithoutLineEnd)
{
    PaymentPlan plan;
    PlanReadResult result = readText("1 5 1992  first\n2 6 1992  second\r\n3 7 1992  no line end", plan);
    // The third line has a usable date, but without a line end it is neither read nor counted as
    // skipped.
    EXPECT_EQ(result.entriesRead, 2);
    EXPECT_EQ(result.skippedLines, 0);
    expectLines(plan, {{Date(1, 5, 1992), "first"}, {Date(2, 6, 1992), "second"}});
}

TEST(PlanFile, SkipsAndCountsLinesWithoutAUsableDate)
{
    PaymentPlan plan;
    const std::string file =
        "1 5 1992  good\r\n"
        "remark without numbers\r\n"
        "1 5  two numbers only\r\n"
        "13 1 1992  month 13\r\n"
        "0 1 1992  month 0\r\n"
        "1 32 1992  day 32\r\n"
        "1 0 1992  day 0\r\n"
        "-1 5 1992  a sign\r\n"
        "1 5 70000  year past 16 bits\r\n"
        "\r\n"
        "12 31 1992  also good\r\n";
    PlanReadResult result = readText(file, plan);
    EXPECT_EQ(result.entriesRead, 2);
    EXPECT_EQ(result.skippedLines, 8) << "the empty line is passed over, not counted";
    expectLines(plan, {{Date(1, 5, 1992), "good"}, {Date(12, 31, 1992), "also good"}});
}

TEST(PlanFile, AnEmptyTextReadsAsAnEmptyText)
{
    PaymentPlan plan;
    // The text is empty whether the line stops right after the year or has its two blanks.
    readText("6 1 1992\r\n6 2 1992  \r\n", plan);
    expectLines(plan, {{Date(6, 1, 1992), ""}, {Date(6, 2, 1992), ""}});
}

TEST(PlanFile, AGeneratedLineWithOneBlankReadsTheSame)
{
    PaymentPlan plan;
    readText("1 5 1992 pay $100.00 to   Car Loan\n", plan);
    // Blanks inside the text are kept as they are.
    expectLines(plan, {{Date(1, 5, 1992), "pay $100.00 to   Car Loan"}});
}

TEST(PlanFile, ALongTextKeepsItsFirst127CharactersAndTheNextLineStillReads)
{
    PaymentPlan plan;
    std::string longText(200, 'a');
    PlanReadResult result = readText("1 5 1992  " + longText + "\r\n1 6 1992  next\r\n", plan);
    // The 73 characters beyond the limit have to be consumed as well, or they would be taken for a
    // line of their own.
    EXPECT_EQ(result.entriesRead, 2);
    EXPECT_EQ(result.shortenedTexts, 1);
    expectLines(plan, {{Date(1, 5, 1992), std::string(127, 'a')}, {Date(1, 6, 1992), "next"}});
}

// Read newest first, a saved plan's entries of one date flipped at every load.
TEST(PlanFile, EntriesOfOneDateComeBackInTheFilesOrder)
{
    PaymentPlan plan;
    readText("1 5 1992  first in file\r\n1 5 1992  second in file\r\n", plan);
    // Calling add line by line would put the second entry first, since it inserts ahead of an
    // equal date.
    expectLines(plan, {{Date(1, 5, 1992), "first in file"}, {Date(1, 5, 1992), "second in file"}});
}

}
}
