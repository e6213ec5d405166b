#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortization/schedule.h"
#include "debts/debt_list.h"
#include "debts/evaluation.h"
#include "debts/loan_math.h"
#include "debts/number_text.h"
#include "platform/text_metric.h"

namespace owezap {
namespace {

constexpr DebtType monthly = DebtType::FixedMonthly;
constexpr DebtType semiMonthly = DebtType::FixedSemiMonthly;

struct Typed {
    DebtType type;
    double principal, rate, payment;
    int16_t payments;
};

std::unique_ptr<Debt> debtOf(const Typed& typed)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set("Loan");
    debt->Type_of_Debt.set(typed.type);
    debt->Principle_Balance.set(typed.principal);
    debt->Interest_Rate.set(typed.rate);
    debt->Amount_of_Payment.set(typed.payment);
    debt->Number_of_Payments.set(typed.payments);
    return debt;
}

std::string shown(const Field<double>& field) { return field.isSet() ? formatTwoDecimals(field.valueOr(0)) : "unset"; }

// Worked period by period as the listing pays, on paper (and in a few lines of Python
// of the same arithmetic): interest on the balance, a payment within a dollar of what
// is owed pays all of it, a balance below a dollar is dropped.
struct Case {
    const char* what;
    Typed typed;
    const char* note;   // nullptr: none
    const char* interest;
    const char* cost;
};
const Case cases[] = {
    {"the mortgage's rounded payment: a rest under one payment keeps the totals",
     {monthly, 60000, 10, 526.54, 360},
     "526.54 \xc3\x97 360 at 10.00 % leaves 6.65 owed after the last payment; the listing adds a payment of 6.71.",
     "129554.40", "189554.40"},
    {"a card one month short: the rest is under one payment",
     {monthly, 1500, 19.99, 75, 24},
     "75.00 \xc3\x97 24 at 19.99 % leaves 39.04 owed after the last payment; the listing adds a payment of 39.69.",
     "300.00", "1800.00"},
    {"three months short: the totals follow the listing to the payoff",
     {monthly, 1500, 19.99, 75, 22},
     "75.00 \xc3\x97 22 at 19.99 % leaves 184.10 owed after the last payment; the listing adds 3 payments, the last "
     "of 39.69.",
     "339.69", "1839.69"},
    {"payments that only seem to pay it off: n P - B is 0.00, the payoff takes four more",
     {monthly, 1000, 15, 50, 20},
     "50.00 \xc3\x97 20 at 15.00 % leaves 153.89 owed after the last payment; the listing adds 4 payments, the last "
     "of 7.95.",
     "157.95", "1157.95"},
    {"twice a month, a payment five cents short",
     {semiMonthly, 25000, 15, 500.90, 60},
     "500.90 \xc3\x97 60 at 15.00 % leaves 3.53 owed after the last payment; the listing adds a payment of 3.56.",
     "5054.00", "30054.00"},
    {"twice a month, five payments short",
     {semiMonthly, 25000, 15, 500.95, 55},
     "500.95 \xc3\x97 55 at 15.00 % leaves 2458.37 owed after the last payment; the listing adds 5 payments, the "
     "last of 500.86.",
     "5056.91", "30056.91"},
    // Its last payment is 500.86: the typed ones overpay, and keep today's totals.
    {"the car loan pays itself off", {semiMonthly, 25000, 15, 500.95, 60}, nullptr, "5056.91", "30056.91"},
    {"a rest under a dollar goes with the last payment (89.42)", {monthly, 1000, 12, 88.80, 12}, nullptr, "65.60",
     "1065.60"},
};

TEST(TypedTerms, AddSaysWhatTheListingAddsAndTheTotalsFollowALongRest)
{
    for (const Case& c : cases) {
        auto debt = debtOf(c.typed);
        const AddCheck check = validateForAdd(debt.get(), c.typed.type);
        EXPECT_FALSE(check.refusal) << c.what;
        if (c.note)
            EXPECT_EQ(check.note, (EntryMessage{c.note, "Warning", std::nullopt})) << c.what;
        else
            EXPECT_FALSE(check.note) << c.what << ": " << check.note->text;
        EXPECT_EQ(shown(debt->Total_Interest_on_Debt), c.interest) << c.what;
        EXPECT_EQ(shown(debt->Total_Cost_of_Debt), c.cost) << c.what;
        EXPECT_EQ(setTotalsOfTerms(*debt, c.typed.type, "added"), check.note) << c.what << ": Update says the same";
    }
}

TEST(TypedTerms, EvaluateTotalsOnlyGivesTheTotalsAddStores)
{
    for (const Case& c : cases) {
        auto debt = debtOf(c.typed);
        EXPECT_FALSE(evaluateMissingTerm(debt.get(), c.typed.type, DetermineChoice::TotalsOnly)) << c.what;
        EXPECT_EQ(shown(debt->Total_Interest_on_Debt), c.interest) << c.what;
        EXPECT_EQ(shown(debt->Total_Cost_of_Debt), c.cost) << c.what;
        EXPECT_EQ(listingAddsPaymentsNote(*debt, c.typed.type).has_value(), c.note != nullptr) << c.what;
    }
}

// The evaluated payment is shown, and stored, to the cent: the warning is of the payment
// as shown.
TEST(TypedTerms, AnEvaluatedPaymentIsWarnedOfAsShown)
{
    auto debt = debtOf({monthly, 60000, 10, 0, 360});
    debt->Amount_of_Payment = {};
    ASSERT_FALSE(evaluateMissingTerm(debt.get(), monthly, DetermineChoice::Payment));
    EXPECT_FALSE(listingAddsPaymentsNote(*debt, monthly)) << "the unrounded payment pays it off";
    roundAsShown(*debt);
    ASSERT_TRUE(listingAddsPaymentsNote(*debt, monthly));
    EXPECT_EQ(listingAddsPaymentsNote(*debt, monthly)->text, cases[0].note);
    EXPECT_EQ(shown(debt->Total_Interest_on_Debt), "129555.46") << "the totals of the evaluated payment";
}

TEST(TypedTerms, APercentageOfTheBalanceIsNeverWarnedOf)
{
    auto card = std::make_unique<Debt>();
    card->Name_of_Debt.set("Credit Card");
    card->Type_of_Debt.set(DebtType::PercentOfBalance);
    card->Principle_Balance.set(1000);
    card->Interest_Rate.set(15);
    card->Percent_of_Balance.set(5);
    card->Minimum_Payment.set(10);
    card->Number_of_Payments.set(12);
    EXPECT_FALSE(validateForAdd(card.get(), DebtType::PercentOfBalance).note);
    EXPECT_EQ(shown(card->Total_Interest_on_Debt), "298.25");
}

TEST(TypedTerms, TheWarningKnowsTheListingsMonths) { EXPECT_EQ(listingMonthLimit, scheduleMonthLimit); }

// The figures of the warning are the listing's own: the rest is the balance it shows after
// the last typed payment, then come its added payments, the last of them as it pays it.
TEST(TypedTerms, TheWarningTellsWhatTheListingDoes)
{
    std::vector<Typed> typed;
    for (const Case& c : cases)
        typed.push_back(c.typed);
    typed.push_back({monthly, 60000, 10, 600, 360});      // overpaid: no payment added
    typed.push_back({monthly, 1000, -12, 50, 10});        // the listing charges no interest below 0
    typed.push_back({semiMonthly, 1200, 0, 100, 11});     // interest-free, one payment short
    typed.push_back({semiMonthly, 1200.5, 0, 100, 12});   // the last payment takes the 0.50 more
    typed.push_back({monthly, 1500, 19.99, 75, 0});       // none typed, as a debt list may hold
    // The listing's last month: a payoff in it is listed, one after it is not.
    typed.push_back({monthly, 1200, 0, 1, 1199});
    typed.push_back({monthly, 1201, 0, 1, 1199});
    typed.push_back({semiMonthly, 2399, 0, 1, 2398});     // paid off by the month's first payment
    typed.push_back({semiMonthly, 2400, 0, 1, 2398});     // by its second: the listing stops first
    for (const Typed& t : typed) {
        const std::string what = formatTwoDecimals(t.payment) + " x " + std::to_string(t.payments) + " on " +
                                 formatTwoDecimals(t.principal);
        DebtList list;
        list.add(debtOf(t));
        std::vector<ScheduleColumns> paid;
        ScheduleSinks sinks;
        sinks.row = [&](const ScheduleRow& row) {
            if (row.hasBefore)
                paid.push_back(row.before);
        };
        const ScheduleTotals totals = evaluateSchedule(list, 0, Date(12, 20, 2026), 1, platform::defaultFontTextWidth, sinks);
        ASSERT_FALSE(paid.empty()) << what;

        const std::optional<EntryMessage> note = listingAddsPaymentsNote(*list.first(), t.type);
        const std::size_t typedCount = static_cast<std::size_t>(t.payments);
        if (totals.stoppedEarly() || paid.size() <= typedCount) {
            EXPECT_FALSE(note) << what << ": " << note->text;
            continue;
        }
        ASSERT_TRUE(note) << what;
        const std::size_t added = paid.size() - typedCount;
        std::string expected = formatTwoDecimals(t.payment) + " \xc3\x97 " + std::to_string(t.payments) + " at " +
                               formatTwoDecimals(t.rate) + " % leaves " + formatTwoDecimals(typedCount == 0 ? t.principal : paid[typedCount - 1].balance) +
                               " owed after the last payment; the listing adds ";
        expected += added == 1 ? "a payment of " + formatTwoDecimals(paid.back().payment) + "."
                               : std::to_string(added) + " payments, the last of " +
                                     formatTwoDecimals(paid.back().payment) + ".";
        EXPECT_EQ(note->text, expected) << what;
    }
}

}
}
