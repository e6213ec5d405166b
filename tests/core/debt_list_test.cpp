/*
 * Checks the list of debts and its cursor, copies of lists and payment schedules, and the step
 * that moves the working list into the main one. A list has a current debt, which next, previous,
 * first and rewind change and which replaceCurrentDebt and removeCurrentDebt act on. Moves also
 * report through listStatusMessage and endReached. These two lie outside the lists, as do
 * mainDebtList and workingDebtList, so a test may find them as another left them. Debts are handed
 * over and back as unique_ptr, which makes ownership part of what is tested.
 */
#include <gtest/gtest.h>

#include "debts/debt_list.h"

namespace owezap {
namespace {

std::unique_ptr<Debt> named(const char* name)
{
    auto debt = std::make_unique<Debt>();
    debt->Name_of_Debt.set(name);
    return debt;
}

// A null debt becomes a text of its own, so an unexpected null fails the comparison instead of
// being dereferenced.
std::string nameOf(const Debt* debt) { return debt ? debt->Name_of_Debt.value() : "(none)"; }

// Each test gets a new list A, B, C. Adding a debt makes it current, so the tests first go to
// their starting point with rewind or first.
class ThreeDebts : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"})
            list.add(named(name));
    }
    DebtList list;
};

TEST(DebtRecord, NewDebtHasOnlyItsTypeSet)
{
    Debt debt;
    DebtType type{};
    EXPECT_TRUE(debt.Type_of_Debt.get(type));
    EXPECT_EQ(type, DebtType::FixedMonthly);
    // On an unset field, get treats the caller's variable differently by kind: the priority
    // becomes 0, the name becomes empty, and the payment keeps its old value. The starting values
    // 7, 5.5 and "x" make that visible.
    int16_t priority = 7;
    EXPECT_FALSE(debt.Priority.get(priority));
    EXPECT_EQ(priority, 0);
    double payment = 5.5;
    EXPECT_FALSE(debt.Amount_of_Payment.get(payment));
    EXPECT_EQ(payment, 5.5) << "an unset payment leaves the caller's value untouched";
    std::string name = "x";
    EXPECT_FALSE(debt.Name_of_Debt.get(name));
    EXPECT_EQ(name, "");
    debt.Start_Date.set("");
    EXPECT_FALSE(debt.Start_Date.isSet());
}

TEST_F(ThreeDebts, WalksForwardPastTheEndAndBack)
{
    list.rewind();
    EXPECT_EQ(nameOf(list.next()), "A");
    EXPECT_EQ(nameOf(list.current()), "A");
    EXPECT_EQ(nameOf(list.next()), "B");
    EXPECT_EQ(nameOf(list.next()), "C");
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_STREQ(listStatusMessage, "End of List");
    // The end is a place of its own behind C. There next returns null while current still gives C,
    // so previous first steps back onto C and after that to B.
    EXPECT_EQ(nameOf(list.current()), "C");
    EXPECT_EQ(nameOf(list.previous()), "C");
    EXPECT_EQ(listStatusMessage, nullptr);
    EXPECT_EQ(nameOf(list.previous()), "B");
}

TEST_F(ThreeDebts, PreviousAfterFirstReportsTheBeginning)
{
    EXPECT_EQ(nameOf(list.first()), "A");
    EXPECT_EQ(nameOf(list.previous()), "A");
    EXPECT_STREQ(listStatusMessage, "Beginning of List");
}

TEST_F(ThreeDebts, RemovingTheLastMakesThePreviousCurrent)
{
    list.rewind();
    list.next();
    list.next();
    // The debt after the removed one becomes current, here C. Nothing follows C, so its removal
    // falls back on A. The returned owner is a temporary that destroys the debt at the end of the
    // statement, after nameOf has copied the name.
    EXPECT_EQ(nameOf(list.removeCurrentDebt().get()), "B");
    EXPECT_EQ(nameOf(list.current()), "C");
    EXPECT_EQ(nameOf(list.removeCurrentDebt().get()), "C");
    EXPECT_EQ(nameOf(list.current()), "A");
    EXPECT_FALSE(list.isEmpty);
    EXPECT_EQ(nameOf(list.removeCurrentDebt().get()), "A");
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_TRUE(list.isEmpty);
}

