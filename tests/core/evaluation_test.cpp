/*
 * Checks the debt entry arithmetic and its messages: solving one missing loan term, checking a
 * debt before it is added, and storing totals that fit the terms. The tests describe typed input
 * as a Typed, turn it into a Debt and pass that to the evaluation, which writes its results into
 * the same object or returns a message. Successful results are mostly rounded as shown on screen
 * and then compared exactly with decimal amounts. The refusal tests compare the whole message,
 * caption and focused control included, and mostly also check that no totals were stored.
 */
#include <gtest/gtest.h>

#include "debts/evaluation.h"
#include "debts/loan_math.h"

namespace owezap {
namespace {

// The fields a user typed, as the entry dialog reads them; unset when absent.
struct Typed {
    // The test cases fill these members with designated initialisers, which must follow the
    // declaration order, so moving a member stops the cases from compiling. A case that leaves out
    // the type is a monthly loan.
    DebtType type = DebtType::FixedMonthly;
    std::optional<double> principal{};
    std::optional<double> rate{};
    std::optional<double> payment{};
    std::optional<double> percent{};
    std::optional<double> minimum{};
    std::optional<int16_t> payments{};
    // Null means that no name was typed, which the evaluation accepts and the check for Add
    // refuses.
    const char* name = nullptr;
};

// Sets only the fields that are present. The optionals are tested for presence and not for their
// value, so a typed 0 becomes a set field; the interest-free and nothing-owed cases depend on that
// difference between 0 and absent.
std::unique_ptr<Debt> debtOf(const Typed& typed)
{
    auto debt = std::make_unique<Debt>();
    debt->Type_of_Debt.set(typed.type);
    if (typed.name) debt->Name_of_Debt.set(typed.name);
    if (typed.principal) debt->Principle_Balance.set(*typed.principal);
    if (typed.rate) debt->Interest_Rate.set(*typed.rate);
    if (typed.payment) debt->Amount_of_Payment.set(*typed.payment);
    if (typed.percent) debt->Percent_of_Balance.set(*typed.percent);
    if (typed.minimum) debt->Minimum_Payment.set(*typed.minimum);
    if (typed.payments) debt->Number_of_Payments.set(*typed.payments);
    return debt;
}

// Evaluates and shows the debt as the dialog would, two decimals.
std::unique_ptr<Debt> solved(const Typed& typed, DetermineChoice choice)
{
    auto debt = debtOf(typed);
    // The type is passed beside the debt because the debt may be null when nothing was typed, and
    // the type still decides the message.
    std::optional<EntryMessage> message = evaluateMissingTerm(debt.get(), typed.type, choice);
    // An ASSERT cannot be used in a function that returns a value, so after an unexpected message
    // the test goes on with the debt as it stands. The text is read only when the check fails,
    // that is, when there is a message.
    EXPECT_FALSE(message) << message->text;
    // Rounds the debt in place, which lets the tests compare with two-decimal literals through
    // EXPECT_EQ instead of a tolerance.
    roundAsShown(*debt);
    return debt;
}

// An unset field reads as -99999, an amount no test expects, so a result that was never stored
// cannot pass for a genuine 0.00.
double value(const Field<double>& field) { return field.valueOr(-99999.0); }
// A field with another unset policy is a distinct type that the overload above does not take.
// Passing the same fallback keeps an unset field distinguishable from 0 here too.
double value(const Field<double, WhenUnset::DeliverZero>& field) { return field.valueOr(-99999.0); }

constexpr DebtType monthly = DebtType::FixedMonthly;
constexpr DebtType semiMonthly = DebtType::FixedSemiMonthly;
constexpr DebtType percentOfBalance = DebtType::PercentOfBalance;

TEST(Evaluate, PaymentOfTheHomeMortgage)
{
    auto debt = solved({.type = monthly, .principal = 60000, .rate = 10, .payments = 360}, DetermineChoice::Payment);
    // The payment is rounded only for display. The totals come from the unrounded one, about
    // 526.5429: 360 of those make 189555.46, whereas 360 times 526.54 would make 189554.40.
    EXPECT_EQ(value(debt->Amount_of_Payment), 526.54);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 129555.46);
    EXPECT_EQ(value(debt->Total_Cost_of_Debt), 189555.46);
}

TEST(Evaluate, PaymentOfTheCarLoanHalfMonthly)
{
    // Two payments a month are 24 periods a year, so 15 % a year is 0.625 % a period, and 60
    // payments last two and a half years.
    auto debt = solved({.type = semiMonthly, .principal = 25000, .rate = 15, .payments = 60}, DetermineChoice::Payment);
    EXPECT_EQ(value(debt->Amount_of_Payment), 500.95);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 5056.92);
    EXPECT_EQ(value(debt->Total_Cost_of_Debt), 30056.92);
    EXPECT_EQ(value(debt->Interest_Rate), 15.0) << "the stored rate stays annual";
}

