// The dialogs one after another, as a person goes from one to the next with the keys:
// what one dialog computed on must never turn up in the next one's list.
#include "tests/ui/main_window_session.h"

#include "application/main_window.h"
#include "calendar/date.h"
#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "debts/entry_ids.h"
#include "debts/number_text.h"
#include "display/shell_globals.h"
#include "platform/test_driver.h"
#include "resources/accel_box.h"
#include "resources/amort_box.h"
#include "resources/compare_box.h"
#include "resources/export_box.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"
#include "storage/program_directory.h"
#include "storage/settings.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

namespace owezap {
namespace {

using namespace platform;
namespace fs = std::filesystem;

const fs::path sampleDebts = fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt";

struct Listed {
    std::string name;
    std::string balance;
    bool operator==(const Listed&) const = default;
    friend void PrintTo(const Listed& listed, std::ostream* out) { *out << listed.name << " " << listed.balance; }
};

class DialogsInTurn : public testing::MainWindowSession {
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // Short: the file dialog takes full paths of at most 79 characters.
        folder = fs::temp_directory_path() / ("ozturn-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount));
        fs::remove_all(folder);
        fs::create_directories(folder);
        startDirectory = fs::current_path();
        fs::current_path(folder);
        // The file dialog opens in the test's folder, where the names typed are.
        rememberFileDialogFolder((folder / "last-chosen").string());
        setTodayForTesting(Date(12, 20, 2026));
        setProgramDirectoryForTesting(folder);
        testing::forgetTheMainWindowsWork();
        clearList(workingDebtList);
        open(1024, 768);
    }
    void TearDown() override
    {
        EXPECT_FALSE(driver::hasPendingDialogActions());
        fs::current_path(startDirectory);
        setProgramDirectoryForTesting(std::nullopt);
        setTodayForTesting(std::nullopt);
        testing::forgetTheMainWindowsWork();
        clearList(workingDebtList);
        fs::remove_all(folder);
        MainWindowSession::TearDown();
    }

    void whenFileDialogChooses(const std::string& name)
    {
        driver::whenDialogOpens("OpenFile", [name](Handle dlg) {
            driver::replaceText(dlg, OpenFileId::FileName, name);
            driver::click(dlg, OpenFileId::Ok);
        });
    }
    void openSampleDebts()
    {
        fs::copy_file(sampleDebts, folder / "sample_debts.dbt");
        whenFileDialogChooses("sample_debts.dbt");
        choose(MenuId::Open);
        ASSERT_EQ(mainDebtList.size(), 3u);
    }
    // F4, 150, Evaluate, OK.
    void accelerate()
    {
        driver::whenDialogOpens("AccelBox", [](Handle dlg) {
            driver::replaceText(dlg, AccelId::Amount, "150");
            driver::click(dlg, AccelId::Evaluate);
            driver::click(dlg, AccelId::Ok);
        });
        press(Key::F4);
    }
    // F5, Evaluate, OK.
    void amortize()
    {
        driver::whenDialogOpens("AmortBox", [](Handle dlg) {
            driver::click(dlg, AmortId::Evaluate);
            driver::click(dlg, AmortId::Ok);
        });
        press(Key::F5);
    }
    // F2, a fourth debt typed and added, OK.
    void enterDentist()
    {
        driver::whenDialogOpens("OZInfoEntry", testing::addTheDentistAndOk);
        press(Key::F2);
    }
    // F3, and every debt shown by Next until the end of the list; then Cancel.
    std::vector<Listed> modifyShows()
    {
        std::vector<Listed> shown;
        driver::whenDialogOpens("OZInfoEntry", [&shown](Handle dlg) {
            for (int step = 0; step < 10 && !driver::text(dlg, EntryId::NameOfDebt).empty(); ++step) {
                shown.push_back({driver::text(dlg, EntryId::NameOfDebt), driver::text(dlg, EntryId::PrincipleBalance)});
                driver::click(dlg, EntryId::Next);
            }
            driver::click(dlg, EntryId::Cancel);
        });
        driver::answerMessageBoxes({ButtonId::Ok});   // "End of List"
        press(Key::F3);
        return shown;
    }
    // File > Select type... debt list, then Save As.
    std::vector<Listed> savedAs(const std::string& name)
    {
        driver::whenDialogOpens("TypeSel", [](Handle dlg) {
            driver::click(dlg, TypeSelId::DebtList);
            driver::click(dlg, TypeSelId::Ok);
        });
        choose(MenuId::SelectType);
        whenFileDialogChooses(name);
        choose(MenuId::SaveAs);
        DebtList saved;
        std::ifstream in(folder / name, std::ios::binary);
        EXPECT_TRUE(in) << name << " was not written";
        EXPECT_FALSE(readDebtList(in, saved));
        std::vector<Listed> debts;
        saved.forEach([&debts](const Debt* debt) {
            debts.push_back({debt->Name_of_Debt.value(), formatTwoDecimals(debt->Principle_Balance.valueOr(-1))});
        });
        clearList(saved);
        return debts;
    }

