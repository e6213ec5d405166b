// The tutorial's boxes as the user meets them: from a window or from inside a
// dialog, captioned "Tutorial", with OK and Cancel and no icon.
#include "display/shell_globals.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "storage/program_directory.h"
#include "tests/ui/ui_test.h"
#include "tutorial/script_display.h"
#include "tutorial/script_scrambling.h"
#include "tutorial/ui/show_tutorial_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace owezap {
namespace {

using namespace platform;

// Registered during static initialisation, before any test runs, under the name that dialogBox and
// whenDialogOpens use below.
const ResourceRegistrar ownerDialog{DialogTemplate{
    "TutorialOwner", "Owner", WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame,
    "Helv", 8, 10, 10, 120, 60,
    {
        {ControlKind::DefaultButton, ButtonId::Ok, "OK", 40, 30, 36, 14},
    }}};

// Returns 1 for the messages it handles and 0 for the rest. OK ends the dialog, which lets the
// dialogBox call in the test return.
int32_t ownerProc(Handle hDlg, Message message, uint16_t wParam, int32_t)
{
    if (message == Message::InitDialog)
        return 1;
    if (message == Message::Command && wParam == ButtonId::Ok) {
        endDialog(hDlg, 0);
        return 1;
    }
    return 0;
}

// Gives each test an empty program directory, tutorial mode switched on and the failure notice not
// yet told. These are global settings, so TearDown takes back the directory and the mode.
class ShowTutorialScript : public testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        std::filesystem::create_directories(directory);
        setProgramDirectoryForTesting(directory);
        tutorialOn = true;
        // A flag left set by an earlier test would suppress the notice that the test of missing
        // scripts waits for.
        tutorialFailureTold = false;
    }
    void TearDown() override
    {
        setProgramDirectoryForTesting(std::nullopt);
        tutorialOn = false;
        std::filesystem::remove_all(directory);
        UiTest::TearDown();
    }
    // Writes plainText in scrambled form, as the display code reads it. Binary mode keeps the
    // bytes unchanged, and the temporary stream closes at the end of the statement, so the file is
    // complete when script() returns.
    void script(const std::string& name, const std::string& plainText)
    {
        ScrambleResult result = scrambleText(plainText, 9);
        ASSERT_FALSE(result.error);
        std::ofstream(directory / name, std::ios::binary) << result.bytes;
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("owezap-ui-tutorial-" + std::to_string(getpid()));
};

// The "#%" line sets a heading that carries over to the second box, though f10b.tut has none, and
// "#!" names the script that follows. Each text line gains a blank before its line break: "The
// first part." becomes "The first part. \n".
TEST_F(ShowTutorialScript, EachBoxOfAChainIsATutorialBoxOwnedByTheDialogThatAsks)
{
    script("f10.tut", "#%Debt Information Entry\nThe first part.\n#!f10b.tut\n");
    script("f10b.tut", "The second part.\n");
    Handle dialog = 0;
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    driver::whenDialogOpens("TutorialOwner", [&](Handle hDlg) {
        // Kept for the owner check, which runs after the dialog has closed.
        dialog = hDlg;
        showTutorialScript(hDlg, "f10.tut");
        driver::click(hDlg, ButtonId::Ok);
    });
    dialogBox(programInstance(), "TutorialOwner", 0, ownerProc);

    const auto& boxes = driver::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Debt Information Entry\n\nThe first part. \n");
    EXPECT_EQ(boxes[1].text, "Debt Information Entry\n\nThe second part. \n");
    for (const auto& box : boxes) {
        EXPECT_EQ(box.owner, dialog);
        EXPECT_EQ(box.caption, "Tutorial");
        EXPECT_EQ(box.buttons, MessageBoxStyle::OkCancel);
        EXPECT_EQ(box.icon, MessageBoxStyle::IconNone);
    }
    EXPECT_TRUE(tutorialOn);
}

// c1.tut exists, so the single box is due to Cancel and not to a missing script.
TEST_F(ShowTutorialScript, CancelEndsTheTutorialAndTheChain)
{
    script("b22.tut", "The first part.\n#!c1.tut\n");
    script("c1.tut", "The second part.\n");
    driver::answerMessageBoxes({ButtonId::Cancel});
    showTutorialScript(0, "b22.tut");
    EXPECT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_FALSE(tutorialOn);
}

// Neither script is written, so both calls fail, yet only the first brings up a notice. Tutorial
// mode stays on.
TEST_F(ShowTutorialScript, AScriptThatCannotBeShownIsNamedOnceAndTheProgramGoesOn)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    showTutorialScript(0, "k4.tut");
    showTutorialScript(0, "g3.tut");
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    const auto& notice = driver::messageBoxes()[0];
    EXPECT_EQ(notice.text,
              "The tutorial script \"k4.tut\" could not be shown: the file is in none of the "
              "program's data folders.");
    EXPECT_EQ(notice.caption, "Tutorial");
    EXPECT_EQ(notice.buttons, MessageBoxStyle::Ok);
    EXPECT_EQ(notice.icon, MessageBoxStyle::IconExclamation);
    EXPECT_TRUE(tutorialOn);
}

TEST_F(ShowTutorialScript, TheCursorComesBack)
{
    const Handle arrow = loadCursor(StandardCursor::Arrow);
    setCursor(arrow);
    script("k4.tut", "Welcome.\n");
    driver::answerMessageBoxes({ButtonId::Ok});
    showTutorialScript(0, "k4.tut");
    // setCursor returns the cursor it replaces, so this call reads what showTutorialScript left
    // behind.
    EXPECT_EQ(setCursor(arrow), arrow);
}

}
}