TEST(EmptyDebtList, NextReportsTheEndAndPreviousDoesNotMove)
{
    DebtList list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_STREQ(listStatusMessage, "End of List");
    EXPECT_TRUE(endReached);
    EXPECT_EQ(list.previous(), nullptr);
    EXPECT_FALSE(endReached);
    EXPECT_EQ(list.removeCurrentDebt(), nullptr);
}

TEST(DebtCopy, KeepsTermsAndScheduleButNotTheAccelerationFields)
{
    DebtList source, target;
    auto debt = named("Car Loan");
    debt->Total_Interest_on_Debt.set(5056.92);
    debt->acceleratedBalance.set(10.0);
    debt->acceleratedInterest.set(3.0);
    debt->paymentSchedule = std::make_unique<PaymentSchedule>();
    // The schedule takes the run over with append, so nothing here deletes it. The pointer is kept
    // to check below that the copy has a run object of its own.
    auto* run = new PaymentRun;
    run->amount.set(500.95);
    run->count.set(60);
    debt->paymentSchedule->append(run);
    source.add(std::move(debt));

    copyList(target, source);
    target.rewind();
    Debt* copied = target.next();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Name_of_Debt.value(), "Car Loan");
    EXPECT_EQ(copied->Total_Interest_on_Debt.valueOr(0), 5056.92);
    EXPECT_FALSE(copied->acceleratedBalance.isSet());
    EXPECT_FALSE(copied->acceleratedInterest.isSet());
    ASSERT_NE(copied->paymentSchedule, nullptr);
    EXPECT_NE(copied->paymentSchedule->at(0), run);
    EXPECT_EQ(copied->paymentSchedule->at(0)->count.valueOr(0), 60);
}

TEST(CommitWorkingList, MovesTheDebtsAndCarriesModified)
{
    // The main list outlasts a test, so what an earlier one left in it goes first.
    clearList(mainDebtList);
    mainDebtList.add(named("old"));
    mainDebtList.modified = false;
    // The old list's kept extra and way are not the new list's.
    mainDebtList.accelerationAmount = 100.0;
    mainDebtList.accelerationMethod = SpreadMethod::Avalanche;
    workingDebtList.add(named("new"));
    workingDebtList.modified = true;

    commitWorkingList();
    EXPECT_TRUE(workingDebtList.isEmpty);
    EXPECT_FALSE(workingDebtList.hasItems());
    ASSERT_EQ(mainDebtList.size(), 1u);
    EXPECT_EQ(nameOf(mainDebtList.at(0)), "new");
    EXPECT_TRUE(mainDebtList.modified);
    // The working list was given no extra and no way of its own, so the main list ends with 0.0
    // and ShareOfInterest instead of its old 100.0 and Avalanche.
    EXPECT_EQ(mainDebtList.accelerationAmount, 0.0);
    EXPECT_EQ(mainDebtList.accelerationMethod, SpreadMethod::ShareOfInterest);
    workingDebtList.accelerationAmount = 0.0;
    workingDebtList.accelerationMethod = SpreadMethod::ShareOfInterest;

    workingDebtList.modified = false;
    mainDebtList.modified = false;
    // The first commit left the working list empty, so this one empties the main list. Both flags
    // are false beforehand, and replacing the debts does not by itself mark the main list as
    // modified.
    commitWorkingList();
    EXPECT_FALSE(mainDebtList.modified) << "an unmodified working list keeps the main list's state";
    EXPECT_TRUE(mainDebtList.isEmpty);
}