TEST(Evaluate, InterestRate)
{
    struct Case { const char* what; DebtType type; double principal, payment; int16_t payments; double rate; };
    // The last two rows feed back the rounded payments found by the payment tests. The rate must
    // still round to the one those payments were made from.
    const Case cases[] = {
        {"monthly", monthly, 10000, 300, 36, 5.06},
        {"monthly, 7.42 %", monthly, 10000, 200, 60, 7.42},
        {"the mortgage", monthly, 60000, 526.54, 360, 10.00},
        {"half-monthly", semiMonthly, 25000, 500.95, 60, 15.00},
    };
    for (const Case& c : cases) {
        auto debt = solved({.type = c.type, .principal = c.principal, .payment = c.payment, .payments = c.payments},
                           DetermineChoice::InterestRate);
        EXPECT_EQ(value(debt->Interest_Rate), c.rate) << c.what;
    }
}

TEST(Evaluate, NumberOfPaymentsOfTheMortgage)
{
    // 526.54 is slightly less than the exact payment, so about 6.65 is still owed after 360
    // payments. The answer stays 360 all the same, and the totals count 360 full payments without
    // that rest.
    auto debt = solved({.type = monthly, .principal = 60000, .rate = 10, .payment = 526.54},
                       DetermineChoice::NumberOfPayments);
    EXPECT_EQ(debt->Number_of_Payments.valueOr(0), 360);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 129554.40) << "360 payments of 526.54";
}

TEST(Evaluate, PrincipalOfTheCarLoan)
{
    // The payment needs its four decimals: the principal is about 50 times the payment here, so
    // 500.95 would give roughly 25000.06 instead of 25000.00.
    auto debt = solved({.type = semiMonthly, .rate = 15, .payment = 500.9487, .payments = 60}, DetermineChoice::Principal);
    EXPECT_EQ(value(debt->Principle_Balance), 25000.00);
}

TEST(Evaluate, TotalsOnlyOfAFixedDebt)
{
    // With all four terms given nothing is solved: the cost is 360 * 526.54 = 189554.40, and
    // taking off the principal of 60000 leaves the interest.
    auto debt = solved({.type = monthly, .principal = 60000, .rate = 10, .payment = 526.54, .payments = 360},
                       DetermineChoice::TotalsOnly);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 129554.40);
    EXPECT_EQ(value(debt->Total_Cost_of_Debt), 189554.40);
    EXPECT_EQ(value(debt->Amount_of_Payment), 526.54);
}

// Shared by several tests, with neither a number of payments nor a name; a test that needs either
// changes its own copy. The first month's interest is 1000 * 15 / 1200 = 12.50, well below the 5 %
// payment of 50, so the balance falls.
const Typed creditCard{.type = percentOfBalance, .principal = 1000, .rate = 15, .percent = 5, .minimum = 10};

TEST(Evaluate, NumberOfPaymentsOfTheCreditCard)
{
    auto debt = solved(creditCard, DetermineChoice::NumberOfPayments);
    EXPECT_EQ(debt->Number_of_Payments.valueOr(0), 66);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 298.25);
    EXPECT_EQ(value(debt->Total_Cost_of_Debt), 1298.25);
}

