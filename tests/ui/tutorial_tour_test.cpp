#include "tests/ui/main_window_session.h"

#include "acceleration/ui/accel_box.h"
#include "application/main_window.h"
#include "debts/debt_list.h"
#include "debts/entry_ids.h"
#include "debts/number_text.h"
#include "display/shell_globals.h"
#include "platform/platform.h"
#include "platform/test_driver.h"
#include "resources/accel_box.h"
#include "resources/amort_box.h"
#include "resources/todo_menu.h"
#include "tests/ui/tutorial_scripts.h"
#include "tutorial/script_scrambling.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace owezap {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// The tour's own scripts, in the order the tour shows them.
const std::vector<std::string> tourScripts = {"b22", "c1", "g1", "g2", "g3", "g4", "g5", "g6", "g8", "g7"};
// The scripts the dialogs show by themselves in tutorial mode.
const std::vector<std::string> dialogScripts = {"f10", "f20", "f30", "f40", "e10", "j1",
                                                "f50", "o1",  "f60", "p1",  "h1", "l1"};

// What a person sees during a whole tour answered with OK: the tour's scripts, the
// dialogs (named in brackets when a person acts in them), and the scripts by which the
// dialogs tell the two halves apart (f50/o1), modify mode begins (j1), the file
// dialog explains itself (h1) and so does the order form (l1).
const std::vector<std::string> wholeTour = {
    "b22", "[entry: ]", "c1", "f50", "[acceleration]", "g1", "[amortization]", "g2", "h1", "g3", "g4",
    "j1", "[entry: Home Mortgage]", "g5", "o1", "[acceleration]", "g6", "[amortization]", "g8", "l1", "g7"};

// Collects the course of a tour in seen. Dialog actions call note when they run, and the test
// calls it once more at the end to pick up the boxes after the last dialog.
class TutorialTour : public testing::MainWindowSession {
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        for (const std::string& name : tourScripts)
            scripts.add(name + ".tut");
        for (const std::string& name : dialogScripts)
            scripts.add(name + ".tut");
        // The current directory belongs to the whole process, so it is remembered here and put
        // back in TearDown.
        startDirectory = fs::current_path();
        // A file saved under a bare name would now land in the scripts' folder, where hasDataFiles
        // looks for it.
        fs::current_path(scripts.directory);
        open(1024, 768);
        testing::forgetTheMainWindowsWork();
    }
    void TearDown() override
    {
        // This comes before the member scripts is destroyed, since its destructor removes the
        // folder that is still current here.
        fs::current_path(startDirectory);
        tutorialOn = false;
        // The tour leaves its example debts in the program's list; they and the modified mark must
        // not reach the next test.
        clearList(mainDebtList);
        mainDebtList.modified = false;
        mainWindow.fileNamesForTesting().forgetAll();
        MainWindowSession::TearDown();
    }

    // A script that shows no box, so that the boxes a test answers are the tour's own.
    void silence(const std::string& name)
    {
        // Writes over the script of the same name that SetUp made, so the dialog still finds a
        // file but shows nothing.
        ScrambleResult result = scrambleText("#+\n", 7);
        ASSERT_FALSE(result.error);
        std::ofstream(scripts.directory / (name + ".tut"), std::ios::binary) << result.bytes;
    }

    // The boxes shown since the last note, by their script's name, then what.
    void note(const std::string& what)
    {
        // Only boxes from boxesNoted onwards are taken. As a dialog's action notes the boxes
        // before it adds its own entry, seen keeps the true order of boxes and dialogs.
        const std::vector<driver::MessageBoxRecord>& boxes = driver::messageBoxes();
        for (; boxesNoted < boxes.size(); ++boxesNoted) {
            std::string text = boxes[boxesNoted].text;
            // Takes off the blank and line break that end a box's text: "g1 \n", four characters
            // long, becomes "g1".
            if (text.size() > 3 && text.ends_with(" \n"))
                text.resize(text.size() - 2);
            seen.push_back(text);
        }
        if (!what.empty())
            seen.push_back(what);
    }
    // Closes each dialog of the tour with button, as a person would, noting it.
    void closeTheDialogsWith(int16_t button)
    {
        // An action serves one opening, and the tour opens each of the three dialogs once in each
        // half, so two of each are queued.
        for (int half = 0; half < 2; ++half) {
            // The button is captured by value because the action runs long after this method has
            // returned.
            driver::whenDialogOpens("OZInfoEntry", [this, button](Handle dlg) {
                note("[entry: " + driver::text(dlg, EntryId::NameOfDebt) + "]");
                driver::click(dlg, button);
            });
            driver::whenDialogOpens("AccelBox", [this, button](Handle dlg) {
                note("[acceleration]");
                driver::click(dlg, button);
            });
            driver::whenDialogOpens("AmortBox", [this, button](Handle dlg) {
                note("[amortization]");
                driver::click(dlg, button);
            });
        }
    }
    // What a person sees, with the scripts the dialogs show left out unless wanted.
    std::vector<std::string> seenOf(const std::vector<std::string>& wanted) const
    {
        // Bracketed entries and the tour's own scripts are kept in any case. Other dialog scripts
        // are dropped unless asked for, so a comparison does not depend on how many of them a
        // dialog shows.
        std::vector<std::string> kept;
        for (const std::string& what : seen)
            if (what.starts_with("[") || std::ranges::find(tourScripts, what) != tourScripts.end() ||
                std::ranges::find(wanted, what) != wanted.end())
                kept.push_back(what);
        return kept;
    }
    bool hasDataFiles() const
    {
        // Looks at the folder itself and not at folders within it; one debt list or payment plan
        // file is enough.
        for (const fs::directory_entry& entry : fs::directory_iterator(scripts.directory))
            if (entry.path().extension() == ".dbt" || entry.path().extension() == ".pln")
                return true;
        return false;
    }

    testing::TutorialScripts scripts{"tour"};
    fs::path startDirectory;
    std::vector<std::string> seen;
    // Index of the first recorded box not yet in seen. It has to go back to 0 together with seen
    // when a test starts a new record of boxes.
    size_t boxesNoted = 0;
};

