// The export formats: iCalendar folding, escaping and UIDs, CSV quoting, the payment
// an entry names, and owezap-cli export's refusals and its file left whole.
#include <gtest/gtest.h>

#include "tests/test_files.h"

#include <sstream>

#include "cli/commands.h"
#include "exports/csv.h"
#include "exports/export_text.h"
#include "exports/icalendar.h"
#include "tests/cli_run.h"

namespace owezap {
namespace {

using namespace std::string_literals;

namespace fs = std::filesystem;

// Splits at CR LF. A rest without its CR LF gets a mark appended, so a missing line end breaks the
// comparison made later instead of passing unseen: "a\r\nb" gives "a" and "b(no CR LF)". Text that
// ends in CR LF gives no empty last line, and empty text gives no lines at all.
std::vector<std::string> crlfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at) + "(no CR LF)");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Undoes the folding: a line that begins with a blank is joined to the text before it without that
// blank, and another line is set off by a plain line feed. "SUMMARY:ab\r\n c\r\n" comes back as
// "SUMMARY:abc", so one folded content line can be compared with the text it was made from.
std::string unfolded(const std::string& folded)
{
    std::string text;
    for (const std::string& line : crlfLines(folded))
        text += line.empty() || line[0] != ' ' ? (text.empty() ? "" : "\n") + line : line.substr(1);
    return text;
}

// Octets after the first of a UTF-8 character have the bits 10xxxxxx. For ü, 0xBC & 0xC0 is 0x80
// and counts as a continuation, while the lead octet 0xC3 gives 0xC0 and does not.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The limit counts octets, not letters, and the blank that opens a continuation line counts too,
// which leaves 74 octets for text there. A fold must also fall between whole UTF-8 characters.
TEST(CalendarFolding, LinesStayWithin75OctetsAndUnfoldToTheSameText)
{
    const std::string umlaut = "\xC3\xBC";          // ü, two octets
    const std::string euro = "\xE2\x82\xAC";        // €, three octets
    const std::string emoji = "\xF0\x9F\x92\xB0";   // four octets
    struct Case { const char* what; std::string line; };
    // The prefixes shift where octet 75 falls. After the 8 octets of SUMMARY: there is room for
    // 67, which is 33 two-octet letters and one octet over. After SUMMARY:a, 22 three-octet
    // letters fill the first line exactly, but the 74 octets of the next hold 24 and leave two
    // over. After SUMMARY:ab, 16 four-octet letters leave one octet over.
    const Case cases[] = {
        {"exactly 75 octets stay one line", "SUMMARY:" + std::string(67, 'a')},
        {"76 octets fold once", "SUMMARY:" + std::string(68, 'a')},
        {"a long ASCII line", "DESCRIPTION:" + std::string(300, 'x')},
        {"two-octet letters across every boundary", "SUMMARY:" + [&] { std::string s; for (int i = 0; i < 90; ++i) s += umlaut; return s; }()},
        {"three-octet letters", "SUMMARY:a" + [&] { std::string s; for (int i = 0; i < 60; ++i) s += euro; return s; }()},
        {"four-octet letters", "SUMMARY:ab" + [&] { std::string s; for (int i = 0; i < 50; ++i) s += emoji; return s; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folded = foldContentLine(c.line);
        std::vector<std::string> lines = crlfLines(folded);
        ASSERT_FALSE(lines.empty());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 75u) << "line " << i;
            EXPECT_FALSE(lines[i].empty());
            if (i > 0) {
                EXPECT_EQ(lines[i][0], ' ');
                // Index 1 is the first octet after the folding blank. A continuation byte there
                // would mean that the lead octet of its character stayed on the line above.
                EXPECT_FALSE(isContinuationByte(lines[i][1])) << "a character was cut at line " << i;
            }
        }
        // This also catches a missing last CR LF, because the mark from crlfLines would then be
        // part of the unfolded text.
        EXPECT_EQ(unfolded(folded), c.line);
    }
    // The loop would accept a line folded too early, so the counts pin the edge: 8 + 67 = 75
    // octets stay whole and 8 + 68 = 76 become two lines.
    EXPECT_EQ(crlfLines(foldContentLine("SUMMARY:" + std::string(67, 'a'))).size(), 1u);
    EXPECT_EQ(crlfLines(foldContentLine("SUMMARY:" + std::string(68, 'a'))).size(), 2u);
}

