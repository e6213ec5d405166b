/*
 * Checks saving and loading of plans and debt lists against real files in a temporary folder,
 * along with the file names kept for each type and the limit on a path's length. The functions
 * under test report a failure through an optional that is empty on success, either directly or
 * inside a load result. The recurring rule is that a failure changes nothing: the old file keeps
 * its bytes, the plan or list in memory keeps its entries, and it still counts as modified. A
 * successful save, or a load that replaces the list, clears that mark.
 */
#include <gtest/gtest.h>

#include "tests/test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "debts/data_files.h"
#include "debts/debt_file.h"
#include "plan/file_type.h"
#include "storage/atomic_file.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
using testing::readAll;
using testing::writeText;

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test name together keep tests that run at the same time in
        // separate folders.
        folder = fs::temp_directory_path() / ("owezap-data-files-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are reused, so a run that was cut short may have left a folder of this
        // name; its files would upset the tests that count directory entries.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // One test takes the write permission from the folder, and without it the files inside
        // could not be deleted. Adding the permission back does no harm to the other tests.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(DataFiles, AtomicSaveReplacesTheFileAndLeavesNoTemporary)
{
    const fs::path target = folder / "plan.pln";
    writeText(target, "old");
    // The callback writes the content and reports by its return value whether that worked; true
    // lets the new content take the target's place.
    EXPECT_EQ(saveAtomically(target, [](std::ostream& out) { out << "new"; return true; }), std::nullopt);
    EXPECT_EQ(readAll(target), "new");
    // The folder holds one entry, the target itself, so a temporary file left beside it would
    // raise the count to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DataFiles, AFailedWriteKeepsTheOldFileWhole)
{
    const fs::path target = folder / "plan.pln";
    writeText(target, "old content");
    // The callback fails after it has already written something, which is the case where writing
    // straight into the target would have destroyed the old content.
    std::optional<std::string> failure = saveAtomically(target, [](std::ostream& out) {
        out << "half";
        return false;
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(readAll(target), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DataFiles, SavingIntoAReadOnlyFolderFailsWithAReasonAndKeepsThePlanModified)
{
    // Root writes into folders without write permission; sysfs refuses even root.
    const bool isRoot = ::geteuid() == 0;
    const fs::path target = isRoot ? fs::path("/sys/owezap-plan.pln") : folder / "plan.pln";
    if (!isRoot) {
        writeText(target, "1 5 1992  old\r\n");
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    }
    PaymentPlan plan;
    // Adding the entry leaves the plan modified, and the failed save below must not clear that, or
    // the user could close the plan without being asked to save it.
    plan.add(std::make_unique<PlanEntry>(Date(2, 2, 1992), "new"));
    std::optional<std::string> failure = savePlanFile(target, plan);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("cannot create a file in " + target.parent_path().string()), std::string::npos) << *failure;
    if (!isRoot) {
        EXPECT_EQ(readAll(target), "1 5 1992  old\r\n");
    }
    EXPECT_TRUE(plan.isModified());
    EXPECT_EQ(plan.count(), 1);
}

TEST_F(DataFiles, AFailedDebtListSaveKeepsTheListModified)
{
    DebtList list;
    list.add(std::make_unique<Debt>());
    list.modified = true;
    // The parent folder does not exist, so this save fails for root as well. The same list is then
    // saved to a valid place, to show that success is what clears the mark.
    EXPECT_TRUE(saveDebtListFile(folder / "no such folder" / "debts.dbt", list).has_value());
    EXPECT_TRUE(list.modified);
    EXPECT_EQ(saveDebtListFile(folder / "debts.dbt", list), std::nullopt);
    EXPECT_FALSE(list.modified);
}

TEST_F(DataFiles, SavingOverADirectoryFails)
{
    fs::create_directory(folder / "taken.pln");
    PaymentPlan plan;
    EXPECT_TRUE(savePlanFile(folder / "taken.pln", plan).has_value());
}

TEST_F(DataFiles, APlanSavedAndLoadedCountsAsUnmodified)
{
    PaymentPlan plan;
    plan.add(std::make_unique<PlanEntry>(Date(1, 5, 1992), "pay $100.00 to Car Loan"));
    // The mark is set on the entry itself, so the check after saving shows that the entry's own
    // mark no longer makes the plan count as modified.
    plan.entryAt(0).modified = true;
    ASSERT_EQ(savePlanFile(folder / "a.pln", plan), std::nullopt);
    EXPECT_FALSE(plan.isModified());
    // A plan line is month, day and year without leading zeros, then two spaces, the text and a CR
    // LF line end. The bytes are compared exactly because this is the format on disk.
    EXPECT_EQ(readAll(folder / "a.pln"), "1 5 1992  pay $100.00 to Car Loan\r\n");

    PaymentPlan loaded;
    PlanLoad load = loadPlanFile(folder / "a.pln", loaded);
    EXPECT_EQ(load.failure, std::nullopt);
    EXPECT_EQ(load.read.entriesRead, 1);
    EXPECT_EQ(planReadWarning("a.pln", load.read), std::nullopt);
}

TEST_F(DataFiles, AMissingFileSaysWhyAndAddsNothing)
{
    PaymentPlan plan;
    PlanLoad load = loadPlanFile(folder / "missing.pln", plan);
    ASSERT_TRUE(load.failure.has_value());
    EXPECT_NE(load.failure->find("No such file"), std::string::npos) << *load.failure;
    EXPECT_EQ(plan.count(), 0);
}

TEST_F(DataFiles, ShortenedTextsAreToldOnceWithTheirCount)
{
    PlanReadResult read;
    read.shortenedTexts = 3;
    EXPECT_EQ(planReadWarning("plan.pln", read),
              "plan.pln: 3 texts were longer than 127 characters and kept only their first 127.");
}

TEST_F(DataFiles, APlanWithALineThatIsNoPlanLineIsRefusedWhole)
{
    // The bad line stands between two good ones: a reader that added entries as it went would have
    // taken the first before it met month 13, and the count below would be 2 or more.
    writeText(folder / "odd.pln", "1 5 1992  good\r\n13 1 1992  month 13\r\n2 5 1992  good too\r\n");
    PaymentPlan plan;
    plan.add(std::make_unique<PlanEntry>(Date(7, 1, 2026), "mine"));
    PlanLoad load = loadPlanFile(folder / "odd.pln", plan);
    ASSERT_TRUE(load.failure.has_value());
    EXPECT_EQ(planLoadFailureMessage("odd.pln", *load.failure),
              "Cannot read odd.pln: nothing was read, because line 2: the month 13 is not 1 to 12.");
    EXPECT_EQ(plan.count(), 1) << "the plan is as it was";
}

// Adds to the temporary folder a file with the two debts Car and Visa, and a list in memory that
// holds Mortgage and is marked as modified. A test can thus tell from the names and the mark
// whether a load replaced, extended or left the list.
class DebtListFiles : public DataFiles {
protected:
    void SetUp() override
    {
        // The base part has to run first because it creates the folder that two.dbt is written
        // into. Its TearDown is inherited and removes that file as well.
        DataFiles::SetUp();
        writeText(folder / "two.dbt", "BEGIN\r\n\tName_of_Debt Car\r\nEND\r\nBEGIN\r\n\tName_of_Debt Visa\r\nEND\r\n");
        auto mine = std::make_unique<Debt>();
        mine->Name_of_Debt.set("Mortgage");
        list.add(std::move(mine));
        list.modified = true;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> all;
        list.forEach([&all](const Debt* debt) { all.push_back(debt->Name_of_Debt.value()); });
        return all;
    }
    DebtList list;
};

TEST_F(DebtListFiles, ReplacingTakesOnlyTheFilesDebts)
{
    // The last argument chooses between adding to the list (true) and replacing it (false). After
    // a replacement the list matches the file, so it no longer counts as modified.
    EXPECT_EQ(loadDebtListFile(folder / "two.dbt", list, false), std::nullopt);
    EXPECT_EQ(names(), (std::vector<std::string>{"Car", "Visa"}));
    EXPECT_FALSE(list.modified);
}

// The extra amount and the way of paying off belong to the plan of the list they were
// kept with: a list read in its place starts without them, one added to keeps them.
TEST_F(DebtListFiles, AListReadInPlaceOfAnotherForgetsItsExtraAndItsWay)
{
    for (bool adds : {false, true}) {
        SCOPED_TRACE(adds ? "added" : "replaced");
        // Both values are set again in each round, because the replacing round comes first and
        // resets them to 0 and ShareOfInterest.
        list.accelerationAmount = 100.0;
        list.accelerationMethod = SpreadMethod::Avalanche;
        EXPECT_EQ(loadDebtListFile(folder / "two.dbt", list, adds), std::nullopt);
        EXPECT_EQ(list.accelerationAmount, adds ? 100.0 : 0.0);
        EXPECT_EQ(list.accelerationMethod, adds ? SpreadMethod::Avalanche : SpreadMethod::ShareOfInterest);
    }
}

TEST_F(DebtListFiles, AddingPutsTheFilesDebtsAfterTheCurrentOnes)
{
    EXPECT_EQ(loadDebtListFile(folder / "two.dbt", list, true), std::nullopt);
    EXPECT_EQ(names(), (std::vector<std::string>{"Mortgage", "Car", "Visa"}));
}

TEST_F(DebtListFiles, ABadValueKeepsTheListAsItWas)
{
    // The first debt is valid and the second has a balance that is no number, so a load that
    // changed the list before reading to the end would show up as a missing Mortgage or an added
    // Car.
    writeText(folder / "bad.dbt", "BEGIN\r\n\tName_of_Debt Car\r\nEND\r\nBEGIN\r\n\tPrinciple_Balance abc\r\nEND\r\n");
    std::optional<DebtListRefusal> refusal = loadDebtListFile(folder / "bad.dbt", list, false);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->reason.find("Principle_Balance"), std::string::npos) << refusal->reason;
    // The reason is a fragment here, meant to be put into a sentence by the caller; a file that is
    // cut short gives a complete message instead.
    EXPECT_FALSE(refusal->isWholeMessage);
    EXPECT_EQ(names(), std::vector<std::string>{"Mortgage"});
    EXPECT_TRUE(list.modified);
}

// Read as far as it goes, the list would lose its last debt at the next Save.
TEST_F(DebtListFiles, AFileCutInsideADebtIsRefusedInAMessageThatNamesIt)
{
    const fs::path cut = folder / "cut.dbt";
    writeText(cut, "BEGIN\r\n\tName_of_Debt Car\r\nEND\r\nBEGIN\r\n\tName_of_Debt Visa\r\n\tPrinciple_Balance 10");
    std::optional<DebtListRefusal> refusal = loadDebtListFile(cut, list, true);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->isWholeMessage);
    EXPECT_EQ(refusalText(*refusal, "Cannot read ", cut.string(), ". The debt list is as it was."),
              cut.string() + " ends inside the debt that begins on line 4: the file is not complete. Nothing was read.");
    EXPECT_EQ(names(), std::vector<std::string>{"Mortgage"});
    EXPECT_TRUE(list.modified);
}

TEST_F(DebtListFiles, AMissingFileKeepsTheListAsItWas)
{
    EXPECT_TRUE(loadDebtListFile(folder / "missing.dbt", list, false).has_value());
    EXPECT_EQ(names(), std::vector<std::string>{"Mortgage"});
}

TEST(RememberedFileNames, KeepOneNamePerFileType)
{
    RememberedFileNames names;
    names.remember(PaymentPlanFile, "/home/ann/a.pln");
    EXPECT_EQ(names.forType(PaymentPlanFile), "/home/ann/a.pln");
    EXPECT_EQ(names.forType(DebtListFile), std::nullopt) << "a plan's name is never a debt list's";
    names.remember(DebtListFile, "/home/ann/a.dbt");
    // Forgetting the plan's name must leave the debt list's name in place, which the next line
    // checks.
    names.forget(PaymentPlanFile);
    EXPECT_EQ(names.forType(DebtListFile), "/home/ann/a.dbt");
    names.remember(PaymentPlanFile, "/home/ann/b.pln");
    names.forgetAll();
    EXPECT_EQ(names.forType(PaymentPlanFile), std::nullopt);
    EXPECT_EQ(names.forType(DebtListFile), std::nullopt);
    // filePattern gives C strings, so their characters are compared; a plain equality would
    // compare addresses.
    EXPECT_STREQ(filePattern(DebtListFile), "*.dbt");
    EXPECT_STREQ(filePattern(PaymentPlanFile), "*.pln");
}

TEST(FullPath, AtMost79CharactersCountedAsCharacters)
{
    // The slash counts: with 78 letters the path has 79 characters and passes, with 79 letters it
    // has 80 and is refused.
    EXPECT_EQ(fullPathProblem("/" + std::string(78, 'a')), std::nullopt);
    EXPECT_TRUE(fullPathProblem("/" + std::string(79, 'a')).has_value());
    std::string euros;
    // Each euro sign takes three bytes in UTF-8, so this path has 79 characters but 235 bytes; a
    // limit counted in bytes would refuse it.
    for (int i = 0; i < 78; ++i)
        euros += "\xE2\x82\xAC";
    EXPECT_EQ(fullPathProblem("/" + euros), std::nullopt);
}

}
}