TEST(Evaluate, TotalsOnlyOfAPercentageDebtRunItsOwnPayoff)
{
    // A payoff of another debt ran last; its interest must not end up on this one.
    ASSERT_TRUE(payoffPercentOfBalance(18.0 / 1200, 5000, 0.03, 20));
    Typed typed = creditCard;
    // Deliberately not the 66 payments the payoff takes: the totals must still be those of the
    // payoff, and the typed number must stay as it is.
    typed.payments = 70;
    auto debt = solved(typed, DetermineChoice::TotalsOnly);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 298.25);
    EXPECT_EQ(value(debt->Total_Cost_of_Debt), 1298.25);
    EXPECT_EQ(debt->Number_of_Payments.valueOr(0), 70) << "Totals Only solves nothing";
}

TEST(Evaluate, MissingInputs)
{
    struct Case {
        const char* what;
        Typed typed;
        DetermineChoice choice;
        const char* text;
        int focus;
    };
    // When several fields are missing, the message names the one checked last, not the first on
    // the form. The focus also depends on the type, since monthly, half-monthly and percentage
    // debts have separate controls for the number of payments.
    const Case cases[] = {
        {"payment: neither principal nor number, the later check wins", {.type = monthly, .rate = 10},
         DetermineChoice::Payment, "Number of Payments is required to evaluate", EntryId::MonthlyNumberOfPayments},
        {"payment, half-monthly: number control of its group", {.type = semiMonthly, .principal = 1000, .rate = 10},
         DetermineChoice::Payment, "Number of Payments is required to evaluate", EntryId::SemiMonthlyNumberOfPayments},
        {"payment: principal only missing", {.type = monthly, .rate = 10, .payments = 12},
         DetermineChoice::Payment, "Amount of Debt is required to evaluate", EntryId::PrincipleBalance},
        {"rate: payment missing", {.type = semiMonthly, .principal = 1000, .payments = 12},
         DetermineChoice::InterestRate, "Payment is required to evaluate", EntryId::SemiMonthlyPayment},
        {"principal: rate missing", {.type = monthly, .payment = 10, .payments = 12},
         DetermineChoice::Principal, "Annual Interest Rate is required to evaluate", EntryId::InterestRate},
        {"number: payment missing, monthly", {.type = monthly, .principal = 1000, .rate = 10},
         DetermineChoice::NumberOfPayments, "Payment is required to evaluate", EntryId::MonthlyPayment},
        {"totals: principal checked last", {.type = monthly},
         DetermineChoice::TotalsOnly, "Amount of Debt is required to evaluate", EntryId::PrincipleBalance},
        {"percentage missing: the number is not asked for",
         {.type = percentOfBalance, .principal = 1000, .rate = 15, .minimum = 10},
         DetermineChoice::TotalsOnly, "Percent of Balance is required to evaluate", EntryId::PercentOfBalance},
        {"percentage: minimum checked last", {.type = percentOfBalance, .rate = 15},
         DetermineChoice::NumberOfPayments, "Minimum Payment is required to evaluate", EntryId::MinimumPayment},
        {"percentage totals: number once the four are there", creditCard,
         DetermineChoice::TotalsOnly, "Number of Payments is required to evaluate", EntryId::PercentageNumberOfPayments},
    };
    for (const Case& c : cases) {
        auto debt = debtOf(c.typed);
        std::optional<EntryMessage> message = evaluateMissingTerm(debt.get(), c.typed.type, c.choice);
        // Has to stop the test, because the next line dereferences the message.
        ASSERT_TRUE(message) << c.what;
        EXPECT_EQ(*message, (EntryMessage{c.text, "ERROR:", c.focus})) << c.what;
        EXPECT_FALSE(debt->Total_Interest_on_Debt.isSet()) << c.what << ": nothing is solved";
        EXPECT_FALSE(debt->Total_Cost_of_Debt.isSet()) << c.what;
    }
}

