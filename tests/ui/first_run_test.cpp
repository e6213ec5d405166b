// A new user's first run with no OZDIR: the start-up script is found among the
// program's data (beside a build's executable, or in an install's share/owezap), an
// amortization writes its reports into the user's data folder, and its OK makes the
// plan. tools/install_test.sh runs this from an installed prefix as an ordinary user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "acceleration/acceleration.h"
#include "application/desktop_folders.h"
#include "application/main_window.h"
#include "debts/debt_list.h"
#include "debts/sample_debts.h"
#include "display/shell_globals.h"
#include "platform/test_driver.h"
#include "resources/amort_box.h"
#include "resources/todo_menu.h"
#include "storage/program_directory.h"
#include "tests/test_files.h"
#include "tests/ui/main_window_session.h"
#include "tutorial/script_display.h"
#include "tutorial/ui/show_tutorial_script.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
namespace driver = platform::driver;
namespace ButtonId = platform::ButtonId;

// Plays a first start for a user with an empty home folder: a tutorial script is shown, the sample
// debts are accelerated and amortized, and the reports are looked for under that home. SetUp
// points the environment at the new home before the program works out its folders, and TearDown
// empties the shared lists and the plan and puts the file places back before the home is deleted.
class FirstRun : public testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        driver::simulateDisplay(1024, 768, 1, 24);
        setenv("HOME", home.c_str(), 1);
        // Any of these left over from the real user's session could lead the program away from the
        // new home.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "OZDIR"})
            unsetenv(name);
        setProgramDirectoryForTesting(std::nullopt);
        // The environment has to be ready by this call, since the reports are expected below the
        // new HOME.
        useDesktopFolders();
        tutorialOn = false;
        tutorialFailureTold = false;
        testing::forgetTheMainWindowsWork();
        ASSERT_EQ(mainWindow.create(), 1);
    }
    void TearDown() override
    {
        clearList(mainDebtList);
        clearList(workingDebtList);
        mainWindow.planForTesting().removeAll();
        mainWindow.planForTesting().modified = false;
        setFilePlaces(placesFromEnvironment());
        fs::remove_all(home);
        UiTest::TearDown();
    }

    fs::path home = testing::freshDirectory("first-run-home");
};

TEST_F(FirstRun, TheTutorialShowsAndTheReportsGoToTheUsersDataFolder)
{
    AccelerationRun acceleration;
    driver::answerMessageBoxes({ButtonId::Ok});
    showTutorialScript(mainWindow.hWnd(), "k4.tut");
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "Tutorial");
    // A script that cannot be found is also told in words, so a box having appeared is not proof
    // enough; its text is checked too.
    EXPECT_EQ(driver::messageBoxes()[0].text.find("could not be shown"), std::string::npos)
        << driver::messageBoxes()[0].text;

    for (SampleDebt which : {SampleDebt::CreditCard, SampleDebt::CarLoan, SampleDebt::HomeMortgage})
        mainDebtList.add(sampleDebt(which));
    beginAcceleration(acceleration);
    // Stops the test unless the run is complete, so an unfinished acceleration is not committed.
    ASSERT_TRUE(runAcceleration(acceleration, 100.0).complete());
    commitAcceleration(acceleration);
    driver::whenDialogOpens("AmortBox", [](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
    });
    ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::Amortization));
    driver::processPendingMessages();

    const fs::path reports = home / ".local/share/owezap";
    // file_size throws when the file is missing, which fails the test just as an empty file does.
    EXPECT_GT(fs::file_size(reports / "amort.dat"), 0u);
    EXPECT_GT(fs::file_size(reports / "plan.dat"), 0u);
    // Masked to the permission bits, the folder must be open to its owner and to nobody else, mode
    // 0700.
    EXPECT_EQ(fs::status(reports).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_GT(mainWindow.paymentPlan().count(), 0);
    // The one box is the tutorial's from above; a failure to write a report would have added
    // another.
    EXPECT_EQ(driver::messageBoxes().size(), 1u) << "no error on the way";
}

}
}
