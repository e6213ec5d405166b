/*
 * Checks the tables that describe the kinds of debt, then the arithmetic of a single payment
 * period. The common rows and each kind's own rows drive setting, writing, reading and showing a
 * debt, so the tests that loop over debtKinds() also cover a kind added later. The remaining tests
 * feed periodPayment and periodAddingInterest small tables of numbers whose results can be worked
 * out by hand. Each test builds its own Debt, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "debts/debt_file.h"
#include "debts/debt_terms.h"
#include "debts/entry_fields.h"

namespace owezap {
namespace {

// Every key a debt list file has.
const std::set<std::string_view> formatKeys = {
    "Name_of_Debt", "Type_of_Debt", "Principle_Balance", "Interest_Rate", "Priority",
    "Total_Cost_of_Debt", "Total_Interest_on_Debt", "Start_Date", "Amount_of_Payment",
    "Percent_of_Balance", "Minimum_Payment", "Day_First_Payment_Due", "Day_Second_Payment_Due",
    "Number_of_Payments",
};

std::vector<TermRow> rowsOf(const DebtKind& kind)
{
    std::vector<TermRow> rows(commonTermRows().begin(), commonTermRows().end());
    rows.insert(rows.end(), kind.terms.begin(), kind.terms.end());
    return rows;
}

TEST(DebtTerms, TheRowsAndTheKindNameEveryKeyOfTheFileOnce)
{
    // The type's key is put in by hand because the kind supplies it, not a row. A row that carried
    // it too would raise the count to 15 against the format's 14.
    std::multiset<std::string_view> keys = {typeFileKey};
    for (const TermRow& row : commonTermRows())
        keys.insert(row.fileKey);
    // Kinds may share a term key, so their keys are merged in a set first. The multiset then holds
    // a key twice only if it repeats among the common rows or is common and a kind's term at once.
    std::set<std::string_view> termKeys;
    for (const DebtKind& kind : debtKinds())
        for (const TermRow& row : kind.terms)
            termKeys.insert(row.fileKey);
    keys.insert(termKeys.begin(), termKeys.end());
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()), formatKeys);
    EXPECT_EQ(keys.size(), formatKeys.size()) << "a key is both common and a kind's term";
}

// Every row of a kind is set to a value of its own, written and read back: the debt
// read has the same kind and the same value in every row, whatever the kind.
TEST(DebtTerms, EveryKindsRowsRoundTripThroughTheFile)
{
    for (const DebtKind& kind : debtKinds()) {
        Debt debt;
        debt.Type_of_Debt.set(kind.type);
        int n = 0;
        // The values run 1, 2, 3 and on because one text has to suit names, amounts, payment
        // counts and days, which end at 31. Being distinct, they reveal two rows that swap their
        // values. An empty result means the text was accepted.
        for (const TermRow& row : rowsOf(kind))
            EXPECT_FALSE(readEntryField(debt, row, std::to_string(++n))) << row.fileKey;
        std::ostringstream out;
        writeDebt(out, debt);
        std::istringstream in(out.str());
        Debt read;
        ASSERT_TRUE(readDebt(in, read).isComplete) << kind.fileText;
        EXPECT_EQ(debtKindOf(read).type, kind.type);
        for (const TermRow& row : rowsOf(kind))
            EXPECT_EQ(shownText(read, row), shownText(debt, row)) << kind.fileText << " " << row.fileKey;
    }
}

TEST(DebtTerms, AFileBlockWithEveryKeySetsEveryMemberAndPassesNoneOver)
{
    std::string block = "BEGIN\n";
    // The set is sorted, so Type_of_Debt comes last and the terms of every kind are read before
    // the kind is known. The value 12 is valid as a text, an amount, a day and a count.
    for (std::string_view key : formatKeys)
        block += std::string(key) + (key == typeFileKey ? " Percentage of Balance\n" : " 12\n");
    std::istringstream in(block + "END\n");
    DebtFileReader reader(in);
    Debt debt;
    ASSERT_TRUE(reader.readDebt(debt).isComplete);
    EXPECT_TRUE(reader.unknownKeys().empty());
    EXPECT_EQ(debtKindOf(debt).type, DebtType::PercentOfBalance);
    // The rows of all kinds are checked, not just those of the percentage kind read: terms that
    // this kind does not use must be kept as well.
    for (const DebtKind& kind : debtKinds())
        for (const TermRow& row : rowsOf(kind))
            EXPECT_TRUE(isTermSet(debt, row)) << row.fileKey;
}

TEST(DebtTerms, AtTheLowestRateEveryKindsBalanceStillGrowsByAPositiveFactor)
{
    // At -100 % a year a monthly kind has the factor 1 - 1/12 = 0.917. At -1200 % it would be 1 -
    // 12/12 = 0, which wipes out the balance in one period.
    for (const DebtKind& kind : debtKinds())
        EXPECT_GT(1 + periodicRate(kind, lowestInterestRatePercent), 0.9) << kind.fileText;
    EXPECT_TRUE(isPossibleInterestRate(lowestInterestRatePercent));
    EXPECT_FALSE(isPossibleInterestRate(-1200.0));
}

TEST(DebtTerms, APeriodsPaymentFollowsItsKindsRule)
{
    struct Case {
        DebtType type;
        double amount;    // -1: unset
        double percent;   // -1: unset
        double minimum;   // -1: unset
        double balance;
        double payment;
    };
    // Fixed kinds ignore percent and minimum. The percentage kind ignores the amount and takes the
    // larger of share and minimum: 5 % of 1000.00 is 50.00, which beats 10 but yields to 60. Unset
    // or negative terms give 0, never a negative payment.
    const Case cases[] = {
        {DebtType::FixedMonthly, 250.00, 5, 10, 1000.00, 250.00},
        {DebtType::FixedSemiMonthly, 120.50, -1, -1, 1000.00, 120.50},
        {DebtType::FixedMonthly, -1, -1, -1, 1000.00, 0.00},
        {DebtType::FixedMonthly, -40.00, -1, -1, 1000.00, 0.00},
        {DebtType::PercentOfBalance, 999.00, 5, 10, 1000.00, 50.00},
        {DebtType::PercentOfBalance, -1, 5, 60, 1000.00, 60.00},
        {DebtType::PercentOfBalance, -1, 5, -1, 100.00, 5.00},
        {DebtType::PercentOfBalance, -1, -1, 25, 100.00, 25.00},
        {DebtType::PercentOfBalance, -1, -5, -1, 100.00, 0.00},
    };
    for (const Case& c : cases) {
        Debt debt;
        debt.Type_of_Debt.set(c.type);
        if (c.amount != -1)
            debt.Amount_of_Payment.set(c.amount);
        if (c.percent != -1)
            debt.Percent_of_Balance.set(c.percent);
        if (c.minimum != -1)
            debt.Minimum_Payment.set(c.minimum);
        EXPECT_EQ(periodPayment(debtKindOf(debt), debt, c.balance), c.payment)
            << debtKindOf(debt).fileText << " " << c.amount << " " << c.percent << " " << c.minimum;
    }
}

TEST(DebtTerms, APeriodClearsADebtWithinADollarOfWhatItOwes)
{
    struct Case {
        double balance, rate, payment;
        double paid, left;
        bool isCleared;
    };
    // With 1 % on 100.00, 101.00 is owed. Paying 100.50 would leave 0.50, so the payment is raised
    // to 101.00; paying 100.00 leaves exactly 1.00, which is not under a dollar and stays owed.
    const Case cases[] = {
        {1000.00, 0.01, 100.00, 100.00, 910.00, false},
        {100.00, 0.01, 100.50, 101.00, 0.00, true},    // within a dollar: pays all it owes
        {100.00, 0.01, 250.00, 101.00, 0.00, true},    // more than is owed: pays only that
        {100.00, 0.01, 100.00, 100.00, 1.00, false},   // a dollar left is owed
    };
    for (const Case& c : cases) {
        PeriodEnd end = periodAddingInterest(c.balance, c.rate, c.payment);
        EXPECT_DOUBLE_EQ(end.interest, c.balance * c.rate);
        EXPECT_DOUBLE_EQ(end.payment, c.paid) << c.balance << " " << c.payment;
        EXPECT_NEAR(end.balance, c.left, 1e-9) << c.balance << " " << c.payment;
        EXPECT_EQ(end.isCleared, c.isCleared) << c.balance << " " << c.payment;
    }
}

// The balance left is the one owed plus the interest shown less the payment: growing
// it by its factor, 1000 x 1.015 - 30, would leave 984.9999999999999.
TEST(DebtTerms, APeriodAddsTheInterestItShowsToTheBalance)
{
    const double rate = periodicRate(debtKind(DebtType::FixedMonthly), 18.0);
    EXPECT_EQ(periodAddingInterest(1000.00, rate, 30.00).balance, 985.0);
    // Proves that the numbers still tell the two ways of computing apart; if both gave 985.0, the
    // check above would show nothing about the order of the arithmetic.
    EXPECT_NE(1000.00 * (1 + rate) - 30.00, 985.0);
}

}
}