TEST(Evaluate, NothingTyped)
{
    // A null debt means that no field was filled in. A percentage debt needs all four of its
    // terms, while a fixed loan can be solved from three of four, hence the two texts. The caption
    // has no colon here, unlike the messages about a single field, and no control gets the focus.
    EXPECT_EQ(evaluateMissingTerm(nullptr, percentOfBalance, DetermineChoice::NumberOfPayments),
              (EntryMessage{"Requires that the following fields are filled in with valid entries: \n"
                            "Balance, interest, percent of balance, and minimum payment",
                            "ERROR", std::nullopt}));
    EXPECT_EQ(evaluateMissingTerm(nullptr, semiMonthly, DetermineChoice::Payment),
              (EntryMessage{"Requires that three of the following fields are filled in with valid entries: \n"
                            "Balance, interest, payment, and number of payments",
                            "ERROR", std::nullopt}));
}

TEST(Evaluate, RateSolveThatFails)
{
    // Twelve payments of 100 return 1200 of the 10000 borrowed, so no rate of 0 or more fits these
    // values.
    auto debt = debtOf({.type = monthly, .principal = 10000, .payment = 100, .payments = 12});
    EXPECT_EQ(evaluateMissingTerm(debt.get(), monthly, DetermineChoice::InterestRate),
              (EntryMessage{"Attempt to determine the interest rate failed.\n"
                            "Please check the values entered and try again.",
                            "ERROR:", std::nullopt}));
    // A failed solve must leave the rate unset, so that no intermediate guess can be taken for a
    // result.
    EXPECT_FALSE(debt->Interest_Rate.isSet());
    EXPECT_FALSE(debt->Total_Interest_on_Debt.isSet());
}

TEST(Evaluate, InterestFreeLoans)
{
    // At a rate of 0 the usual annuity formula divides 0 by 0, so this case needs plain division:
    // 1200 / 12 = 100. The number of payments and the principal are checked from the same three
    // figures.
    auto payment = solved({.type = monthly, .principal = 1200, .rate = 0, .payments = 12}, DetermineChoice::Payment);
    EXPECT_EQ(value(payment->Amount_of_Payment), 100.00);
    EXPECT_EQ(value(payment->Total_Interest_on_Debt), 0.00);
    auto periods = solved({.type = semiMonthly, .principal = 1200, .rate = 0, .payment = 100},
                          DetermineChoice::NumberOfPayments);
    EXPECT_EQ(periods->Number_of_Payments.valueOr(0), 12);
    auto principal = solved({.type = monthly, .rate = 0, .payment = 100, .payments = 12}, DetermineChoice::Principal);
    EXPECT_EQ(value(principal->Principle_Balance), 1200.00);
}