    fs::path folder;
    fs::path startDirectory;
    static inline int folderCount = 0;
};

const std::vector<Listed> samplesListed = {{"Credit Card", "1000.00"}, {"Car Loan", "25000.00"},
                                           {"Home Mortgage", "60000.00"}};

TEST_F(DialogsInTurn, AfterAccelerationAndAmortizationModifyShowsTheRealBalances)
{
    openSampleDebts();
    accelerate();
    amortize();
    EXPECT_EQ(modifyShows(), samplesListed);
    EXPECT_EQ(savedAs("after-amortization.dbt"), samplesListed);
}

// Information Entry always starts a new debt list: its OK keeps exactly the debts
// entered in it, never the amortization's paid-off copies before them.
TEST_F(DialogsInTurn, EntryAfterAmortizationKeepsOnlyTheDebtsEntered)
{
    openSampleDebts();
    accelerate();
    amortize();
    enterDentist();
    const std::vector<Listed> entered = {{"Dentist", "1200.00"}};
    EXPECT_EQ(modifyShows(), entered);
    EXPECT_EQ(savedAs("walked.dbt"), entered);
}

TEST_F(DialogsInTurn, EntryAfterAMethodChosenByComparisonKeepsOnlyTheDebtsEntered)
{
    openSampleDebts();
    driver::whenDialogOpens("CompareBox", [](Handle dlg) {
        driver::replaceText(dlg, CompareId::Amount, "150");
        driver::click(dlg, CompareId::Evaluate);
        driver::pickLine(dlg, CompareId::Table, 1);
        driver::click(dlg, CompareId::UseMethod);
    });
    choose(MenuId::CompareMethods);
    enterDentist();
    EXPECT_EQ(savedAs("after-comparison.dbt"), (std::vector<Listed>{{"Dentist", "1200.00"}}));
}

// The export offers the extra amount of the plan kept by the acceleration's OK, not
// what a cancelled acceleration or another export last computed with, nor the plan
// of a list opened before.
TEST_F(DialogsInTurn, TheExportOffersTheExtraAmountOfTheAccelerationKept)
{
    openSampleDebts();
    std::vector<std::string> offered;
    auto lookAtTheExport = [&offered] {
        driver::whenDialogOpens("ExportBox", [&offered](Handle dlg) {
            offered.push_back(driver::text(dlg, ExportId::ExtraAmount));
            driver::click(dlg, ExportId::Cancel);
        });
    };
    lookAtTheExport();
    choose(MenuId::Export);
    accelerate();
    lookAtTheExport();
    choose(MenuId::Export);
    driver::whenDialogOpens("AccelBox", [](Handle dlg) {
        driver::replaceText(dlg, AccelId::Amount, "75");
        driver::click(dlg, AccelId::Evaluate);
        driver::click(dlg, AccelId::Cancel);
    });
    press(Key::F4);
    lookAtTheExport();
    choose(MenuId::Export);
    whenFileDialogChooses("sample_debts.dbt");
    choose(MenuId::Open);
    lookAtTheExport();
    choose(MenuId::Export);
    EXPECT_EQ(offered, (std::vector<std::string>{"0.00", "150.00", "150.00", "0.00"}))
        << "a list opened anew has no plan of its own yet";
}

// Escape in every dialog that has a Cancel leaves what Cancel leaves: the debts, their
// kept schedules and amount, the plan and the folder stay as they were, whatever was
// typed or evaluated in it first.
TEST_F(DialogsInTurn, EscapeInEveryDialogWithACancelKeepsNothingOfIt)
{
    openSampleDebts();
    accelerate();
    amortize();
    const auto state = [this] {
        std::vector<std::string> seen;
        mainDebtList.forEach([&seen](const Debt* debt) {
            seen.push_back(debt->Name_of_Debt.value() + " " +
                           formatTwoDecimals(debt->paymentSchedule ? debt->paymentSchedule->at(0)->amount.valueOr(0) : -1));
        });
        seen.push_back("extra " + formatTwoDecimals(mainDebtList.accelerationAmount));
        seen.push_back("plan " + std::to_string(mainWindow.paymentPlan().count()));
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            seen.push_back(entry.path().filename().string());
        return seen;
    };
    const std::vector<std::string> before = state();
    ASSERT_GT(mainWindow.paymentPlan().count(), 0) << "a plan to keep";
    struct Case { const char* templateName; std::function<void()> open; std::function<void(Handle)> act; };
    const Case cases[] = {
        {"OZInfoEntry", [this] { press(Key::F2); }, [](Handle dlg) {
             driver::replaceText(dlg, EntryId::NameOfDebt, "Dentist");
         }},
        {"AccelBox", [this] { press(Key::F4); }, [](Handle dlg) {
             driver::replaceText(dlg, AccelId::Amount, "50");
             driver::click(dlg, AccelId::Evaluate);
         }},
        {"CompareBox", [this] { choose(MenuId::CompareMethods); }, [](Handle dlg) {
             driver::replaceText(dlg, CompareId::Amount, "50");
             driver::click(dlg, CompareId::Evaluate);
             driver::pickLine(dlg, CompareId::Table, 1);
         }},
        {"AmortBox", [this] { press(Key::F5); }, [](Handle dlg) { driver::click(dlg, AmortId::Evaluate); }},
        {"TodoEdit", [this] { choose(MenuId::InsertPlanEntry); }, [](Handle dlg) {
             driver::replaceText(dlg, TodoId::Text, "pay $10.00 to Dentist");
         }},
        {"ExportBox", [this] { choose(MenuId::Export); }, [](Handle) {}},
        // Opening a debt list, so that no plan is given up before the file is chosen.
        {"OpenFile", [this] { mainWindow.setFileTypeForTesting(DebtListFile); choose(MenuId::Open); }, [](Handle dlg) {
             driver::replaceText(dlg, OpenFileId::FileName, "sample_debts.dbt");
             driver::click(dlg, OpenFileId::AddToExisting);
         }},
    };
    for (const Case& c : cases) {
        bool opened = false;
        driver::whenDialogOpens(c.templateName, [&](Handle dlg) {
            opened = true;
            c.act(dlg);
            driver::pressKey(dlg, Key::Escape);
        });
        c.open();
        EXPECT_TRUE(opened) << c.templateName;
        EXPECT_TRUE(driver::errors().empty()) << c.templateName << ": " << driver::errors().back();
        EXPECT_EQ(driver::activeDialog(), 0) << c.templateName;
        EXPECT_EQ(state(), before) << c.templateName;
    }
}

}
}
