// The report document: its plan and listing made again at every walk, the same each
// time and in the plan's own order, and its creation date; the export moment that
// SOURCE_DATE_EPOCH gives when no day is.
#include <gtest/gtest.h>

#include "tests/test_files.h"

#include <cstdlib>
#include <fstream>

#include "debts/data_files.h"
#include "debts/debt_list.h"
#include "exports/accelerated_schedule.h"
#include "exports/export_text.h"
#include "exports/report.h"
#include "tests/cli_run.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
using platform::DocumentBlock;

const std::string sampleDebts = std::string(OWEZAP_TEST_DATA) + "/sample_debts.dbt";
// A fixed day makes the expected dates, such as January 1, 2027, independent of the clock.
const Date today(12, 20, 2026);

// Loads the sample debts into the global mainDebtList, from which the report is built: the request
// itself names no list.
class ReportDocument : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(loadDebtListFile(sampleDebts, mainDebtList, false)); }
    void TearDown() override
    {
        clearList(mainDebtList);
        clearList(workingDebtList);
    }

    static platform::PrintDocument build(std::optional<UtcStamp> created = std::nullopt)
    {
        ReportRequest request;
        request.extraPerMonth = 100;
        request.today = today;
        request.created = created;
        ReportOutcome report = buildReport(request);
        // ASSERT works only in functions returning void, so a failure is recorded with EXPECT and
        // an empty document is returned. tableUnder then finds no heading in it and fails too,
        // without reading a missing value.
        EXPECT_TRUE(report.document) << report.failure;
        return report.document ? std::move(*report.document) : platform::PrintDocument{};
    }

    // The table under the heading.
    static std::vector<std::string> tableUnder(const platform::PrintDocument& document, const std::string& heading)
    {
        // Comparing i + 1 with the size keeps the block after the heading in range. It also holds
        // for an empty document, where size() - 1 would wrap round to a huge number.
        for (std::size_t i = 0; i + 1 < document.blocks.size(); ++i) {
            if (document.blocks[i].kind != DocumentBlock::Kind::Heading || document.blocks[i].lines.front() != heading)
                continue;
            const DocumentBlock& table = document.blocks[i + 1];
            // A block either holds its lines or makes them when walkLines is called. In the second
            // case each call of tableUnder is a new walk, which the test of repeated walks relies
            // on.
            if (!table.walkLines)
                return table.lines;
            std::vector<std::string> lines;
            // A string_view owns no characters, so each line is copied before the callback
            // returns.
            table.walkLines([&](std::string_view line) { lines.emplace_back(line); });
            return lines;
        }
        ADD_FAILURE() << "no heading " << heading;
        return {};
    }
};

TEST_F(ReportDocument, ThePlanMadeAMonthAtATimeIsInTheWholePlansOrder)
{
    std::optional<std::string> failure;
    // The plan made in one piece is the reference; it uses the same extra amount and day as build.
    std::vector<PlanItem> whole = generatedPlanItems(100, SpreadMethod::ShareOfInterest, today, failure);
    ASSERT_FALSE(failure);
    // Credit Card and Home Mortgage are both due on the 1st: the later debt comes first.
    ASSERT_EQ(whole[0].dueDate, Date(1, 1, 2027));
    ASSERT_EQ(whole[1].dueDate, Date(1, 1, 2027));
    ASSERT_NE(whole[0].text.find("Home Mortgage"), std::string::npos);
    std::vector<std::string> expected;
    for (const PlanItem& item : whole) {
        std::string date = item.dueDate.text();
        // The date is padded to 20 columns, so one of 10 characters is followed by 10 blanks, and
        // the text loses its outer blanks.
        expected.push_back(date + std::string(20 - date.size(), ' ') + std::string(trimmed(item.text)));
    }
    platform::PrintDocument document = build();
    EXPECT_EQ(tableUnder(document, "Payment plan"), expected);
}