TEST_F(TutorialTour, TourPhaseIsZeroBeforeAnyTourAndTheToggleKeepsIt)
{
    EXPECT_FALSE(tourPhase);
    choose(MenuId::TutorialToggle);
    EXPECT_TRUE(tutorialOn);
    EXPECT_FALSE(tourPhase);
    choose(MenuId::TutorialToggle);
    EXPECT_FALSE(tutorialOn);

    // Cancels b22, the first script, which is the shortest tour there is.
    driver::answerMessageBoxes({ButtonId::Cancel});
    choose(MenuId::TutorialBegin);
    ASSERT_TRUE(tourPhase) << "the middle of the tour is reached even when it was cancelled";
    choose(MenuId::TutorialToggle);
    EXPECT_TRUE(tutorialOn);
    EXPECT_TRUE(tourPhase);
    choose(MenuId::TutorialToggle);
    EXPECT_FALSE(tutorialOn);
    EXPECT_TRUE(tourPhase);
}

TEST_F(TutorialTour, CancelInTheFirstScriptEndsTheTourWithNoDialogOpened)
{
    driver::answerMessageBoxes({ButtonId::Cancel});
    press(Key::F1);   // no dialog is expected: one that opened would be a fault of the test
    note("");
    EXPECT_EQ(seen, (std::vector<std::string>{"b22"}));
    EXPECT_EQ(driver::messageBoxes().at(0).owner, main);
    EXPECT_EQ(driver::messageBoxes().at(0).caption, "Tutorial");
    EXPECT_FALSE(tutorialOn);
    EXPECT_TRUE(tourPhase);
    EXPECT_EQ(mainDebtList.first(), nullptr) << "no entry dialog, so no example debts";
    mainDebtList.rewind();
}