TEST(Evaluate, ValuesWithoutAResult)
{
    struct Case { const char* what; Typed typed; DetermineChoice choice; const char* text; };
    // Here the needed fields are present but their values have no answer, so no control gets the
    // focus. At the limits: 60000 at 10 % owes exactly 500 a month; 40000 payments do not fit a
    // 16-bit count; 1 % of 1000 only equals the month's interest of 10. At -1 % a month ten
    // payments of 50 would stand for a principal of about 528.6, more than the 500 paid. In the
    // last row the payment covers the interest, but the cost passes the largest double, about
    // 1.8e308.
    const Case cases[] = {
        {"payments adding up to the principal", {.type = monthly, .principal = 1200, .payment = 100, .payments = 12},
         DetermineChoice::InterestRate, "The payments add up to exactly the Amount of Debt: the loan carries no interest."},
        {"no payments", {.type = monthly, .principal = 1200, .rate = 10, .payments = 0},
         DetermineChoice::Payment, "No payment pays off this debt in that Number of Payments."},
        {"no payments, interest-free", {.type = monthly, .principal = 1200, .rate = 0, .payments = 0},
         DetermineChoice::Payment, "No payment pays off this debt in that Number of Payments."},
        {"payment equal to the interest", {.type = monthly, .principal = 60000, .rate = 10, .payment = 500},
         DetermineChoice::NumberOfPayments, "The payment does not cover the interest: the debt is never paid off."},
        {"nothing paid, interest-free", {.type = monthly, .principal = 60000, .rate = 0, .payment = 0},
         DetermineChoice::NumberOfPayments, "The payment does not cover the interest: the debt is never paid off."},
        {"more than 32767 payments", {.type = monthly, .principal = 40000, .rate = 0, .payment = 1},
         DetermineChoice::NumberOfPayments, "Paying off this debt takes more than 32767 payments."},
        {"percentage never ending",
         {.type = percentOfBalance, .principal = 1000, .rate = 12, .percent = 1, .minimum = 5},
         DetermineChoice::NumberOfPayments, "These payments do not pay off the debt within 32767 months."},
        {"percentage never ending, totals",
         {.type = percentOfBalance, .principal = 1000, .rate = 12, .percent = 1, .minimum = 5, .payments = 12},
         DetermineChoice::TotalsOnly, "These payments do not pay off the debt within 32767 months."},
        {"a payment for a percentage debt", creditCard, DetermineChoice::Payment,
         "Only the Number of Payments or the Totals can be determined for a Percentage of Balance debt."},
        {"payments that add up to less than the principal",
         {.type = monthly, .principal = 1000, .rate = 0, .payment = 100, .payments = 9},
         DetermineChoice::TotalsOnly, "These payments add up to less than the Amount of Debt: they do not pay it off."},
        {"a payment that only pays the interest, totals",
         {.type = monthly, .principal = 1000, .rate = 12, .payment = 10, .payments = 10},
         DetermineChoice::TotalsOnly, "The payment does not cover the interest: the debt is never paid off."},
        {"a principal at a negative rate",
         {.type = monthly, .rate = -12, .payment = 50, .payments = 10},
         DetermineChoice::Principal, "These payments add up to less than the Amount of Debt: they do not pay it off."},
        {"totals beyond a double", {.type = monthly, .principal = 1.7e308, .rate = 10, .payment = 1e307, .payments = 360},
         DetermineChoice::TotalsOnly, "The totals of these values are too large to compute."},
    };
    for (const Case& c : cases) {
        // A fresh debt for each case, since the evaluation writes into the one it is given and a
        // leftover result would spoil the next check.
        auto debt = debtOf(c.typed);
        std::optional<EntryMessage> message = evaluateMissingTerm(debt.get(), c.typed.type, c.choice);
        ASSERT_TRUE(message) << c.what;
        EXPECT_EQ(*message, (EntryMessage{c.text, "ERROR:", std::nullopt})) << c.what;
        EXPECT_FALSE(debt->Total_Interest_on_Debt.isSet()) << c.what;
    }
}

// 0 payments would pay off a balance of 0, and Add refuses 0 payments: the evaluation
// says why instead and solves nothing.
TEST(Evaluate, NumberOfPaymentsWhenNothingIsOwed)
{
    struct Case { const char* what; Typed typed; };
    // A balance of 0 or less is reported before the payment is judged: the row that pays nothing
    // gets this message and not the one about a payment that does not cover the interest.
    const Case cases[] = {
        {"monthly", {.type = monthly, .principal = 0, .rate = 10, .payment = 100}},
        {"twice a month", {.type = semiMonthly, .principal = 0, .rate = 15, .payment = 500.95}},
        {"interest-free", {.type = monthly, .principal = 0, .rate = 0, .payment = 100}},
        {"nothing paid either", {.type = monthly, .principal = 0, .rate = 10, .payment = 0}},
        {"a balance below 0", {.type = monthly, .principal = -50, .rate = 10, .payment = 100}},
        {"percentage of balance", {.type = percentOfBalance, .principal = 0, .rate = 15, .percent = 5, .minimum = 10}},
    };
    for (const Case& c : cases) {
        auto debt = debtOf(c.typed);
        std::optional<EntryMessage> message =
            evaluateMissingTerm(debt.get(), c.typed.type, DetermineChoice::NumberOfPayments);
        // Compares the optional itself, so a missing message fails the check without being
        // dereferenced. The focus goes to the balance, the field that makes the question
        // pointless.
        EXPECT_EQ(message, (EntryMessage{"Nothing is owed on this debt", "ERROR:", EntryId::PrincipleBalance}))
            << c.what;
        EXPECT_FALSE(debt->Number_of_Payments.isSet()) << c.what;
        EXPECT_FALSE(debt->Total_Interest_on_Debt.isSet()) << c.what;
    }
    // The totals of a debt already paid off are still worked out.
    auto paidOff = solved({.type = monthly, .principal = 0, .rate = 10, .payment = 0, .payments = 1},
                          DetermineChoice::TotalsOnly);
    // One payment of 0 on a balance of 0 costs 0. Only asking for the number of payments is
    // refused when nothing is owed.
    EXPECT_EQ(value(paidOff->Total_Cost_of_Debt), 0.0);
}