// Ownership: these run under AddressSanitizer too, where a debt or schedule left
// behind or freed twice fails the run.
std::unique_ptr<Debt> withSchedule(const char* name, int runs)
{
    auto debt = named(name);
    debt->paymentSchedule = std::make_unique<PaymentSchedule>();
    // Count and amount both depend on i, so a run out of place shows: three runs are 1 x 100.00, 2
    // x 101.00 and 3 x 102.00.
    for (int i = 0; i < runs; ++i) {
        auto* run = new PaymentRun;
        run->amount.set(100.0 + i);
        run->count.set(static_cast<uint16_t>(i + 1));
        debt->paymentSchedule->append(run);
    }
    return debt;
}

std::vector<std::pair<int, double>> runsOf(const PaymentSchedule& schedule)
{
    std::vector<std::pair<int, double>> runs;
    schedule.forEach([&](const PaymentRun* run) { runs.emplace_back(run->count.valueOr(0), run->amount.valueOr(0)); });
    return runs;
}

// A schedule longer than a few runs lies in several pieces of storage, which copies
// share; a copy that grows must leave the schedule it came from as it was.
TEST(PaymentScheduleStorage, ALongScheduleReadsInOrderAndACopyGrowsAlone)
{
    auto debt = withSchedule("Long", 21);
    const PaymentSchedule& schedule = *debt->paymentSchedule;
    ASSERT_EQ(schedule.size(), 21u);
    const auto runs = runsOf(schedule);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(runs[static_cast<std::size_t>(i)], std::make_pair(i + 1, 100.0 + i)) << "run " << i;
        ASSERT_NE(schedule.at(static_cast<std::size_t>(i)), nullptr);
        EXPECT_EQ(schedule.at(static_cast<std::size_t>(i))->count.valueOr(0), i + 1) << "run " << i;
    }
    EXPECT_EQ(schedule.at(21), nullptr);
    EXPECT_EQ(schedule.last()->count.valueOr(0), 21);

    // Two copies of one schedule each get a different run. If both wrote into the storage they
    // share, one would show the other's amount. The runs read earlier serve to show that the
    // source stays at 21.
    std::unique_ptr<PaymentSchedule> copy = copySchedule(&schedule);
    std::unique_ptr<PaymentSchedule> other = copySchedule(&schedule);
    auto appendRun = [](PaymentSchedule& to, double amount) {
        auto* run = new PaymentRun;
        run->amount.set(amount);
        run->count.set(2);
        to.append(run);
    };
    appendRun(*copy, 7.5);
    appendRun(*other, 9.25);
    EXPECT_EQ(runsOf(schedule), runs) << "the schedule copied from keeps its runs";
    ASSERT_EQ(copy->size(), 22u);
    EXPECT_EQ(copy->last()->amount.valueOr(0), 7.5) << "each copy keeps the run appended to it";
    EXPECT_EQ(other->last()->amount.valueOr(0), 9.25);
    EXPECT_EQ(copy->at(20)->count.valueOr(0), 21);

    // This destroys the schedule copied from and leaves the reference to it dangling, so the rest
    // may use the copy alone. The copy has to keep shared storage alive by itself.
    debt.reset();
    EXPECT_EQ(runsOf(*copy).front(), std::make_pair(1, 100.0)) << "the copy outlives the debt it came from";
    copy->destroyAll();
    EXPECT_FALSE(copy->hasItems());
    EXPECT_EQ(copy->last(), nullptr);
}

// Goes through forEach, while indexedNames goes through items(); comparing the two shows an index
// that is out of step with the list.
std::vector<std::string> walkedNames(const DebtList& list)
{
    std::vector<std::string> names;
    list.forEach([&](const Debt* debt) { names.push_back(nameOf(debt)); });
    return names;
}

std::vector<std::string> indexedNames(const DebtList& list)
{
    std::vector<std::string> names;
    for (const Debt* debt : list.items())
        names.push_back(nameOf(debt));
    return names;
}

