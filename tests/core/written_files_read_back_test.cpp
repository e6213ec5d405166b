// Every file the program writes reads back as it was written: texts with line
// breaks or of any length, numbers up to the largest kept, plans and plan.dat. And
// what the readers refuse: numbers too large to keep, devices and pipes, words
// that never end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "amortization/report_files.h"
#include "cli/commands.h"
#include "debts/data_files.h"
#include "debts/debt_file.h"
#include "debts/entry_fields.h"
#include "debts/evaluation.h"
#include "plan/plan_file.h"
#include "tests/test_files.h"

namespace owezap {
namespace {

std::string written(const DebtList& list)
{
    std::ostringstream out;
    // The writer takes a list it may change, so the const is cast away. The lists handed to this
    // helper are not const themselves, which keeps the cast well defined.
    DebtList& writable = const_cast<DebtList&>(list);
    writeDebtList(out, writable);
    return out.str();
}

// Gives back nothing when the text reads without error. The debts land in the caller's list, which
// the callers clear whether or not the reading failed.
std::optional<ReadError> readText(const std::string& text, DebtList& list)
{
    std::istringstream in(text);
    return readDebtList(in, list);
}

// The balance is the same for each debt, so files made from these debts differ only in the two
// texts.
std::unique_ptr<Debt> named(const std::string& name, const std::string& startDate = "")
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set(name);
    debt->Start_Date.set(startDate);
    debt->Principle_Balance.set(500.0);
    return debt;
}

// The texts of a debt as they come back from a saved file.
struct Texts {
    std::string name;
    std::string startDate;
    // Comparing whole vectors of texts with EXPECT_EQ needs this operator.
    bool operator==(const Texts&) const = default;
};

// Takes one debt through a whole round trip: into a list, out as text and back into a second list.
// When file is given, it receives the text between the two steps, so a test can also check how the
// debt is stored. A name that broke out of its line would show up as changed texts, another number
// of debts or a failed reading.
std::vector<Texts> textsAfterSaving(const std::string& name, const std::string& startDate, std::string* file = nullptr)
{
    DebtList list;
    list.add(named(name, startDate));
    std::string text = written(list);
    if (file)
        *file = text;
    DebtList back;
    std::optional<ReadError> error = readText(text, back);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return one. The message is evaluated only when the check fails, and then error holds a
    // value.
    EXPECT_FALSE(error) << error->message;
    std::vector<Texts> texts;
    back.forEach([&](const Debt* debt) { texts.push_back({debt->Name_of_Debt.value(), debt->Start_Date.value()}); });
    // The texts are copies by now, so clearing the lists leaves them intact.
    clearList(back);
    clearList(list);
    return texts;
}

TEST(WrittenDebtFiles, NamesWithLineBreaksComeBackWithEveryCharacter)
{
    struct Case {
        const char* what;
        std::string name;
    };
    // The second name would close the block early if its break were written raw. The last is 77
    // letters and a carriage return, 78 characters, exactly what a text may hold: the sign that
    // replaces the break must count as one character, though it takes three bytes in UTF-8, or it
    // would be cut off.
    const Case cases[] = {
        {"a pasted line break and a key after it", "Visa statement\n\tPriority 3rd"},
        {"a name that would end the block", "Visa\nEND"},
        {"CR LF inside", "Car\r\nLoan"},
        {"starts with a carriage return", "\rVisa"},
        {"ends with a carriage return", "Visa\r"},
        {"a carriage return as the 78th character", std::string(77, 'x') + "\r"},
    };
    for (const Case& c : cases) {
        std::string file;
        // The name serves as start date too, so each case tests both text fields.
        std::vector<Texts> back = textsAfterSaving(c.name, c.name, &file);
        EXPECT_EQ(back, (std::vector<Texts>{{c.name, c.name}})) << c.what;
        // The file keeps one line per key, so other programs see a line break sign.
        EXPECT_EQ(file.find("\r\n\tName_of_Debt "), 5u) << c.what;
        // A raw line feed would raise this count; the CR LF case would add two, one from each
        // field. A lone carriage return adds none, so those cases rely on the next check.
        EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 6) << c.what;
        // U+240A is the sign for a line feed and U+240D the one for a carriage return. Either is
        // enough, since some names hold only one kind of break.
        EXPECT_TRUE(file.find("\u240A") != std::string::npos || file.find("\u240D") != std::string::npos) << c.what;
    }
}

