/*
 * Checks the payment plan, a list of dated texts kept by due date, and the line each entry is
 * shown as. Entries compare by date alone, which decides where add puts a new one and what indexOf
 * finds. The plan owns its entries, and it counts as modified through its own flag or that of an
 * entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/payment_plan.h"

namespace owezap {
namespace {

std::unique_ptr<PlanEntry> entry(Date due, std::string text) { return std::make_unique<PlanEntry>(due, std::move(text)); }

std::vector<std::string> texts(const PaymentPlan& plan)
{
    std::vector<std::string> all;
    for (const PlanEntry& e : plan)
        all.push_back(e.text);
    return all;
}

TEST(PlanEntry, TakesPartInTheContainerProtocolByDueDate)
{
    // Different texts on the same date are equal, and the hash must agree with that, so it too
    // uses the date alone: 1 + 5 + 1992.
    PlanEntry a(Date(1, 5, 1992), "pay $100.00 to Car Loan");
    PlanEntry b(Date(1, 5, 1992), "another text");
    PlanEntry c(Date(2, 1, 1992), "");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a < c);
    EXPECT_FALSE(c < a);
    EXPECT_EQ(a.hashValue(), 1u + 5u + 1992u);
}

TEST(PlanEntry, NewEntryIsTodayWithoutTextUnmodified)
{
    setTodayForTesting(Date(12, 20, 2026));
    PlanEntry fresh;
    EXPECT_EQ(fresh.dueDate, Date(12, 20, 2026));
    EXPECT_EQ(fresh.text, "");
    EXPECT_FALSE(fresh.modified);
    setTodayForTesting(std::nullopt);
}

TEST(PlanEntryLine, IsDateTabTextCutTo99Characters)
{
    struct Case { const char* what; PlanEntry entry; std::string line; };
    const std::string eighty(80, 'x');
    const std::string euro = "\xE2\x82\xAC";   // one character, three bytes
    std::string euros;
    for (int i = 0; i < 90; ++i)
        euros += euro;
    std::string firstEuros;
    // The limit counts the date and the tab as well, leaving 99 - 16 = 83 characters for the text.
    for (int i = 0; i < 99 - 16; ++i)   // "January 5, 1992\t" is 16 characters
        firstEuros += euro;
    // The euro case tells characters from bytes: 83 bytes would hold 27 whole euro signs and two
    // bytes of a broken one.
    const Case cases[] = {
        {"short text", PlanEntry(Date(1, 5, 1992), "pay $100.00 to Car Loan"), "January 5, 1992\tpay $100.00 to Car Loan"},
        {"no text", PlanEntry(Date(1, 5, 1992), ""), "January 5, 1992\t"},
        {"cut at 99", PlanEntry(Date(1, 5, 1992), eighty + eighty), "January 5, 1992\t" + std::string(83, 'x')},
        {"cut between characters", PlanEntry(Date(1, 5, 1992), euros), "January 5, 1992\t" + firstEuros},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineText(c.entry), c.line) << c.what;
}

TEST(PaymentPlan, KeepsDueDateOrderAndPutsANewEntryBeforeItsDate)
{
    PaymentPlan plan;
    // add returns the index where the entry went. The second February entry gets 1, ahead of the
    // first, because a new entry goes before those of its own date.
    EXPECT_EQ(plan.add(entry(Date(3, 1, 1992), "march")), 0);
    EXPECT_EQ(plan.add(entry(Date(1, 1, 1992), "january")), 0);
    EXPECT_EQ(plan.add(entry(Date(2, 1, 1992), "february, first")), 1);
    EXPECT_EQ(plan.add(entry(Date(2, 1, 1992), "february, second")), 1);
    EXPECT_EQ(plan.add(entry(Date(12, 31, 1992), "december")), 4);
    EXPECT_EQ(texts(plan), (std::vector<std::string>{"january", "february, second", "february, first", "march", "december"}));
    // Of two entries with the same date, the first in the plan is found.
    EXPECT_EQ(plan.indexOf(PlanEntry(Date(2, 1, 1992), "")), 1);
    EXPECT_EQ(plan.indexOf(PlanEntry(Date(12, 31, 1992), "")), 4);
    EXPECT_EQ(plan.indexOf(PlanEntry(Date(2, 2, 1992), "")), -1);
    EXPECT_EQ(plan.indexOf(PlanEntry(Date(1, 1, 1993), "")), -1);
}

// An entry whose date was edited stays where it was, so the plan can be out of order;
// a new entry still goes where the walk from index 0 stops: at the first entry that is
// not earlier than it.
TEST(PaymentPlan, AfterAnEditedDateANewEntryGoesWhereTheWalkFromTheStartStops)
{
    const Date jan(1, 1, 1992), feb(2, 1, 1992), feb15(2, 15, 1992), mar(3, 1, 1992), apr(4, 1, 1992);
    struct Case {
        const char* what;
        std::vector<Date> before;
        int edited;
        Date editedTo;
        Date added;
        int index;
    };
    // In the first case the plan reads April, February, March, and the walk for February 15 stops
    // at once, at index 0. In the last it reads January, February, March, January and stops at
    // March, index 2. A binary search relies on sorted dates and could land elsewhere.
    const Case cases[] = {
        {"the first entry moved later", {jan, feb, mar}, 0, apr, feb15, 0},
        {"an edited entry of the new date", {jan, jan, jan, jan, jan}, 3, feb, feb, 3},
        {"an edited entry later than the new one", {jan, jan, jan, jan, jan}, 3, mar, feb, 3},
        {"an edited entry earlier than the new one", {jan, feb, mar, apr}, 3, jan, feb15, 2},
    };
    for (const Case& c : cases) {
        PaymentPlan plan;
        for (const Date& due : c.before)
            plan.add(entry(due, "there"));
        // Writing to the entry directly doesn't move it, which is how the plan gets out of order.
        plan.entryAt(c.edited).dueDate = c.editedTo;
        EXPECT_EQ(plan.add(entry(c.added, "new")), c.index) << c.what;
        EXPECT_EQ(plan.entryAt(c.index).text, "new") << c.what;
        // The lookup has to stop at the same place as the insertion, so it finds the entry just
        // added.
        EXPECT_EQ(plan.indexOf(PlanEntry(c.added, "")), c.index) << c.what;
    }
}

TEST(PaymentPlan, AddingMarksModifiedRemovingDoesNot)
{
    PaymentPlan plan;
    EXPECT_FALSE(plan.isModified());
    plan.add(entry(Date(1, 1, 1992), "a"));
    plan.add(entry(Date(1, 2, 1992), "b"));
    EXPECT_TRUE(plan.isModified());
    plan.markWritten();
    EXPECT_FALSE(plan.isModified());
    plan.removeAt(0);
    EXPECT_FALSE(plan.isModified());
    EXPECT_EQ(texts(plan), std::vector<std::string>{"b"});
    plan.entryAt(0).modified = true;
    EXPECT_TRUE(plan.isModified()) << "an edited entry makes the plan modified";
    // The edit is recorded in the entry alone; isModified looks at both.
    EXPECT_FALSE(plan.modified);
    plan.removeAll();
    EXPECT_EQ(plan.count(), 0);
}

TEST(PaymentPlan, AddingManyGivesTheOrderOfAddingOneByOne)
{
    const std::vector<std::pair<Date, std::string>> adds = {
        {Date(2, 1, 1992), "feb a"}, {Date(1, 1, 1992), "jan a"}, {Date(2, 1, 1992), "feb b"},
        {Date(3, 1, 1992), "mar a"}, {Date(2, 1, 1992), "feb c"}, {Date(1, 1, 1992), "jan b"},
    };
    PaymentPlan oneByOne, together;
    for (PaymentPlan* plan : {&oneByOne, &together}) {
        plan->add(entry(Date(2, 1, 1992), "feb there"));
        plan->add(entry(Date(1, 15, 1992), "mid-jan there"));
        // Cleared so that the last check shows addAll setting the flag by itself.
        plan->modified = false;
    }
    std::vector<std::unique_ptr<PlanEntry>> many;
    for (const auto& [due, text] : adds) {
        oneByOne.add(entry(due, text));
        // Each plan owns its entries, so both need copies of their own.
        many.push_back(entry(due, text));
    }
    together.addAll(std::move(many));
    EXPECT_EQ(texts(together), texts(oneByOne));
    // Equal dates come out with the latest added first, and all of them ahead of "feb there". A
    // stable sort that keeps the order of adding would reverse them.
    EXPECT_EQ(texts(together), (std::vector<std::string>{"jan b", "jan a", "mid-jan there", "feb c", "feb b", "feb a",
                                                         "feb there", "mar a"}));
    EXPECT_TRUE(together.modified);
}

TEST(PaymentPlan, RemoveAtOutOfRangeKeepsEverything)
{
    PaymentPlan plan;
    plan.add(entry(Date(1, 1, 1992), "a"));
    // With one entry, 1 is the first index past the end.
    plan.removeAt(1);
    plan.removeAt(-1);
    EXPECT_EQ(plan.count(), 1);
}

}
}