TEST_F(TutorialTour, AWholeTourAnsweredWithOkOpensEveryDialogBetweenTheScriptsAndWritesNothing)
{
    mainWindow.fileNamesForTesting().remember(DebtListFile, (scripts.directory / "debts.dbt").string());
    mainWindow.fileNamesForTesting().remember(PaymentPlanFile, (scripts.directory / "plan.pln").string());
    closeTheDialogsWith(ButtonId::Ok);
    // The dialogs' own scripts are counted by their builders; every box here is answered.
    driver::answerMessageBoxes(std::vector<int32_t>(60, ButtonId::Ok));
    choose(MenuId::TutorialBegin);
    note("");

    EXPECT_EQ(seenOf({"f50", "o1", "h1", "j1", "l1"}), wholeTour);
    EXPECT_FALSE(driver::hasPendingDialogActions()) << "each dialog opened once per half";
    // The acceleration was closed without Evaluate, so each amortization's OK says
    // that no plan was made and why; every other box is a script.
    int noPlanWarnings = 0;
    for (const driver::MessageBoxRecord& box : driver::messageBoxes()) {
        if (box.caption == "Warning" && box.text.starts_with("No payment plan was made: no extra amount")) {
            ++noPlanWarnings;
            continue;
        }
        EXPECT_EQ(box.caption, "Tutorial") << box.text;
    }
    EXPECT_EQ(noPlanWarnings, 2) << "one for each half of the tour";
    for (const driver::MessageBoxRecord& box : driver::messageBoxes()) {
        if (std::ranges::find(tourScripts, box.text.substr(0, box.text.find(' '))) != tourScripts.end()) {
            EXPECT_EQ(box.owner, main) << box.text << "is the tour's, owned by the main window";
        }
    }
    const auto h1 = std::ranges::find_if(driver::messageBoxes(), [](const auto& box) { return box.text == "h1 \n"; });
    ASSERT_NE(h1, driver::messageBoxes().end());
    EXPECT_NE(h1->owner, main) << "the file dialog shows its own script";
    const auto l1 = std::ranges::find_if(driver::messageBoxes(), [](const auto& box) { return box.text == "l1 \n"; });
    ASSERT_NE(l1, driver::messageBoxes().end());
    EXPECT_NE(l1->owner, main) << "the order form shows its own script";

    EXPECT_FALSE(hasDataFiles()) << "Save As writes nothing in the tutorial";
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(DebtListFile), std::nullopt)
        << "the examples are a new list: a later save must not write them over debts.dbt";
    EXPECT_EQ(mainWindow.rememberedFileNames().forType(PaymentPlanFile), (scripts.directory / "plan.pln").string());
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile) << "the tour's amortization leaves the file type";
    EXPECT_TRUE(tourPhase);
    EXPECT_FALSE(tutorialOn);
}