// The reader drops blanks at a text's start; the writer leaves them out, so the
// file reads back and is written again byte for byte.
TEST(WrittenDebtFiles, BlanksAtTheStartOfATextAreNotWritten)
{
    std::string file;
    EXPECT_EQ(textsAfterSaving(" \t %", "  1.1.2027", &file), (std::vector<Texts>{{"%", "1.1.2027"}}));
    EXPECT_NE(file.find("\tName_of_Debt %\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\tStart_Date 1.1.2027\r\n"), std::string::npos) << file;
}

TEST(WrittenDebtFiles, ATextLongerThanTheFileHoldsIsCutAtACharacterAndReadsBackAsWritten)
{
    // 78 characters follow the key's blank; "é" is two bytes in UTF-8.
    std::string name;
    // 100 characters make 200 bytes. A limit counted in bytes would keep only 39 of them instead
    // of 78, and an odd one would split a character in half.
    for (int i = 0; i < 100; ++i)
        name += "é";
    std::string file;
    std::vector<Texts> back = textsAfterSaving(name, "", &file);
    std::string expected;
    for (int i = 0; i < 78; ++i)
        expected += "é";
    EXPECT_EQ(back, (std::vector<Texts>{{expected, ""}}));
    EXPECT_NE(file.find("\tName_of_Debt " + expected + "\r\n"), std::string::npos);
}

TEST(WrittenDebtFiles, NumbersTooLargeToKeepAreRefusedWhenReadNamingTheKey)
{
    struct Case {
        const char* value;
        bool isRefused;
    };
    // The largest number kept has 15 significant digits, which a double carries without loss, so
    // it can be written back digit for digit. The first refused value is just 0.01 above it, and
    // the limit holds for the size of negative numbers as well.
    const Case cases[] = {
        {"9999999999999.99", false},
        {"-9999999999999.99", false},
        {"10000000000000", true},
        {"1e76", true},
        {"-1e300", true},
    };
    for (const Case& c : cases) {
        DebtList list;
        std::optional<ReadError> error =
            readText(std::string("BEGIN\r\n\tName_of_Debt A\r\n\tPrinciple_Balance ") + c.value + "\r\nEND\r\n", list);
        if (c.isRefused) {
            ASSERT_TRUE(error) << c.value;
            EXPECT_EQ(error->message, std::string("line 3: Principle_Balance ") + c.value +
                                          " is too large (at most 9999999999999.99)");
            // A debt with a refused number is not added, not even with the name read before it.
            EXPECT_TRUE(list.isEmpty);
        } else {
            EXPECT_FALSE(error) << c.value;
            // What is kept is written as it was read.
            EXPECT_NE(written(list).find(std::string("\tPrinciple_Balance ") + c.value + "\r\n"), std::string::npos);
        }
        clearList(list);
    }
}

TEST(EnteredNumbers, TooLargeToKeepIsRefusedNamingTheField)
{
    Debt debt;
    // This relies on the order of the common fields: index 1 has to be the principle balance,
    // whose name the refusal must show.
    const EntryField& balance = commonEntryFields()[1];
    std::optional<FieldRefusal> refusal = readEntryField(debt, balance, "1e76");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Principle Balance must be at most 9999999999999.99 in size, not \"1e76\".");
    EXPECT_EQ(refusal->control, balance.control);
    // A refused number leaves the field unset, while the largest allowed one is accepted by the
    // next check.
    EXPECT_FALSE(debt.Principle_Balance.isSet());
    EXPECT_FALSE(readEntryField(debt, balance, "9999999999999.99"));
}

TEST(EnteredNumbers, EvaluateRefusesResultsTooLargeToKeep)
{
    // The payment of 9 trillion over 30 years at 30 % is kept; its totals are not.
    Debt debt;
    // At 2.5 % a month the interest alone is 225 billion, so the payment is a little more than
    // that and fits. 360 such payments come to over 81 trillion, beyond the limit of just under 10
    // trillion.
    debt.Principle_Balance.set(9e12);
    debt.Interest_Rate.set(30.0);
    debt.Number_of_Payments.set(360);
    std::optional<EntryMessage> message =
        evaluateMissingTerm(&debt, DebtType::FixedMonthly, DetermineChoice::Payment);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "The totals of these values are too large to compute.");
    // The refusal is all or nothing: the payment would fit by itself, but it is not stored without
    // its totals.
    EXPECT_FALSE(debt.Total_Cost_of_Debt.isSet());
    EXPECT_FALSE(debt.Amount_of_Payment.isSet());
}