// The list's index of its items must follow every change of its links, or a copy
// or an evaluation would read debts that were removed or replaced.
TEST(DebtListIndex, FollowsEveryChangeOfTheList)
{
    DebtList list, other;
    EXPECT_TRUE(list.items().empty());
    for (const char* name : {"A", "B", "C"})
        list.add(named(name));
    // Reading items() after each change also means it was read before the next one, so an index
    // kept from the earlier read would show up as outdated names.
    EXPECT_EQ(indexedNames(list), (std::vector<std::string>{"A", "B", "C"}));

    list.add(named("D"));
    EXPECT_EQ(indexedNames(list), walkedNames(list)) << "after an append";

    list.rewind();
    list.next();
    list.next();   // B is current
    list.replaceCurrentDebt(named("b"));
    EXPECT_EQ(indexedNames(list), (std::vector<std::string>{"A", "b", "C", "D"})) << "after a replacement";

    std::unique_ptr<Debt> removed = list.removeCurrentDebt();
    EXPECT_EQ(nameOf(removed.get()), "b");
    EXPECT_EQ(indexedNames(list), (std::vector<std::string>{"A", "C", "D"})) << "after a removal";

    other.add(named("X"));
    EXPECT_EQ(indexedNames(other), (std::vector<std::string>{"X"}));
    // Both lists have had their index read before the exchange, so neither may keep its old one.
    list.swapNodes(other);
    EXPECT_EQ(indexedNames(list), (std::vector<std::string>{"X"})) << "after an exchange";
    EXPECT_EQ(indexedNames(other), (std::vector<std::string>{"A", "C", "D"}));

    clearList(other);
    EXPECT_TRUE(other.items().empty()) << "after clearing";
    clearList(list);
}