// With the dialogs' scripts silent, the boxes answered are exactly the tour's own.
TEST_F(TutorialTour, CancelInAScriptStopsTheTourAtItsNextStep)
{
    // This is wholeTour without f50, h1, j1, o1 and l1, the scripts silenced below.
    const std::vector<std::string> tourAlone = {"b22", "[entry: ]", "c1", "[acceleration]", "g1",
                                                "[amortization]", "g2", "g3", "g4", "[entry: Home Mortgage]",
                                                "g5", "[acceleration]", "g6", "[amortization]", "g8", "g7"};
    for (const std::string cancelled : {"g1", "g3", "g5", "g8", "g7"}) {
        SCOPED_TRACE(cancelled);
        for (const std::string& name : dialogScripts)
            silence(name);
        seen.clear();
        boxesNoted = 0;
        // Cancel in a dialog does not end the tour, only Cancel in a script does; the expected
        // course therefore runs on past dialogs closed this way.
        closeTheDialogsWith(ButtonId::Cancel);
        // OK for each script before the cancelled one, then Cancel, and nothing further. For g3
        // that is four times OK and one Cancel, so the list is as long as the number of boxes
        // expected.
        std::vector<int32_t> answers;
        for (const std::string& name : tourScripts) {
            answers.push_back(name == cancelled ? ButtonId::Cancel : ButtonId::Ok);
            if (name == cancelled)
                break;
        }
        driver::answerMessageBoxes(answers);
        // Changes not yet saved would bring up the save question first, and it would use up the
        // answer meant for b22.
        mainDebtList.modified = false;
        choose(MenuId::TutorialBegin);
        note("");

        // One past the cancelled script, so that it is included itself: for g1 the course is b22,
        // the entry dialog, c1, the acceleration dialog and g1.
        const auto end = std::ranges::find(tourAlone, cancelled) + 1;
        EXPECT_EQ(seen, std::vector<std::string>(tourAlone.begin(), end));
        EXPECT_EQ(driver::messageBoxes().size(), answers.size()) << "no script after the cancelled one";
        EXPECT_FALSE(tutorialOn);
        EXPECT_TRUE(tourPhase) << "the middle of the tour always runs";
        EXPECT_FALSE(hasDataFiles());
        // The next script to cancel gets a new session and an empty debt list, free of this
        // round's examples.
        restart();
        open(1024, 768);
        clearList(mainDebtList);
    }
}

// Step 18: the order form shows its script and ends; Cancel there ends the tour
// before its last script, and nothing of an order is written.
TEST_F(TutorialTour, TheOrderFormOfStepEighteenShowsItsScriptAndCancelThereEndsTheTour)
{
    // Only l1 still shows a box, so each answer below can be matched with one script.
    for (const std::string& name : dialogScripts)
        if (name != "l1")
            silence(name);
    closeTheDialogsWith(ButtonId::Cancel);
    // g8 stands at index 8 of the tour's scripts, which makes nine times OK for b22 up to g8; the
    // Cancel added next falls to l1.
    std::vector<int32_t> answers(std::ranges::find(tourScripts, "g8") - tourScripts.begin() + 1, ButtonId::Ok);
    answers.push_back(ButtonId::Cancel);
    driver::answerMessageBoxes(answers);
    choose(MenuId::TutorialBegin);
    note("");

    ASSERT_GE(seen.size(), 2u);
    // With l1 as the last entry, g7 has not been shown.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"[amortization]", "g8", "l1"}));
    EXPECT_EQ(driver::activeDialog(), 0) << "the form ended by itself, with no survey after it";
    EXPECT_FALSE(tutorialOn);
    EXPECT_FALSE(hasDataFiles());
    for (const fs::directory_entry& entry : fs::directory_iterator(scripts.directory))
        EXPECT_NE(entry.path().extension(), ".txt") << "no order is written";
}

