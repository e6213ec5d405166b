/*
 * Checks the text form of debts in both directions: writeDebt and writeDebtList turn records into
 * BEGIN ... END blocks, readDebt reads one block, and readDebtList reads blocks until the text
 * ends or an error stops it. The tests use string streams, mostly through the helpers written and
 * readInto. The writer keeps to one order of keys, \r\n and two decimals for amounts and rates,
 * while the reader takes keys in any order, skips words it does not know and reports a bad value
 * with its line. How writing treats the list's modified flag is checked as well.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "debts/debt_file.h"

namespace owezap {
namespace {

using namespace std::string_literals;

std::unique_ptr<Debt> homeMortgage()
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Home Mortgage");
    debt->Principle_Balance.set(60000.0);
    debt->Interest_Rate.set(10.0);
    debt->Amount_of_Payment.set(526.54);
    debt->Day_First_Payment_Due.set(1);
    debt->Number_of_Payments.set(360);
    debt->Total_Interest_on_Debt.set(129555.46);
    debt->Total_Cost_of_Debt.set(189555.46);
    return debt;
}

std::string written(const Debt& debt)
{
    std::ostringstream out;
    writeDebt(out, debt);
    return out.str();
}

// Reads the text into a fresh list; the error, if any, goes to *error.
DebtList& readInto(DebtList& list, const std::string& text, std::optional<ReadError>* error = nullptr)
{
    std::istringstream in(text);
    std::optional<ReadError> result = readDebtList(in, list);
    // A caller that passes error gets the result even when it is empty; without it, an error fails
    // the test. The message is evaluated only when the check fails, which is when result does hold
    // an error.
    if (error)
        *error = result;
    else
        EXPECT_FALSE(result) << result->message;
    return list;
}

TEST(WriteDebt, HomeMortgageBlock)
{
    // The order of the lines is the writer's, not the one in which homeMortgage sets the fields.
    // Priority is unset and gets no line, while Start_Date is written even when empty.
    EXPECT_EQ(written(*homeMortgage()),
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
              "END\r\n");
}

TEST(WriteDebt, DebtWithOnlyItsTypeIsFiveLinesAndReadsBackTheSame)
{
    Debt debt;
    std::string text = written(debt);
    EXPECT_EQ(text,
              "BEGIN\r\n"
              "\tName_of_Debt \r\n"
              "\tType_of_Debt Fixed Monthly Payments\r\n"
              "\tStart_Date \r\n"
              "END\r\n");
    DebtList list;
    readInto(list, text);
    ASSERT_EQ(list.size(), 1u);
    const Debt* read = list.at(0);
    // The fallback differs from the expected type, so a field the reader left unset would fail
    // here.
    EXPECT_EQ(read->Type_of_Debt.valueOr(DebtType::PercentOfBalance), DebtType::FixedMonthly);
    // The block has the keys Name_of_Debt and Start_Date with nothing after them; that reads back
    // as unset, not as an empty text.
    EXPECT_FALSE(read->Name_of_Debt.isSet());
    EXPECT_FALSE(read->Start_Date.isSet());
    EXPECT_FALSE(read->Principle_Balance.isSet());
    EXPECT_FALSE(read->Priority.isSet());
}

TEST(WriteDebt, TermsOfOtherTypesAreLeftOut)
{
    Debt debt;
    debt.Type_of_Debt.set(DebtType::FixedSemiMonthly);
    debt.Percent_of_Balance.set(5.0);
    debt.Minimum_Payment.set(10.0);
    debt.Amount_of_Payment.set(500.95);
    debt.Day_First_Payment_Due.set(6);
    debt.Day_Second_Payment_Due.set(21);
    debt.Number_of_Payments.set(60);
    EXPECT_EQ(written(debt),
              "BEGIN\r\n"
              "\tName_of_Debt \r\n"
              "\tType_of_Debt Fixed Twice Monthly Payments\r\n"
              "\tStart_Date \r\n"
              "\tAmount_of_Payment 500.95\r\n"
              "\tDay_First_Payment_Due 6\r\n"
              "\tDay_Second_Payment_Due 21\r\n"
              "\tNumber_of_Payments 60\r\n"
              "END\r\n");

    // The type decides which terms are written. The same record now writes the percentage and the
    // minimum and leaves out the amount and the second due day, so the first write took nothing
    // out of the record.
    debt.Type_of_Debt.set(DebtType::PercentOfBalance);
    EXPECT_EQ(written(debt),
              "BEGIN\r\n"
              "\tName_of_Debt \r\n"
              "\tType_of_Debt Percentage of Balance\r\n"
              "\tStart_Date \r\n"
              "\tPercent_of_Balance 5.00\r\n"
              "\tDay_First_Payment_Due 6\r\n"
              "\tMinimum_Payment 10.00\r\n"
              "\tNumber_of_Payments 60\r\n"
              "END\r\n");
}

TEST(WriteDebt, NegativePriorityAndRoundedRate)
{
    Debt debt;
    debt.Priority.set(-2);
    debt.Interest_Rate.set(7.419);
    std::string text = written(debt);
    EXPECT_NE(text.find("\tPriority -2\r\n"), std::string::npos);
    EXPECT_NE(text.find("\tInterest_Rate 7.42\r\n"), std::string::npos);
    DebtList list;
    readInto(list, text);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0)->Priority.valueOr(0), -2);
    // Writing rounds to two decimals, so 7.419 comes back as 7.42 and the rest is lost.
    EXPECT_EQ(list.at(0)->Interest_Rate.valueOr(0), 7.42);
}

TEST(WriteDebtList, RoundTripKeepsDebtsInOrderAndClearsModified)
{
    DebtList list;
    list.add(homeMortgage());
    auto card = std::make_unique<Debt>();
    card->Name_of_Debt.set("Credit Card");
    card->Start_Date.set("Jan 1992");
    card->Type_of_Debt.set(DebtType::PercentOfBalance);
    card->Percent_of_Balance.set(5.0);
    card->Minimum_Payment.set(10.0);
    card->Interest_Rate.set(15.0);
    card->Principle_Balance.set(1000.0);
    card->interestShare.set(0.5);
    list.add(std::move(card));
    list.modified = true;

    std::ostringstream out;
    EXPECT_TRUE(writeDebtList(out, list));
    EXPECT_FALSE(list.modified);

    DebtList readBack;
    readInto(readBack, out.str());
    ASSERT_EQ(readBack.size(), 2u);
    // Comparing the written texts covers the fields that the format has for this type of debt.
    EXPECT_EQ(written(*readBack.at(0)), written(*list.at(0)));
    EXPECT_EQ(written(*readBack.at(1)), written(*list.at(1)));
    EXPECT_EQ(readBack.at(1)->Start_Date.value(), "Jan 1992");
    EXPECT_FALSE(readBack.at(1)->interestShare.isSet()) << "working fields are not stored";
}

TEST(WriteDebtList, StreamErrorKeepsModified)
{
    DebtList list;
    list.add(homeMortgage());
    list.modified = true;
    std::ostringstream out;
    // The stream refuses output from the start. The flag must survive that, or an unsaved list
    // would pass for a saved one.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(writeDebtList(out, list));
    EXPECT_TRUE(list.modified);
}

TEST(ReadDebtList, EmptyFileAddsNothing)
{
    DebtList list;
    // To readDebtList, a text that is empty or holds just blanks is no error; it is the list
    // command that refuses a file without debts.
    readInto(list, "");
    EXPECT_TRUE(list.isEmpty);
    readInto(list, "\r\n  \n");
    EXPECT_TRUE(list.isEmpty);
}

TEST(ReadDebtList, LastEndWithoutLineEndCounts)
{
    DebtList list;
    readInto(list, "BEGIN\r\n\tName_of_Debt A\r\nEND\r\nBEGIN\r\n\tName_of_Debt B\r\nEND");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(1)->Name_of_Debt.value(), "B");
}

// Read as far as it goes, a file cut short would lose its last debt at the next Save.
TEST(ReadDebtList, AFileThatEndsInsideADebtIsAnErrorAtTheLineWhereThatDebtBegins)
{
    const std::string first = "BEGIN\n\tName_of_Debt A\nEND\n";
    struct Case { const char* what; std::string text; int line; };
    const Case cases[] = {
        {"cut before END", first + "BEGIN\n\tName_of_Debt B\n\tPrinciple_Balance 5.00\n", 4},
        {"cut inside END", first + "BEGIN\n\tName_of_Debt B\nEN", 4},
        {"cut inside a name", first + "\r\nBEGIN\r\n\tName_of_Debt Vi", 5},
        {"a number key at the end", first + "BEGIN\n\tName_of_Debt B\n\tPrinciple_Balance", 4},
        {"cut inside a number", first + "BEGIN\n\tPrinciple_Balance 12", 4},
        {"a block without BEGIN", first + "remark\n\tInterest_Rate 5.00\n", 5},
        {"the first block", "BEGIN\n\tName_of_Debt A\n", 1},
    };
    for (const Case& c : cases) {
        DebtList list;
        std::optional<ReadError> error;
        readInto(list, c.text, &error);
        ASSERT_TRUE(error) << c.what;
        EXPECT_TRUE(error->endsInsideDebt) << c.what;
        EXPECT_EQ(error->line, c.line) << c.what;
        EXPECT_EQ(readErrorText(*error, "debts.dbt"), "debts.dbt ends inside the debt that begins on line " +
                                                          std::to_string(c.line) +
                                                          ": the file is not complete. Nothing was read.")
            << c.what;
        clearList(list);
    }
}

TEST(ReadDebtList, WhatFollowsTheLastEndIsNoDebt)
{
    DebtList list;
    readInto(list, "BEGIN\n\tName_of_Debt A\nEND\n\r\n  \n");
    EXPECT_EQ(list.size(), 1u);
    clearList(list);
    readInto(list, "BEGIN\n\tName_of_Debt A\nEND\nremarks after the list\n");
    EXPECT_EQ(list.size(), 1u) << "words that are no key begin no debt";
    clearList(list);
}

TEST(ReadDebtList, ANameThatIsNotUtf8TextIsRefusedWithItsLine)
{
    // In turn: a byte that UTF-8 does not use, a lead byte without its continuation, an overlong
    // form of the slash, and an encoded surrogate, which UTF-8 does not allow.
    const char* names[] = {"Vi\xFFsa", "Caf\xC3", "over\xC0\xAFlong", "surrogate \xED\xA0\x80"};
    for (const char* name : names) {
        DebtList list;
        std::optional<ReadError> error;
        readInto(list, std::string("BEGIN\n\tName_of_Debt A\nEND\nBEGIN\n\tName_of_Debt ") + name + "\nEND\n", &error);
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->message, "line 5: a text holds a byte that is not UTF-8 text") << name;
        clearList(list);
    }
    DebtList list;
    std::optional<ReadError> error;
    // The s suffix keeps the full length of the literal; as a const char* it would end at the NUL
    // byte.
    readInto(list, "BEGIN\n\tStart_Date May\0 1\nEND\n"s, &error);
    ASSERT_TRUE(error) << "a NUL byte";
    EXPECT_EQ(error->message, "line 2: a text holds a byte that is not UTF-8 text");
    clearList(list);
}

TEST(ReadDebt, TypeTexts)
{
    struct Case { const char* text; DebtType expected; };
    // Apart from blanks before it, the text must match exactly. Another spelling, another case or
    // no text at all gives FixedMonthly.
    const Case cases[] = {
        {"Fixed Monthly Payments", DebtType::FixedMonthly},
        {"Fixed Twice Monthly Payments", DebtType::FixedSemiMonthly},
        {"Percentage of Balance", DebtType::PercentOfBalance},
        {"  Percentage of Balance", DebtType::PercentOfBalance},
        {"Fixed Semi-Monthly Payments", DebtType::FixedMonthly},
        {"percentage of balance", DebtType::FixedMonthly},
        {"", DebtType::FixedMonthly},
    };
    for (const Case& c : cases) {
        std::istringstream in(std::string("Type_of_Debt ") + c.text + "\r\nEND\r\n");
        Debt debt;
        // The debt starts with a type other than the expected one, which shows that the reader
        // sets the field even when the text is unknown or empty.
        debt.Type_of_Debt.set(DebtType::FixedSemiMonthly);
        if (c.expected == DebtType::FixedSemiMonthly)
            debt.Type_of_Debt.set(DebtType::PercentOfBalance);
        EXPECT_TRUE(readDebt(in, debt).isComplete) << c.text;
        EXPECT_EQ(debt.Type_of_Debt.valueOr(DebtType::FixedMonthly), c.expected) << c.text;
    }
}

TEST(ReadDebt, KeysInAnyOrderRepeatedAndAmongRemarks)
{
    std::istringstream in(
        "remark: the car\n"
        "Number_of_Payments 60 Amount_of_Payment 1.00\n"
        "Amount_of_Payment 500.95 Percent_of_Balance 5\n"
        "Name_of_Debt    Car Loan  \n"
        "BEGIN BEGIN\n"
        "Principle_Balance Interest_Rate\n");
    Debt debt;
    BlockResult result = readDebt(in, debt);
    EXPECT_FALSE(result.isComplete);
    ASSERT_TRUE(result.error) << "the value after a key is never a key";
    EXPECT_EQ(result.error->line, 6);
    EXPECT_EQ(result.error->message, "line 6: Principle_Balance is not followed by a number: \"Interest_Rate\"");
    EXPECT_EQ(debt.Number_of_Payments.valueOr(0), 60);
    EXPECT_EQ(debt.Amount_of_Payment.valueOr(0), 500.95) << "the last value wins";
    EXPECT_EQ(debt.Percent_of_Balance.valueOr(0), 5.0) << "terms of another type are read";
    EXPECT_EQ(debt.Name_of_Debt.value(), "Car Loan  ") << "leading blanks go, trailing ones stay";
}

TEST(ReadDebtList, ValueThatIsNotANumberStopsWithTheLine)
{
    struct Case { const char* what; const char* value; const char* message; };
    // A month multiplies the balance by 1 + rate / 1200. At -8068 that is about -5.72, so the sign
    // flips; at -1200 it is 0; at -100, the lowest rate accepted, it is about 0.92. A value with
    // something left behind the number, such as 10% or 526,54, is refused rather than read up to
    // that point.
    const Case cases[] = {
        {"text", "Principle_Balance abc", "line 6: Principle_Balance is not followed by a number: \"abc\""},
        {"number with text", "Interest_Rate 10%", "line 6: Interest_Rate is not followed by a number: \"10%\""},
        {"not finite", "Minimum_Payment inf", "line 6: Minimum_Payment is not followed by a number: \"inf\""},
        {"decimal for a whole number", "Number_of_Payments 12.5",
         "line 6: Number_of_Payments is not followed by a whole number: \"12.5\""},
        {"beyond 16 bits", "Number_of_Payments 40000", "line 6: Number_of_Payments 40000 is out of range (-32768 to 32767)"},
        {"a decimal comma", "Amount_of_Payment 526,54", "line 6: Amount_of_Payment is not followed by a number: \"526,54\""},
        {"due day 0", "Day_First_Payment_Due 0", "line 6: Day_First_Payment_Due 0 is not a day of the month (1 to 31)"},
        {"due day 45", "Day_First_Payment_Due 45", "line 6: Day_First_Payment_Due 45 is not a day of the month (1 to 31)"},
        {"second due day 300", "Day_Second_Payment_Due 300",
         "line 6: Day_Second_Payment_Due 300 is not a day of the month (1 to 31)"},
        {"a rate at which a month's balance changes sign", "Interest_Rate -8068.00",
         "line 6: Interest_Rate -8068.00 is too low (at least -100.00)"},
        {"a rate at which a month's balance is gone", "Interest_Rate -1200",
         "line 6: Interest_Rate -1200 is too low (at least -100.00)"},
        {"a rate just below the lowest", "Interest_Rate -100.01",
         "line 6: Interest_Rate -100.01 is too low (at least -100.00)"},
        {"too long", "Principle_Balance 1234567890123456789012345678901234567890123456789012345678901234567890123456789.0",
         "line 6: Principle_Balance is followed by a value too long to be a number"},
    };
    for (const Case& c : cases) {
        DebtList list;
        std::optional<ReadError> error;
        readInto(list,
                 std::string("BEGIN\r\n\tName_of_Debt A\r\nEND\r\nBEGIN\r\n\tName_of_Debt B\r\n\t") + c.value +
                     "\r\nEND\r\nBEGIN\r\n\tName_of_Debt C\r\nEND\r\n",
                 &error);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->line, 6) << c.what;
        EXPECT_EQ(error->message, c.message) << c.what;
        ASSERT_EQ(list.size(), 1u) << c.what << ": only the debt before the bad block stays";
        EXPECT_EQ(list.at(0)->Name_of_Debt.value(), "A");
    }
}

TEST(ReadDebtList, NumbersAsTheFormatAllowsThem)
{
    DebtList list;
    // Both blocks are on one line, since blanks separate words as well as line ends do, and the
    // first has no BEGIN. The limits themselves, -32768 and -100.00, are accepted.
    readInto(list, "Principle_Balance +.5 Interest_Rate -5 Minimum_Payment 1e3 Priority -32768 "
                   "Number_of_Payments +360 END BEGIN Interest_Rate -100.00 END");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(1)->Interest_Rate.valueOr(0), -100.0) << "the lowest rate is read";
    const Debt* debt = list.at(0);
    EXPECT_EQ(debt->Principle_Balance.valueOr(0), 0.5);
    EXPECT_EQ(debt->Interest_Rate.valueOr(0), -5.0);
    EXPECT_EQ(debt->Minimum_Payment.valueOr(0), 1000.0);
    EXPECT_EQ(debt->Priority.valueOr(0), -32768);
    EXPECT_EQ(debt->Number_of_Payments.valueOr(0), 360);
}

TEST(ReadDebt, LongWordIsSkippedWholeNotSplit)
{
    // 80 characters ending in END: cut at 79, its tail would end the block early.
    std::string longWord = std::string(77, 'x') + "END";
    std::istringstream in(longWord + " Name_of_Debt A\nEND\n");
    Debt debt;
    EXPECT_TRUE(readDebt(in, debt).isComplete);
    // Had a piece of the long word been taken for END, the block would have ended before this
    // name.
    EXPECT_EQ(debt.Name_of_Debt.value(), "A");
}

TEST(ReadDebt, LongNameLosesItsEndAndTheEndIsNotRead)
{
    // Of the text after the key, 78 characters are kept. The dropped part holds a key, a number
    // and an END: read as words, they would set the balance to 99 and end the block before the 5
    // is reached.
    std::string name = std::string(78, 'n') + " Principle_Balance 99 END";
    std::istringstream in("Name_of_Debt " + name + "\r\nPrinciple_Balance 5\r\nEND\r\n");
    Debt debt;
    EXPECT_TRUE(readDebt(in, debt).isComplete);
    EXPECT_EQ(debt.Name_of_Debt.value(), std::string(78, 'n'));
    EXPECT_EQ(debt.Principle_Balance.valueOr(0), 5.0);
}

TEST(ReadDebt, LongNameIsNeverCutInsideACharacter)
{
    // 77 ASCII letters, then 'é' (two bytes) and more: the blank and 78 characters stay.
    std::string name = std::string(77, 'a') + "\xC3\xA9" + "\xC3\xA9zz";
    std::istringstream in("Name_of_Debt " + name + "\nEND\n");
    Debt debt;
    readDebt(in, debt);
    EXPECT_EQ(debt.Name_of_Debt.value(), std::string(77, 'a') + "\xC3\xA9");
}

TEST(ReadDebt, EmptyTextsLeaveTheFieldsUnset)
{
    // A text value ends with its line. Blanks and a tab count as no text, and Start_Date does not
    // take the END on the next line as its value.
    std::istringstream in("Name_of_Debt \t \r\nStart_Date\nEND");
    Debt debt;
    EXPECT_TRUE(readDebt(in, debt).isComplete);
    EXPECT_FALSE(debt.Name_of_Debt.isSet());
    EXPECT_FALSE(debt.Start_Date.isSet());
}

}
}