// CR LF must become one escaped line end and not two, which is why all three kinds of line end
// stand in one case. A tab is kept, while other control characters turn into blanks, and an octet
// that is not valid UTF-8 becomes the replacement character U+FFFD, the octets EF BF BD.
TEST(CalendarText, SpecialCharactersAreEscaped)
{
    struct Case { const char* what; std::string text, escaped; };
    // The literals with \x01 and \x7F are split because a hex escape takes every hex digit that
    // follows: "\x01b" would be the single character 0x1B and not 0x01 and a b.
    const Case cases[] = {
        {"plain", "pay $100.00 to Car Loan", "pay $100.00 to Car Loan"},
        {"comma, semicolon, backslash", "a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"line ends of every kind", "a\nb\r\nc\rd", "a\\nb\\nc\\nd"},
        {"control characters become blanks", std::string("a\x01" "b\x7F" "c\td"), "a b c\td"},
        {"bytes that are not UTF-8", "M\xFCller", "M\xEF\xBF\xBDller"},
        {"UTF-8 kept", "M\xC3\xBCller", "M\xC3\xBCller"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escapeCalendarText(c.text), c.escaped) << c.what;
}

// Blanks before "pay" and before the debt name are skipped, and the name runs to the end of the
// text, commas included. The amount must be a whole number text without a sign, with "to" after
// it. A missing name still makes a payment, with an empty debtName.
TEST(PlanPaymentText, TheAmountAndDebtOfAGeneratedEntry)
{
    struct Case { const char* text; bool isPayment; double amount; const char* debt; };
    const Case cases[] = {
        {" pay $100.00 to   Car Loan", true, 100.00, "Car Loan"},
        {"pay $5.5 to Visa, the old one", true, 5.5, "Visa, the old one"},
        {"pay $1.00 to ", true, 1.0, ""},
        {"pay $12abc to Car", false, 0, ""},
        {"pay $-3.00 to Car", false, 0, ""},
        {"call the bank", false, 0, ""},
        {"pay $100.00 tomorrow", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<PlanPayment> payment = planPayment(c.text);
        // Compared before the value is used: where no payment is expected, the amount and debt of
        // the case are fillers that are not looked at.
        ASSERT_EQ(payment.has_value(), c.isPayment);
        if (payment) {
            EXPECT_DOUBLE_EQ(payment->amount, c.amount);
            EXPECT_EQ(payment->debtName, c.debt);
        }
    }
}

// A plan may hold a day its month lacks, and calendarDate moves it back to the last day instead of
// on into the next month. The end is the day after the moved start: February 31, 2027 starts on
// 20270228 and ends on 20270301, and in the leap year 2028 February 30 becomes the 29th. December
// 31 carries into the next year.
TEST(CalendarDates, DaysPastTheMonthsEndMoveToItsLastDay)
{
    struct Case { Date given; const char* start; const char* end; };
    const Case cases[] = {
        {Date(2, 31, 2027), "20270228", "20270301"},
        {Date(2, 30, 2028), "20280229", "20280301"},
        {Date(4, 31, 2027), "20270430", "20270501"},
        {Date(12, 31, 2027), "20271231", "20280101"},
        {Date(1, 5, 1992), "19920105", "19920106"},
    };
    for (const Case& c : cases) {
        Date start = calendarDate(c.given);
        EXPECT_EQ(isoDate(start, true), c.start);
        EXPECT_EQ(isoDate(nextCalendarDay(start), true), c.end);
    }
    // Text is held to a stricter rule than a plan's dates: a day that does not exist is refused
    // and not moved, and month and day need two digits.
    EXPECT_FALSE(parseIsoDate("2027-02-29"));
    EXPECT_FALSE(parseIsoDate("2027-1-05"));
    EXPECT_TRUE(parseIsoDate("2028-02-29"));
}

// The stamp is fixed so that two calendars differ only by their entries and reminder. The check is
// EXPECT and not ASSERT because a function that returns a value cannot use ASSERT; after a failed
// write the text written so far is still returned.
std::string calendarOf(const std::vector<PlanItem>& items, std::optional<int> remind = std::nullopt)
{
    std::ostringstream out;
    CalendarOptions options;
    options.stamp = UtcStamp{2026, 12, 20, 9, 5, 0};
    options.remindDaysBefore = remind;
    EXPECT_TRUE(writeCalendar(out, items, options));
    return out.str();
}

// Gives the values of one property in file order. The calendar is unfolded first, so a value
// spread over several lines comes back whole. The name must match up to the colon, parameters
// included: "DTSTART;VALUE=DATE" finds dates that "DTSTART" alone would miss.
std::vector<std::string> valuesOf(const std::string& calendar, const std::string& name)
{
    std::vector<std::string> values;
    std::istringstream in(unfolded(calendar));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0)
            values.push_back(line.substr(name.size() + 1));
    return values;
}

// The UID has to tell apart two entries with the same date and text, and yet stay the same from
// one export to the next, so that an importing calendar can know an event again.
TEST(CalendarFile, EventsCarryDateTextAndStableUids)
{
    const std::vector<PlanItem> items = {
        {Date(1, 5, 2027), " pay $100.00 to   Car Loan"},
        {Date(1, 5, 2027), " pay $100.00 to   Car Loan"},   // the same twice: UIDs of their own
        {Date(2, 31, 2027), "call the bank"},
    };
    const std::string calendar = calendarOf(items, 3);
    // After splitting at CR LF, a line feed left inside a line could only come from an ending
    // without its CR.
    for (const std::string& line : crlfLines(calendar))
        EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(calendar.substr(calendar.size() - 2), "\r\n");
    EXPECT_EQ(valuesOf(calendar, "DTSTART;VALUE=DATE"), (std::vector<std::string>{"20270105", "20270105", "20270228"}));
    // Only the leading blank of the entry is dropped. The blanks inside it stay in the summary,
    // while the description below names the debt without them.
    EXPECT_EQ(valuesOf(calendar, "SUMMARY"),
              (std::vector<std::string>{"pay $100.00 to   Car Loan", "pay $100.00 to   Car Loan", "call the bank"}));
    // Built from the stamp that calendarOf sets, 2026-12-20 09:05:00, with month, day, hour,
    // minute and second padded to two digits.
    EXPECT_EQ(valuesOf(calendar, "DTSTAMP")[0], "20261220T090500Z");
    EXPECT_EQ(valuesOf(calendar, "TRIGGER"), (std::vector<std::string>(3, "-P3D")));
    // The value holds a backslash and an n, not a real line feed: the line end between amount and
    // debt goes through the escaping of calendar text.
    EXPECT_EQ(valuesOf(calendar, "DESCRIPTION")[0], "Amount: $100.00\\nDebt: Car Loan");

    std::vector<std::string> uids = valuesOf(calendar, "UID");
    ASSERT_EQ(uids.size(), 3u);
    EXPECT_NE(uids[0], uids[1]);
    EXPECT_NE(uids[1], uids[2]);
    // Exported again, later and with more entries after them: the same UIDs.
    std::vector<PlanItem> more = items;
    // The new entry goes to the end, so the first three UIDs can be compared one by one. This
    // calendar also has no reminder, unlike the first, which shows that the UID does not depend on
    // one.
    more.push_back({Date(3, 1, 2027), "pay $1.00 to X"});
    std::vector<std::string> again = valuesOf(calendarOf(more), "UID");
    EXPECT_EQ(std::vector<std::string>(again.begin(), again.begin() + 3), uids);
    // A changed text is another event.
    EXPECT_NE(valuesOf(calendarOf({{Date(1, 5, 2027), "pay $101.00 to Car Loan"}}), "UID")[0], uids[0]);
    // No reminder and a reminder of 0 days are different cases: without a value no alarm is
    // written, while 0 gives an alarm at the start of the event, PT0S.
    EXPECT_TRUE(valuesOf(calendarOf(items), "TRIGGER").empty());
    EXPECT_EQ(valuesOf(calendarOf(items, 0), "TRIGGER")[0], "PT0S");
}

// Two rules work together. A comma, a quote or a line end puts the field in quotes, with inner
// quotes doubled. A first character of =, +, -, @, tab or CR gets an apostrophe in front, and that
// apostrophe goes inside the quotes: =a,b becomes "'=a,b". A minus further on, as in Visa -2,
// changes nothing, nor does an apostrophe that was already there.
TEST(CsvFields, QuotedOnlyWhenTheyMustBe)
{
    struct Case { std::string field, written; };
    const Case cases[] = {
        {"Car Loan", "Car Loan"},
        {"Visa, old", "\"Visa, old\""},
        {"the \"good\" card", "\"the \"\"good\"\" card\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"", ""},
        {"semi;colon", "semi;colon"},
        // What a spreadsheet would run as a formula is kept as text.
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"=1+2", "'=1+2"},
        {"+1", "'+1"},
        {"-2 card", "'-2 card"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"\rcmd", "\"'\rcmd\""},
        {"=a,b", "\"'=a,b\""},
        {"Visa -2", "Visa -2"},
        {"'quoted", "'quoted"},
    };
    for (const Case& c : cases) {
        // A fresh line for each case, since appendCsvField adds to what the string already holds.
        std::string line;
        appendCsvField(line, c.field);
        EXPECT_EQ(line, c.written);
    }
}

// The date is moved to the month's end as in the calendar, so February 31 is written as
// 2027-02-28. An entry that is no payment keeps its row, with empty amount and debt columns, and
// its text goes in the last column. The amount has no dollar sign, so that it reads as a number.
TEST(PlanCsv, OneRowPerEntryWithItsAmountAndDebt)
{
    std::ostringstream out;
    ASSERT_TRUE(writePlanCsv(out, {{Date(1, 5, 2027), " pay $1234.50 to   Visa, old"}, {Date(2, 31, 2027), "call \"them\""}}));
    EXPECT_EQ(out.str(), "Date,Amount,Debt,Text\r\n"
                         "2027-01-05,1234.50,\"Visa, old\",\"pay $1234.50 to   Visa, old\"\r\n"
                         "2027-02-28,,,\"call \"\"them\"\"\"\r\n");
}

// The apostrophe belongs to text columns alone. A debt named -Visa gets one, while the principal
// -3.20, which starts with the same character, must stay a number that a spreadsheet can add up.
TEST(ListingCsv, ANameLikeAFormulaIsTextAndNumbersStayNumbers)
{
    std::ostringstream out;
    ListingCsvWriter writer(out, SpreadMethod::Avalanche);
    // Only the figures before acceleration are filled in, so the five columns after them stay
    // empty and the row ends with the name of the method.
    ScheduleRow row;
    row.due = Date(1, 5, 2027);
    row.debtName = "=cmd|' /C calc'!A0";
    row.hasBefore = true;
    // Interest above the payment makes the principal column negative: still a number.
    row.before = {10.0, -3.2, 13.2, 1003.2, 13.2};
    writer.writeRow(row);
    std::ostringstream plan;
    ASSERT_TRUE(writePlanCsv(plan, {{Date(1, 5, 2027), "pay $1.00 to -Visa"}, {Date(1, 6, 2027), "+call them"}}));
    // The header is cut off at the first CR LF, so this compares the data row alone.
    EXPECT_EQ(out.str().substr(out.str().find("\r\n") + 2), "2027-01-05,'=cmd|' /C calc'!A0,10.00,-3.20,13.20,1003.20,13.20,,,,,,Avalanche: highest rate first\r\n");
    EXPECT_EQ(plan.str(), "Date,Amount,Debt,Text\r\n"
                          "2027-01-05,1.00,'-Visa,pay $1.00 to -Visa\r\n"
                          "2027-01-06,,,'+call them\r\n");
}

using testing::CliRun;
using testing::runCli;

const std::string sampleDebts = std::string(OWEZAP_TEST_DATA) + "/sample_debts.dbt";

// Each case differs from a working command in one respect and is checked three ways: exit code 1,
// a piece of the message, and the old file unchanged. Numbers must be read to their end, so 100abc
// and 3x are refused rather than taken as 100 and 3.
TEST(ExportCommand, RefusesWhatItCannotDoAndLeavesTheOldFile)
{
    const fs::path folder = testing::freshDirectory("export");
    const std::string output = (folder / "plan.ics").string();
    // Written beforehand, so that a refusal which empties or replaces the output shows up below.
    testing::writeText(output, "the old file");
    // A plan that can be read, so that the cases naming it are refused for their options and not
    // for the file.
    testing::writeText(folder / "p.pln", "1 5 2027  pay $1.00 to X\r\n");
    // Each is refused before any schedule is made; --today keeps it so should one not be.
    struct Case { const char* what; std::vector<std::string> arguments; const char* message; };
    const Case cases[] = {
        {"unknown kind", {"export", sampleDebts, "--extra", "100", "--kind", "vcf", "--today", "2026-12-20", "-o", output},
         "--kind \"vcf\" is not one of ics, plan-csv, listing-csv, pdf"},
        {"no extra", {"export", sampleDebts, "--kind", "ics", "--today", "2026-12-20", "-o", output}, "a debt list is exported with --extra AMOUNT"},
        {"extra with text after it", {"export", sampleDebts, "--extra", "100abc", "--kind", "ics", "--today", "2026-12-20", "-o", output},
         "--extra: The extra amount per month must be dollars and cents from 0 to 9999999999999.99, such as 100.00, "
         "not \"100abc\"."},
        {"negative extra", {"export", sampleDebts, "--extra", "-5", "--kind", "ics", "--today", "2026-12-20", "-o", output}, "not \"-5\"."},
        {"a fraction of a cent", {"export", sampleDebts, "--extra", "50.005", "--kind", "pdf", "--today", "2026-12-20", "-o", output},
         "not \"50.005\"."},
        {"unknown method", {"export", sampleDebts, "--extra", "5", "--method", "fastest", "--kind", "pdf", "--today", "2026-12-20", "-o", output},
         "--method \"fastest\" is not share, snowball, avalanche or minimums"},
        {"method for a saved plan", {"export", "--plan", (folder / "p.pln").string(), "--method", "avalanche", "--kind", "ics", "-o", output},
         "--method belongs to a debt list"},
        {"both sources", {"export", sampleDebts, "--plan", (folder / "p.pln").string(), "--kind", "ics", "-o", output},
         "name either a debt list"},
        {"listing from a plan", {"export", "--plan", (folder / "p.pln").string(), "--kind", "listing-csv", "-o", output},
         "made from a debt list"},
        {"reminder not a number", {"export", "--plan", (folder / "p.pln").string(), "--kind", "ics", "--remind-days", "3x", "-o", output},
         "--remind-days \"3x\" is not a number of days from 0 to 366"},
        {"reminder too far", {"export", "--plan", (folder / "p.pln").string(), "--kind", "ics", "--remind-days", "367", "-o", output},
         "is not a number of days"},
        {"impossible today", {"export", sampleDebts, "--extra", "1", "--kind", "ics", "--today", "2027-02-30", "-o", output},
         "--today \"2027-02-30\" is not a date"},
        {"missing debt list", {"export", (folder / "none.dbt").string(), "--extra", "1", "--kind", "ics", "--today", "2026-12-20",
                               "-o", output},
         "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        // Looks for a part of the message only, which lets a case give just the words that set its
        // reason apart.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(testing::readAll(output), "the old file");
    }
}

// Lists whose balance before acceleration grows past what can be computed: amortize
// refuses them, and so does every export made from them, with the same reason.
TEST(ExportCommand, AScheduleThatStopsEarlyIsRefusedAsAmortizeRefusesIt)
{
    const fs::path folder = testing::freshDirectory("export-too-large");
    struct Case { const char* what; const char* debt; const char* extra; };
    // The extra payment is larger than the balance in both cases, 100 against 8.00 and 5000
    // against 1000.00. It does not help, because the schedule before acceleration is worked out
    // without it.
    const Case cases[] = {
        {"a small debt at interest without a payment", "\tName_of_Debt Tiny\r\n\tPrinciple_Balance 8.00\r\n"
                                                        "\tInterest_Rate 29.00\r\n", "100"},
        {"a rate of 1800 % typed by mistake", "\tName_of_Debt Typo\r\n\tPrinciple_Balance 1000.00\r\n"
                                               "\tInterest_Rate 1800.00\r\n\tAmount_of_Payment 100.00\r\n", "5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path list = folder / "list.dbt";
        testing::writeText(list, std::string("BEGIN\r\n") + c.debt + "END\r\n");
        CliRun amortized = runCli({"amortize", list.string(), "--extra", c.extra, "--today", "2026-12-20", "--dir",
                                   folder.string()});
        ASSERT_EQ(amortized.exitCode, 1);
        // Cuts off the ending that only amortize writes; what is left is the beginning of the line
        // and the reason, which export must repeat word for word.
        const std::string reason = amortized.err.substr(0, amortized.err.find(" No report files were written."));
        // If the ending were not found, the whole error text would be taken as the reason, so this
        // makes sure that it is the refusal meant here.
        ASSERT_NE(reason.find("The schedule stopped after "), std::string::npos) << amortized.err;
        for (const char* kind : {"ics", "plan-csv", "listing-csv", "pdf"}) {
            SCOPED_TRACE(kind);
            // All kinds share this path, and each must leave it missing.
            const fs::path output = folder / "out";
            CliRun run = runCli({"export", list.string(), "--extra", c.extra, "--kind", kind, "--today", "2026-12-20",
                                 "-o", output.string()});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, reason + " Nothing was written.\n");
            EXPECT_FALSE(fs::exists(output));
        }
    }
}

TEST(ExportCommand, AWriteThatFailsSaysWhyAndLeavesNoFile)
{
    const fs::path folder = testing::freshDirectory("export-fail");
    // The folder missing-folder is not created, so the output cannot be opened although the
    // command itself is in order.
    const fs::path output = folder / "missing-folder" / "plan.ics";
    CliRun run = runCli({"export", sampleDebts, "--extra", "100", "--kind", "ics", "--today", "2026-12-20", "-o", output.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write " + output.string() + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "missing-folder"));
    // An empty parent folder shows that no temporary file was left behind either.
    EXPECT_TRUE(fs::is_empty(folder));
}

// The date is fixed with --today, since a schedule that began on the current day could change
// between two runs.
TEST(ExportCommand, TheSamePlanExportedTwiceGivesTheSameFile)
{
    const fs::path folder = testing::freshDirectory("export-twice");
    for (const char* kind : {"ics", "plan-csv", "listing-csv"}) {
        SCOPED_TRACE(kind);
        const std::string first = (folder / "first").string(), second = (folder / "second").string();
        for (const std::string& output : {first, second})
            ASSERT_EQ(runCli({"export", sampleDebts, "--extra", "100", "--kind", kind, "--today", "2026-12-20", "-o", output}).exitCode, 0);
        EXPECT_EQ(testing::readAll(first), testing::readAll(second));
        // Without a lower bound on the size, two empty files would count as equal and pass.
        EXPECT_GT(testing::readAll(first).size(), 1000u);
    }
}

// Exported as it was, a file that is no plan gave an empty calendar and exit 0.
TEST(ExportCommand, AFileThatIsNoPlanIsRefusedAsTheMainWindowRefusesIt)
{
    const fs::path folder = testing::freshDirectory("export-no-plan");
    const std::string output = (folder / "plan.ics").string();
    testing::writeText(output, "the old file");
    std::string randomBytes;
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits by definition, and the top eight bits are taken because the low
    // bits of such a generator repeat after short periods.
    uint32_t state = 12345;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1664525u + 1013904223u;
        randomBytes.push_back(static_cast<char>(state >> 24));
    }
    // The text is a std::string so that it can hold a zero byte. The nul.pln case needs the s
    // suffix for this, as a plain literal would end at the zero. In year.pln the first line is
    // good, yet the bad second line refuses the whole file.
    struct Case { const char* name; std::string text; std::string message; };
    const Case cases[] = {
        {"debts.dbt", "BEGIN\r\n\tName_of_Debt Visa\r\nEND\r\n",
         " is a debt list, not a payment plan, and was not read. A debt list is exported without --plan, with --extra."},
        {"random.pln", randomBytes, ": nothing was read, because line 1: "},
        {"empty.pln", "", " holds no plan entries: there is nothing to export."},
        {"remark.pln", "a remark\r\n1 5 2027  pay $1.00 to X\r\n",
         ": nothing was read, because line 1: does not start with month, day and year."},
        {"year.pln", "1 5 2027  pay $1.00 to X\r\n1 5 10000  pay $1.00 to X\r\n",
         ": nothing was read, because line 2: the year 10000 is not 1 to 9999."},
        {"nul.pln", "1 5 2027  pay $1.00 to X\0\r\n"s, ": nothing was read, because line 1: a text holds a byte that is not UTF-8 text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        testing::writeText(path, c.text);
        for (const char* kind : {"ics", "plan-csv"}) {
            CliRun run = runCli({"export", "--plan", path, "--kind", kind, "-o", output});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            // The message is searched for with the path directly before it, so the error must also
            // name the file. For random.pln it stops after the line number, since the reason
            // depends on the bytes.
            EXPECT_NE(run.err.find(path + c.message), std::string::npos) << run.err;
            EXPECT_EQ(testing::readAll(output), "the old file");
        }
    }
    testing::writeText(folder / "remark.pln", "a remark\r\n");
    CliRun run = runCli({"export", "--plan", (folder / "remark.pln").string(), "--kind", "ics", "-o", output});
    // Here the whole error is compared, with the program's name in front and the single line end,
    // which the searches above leave open.
    EXPECT_EQ(run.err, "owezap-cli: Cannot read " + (folder / "remark.pln").string() +
                           ": nothing was read, because line 1: does not start with month, day and year.\n");
}

// Seconds before 1970 must be rounded down to a day and not toward zero: -1 is day -1 with 86399
// seconds, which gives 23:59:59 on December 31, 1969. The later values lie past the range of
// 64-bit nanoseconds, so whole seconds have to be carried through.
TEST(UtcStamps, SecondsSinceTheEpochGiveTheCivilMomentInAnyYear)
{
    struct Case { int64_t seconds; const char* stamp; };
    const Case cases[] = {
        {0, "19700101T000000Z"},
        {-1, "19691231T235959Z"},
        {951782400, "20000229T000000Z"},          // a leap day of a year divisible by 400
        {1798761599, "20261231T235959Z"},
        {9223372036, "22620411T234716Z"},         // where nanoseconds in 64 bits end
        {10413792000, "23000101T000000Z"},
        {10418975999, "23000301T235959Z"},         // 2300 is no leap year: March follows February 28
        {253402300799, "99991231T235959Z"},
        {-62135596800, "00010101T000000Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(icalendarStamp(utcStampAt(c.seconds)), c.stamp) << c.seconds;
}

// Follows the same late moments through writeCalendar into DTSTAMP. With one entry there must be
// exactly one stamp.
TEST(CalendarFile, AStampInYear2300Or9999IsWrittenAsItIs)
{
    for (auto [seconds, stamp] : {std::pair<int64_t, const char*>{10413792000, "23000101T000000Z"},
                                  std::pair<int64_t, const char*>{253402300799, "99991231T235959Z"}}) {
        CalendarOptions options;
        options.stamp = utcStampAt(seconds);
        std::ostringstream out;
        ASSERT_TRUE(writeCalendar(out, {{Date(1, 5, 2027), "pay $1.00 to X"}}, options));
        EXPECT_EQ(valuesOf(out.str(), "DTSTAMP"), std::vector<std::string>{stamp});
    }
}

// A year past 9999 made a date of nine digits, which no calendar reads.
TEST(PlanExports, EntriesOutsideYears1To9999AreRefusedNotWritten)
{
    CalendarOptions options;
    options.stamp = UtcStamp{2026, 12, 20, 9, 5, 0};
    // One year just above the range, one just below it and one far beyond.
    for (Date date : {Date(1, 5, 10000), Date(1, 5, 0), Date(12, 31, 65535)}) {
        // The good entry comes first on purpose: a writer that checked entries only as it reached
        // them would have put this one out before refusing the next. The empty streams below show
        // that all entries are checked before the first byte.
        const std::vector<PlanItem> items = {{Date(1, 5, 2027), "pay $1.00 to X"}, {date, "pay $2.00 to Y"}};
        const std::string expected = "The plan cannot be exported: the entry of " + date.text() +
                                     " has a year outside 1 to 9999, the years that calendars and spreadsheets hold.";
        EXPECT_EQ(calendarRefusal(items, options), std::optional(expected));
        EXPECT_EQ(outOfRangeItem(items), std::optional(expected));
        std::ostringstream calendar, csv;
        EXPECT_FALSE(writeCalendar(calendar, items, options));
        EXPECT_FALSE(writePlanCsv(csv, items));
        EXPECT_EQ(calendar.str(), "");
        EXPECT_EQ(csv.str(), "");
    }
    // Both ends of the range belong to it, and the year 1 is padded to four digits, 00010101.
    const std::vector<PlanItem> edges = {{Date(1, 1, 1), "first"}, {Date(12, 31, 9999), "last"}};
    EXPECT_EQ(calendarRefusal(edges, options), std::nullopt);
    const std::string calendar = calendarOf(edges);
    EXPECT_EQ(valuesOf(calendar, "DTSTART;VALUE=DATE"), (std::vector<std::string>{"00010101", "99991231"}));
    // One second after 99991231T235959Z. The entries are still good, so this refusal comes from
    // the stamp alone.
    options.stamp = utcStampAt(253402300800);   // 10000-01-01
    // The value_or turns a missing refusal into empty text, in which nothing is found, so the
    // check fails instead of reading an empty optional.
    EXPECT_NE(calendarRefusal(edges, options).value_or("").find("the clock says the year 10000"), std::string::npos);
}

// The writer gets its rows one at a time and cannot look ahead, so rows before the bad one are
// already written. From the first refusal on it drops every row, even one of a good year, and
// refusal() keeps naming the first bad date. A caller has to ask for refusal() after the last row.
TEST(ListingCsv, RowsPastYear9999AreRefused)
{
    std::ostringstream out;
    ListingCsvWriter writer(out, SpreadMethod::ShareOfInterest);
    ScheduleRow row;
    row.due = Date(12, 1, 9999);
    row.debtName = "Visa";
    writer.writeRow(row);
    EXPECT_EQ(writer.refusal(), std::nullopt);
    row.due = Date(1, 1, 10000);
    writer.writeRow(row);
    // Back within the range: the count of two lines below holds only if this row is dropped as
    // well.
    row.due = Date(2, 1, 9999);
    writer.writeRow(row);
    EXPECT_EQ(writer.refusal(), std::optional<std::string>("The listing cannot be exported: the entry of January 1, 10000 "
                                                            "has a year outside 1 to 9999, the years that calendars and "
                                                            "spreadsheets hold."));
    const std::string written = out.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << "the header and the row of 9999 only";
}

// The start in June 9999 is itself allowed; it is the schedule that runs on into the year 10000.
// The refusal therefore comes after the options are accepted, and still no output may appear.
TEST(ExportCommand, AListingPastYear9999IsRefused)
{
    const fs::path folder = testing::freshDirectory("export-late");
    const std::string output = (folder / "listing.csv").string();
    for (const char* kind : {"listing-csv", "ics", "plan-csv"}) {
        SCOPED_TRACE(kind);
        CliRun run = runCli({"export", sampleDebts, "--extra", "100", "--kind", kind, "--today", "9999-06-01", "-o", output});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot be exported: the entry of "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(", 10000 has a year outside 1 to 9999"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(output));
    }
}

}
}