// The tour puts its examples in place of the debt list and saves nothing in tutorial
// mode, so unsaved debts are offered for saving before it starts, and saved for real.
TEST_F(TutorialTour, ModifiedDebtsAreOfferedForSavingBeforeTheTourStarts)
{
    // The answer is for the save question. canWrite decides whether the debts' folder exists,
    // isWritten whether a file is expected there, and tourStarts whether b22 is.
    struct Case { const char* what; bool wasTutorialOn; int32_t answer; bool canWrite; bool isWritten; bool tourStarts; };
    const Case cases[] = {
        {"Yes saves the debts, then the tour starts", false, ButtonId::Yes, true, true, true},
        {"Yes saves them also when the toggle had turned the tutorial on", true, ButtonId::Yes, true, true, true},
        {"No starts the tour without saving", false, ButtonId::No, true, false, true},
        {"a failed save keeps the debts and starts no tour", false, ButtonId::Yes, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder "missing" is not created by the test, so a save into it fails.
        const fs::path file = scripts.directory / (c.canWrite ? "" : "missing") / "debts.dbt";
        mainWindow.fileNamesForTesting().remember(DebtListFile, file.string());
        auto debt = std::make_unique<Debt>();
        debt->Name_of_Debt.set("My Car");
        mainDebtList.add(std::move(debt));
        // The mark is what brings up the question; debts that are merely present would not show
        // that the tour asks about changes.
        mainDebtList.modified = true;
        tutorialOn = c.wasTutorialOn;
        // Cleared for each case, since a tour started in the case before has left it set.
        tourPhase = false;
        driver::clearMessageBoxes();
        // The first answer goes to the save question. The second cancels b22 if the tour starts,
        // and otherwise closes the box that appears after the failed save.
        driver::answerMessageBoxes({c.answer, c.tourStarts ? ButtonId::Cancel : ButtonId::Ok});
        choose(MenuId::TutorialBegin);

        const std::vector<driver::MessageBoxRecord>& boxes = driver::messageBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, "Save Changes");
        EXPECT_EQ(fs::exists(file), c.isWritten);
        if (c.isWritten) {
            std::ifstream in(file);
            // The extra parentheses round the first iterator keep the line from being read as the
            // declaration of a function.
            const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(written.find("My Car"), std::string::npos) << written;
        }
        EXPECT_EQ(boxes[1].text == "b22 \n", c.tourStarts) << boxes[1].text;
        EXPECT_EQ(tourPhase, c.tourStarts);
        // A tour that started was cancelled, which turns the tutorial off even if the toggle had
        // turned it on; without a tour the switch stays as it was.
        EXPECT_EQ(tutorialOn, c.wasTutorialOn && !c.tourStarts);
        EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile);
        // The debt is still there in all four cases: a failed save must not lose it, and a tour
        // cancelled in b22 ends before the examples take the list's place.
        const Debt* kept = mainDebtList.first();
        ASSERT_NE(kept, nullptr);
        std::string name;
        EXPECT_TRUE(kept->Name_of_Debt.get(name));
        EXPECT_EQ(name, "My Car");
        // A file left here would make the existence check of the next case pass or fail for the
        // wrong reason.
        fs::remove(file);
        // Empties the list so that the next case again starts with a single debt of its own.
        clearList(mainDebtList);
        mainDebtList.modified = false;
    }
}

// The tour's dialogs compute on its examples; the user's own list, begun after it,
// holds what the user enters and none of the examples as the tour left them.
TEST_F(TutorialTour, DebtsEnteredAfterTheTourAreTheWholeList)
{
    for (int half = 0; half < 2; ++half) {
        driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) { driver::click(dlg, ButtonId::Ok); });
        driver::whenDialogOpens("AccelBox", [](Handle dlg) {
            driver::replaceText(dlg, AccelId::Amount, "150");
            driver::click(dlg, AccelId::Evaluate);
            driver::click(dlg, AccelId::Ok);
        });
        // The second half's amortization makes the plan; the first one's would make the
        // second ask to save it.
        driver::whenDialogOpens("AmortBox", [half](Handle dlg) {
            driver::click(dlg, AmortId::Evaluate);
            driver::click(dlg, half == 1 ? AmortId::Ok : AmortId::Cancel);
        });
    }
    driver::answerMessageBoxes(std::vector<int32_t>(60, ButtonId::Ok));
    choose(MenuId::TutorialBegin);
    ASSERT_FALSE(tutorialOn);
    ASSERT_EQ(mainDebtList.size(), 3u) << "the tour ends with its three examples";
    restart();
    open(1024, 768);
    mainDebtList.modified = false;

    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, EntryId::NameOfDebt), "");
        testing::addTheDentistAndOk(dlg);
    });
    press(Key::F2);
    std::vector<std::string> listed;
    mainDebtList.forEach([&listed](const Debt* debt) {
        listed.push_back(debt->Name_of_Debt.value() + " " + formatTwoDecimals(debt->Principle_Balance.valueOr(-1)));
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"Dentist 1200.00"}));
}

}
}