// The list keeps its end: after the last debt goes, the end is where it went.
TEST(DebtListIndex, ADebtAddedAfterTheLastWasRemovedFollowsTheRest)
{
    DebtList list;
    for (const char* name : {"A", "B", "C"})
        list.add(named(name));
    list.rewind();
    for (int i = 0; i < 3; ++i)
        list.next();   // C is current
    EXPECT_EQ(nameOf(list.removeCurrentDebt().get()), "C");
    list.add(named("D"));
    EXPECT_EQ(walkedNames(list), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(nameOf(list.last()), "D");
    // D is current after being added, so the loop removes D, B and A in that order, each time
    // falling back on the debt before. The null from the empty list ends it. Each debt handed back
    // is destroyed at once.
    while (list.removeCurrentDebt()) {
    }
    EXPECT_TRUE(list.isEmpty);
    // With no debt left, the kept end must be back at the start, or E would be linked behind a
    // debt that is gone.
    list.add(named("E"));
    EXPECT_EQ(walkedNames(list), (std::vector<std::string>{"E"}));
    clearList(list);
}

TEST(DebtListOwnership, ClearListDestroysEveryDebtAndLeavesTheSentinel)
{
    DebtList list;
    list.add(withSchedule("A", 3));
    list.add(withSchedule("B", 1));
    clearList(list);
    EXPECT_TRUE(list.isEmpty);
    EXPECT_FALSE(list.hasItems());
    EXPECT_EQ(list.next(), nullptr);
    // A cleared list has to remain usable, so a debt is added to it once more.
    list.add(named("C"));
    EXPECT_EQ(list.size(), 1u);
}

TEST(DebtListOwnership, CopyListReplacesTheTargetsDebtsAndCopiesDeeply)
{
    DebtList source, target;
    source.add(withSchedule("A", 2));
    source.add(named("B"));
    target.add(withSchedule("old", 2));
    target.modified = true;

    // The target's old debt and its schedule are destroyed. A copied debt gets a schedule object
    // of its own, and one without a schedule gets none.
    copyList(target, source);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(nameOf(target.at(0)), "A");
    EXPECT_EQ(nameOf(target.at(1)), "B");
    EXPECT_NE(target.at(0), source.at(0));
    EXPECT_NE(target.at(0)->paymentSchedule.get(), source.at(0)->paymentSchedule.get());
    EXPECT_EQ(target.at(0)->paymentSchedule->size(), 2u);
    EXPECT_EQ(target.at(1)->paymentSchedule, nullptr);
    EXPECT_TRUE(target.modified) << "modified is not copied";

    clearList(source);
    EXPECT_EQ(nameOf(target.at(0)), "A") << "the copy does not share storage with the source";
}

TEST(DebtListOwnership, CopyOfAnEmptyListLeavesTheTargetEmpty)
{
    DebtList source, target;
    target.add(named("old"));
    copyList(target, source);
    EXPECT_TRUE(target.isEmpty);
    EXPECT_FALSE(target.hasItems());
}

TEST(DebtListOwnership, ReplaceAndRemoveHandBackOrDestroyTheOldDebt)
{
    DebtList list;
    list.add(withSchedule("A", 1));
    list.add(named("B"));
    // B is current because it was added last. Replacing destroys it, while removal hands B2 to the
    // caller; A is then current since nothing follows B2.
    list.replaceCurrentDebt(withSchedule("B2", 2));
    EXPECT_EQ(nameOf(list.current()), "B2");
    std::unique_ptr<Debt> removed = list.removeCurrentDebt();
    EXPECT_EQ(nameOf(removed.get()), "B2");
    EXPECT_EQ(nameOf(list.current()), "A");
}

TEST(DebtListOwnership, RemoveWithoutACurrentDebtChangesNothing)
{
    DebtList list;
    list.add(named("A"));
    // After rewind no debt is current although the list holds one, so isEmpty must not be derived
    // from a removal that returned null.
    list.rewind();
    EXPECT_EQ(list.removeCurrentDebt(), nullptr);
    EXPECT_FALSE(list.isEmpty) << "the list still holds A";
    EXPECT_EQ(list.size(), 1u);
}

TEST(DebtListOwnership, CommitDestroysTheMainListsOldDebts)
{
    clearList(mainDebtList);
    clearList(workingDebtList);
    mainDebtList.add(withSchedule("old", 2));
    workingDebtList.add(withSchedule("new", 1));
    workingDebtList.totalInterest = 12.5;
    // The total moves along with the debts, and the working list goes back to 0.0, ready for new
    // ones. The old debt belongs to the main list alone, so the commit has to destroy it together
    // with its schedule.
    commitWorkingList();
    ASSERT_EQ(mainDebtList.size(), 1u);
    EXPECT_EQ(nameOf(mainDebtList.at(0)), "new");
    EXPECT_EQ(mainDebtList.totalInterest, 12.5);
    EXPECT_EQ(workingDebtList.totalInterest, 0.0);
    workingDebtList.add(named("next"));
    EXPECT_EQ(workingDebtList.size(), 1u);
    // Leaves both shared lists empty for the tests that run later.
    clearList(mainDebtList);
    clearList(workingDebtList);
}

TEST(CursorListFlags, AppendAndRewindClearEndReached)
{
    DebtList list;
    list.next();
    EXPECT_TRUE(endReached);
    list.add(named("A"));
    EXPECT_FALSE(endReached);
    EXPECT_EQ(nameOf(list.current()), "A") << "the appended debt is the current one";
    list.next();
    EXPECT_TRUE(endReached);
    list.rewind();
    EXPECT_FALSE(endReached);
    EXPECT_EQ(list.current(), nullptr);
}

TEST(CursorListFlags, NextAfterAStatusClearsIt)
{
    DebtList list;
    list.add(named("A"));
    list.add(named("B"));
    list.first();
    list.previous();
    EXPECT_STREQ(listStatusMessage, "Beginning of List");
    // The failed step back did not leave A, so next goes on to B instead of returning A again.
    EXPECT_EQ(nameOf(list.next()), "B");
    EXPECT_EQ(listStatusMessage, nullptr);
}

}
}