TEST(ValidateForAdd, FirstMissingFieldWins)
{
    struct Case { const char* what; Typed typed; const char* text; int focus; };
    // The order is the reverse of the evaluation's: the first missing field is named. With only a
    // name typed, the rate, number, principal and payment are all missing and the rate is asked
    // for; without percentage and minimum, the percentage comes first.
    const Case cases[] = {
        {"nothing but the rate", {.rate = 10}, "Name required.", EntryId::NameOfDebt},
        {"only a name", {.name = "Car"}, "Annual Interest Rate required.", EntryId::InterestRate},
        {"half-monthly without number", {.type = semiMonthly, .principal = 1, .rate = 10, .payment = 5, .name = "Car"},
         "Number of Payments required.", EntryId::SemiMonthlyNumberOfPayments},
        {"no principal", {.rate = 10, .payment = 5, .payments = 12, .name = "Car"},
         "Amount of Debt required.", EntryId::PrincipleBalance},
        {"no payment", {.type = semiMonthly, .principal = 1, .rate = 10, .payments = 12, .name = "Car"},
         "Payment required.", EntryId::SemiMonthlyPayment},
        {"no percentage", {.type = percentOfBalance, .principal = 1, .rate = 10, .payments = 12, .name = "Card"},
         "Percent of Balance required.", EntryId::PercentOfBalance},
        {"no minimum for the payoff",
         {.type = percentOfBalance, .principal = 1000, .rate = 15, .percent = 5, .payments = 66, .name = "Card"},
         "Minimum Payment required.", EntryId::MinimumPayment},
    };
    for (const Case& c : cases) {
        auto debt = debtOf(c.typed);
        std::optional<EntryMessage> message = validateForAdd(debt.get(), c.typed.type).refusal;
        ASSERT_TRUE(message) << c.what;
        EXPECT_EQ(*message, (EntryMessage{c.text, "ERROR:", c.focus})) << c.what;
    }
    EXPECT_EQ(validateForAdd(nullptr, monthly).refusal->caption, "ERROR");
}

TEST(ValidateForAdd, TotalsOfTheTypedPayment)
{
    auto debt = debtOf({.principal = 60000, .rate = 10, .payment = 526.54, .payments = 360, .name = "Home Mortgage"});
    // The result has two separate parts: a refusal means the debt is not added, while a note
    // accompanies a debt that is added anyway.
    const AddCheck check = validateForAdd(debt.get(), monthly);
    EXPECT_FALSE(check.refusal);
    // After 360 payments of 526.54 about 6.65 is still owed, which is why this otherwise complete
    // debt gets a warning. The totals below leave that rest out.
    ASSERT_TRUE(check.note) << "the rounded payment leaves a rest the listing pays";
    EXPECT_EQ(check.note->caption, "Warning");
    roundAsShown(*debt);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 129554.40);
    EXPECT_EQ(value(debt->Total_Cost_of_Debt), 189554.40);
}