TEST_F(ReportDocument, EveryWalkGivesTheSameLinesAlsoWhenTheListChangedSince)
{
    platform::PrintDocument document = build();
    const std::vector<std::string> plan = tableUnder(document, "Payment plan");
    const std::vector<std::string> listing = tableUnder(document, "Amortization listing");
    // Two empty tables would also compare equal, so the listing must first prove to be a long one.
    EXPECT_GT(listing.size(), 300u);
    EXPECT_EQ(listing.front().rfind("Date", 0), 0u);
    // Row 0 holds the column titles. On the same January 1 the listing starts with Credit Card
    // while the plan starts with Home Mortgage, so the two tables do not share one order.
    EXPECT_EQ(listing[1].rfind("2027-01-01  Credit Card", 0), 0u) << listing[1];
    // From here on a walk can no longer find the debts in the global list. The document has to
    // carry what it needs, or the later walks would differ from the first.
    clearList(mainDebtList);
    EXPECT_EQ(tableUnder(document, "Payment plan"), plan);
    EXPECT_EQ(tableUnder(document, "Amortization listing"), listing);
}

TEST_F(ReportDocument, ItsCreationDateIsMidnightOfTodayUnlessAMomentIsGiven)
{
    struct Case { const char* what; std::optional<UtcStamp> created; platform::DocumentMoment expected; };
    const Case cases[] = {
        {"today", std::nullopt, {2026, 12, 20, 0, 0, 0}},
        {"a moment", UtcStamp{2023, 11, 14, 22, 13, 20}, {2023, 11, 14, 22, 13, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::DocumentMoment created = build(c.created).created;
        // The extra parentheses are needed because the preprocessor would split the macro's
        // arguments at the commas inside the braces.
        EXPECT_EQ((std::array{created.year, created.month, created.day, created.hour, created.minute, created.second}),
                  (std::array{c.expected.year, c.expected.month, c.expected.day, c.expected.hour, c.expected.minute,
                              c.expected.second}));
    }
}

TEST(SourceDateEpoch, AWholeNumberOfSecondsSince1970AndNothingElse)
{
    struct Case { const char* text; std::optional<std::array<int, 6>> expected; };
    // 1700000000 is 19675 days and 80000 seconds, which is 22:13:20. 253402300799 is the last
    // second of the year 9999, and one more is refused. A floating-point parser would take "17e8"
    // as 1700000000, and one that stops at the first letter would take "12abc" as 12.
    const Case cases[] = {
        {"0", std::array{1970, 1, 1, 0, 0, 0}},
        {"1700000000", std::array{2023, 11, 14, 22, 13, 20}},
        {"951782400", std::array{2000, 2, 29, 0, 0, 0}},
        {"253402300799", std::array{9999, 12, 31, 23, 59, 59}},
        {"253402300800", std::nullopt},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {"17e8", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<UtcStamp> stamp = utcStampOfEpochText(c.text);
        // An ASSERT, so that c.expected is known to hold a value when it is dereferenced below.
        ASSERT_EQ(stamp.has_value(), c.expected.has_value());
        if (stamp) {
            EXPECT_EQ((std::array{stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute, stamp->second}),
                      *c.expected);
        }
    }
}

// The calendar's time stamp is the same moment as the PDF's creation date.
TEST(SourceDateEpoch, StandsInForTheClockButNotForAGivenDay)
{
    const fs::path folder = testing::freshDirectory("source-date-epoch");
    const std::string output = (folder / "plan.ics").string();
    // A plan of its own, so that no schedule is made from the day the test runs.
    const std::string plan = (folder / "fixed.pln").string();
    std::ofstream(plan, std::ios::binary) << "1 31 2027  pay $12.34 to Visa\r\n";
    struct Case { const char* what; const char* epoch; std::vector<std::string> more; const char* stamp; };
    // In the second case the given day outranks the variable, and the stamp is midnight of that
    // day.
    const Case cases[] = {
        {"epoch", "1700000000", {}, "DTSTAMP:20231114T221320Z"},
        {"epoch and day", "1700000000", {"--today", "2026-12-20"}, "DTSTAMP:20261220T000000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", c.epoch, 1), 0);
        std::vector<std::string> arguments{"export", "--plan", plan, "--kind", "ics", "-o", output};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        testing::CliRun run = testing::runCli(arguments);
        // Unset before the checks: a failed ASSERT returns at once and would leave the variable
        // set for later tests.
        unsetenv("SOURCE_DATE_EPOCH");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(testing::readAll(output).find(c.stamp), std::string::npos);
    }
    // A value that is set but unreadable stops the export with exit code 1 instead of falling back
    // to the clock, and no output file appears.
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "soon", 1), 0);
    testing::CliRun refused =
        testing::runCli({"export", "--plan", plan, "--kind", "ics", "-o", (folder / "no.ics").string()});
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("SOURCE_DATE_EPOCH \"soon\" is not a whole number of seconds"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(folder / "no.ics"));
}

}
}