TEST(WrittenPlans, EntryTextsWithLineBreaksOrOfAnyLengthReadBackAsWritten)
{
    const std::string longText(200, 'p');
    const std::vector<std::string> texts = {"pay $1.00 to\nMum", "call\r\nthe bank", longText};
    PaymentPlan plan;
    for (const std::string& text : texts)
        plan.add(std::make_unique<PlanEntry>(Date(3, 4, 2026), text));
    std::ostringstream out;
    ASSERT_TRUE(writePlan(out, plan));
    const std::string file = out.str();
    // One line for each entry, so the breaks inside the texts were not written as line feeds.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
    std::istringstream in(file);
    PaymentPlan back;
    PlanReadResult read = readPlan(in, back);
    EXPECT_EQ(read.entriesRead, 3);
    EXPECT_EQ(read.shortenedTexts, 0) << "the writer cuts what the reader would";
    std::vector<std::string> backTexts;
    for (const PlanEntry& entry : back)
        backTexts.push_back(entry.text);
    // All entries fall on the same day. Sorting both sides keeps the test independent of the order
    // in which the plan holds them.
    std::sort(backTexts.begin(), backTexts.end());
    std::vector<std::string> expected = {"call\r\nthe bank", "pay $1.00 to\nMum", longText.substr(0, 127)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(backTexts, expected);
}

TEST(WrittenPlanDat, PlanLinesReadBackWithTheirTexts)
{
    auto directory = testing::freshDirectory("plan-dat");
    const std::string longName(200, 'n');
    {
        ReportFiles files;
        ASSERT_FALSE(files.create(directory));
        files.writePlanLine(Date(1, 5, 2027), "pay $10.00 to   Visa\nstatement");
        files.writePlanLine(Date(2, 5, 2027), "pay $10.00 to   " + longName);
        // The lines are committed and the writer is gone before plan.dat is read below.
        ASSERT_FALSE(files.commit());
    }
    PlanFileReading reading = readPlanFile(directory / "plan.dat");
    ASSERT_FALSE(reading.error) << reading.error->message;
    ASSERT_EQ(reading.entries.size(), 2u);
    EXPECT_EQ(reading.entries[0].text, " pay $10.00 to   Visa\nstatement");
    // The blank before the text counts towards the 127 characters. It and the words up to the name
    // take 17, which leaves room for 110 letters of the name.
    EXPECT_EQ(reading.entries[1].text, (" pay $10.00 to   " + longName).substr(0, 127));
    std::filesystem::remove_all(directory);
}

TEST(Readers, TakeRegularFilesOnly)
{
    auto directory = testing::freshDirectory("readers");
    auto fifo = directory / "pipe.dbt";
    // Nobody writes to this pipe, so a reader that simply opened it would block, and /dev/zero
    // would never reach an end. The refusal therefore has to come from the kind of file, before
    // its content is read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {fifo, std::filesystem::path("/dev/zero")}) {
        DebtList list;
        EXPECT_EQ(loadDebtListFile(path, list, false), std::optional(DebtListRefusal{"it is not a regular file"}))
            << path;
        PaymentPlan plan;
        EXPECT_EQ(loadPlanFile(path, plan).failure, std::optional<std::string>("it is not a regular file")) << path;
        PlanFileReading reading = readPlanFile(path);
        ASSERT_TRUE(reading.error) << path;
        EXPECT_EQ(reading.error->message, "cannot read " + path.string() + ": it is not a regular file");
    }
    std::filesystem::remove_all(directory);
}

// Standard input may be a device: a word of NUL bytes that never ends stops the
// reading with a reason.
TEST(Readers, AWordOrLineThatNeverEndsStopsTheReading)
{
    const std::string nuls(70000, '\0');
    // A NUL is not white space to a stream, so 70000 of them form one word, longer than the 65536
    // allowed. It is tried as the first word, as a text and as a number.
    for (const std::string& text : {nuls, "BEGIN\r\n\tName_of_Debt " + nuls, "\tPrinciple_Balance " + nuls}) {
        Debt debt;
        std::istringstream in(text);
        BlockResult block = readDebt(in, debt);
        ASSERT_TRUE(block.error);
        EXPECT_NE(block.error->message.find("runs on past 65536 characters, which is no debt list"), std::string::npos)
            << block.error->message;
    }
    // The same input through the command line must end with exit status 1 and a message that names
    // standard input in place of a file.
    std::istringstream in(nuls);
    std::ostringstream out, err;
    EXPECT_EQ(cli::runCli({"evaluate", "payment"}, {in, out, err}), 1);
    EXPECT_EQ(err.str(), "standard input: line 1: a word or line runs on past 65536 characters, which is no debt list\n");
}

}
}