TEST(ValidateForAdd, TotalsOfAPercentageDebtFromItsOwnPayoff)
{
    // At 18 / 1200 = 1.5 % a month on 5000, this payoff has no figure in common with the card's,
    // so a mix-up of the two would show in the totals.
    ASSERT_TRUE(payoffPercentOfBalance(18.0 / 1200, 5000, 0.03, 20));
    Typed typed = creditCard;
    typed.name = "Credit Card";
    // The number of payments the card's own payoff takes; with it the check gives neither a
    // refusal nor a note.
    typed.payments = 66;
    auto debt = debtOf(typed);
    const AddCheck check = validateForAdd(debt.get(), percentOfBalance);
    EXPECT_FALSE(check.refusal);
    EXPECT_FALSE(check.note);
    roundAsShown(*debt);
    EXPECT_EQ(value(debt->Total_Interest_on_Debt), 298.25);
    EXPECT_EQ(value(debt->Total_Cost_of_Debt), 1298.25);
}

// Payments that more than pay off the debt: the last one pays only what is left, so
// no positive balance gets 0 payments and no interest is negative. Worked by hand:
// 100.00 at 1 % a month owes 1.00 of interest before its one payment; 1000.00 owes
// 10.00 in the first month, 410.00 is left, and 4.10 in the second.
TEST(Evaluate, NumberOfPaymentsOfALargePayment)
{
    struct Case { const char* what; Typed typed; int16_t payments; double interest, cost; };
    // The car loan's rounded payment is slightly too high, so its last payment is 0.09 smaller:
    // 30056.91 instead of 60 * 500.95 = 30057.00. The mortgage's is slightly too low, so its 360
    // payments all count in full.
    const Case cases[] = {
        {"paid off by one payment", {.principal = 100, .rate = 12, .payment = 1000}, 1, 1.00, 101.00},
        {"paid off by a part of the second", {.principal = 1000, .rate = 12, .payment = 600}, 2, 14.10, 1014.10},
        {"the home mortgage", {.principal = 60000, .rate = 10, .payment = 526.54}, 360, 129554.40, 189554.40},
        {"the car loan, half-monthly", {.type = semiMonthly, .principal = 25000, .rate = 15, .payment = 500.95}, 60,
         5056.91, 30056.91},
    };
    for (const Case& c : cases) {
        auto debt = solved(c.typed, DetermineChoice::NumberOfPayments);
        EXPECT_EQ(debt->Number_of_Payments.valueOr(0), c.payments) << c.what;
        EXPECT_EQ(value(debt->Total_Interest_on_Debt), c.interest) << c.what;
        EXPECT_EQ(value(debt->Total_Cost_of_Debt), c.cost) << c.what;
    }
}

// A debt whose terms give no totals is still added, without totals, and the user is
// told why; so is one stored by Update, which asks for no field.
TEST(ValidateForAdd, TermsWithoutTotalsAddTheDebtWithoutThemAndSayWhy)
{
    struct Case { const char* what; Typed typed; const char* note; };
    // In the first row a month's interest, 5000 * 24.99 / 1200 or about 104.1, exceeds the 2 %
    // payment of 100, so the balance grows. In the others, 9 * 100 falls short of 1000, and a
    // payment of 10 equals the 1 % interest on 1000.
    const Case cases[] = {
        {"a card its own payments never pay off",
         {.type = percentOfBalance, .principal = 5000, .rate = 24.99, .percent = 2, .minimum = 25, .payments = 1,
          .name = "Card"},
         "The debt is added without totals: its own payments do not pay it off within 32767 months."},
        {"payments adding up to less than the principal",
         {.principal = 1000, .rate = 0, .payment = 100, .payments = 9, .name = "Loan"},
         "The debt is added without totals: its payments add up to less than the Amount of Debt."},
        {"a payment that only pays the interest",
         {.principal = 1000, .rate = 12, .payment = 10, .payments = 10, .name = "Loan"},
         "The debt is added without totals: its payment does not cover the interest, so it is never paid off."},
    };
    for (const Case& c : cases) {
        auto debt = debtOf(c.typed);
        // A total left from earlier terms. Unless it is cleared, the debt would be added with
        // interest that does not belong to it.
        debt->Total_Interest_on_Debt.set(526.54);
        const AddCheck check = validateForAdd(debt.get(), c.typed.type);
        EXPECT_FALSE(check.refusal) << c.what;
        ASSERT_TRUE(check.note) << c.what;
        EXPECT_EQ(*check.note, (EntryMessage{c.note, "Warning", std::nullopt})) << c.what;
        EXPECT_FALSE(debt->Total_Interest_on_Debt.isSet()) << c.what;
        EXPECT_FALSE(debt->Total_Cost_of_Debt.isSet()) << c.what;
    }
}

