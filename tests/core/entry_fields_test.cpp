/*
 * Checks the way from typed text to a debt's fields and back to shown text, then the sample debts.
 * Text is parsed by parseTypedDecimal or parseTypedWhole, and readEntryField either sets the field
 * of the given row or returns a FieldRefusal with a message and the control it concerns. An empty
 * result therefore means success, which is why accepted input is tested with EXPECT_FALSE. Rows
 * are found by control id through rowOf, and shownText turns a field back into text. The last
 * tests compare the samples with fixed figures and recompute one of them by evaluation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "debts/entry_fields.h"
#include "debts/entry_ids.h"
#include "debts/evaluation.h"
#include "debts/number_text.h"
#include "debts/sample_debts.h"

namespace owezap {
namespace {

// Searches the common rows first, then the terms of the given type, and returns the row itself
// rather than a copy. The default type is enough for common fields; a term of another type is
// found only when that type is passed.
const EntryField& rowOf(int control, DebtType type = DebtType::FixedMonthly)
{
    for (std::span<const EntryField> rows : {commonEntryFields(), termEntryFields(type)})
        for (const EntryField& row : rows)
            if (row.control == control)
                return row;
    // A function that returns a value cannot use the ASSERT macros, so the failure is recorded and
    // the caller goes on with this stand-by row. It is static so that the returned reference stays
    // valid.
    static const EntryField none{"", &Debt::Name_of_Debt, "", 0};
    ADD_FAILURE() << "no row for control " << control;
    return none;
}

TEST(EntryFields, ATypedNumberMayHaveBlanksAroundItAndNothingElse)
{
    struct Case { const char* text; std::optional<double> value; };
    // A number followed by anything but blanks is refused whole, so "10,5" is not taken as 10 nor
    // "60,000" as 60. "1e400" has the form of a number but exceeds what a double can hold, and
    // "inf" and "nan" are refused although C's strtod would accept them.
    const Case cases[] = {
        {"1500", 1500.0}, {"  12.5 ", 12.5}, {"-5", -5.0}, {"+.5", 0.5}, {"1e3", 1000.0}, {"-0", 0.0},
        {"12abc", std::nullopt}, {"15.5 %", std::nullopt}, {"60,000", std::nullopt}, {"1,500", std::nullopt},
        {"10,5", std::nullopt}, {"1 500", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"$100", std::nullopt}, {"--5", std::nullopt}, {"+-5", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTypedDecimal(c.text), c.value) << '"' << c.text << '"';
    // The table cannot show this, because -0.0 == 0.0 holds; only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(*parseTypedDecimal("-0"))) << "-0 shows as 0.00, not -0.00";
}

TEST(EntryFields, ATypedWholeNumberIsWholeDigits)
{
    struct Case { const char* text; std::optional<long long> value; };
    // "5.7" is refused rather than cut to 5. The last text has twenty digits, more than a long
    // long holds (about 9.2e18), and yields no value instead of a wrapped or clamped one.
    const Case cases[] = {
        {"360", 360}, {" 12 ", 12}, {"-3", -3}, {"+4", 4}, {"5.7", std::nullopt}, {"15th", std::nullopt},
        {"x1", std::nullopt}, {"", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTypedWhole(c.text), c.value) << '"' << c.text << '"';
}

TEST(EntryFields, AnEmptyTextLeavesTheFieldUnset)
{
    Debt debt;
    // An empty text is no error: it returns no refusal and sets nothing, for a number as for a
    // name. An unset field thus stays distinct from one set to 0 or to an empty text.
    EXPECT_FALSE(readEntryField(debt, rowOf(EntryId::PrincipleBalance), ""));
    EXPECT_FALSE(debt.Principle_Balance.isSet());
    EXPECT_FALSE(readEntryField(debt, rowOf(EntryId::NameOfDebt), ""));
    EXPECT_FALSE(debt.Name_of_Debt.isSet());
}

TEST(EntryFields, TextsThatAreNoNumbersAreRefusedByName)
{
    Debt debt;
    // The refusal names the field, quotes the text as typed and carries the control's id. After
    // each refusal the field is checked to be still unset, so one Debt can serve the whole test.
    EXPECT_EQ(readEntryField(debt, rowOf(EntryId::PrincipleBalance), "lots"),
              (FieldRefusal{"Principle Balance must be a number, such as 1500.00, not \"lots\".",
                            EntryId::PrincipleBalance}));
    EXPECT_FALSE(debt.Principle_Balance.isSet());
    // This row belongs to the semi-monthly terms, so the type has to be passed to rowOf.
    const EntryField& days = rowOf(EntryId::SemiMonthlySecondDay, DebtType::FixedSemiMonthly);
    EXPECT_EQ(readEntryField(debt, days, "the 15th"),
              (FieldRefusal{"Day of Month Second Payment Due must be a day of the month from 1 to 31, not \"the 15th\".",
                            EntryId::SemiMonthlySecondDay}));
    // Starting with a valid day does not help: the letters after 15 make the whole text refused.
    EXPECT_TRUE(readEntryField(debt, days, "15th"));
    EXPECT_FALSE(debt.Day_Second_Payment_Due.isSet());
    // 32768 is one more than a signed 16-bit integer holds, so it must be refused before it is
    // stored, or it could wrap to a negative count.
    EXPECT_EQ(readEntryField(debt, rowOf(EntryId::MonthlyNumberOfPayments), "32768"),
              (FieldRefusal{"Number of Payments must be a whole number from 1 to 32767, not \"32768\".",
                            EntryId::MonthlyNumberOfPayments}));
    EXPECT_FALSE(debt.Number_of_Payments.isSet());
}

// Numbers with something after them, negative amounts, days that no month has and
// fewer than one payment are refused by the field's name; the field stays unset.
TEST(EntryFields, ValuesOutsideWhatAFieldTakesAreRefused)
{
    struct Case { int control; DebtType type; const char* text; const char* message; };
    // Amounts must be 0 or more, while a rate may go down to -100.00, so each has its own message.
    // The quoted text keeps its blanks, as in " -100.01 ". For the two text fields, \xff never
    // occurs in UTF-8 and \xc3 opens a two-byte character that nothing completes; their messages
    // do not quote the text.
    const Case cases[] = {
        {EntryId::PrincipleBalance, DebtType::FixedMonthly, "60,000",
         "Principle Balance must be a number, such as 1500.00, not \"60,000\"."},
        {EntryId::MonthlyPayment, DebtType::FixedMonthly, "1,500",
         "Amount of Payment must be a number, such as 1500.00, not \"1,500\"."},
        {EntryId::InterestRate, DebtType::FixedMonthly, "10,5",
         "Annual Interest Rate must be a number, such as 1500.00, not \"10,5\"."},
        {EntryId::PrincipleBalance, DebtType::FixedMonthly, "-5000",
         "Principle Balance must be 0 or more, such as 1500.00, not \"-5000\"."},
        {EntryId::SemiMonthlyPayment, DebtType::FixedSemiMonthly, "-1",
         "Amount of Payment must be 0 or more, such as 1500.00, not \"-1\"."},
        {EntryId::MinimumPayment, DebtType::PercentOfBalance, "-25",
         "Minimum Payment must be 0 or more, such as 1500.00, not \"-25\"."},
        {EntryId::MonthlyNumberOfPayments, DebtType::FixedMonthly, "-360",
         "Number of Payments must be a whole number from 1 to 32767, not \"-360\"."},
        {EntryId::PercentageNumberOfPayments, DebtType::PercentOfBalance, "0",
         "Number of Payments must be a whole number from 1 to 32767, not \"0\"."},
        {EntryId::MonthlyDay, DebtType::FixedMonthly, "0",
         "Day of Month Due must be a day of the month from 1 to 31, not \"0\"."},
        {EntryId::PercentageDay, DebtType::PercentOfBalance, "45",
         "Day of Month Due must be a day of the month from 1 to 31, not \"45\"."},
        {EntryId::SemiMonthlyFirstDay, DebtType::FixedSemiMonthly, "300",
         "Day of Month First Payment Due must be a day of the month from 1 to 31, not \"300\"."},
        {EntryId::InterestRate, DebtType::FixedMonthly, "-8068",
         "Annual Interest Rate must be -100.00 or more, such as 18.00, not \"-8068\"."},
        {EntryId::InterestRate, DebtType::FixedMonthly, "-1200",
         "Annual Interest Rate must be -100.00 or more, such as 18.00, not \"-1200\"."},
        {EntryId::InterestRate, DebtType::FixedSemiMonthly, "-2000",
         "Annual Interest Rate must be -100.00 or more, such as 18.00, not \"-2000\"."},
        {EntryId::InterestRate, DebtType::PercentOfBalance, " -100.01 ",
         "Annual Interest Rate must be -100.00 or more, such as 18.00, not \" -100.01 \"."},
        {EntryId::NameOfDebt, DebtType::FixedMonthly, "Visa\xff", "Name of Debt holds a byte that is not UTF-8 text."},
        {EntryId::StartDate, DebtType::FixedMonthly, "June \xc3", "Starting Date holds a byte that is not UTF-8 text."},
    };
    for (const Case& c : cases) {
        Debt debt;
        // Compares the control as well as the message, so a refusal that points to the wrong field
        // fails too.
        EXPECT_EQ(readEntryField(debt, rowOf(c.control, c.type), c.text), (FieldRefusal{c.message, c.control}))
            << c.text;
    }
    struct Kept { int control; DebtType type; const char* text; };
    // The accepted side of the limits above: a balance of 0, a rate of exactly -100, the days 1
    // and 31, and a single payment. Priority has no lower limit at 0, so -3 is kept.
    const Kept kept[] = {
        {EntryId::PrincipleBalance, DebtType::FixedMonthly, "0"},
        {EntryId::InterestRate, DebtType::FixedMonthly, "-1"},
        {EntryId::InterestRate, DebtType::FixedSemiMonthly, "-100"},
        {EntryId::MonthlyDay, DebtType::FixedMonthly, "1"},
        {EntryId::SemiMonthlySecondDay, DebtType::FixedSemiMonthly, " 31 "},
        {EntryId::SemiMonthlyNumberOfPayments, DebtType::FixedSemiMonthly, "1"},
        {EntryId::Priority, DebtType::FixedMonthly, "-3"},
    };
    for (const Kept& c : kept) {
        Debt debt;
        EXPECT_FALSE(readEntryField(debt, rowOf(c.control, c.type), c.text)) << c.text;
    }
}

TEST(EntryFields, TypedValuesSetTheirFields)
{
    Debt debt;
    EXPECT_FALSE(readEntryField(debt, rowOf(EntryId::NameOfDebt), "Visa"));
    EXPECT_FALSE(readEntryField(debt, rowOf(EntryId::InterestRate), "18.5"));
    EXPECT_FALSE(readEntryField(debt, rowOf(EntryId::Priority), "2"));
    const EntryField& percent = rowOf(EntryId::PercentOfBalance, DebtType::PercentOfBalance);
    EXPECT_FALSE(readEntryField(debt, percent, "5"));
    // All four values sit in one Debt, so a row that wrote into another's field would show here.
    // The fallback 0 differs from every expected number, so an unset field fails.
    EXPECT_EQ(debt.Name_of_Debt.value(), "Visa");
    EXPECT_EQ(debt.Interest_Rate.valueOr(0), 18.5);
    EXPECT_EQ(debt.Priority.valueOr(0), 2);
    EXPECT_EQ(debt.Percent_of_Balance.valueOr(0), 5.0);
}

TEST(EntryFields, ValuesAreShownWithTwoDecimalsOrWhole)
{
    std::unique_ptr<Debt> mortgage = sampleDebt(SampleDebt::HomeMortgage);
    // Amounts and rates show two decimals, counts none. A field the sample leaves unset gives
    // nullopt, not an empty text or "0.00".
    EXPECT_EQ(shownText(*mortgage, rowOf(EntryId::PrincipleBalance)), "60000.00");
    EXPECT_EQ(shownText(*mortgage, rowOf(EntryId::InterestRate)), "10.00");
    EXPECT_EQ(shownText(*mortgage, rowOf(EntryId::MonthlyNumberOfPayments)), "360");
    EXPECT_EQ(shownText(*mortgage, rowOf(EntryId::TotalInterest)), "129555.46");
    EXPECT_EQ(shownText(*mortgage, rowOf(EntryId::NameOfDebt)), "Home Mortgage");
    EXPECT_EQ(shownText(*mortgage, rowOf(EntryId::Priority)), std::nullopt);
    EXPECT_EQ(shownText(*mortgage, rowOf(EntryId::StartDate)), std::nullopt);
}

// Each type's rows name exactly the edit controls of its term group.
TEST(EntryFields, TermRowsAreTheEditsOfTheirGroup)
{
    for (DebtType type : {DebtType::FixedMonthly, DebtType::FixedSemiMonthly, DebtType::PercentOfBalance}) {
        const TermControls& terms = termControls(type);
        std::vector<int> edits;
        // An id of 0 means that the type has no such control, so it is left out of the expected
        // edits.
        for (int id : {terms.payment, terms.firstDay, terms.secondDay, terms.numberOfPayments, terms.percent, terms.minimum})
            if (id != 0)
                edits.push_back(id);
        std::vector<int> rows;
        for (const EntryField& row : termEntryFields(type)) {
            rows.push_back(row.control);
            EXPECT_NE(std::find(terms.group.begin(), terms.group.end(), row.control), terms.group.end()) << row.control;
        }
        // Only membership matters, not the order in which either side lists the controls. Since
        // these are sorted vectors and not sets, a control listed twice in the rows still fails.
        std::sort(edits.begin(), edits.end());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, edits) << static_cast<int>(type);
    }
}

// ---- The tutorial's examples -------------------------------------------------------------------------

TEST(SampleDebts, HoldTheirTermsAndTotals)
{
    struct Case { SampleDebt which; const char* name; DebtType type; double rate, principal, interest; int16_t payments; };
    const Case cases[] = {
        {SampleDebt::CreditCard, "Credit Card", DebtType::PercentOfBalance, 15.0, 1000.0, 298.25, 66},
        {SampleDebt::CarLoan, "Car Loan", DebtType::FixedSemiMonthly, 15.0, 25000.0, 5056.92, 60},
        {SampleDebt::HomeMortgage, "Home Mortgage", DebtType::FixedMonthly, 10.0, 60000.0, 129555.46, 360},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Debt> debt = sampleDebt(c.which);
        EXPECT_EQ(debt->Name_of_Debt.value(), c.name);
        EXPECT_EQ(debt->Type_of_Debt.valueOr(DebtType::FixedMonthly), c.type);
        EXPECT_EQ(debt->Interest_Rate.valueOr(0), c.rate);
        EXPECT_EQ(debt->Principle_Balance.valueOr(0), c.principal);
        EXPECT_EQ(debt->Number_of_Payments.valueOr(0), c.payments);
        EXPECT_EQ(debt->Total_Interest_on_Debt.valueOr(0), c.interest);
        // The expected cost is a sum of doubles, such as 298.25 + 1000.00 = 1298.25, which may
        // differ from the stored value in its last bits. Both are therefore compared as shown, to
        // the cent.
        EXPECT_EQ(formatTwoDecimals(debt->Total_Cost_of_Debt.valueOr(0)), formatTwoDecimals(c.interest + c.principal));
        EXPECT_FALSE(debt->Priority.isSet());
        EXPECT_FALSE(debt->Start_Date.isSet());
    }
    std::unique_ptr<Debt> car = sampleDebt(SampleDebt::CarLoan);
    EXPECT_EQ(car->Day_First_Payment_Due.valueOr(0), 6);
    EXPECT_EQ(car->Day_Second_Payment_Due.valueOr(0), 21);
    EXPECT_EQ(car->Amount_of_Payment.valueOr(0), 500.95);
    // A percentage debt has no fixed amount; its payment follows from the balance, the percentage
    // and the minimum.
    EXPECT_FALSE(sampleDebt(SampleDebt::CreditCard)->Amount_of_Payment.isSet());
}

// The tutorial fills in the card without its number of payments; evaluating it gives
// the example's own figures.
TEST(SampleDebts, TheCreditCardAsTypedEvaluatesToTheExample)
{
    std::unique_ptr<Debt> card = creditCardAsTyped();
    // These three must start out unset, otherwise the figures below could be the sample's own and
    // not the result of the evaluation.
    EXPECT_FALSE(card->Number_of_Payments.isSet());
    EXPECT_FALSE(card->Total_Interest_on_Debt.isSet());
    EXPECT_FALSE(card->Total_Cost_of_Debt.isSet());
    // An empty result means success. The debt is filled in place through the plain pointer while
    // card keeps ownership. The assertion stops the test on failure, as the totals would then mean
    // nothing.
    ASSERT_FALSE(evaluateMissingTerm(card.get(), DebtType::PercentOfBalance, DetermineChoice::NumberOfPayments));
    // The same 66 payments and 298.25 of interest that the sample card stores; the cost is that
    // interest plus the balance of 1000.00.
    EXPECT_EQ(card->Number_of_Payments.valueOr(0), 66);
    EXPECT_EQ(formatTwoDecimals(card->Total_Interest_on_Debt.valueOr(0)), "298.25");
    EXPECT_EQ(formatTwoDecimals(card->Total_Cost_of_Debt.valueOr(0)), "1298.25");
}

}
}