TEST(SetTotalsOfTerms, TheStoredTotalsAreThoseOfTheStoredTerms)
{
    // 60000.00 at 10 % paid with 600.00 is paid off in the 216th month, its last payment
    // only what is left, far from 360 payments of 600.00 (156000.00 of interest).
    auto raised = debtOf({.principal = 60000, .rate = 10, .payment = 600, .payments = 360, .name = "Home Mortgage"});
    // These are the totals for a payment of 526.54; they must be replaced now that the payment is
    // 600.
    raised->Total_Interest_on_Debt.set(129554.40);
    raised->Total_Cost_of_Debt.set(189554.40);
    // A payment of 600 leaves no rest at the end of the term, so there is nothing to tell the
    // user.
    EXPECT_FALSE(setTotalsOfTerms(*raised, monthly, "updated"));
    const double interest = levelPaymentInterest(600, 60000, 10.0 / 1200, 360);
    // The two bounds are 69000 and 69600. Interest strictly between them means 215 full payments
    // and a smaller 216th.
    EXPECT_GT(interest, 215 * 600.0 - 60000);
    EXPECT_LT(interest, 216 * 600.0 - 60000);
    // No rounding comes first: the stored interest must equal the computed one to the last bit.
    EXPECT_EQ(value(raised->Total_Interest_on_Debt), interest);
    EXPECT_EQ(value(raised->Total_Cost_of_Debt), interest + 60000);

    auto typedAsAdded = debtOf({.principal = 60000, .rate = 10, .payment = 526.54, .payments = 360});
    // The rounded payment leaves a rest here too, so the note has to be the same one the listing
    // check gives for this debt.
    EXPECT_EQ(setTotalsOfTerms(*typedAsAdded, monthly, "updated"),
              listingAddsPaymentsNote(*typedAsAdded, monthly));
    roundAsShown(*typedAsAdded);
    EXPECT_EQ(value(typedAsAdded->Total_Interest_on_Debt), 129554.40) << "the totals Add gives";

    auto unpaid = debtOf({.principal = 60000, .rate = 10, .payments = 360});
    // With the payment missing these totals can no longer be worked out, so they have to be
    // cleared and not kept.
    unpaid->Total_Interest_on_Debt.set(129554.40);
    // The word passed in becomes part of the text, so the same note can speak of a debt being
    // updated or added.
    EXPECT_EQ(setTotalsOfTerms(*unpaid, monthly, "updated"),
              (EntryMessage{"The debt is updated without totals: they need the Payment.", "Warning", std::nullopt}));
    EXPECT_FALSE(unpaid->Total_Interest_on_Debt.isSet());
    auto bare = debtOf({.type = percentOfBalance, .rate = 10});
    // All the missing terms are listed in one sentence, whereas the evaluation names a single
    // field. The number of payments is missing too but is not asked for, because the payoff of a
    // percentage debt finds it itself.
    EXPECT_EQ(setTotalsOfTerms(*bare, percentOfBalance, "updated")->text,
              "The debt is updated without totals: they need the Amount of Debt, the Percent of Balance and the "
              "Minimum Payment.");
}

}
}
