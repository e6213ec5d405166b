// The window layer seen from a dialog: templates, notifications, items, lists, edits,
// message boxes, the queue and the file dialog's directory listing.
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "tests/ui/ui_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace owezap {
namespace {

using namespace platform;
using testing::UiTest;

namespace SampleId {
// Within one template each of these ids must stay distinct, since getDlgItem and the driver find a
// control by it and commands come back under it. Another template may use the same number again,
// as SortedList does with List. Template items that no call looks up carry -1 instead.
constexpr int16_t Name = 414, Amount = 415, Add = 153, Monthly = 411, SemiMonthly = 412, Percent = 413,
    List = 23, Combo = 443, Keep = 20, Picture = 21, Files = 12, Directory = 11, Wide = 30;
}

// The caption is part of the shared frame because the caption-width tests need a title bar. A
// template built without it would not exercise them.
const uint32_t dialogFrame = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::ModalFrame;

// Registered while the program's globals are initialised, so dialogBox can find it by name once
// the tests run. Item order carries meaning: Tab follows it, a label names the control after it,
// and the Group style on Monthly and again on Keep bounds the three radio buttons. The four
// numbers after the text are x, y, width and height in dialog units, not pixels, and
// DialogUnitsFollowTheTemplateFont depends on the sizes of Name and Wide.
const ResourceRegistrar sample{DialogTemplate{
    "Sample", "Sample Dialog", dialogFrame, "Helv", 8, 10, 10, 250, 200,
    {
        {ControlKind::Static, 216, "Name of Debt", 8, 5, 50, 12},
        {ControlKind::Edit, SampleId::Name, "", 64, 3, 100, 12, EditStyle::AutoHScroll},
        {ControlKind::Static, 207, "Principle Balance", 8, 24, 64, 11},
        {ControlKind::Static, 219, "$", 72, 24, 10, 10, StaticStyle::Right},
        {ControlKind::Edit, SampleId::Amount, "0.00", 84, 22, 47, 12},
        {ControlKind::GroupBox, -1, "Terms", 5, 40, 134, 60},
        {ControlKind::AutoRadioButton, SampleId::Monthly, "Fixed Monthly Payments", 11, 50, 111, 12, WindowStyle::Group},
        {ControlKind::AutoRadioButton, SampleId::SemiMonthly, "Fixed Semi-Monthly Payments", 11, 64, 120, 12},
        {ControlKind::AutoRadioButton, SampleId::Percent, "Percentage of Balance", 11, 78, 111, 12},
        // Wider than its text: a click anywhere in it counts.
        {ControlKind::AutoCheckBox, SampleId::Keep, "Add to list", 150, 40, 95, 12, WindowStyle::Group},
        {ControlKind::ListBox, SampleId::List, "", 6, 104, 100, 60, WindowStyle::VScroll | ListStyle::Notify},
        {ControlKind::Static, -1, "Amortize", 110, 104, 30, 10},
        {ControlKind::ComboBox, SampleId::Combo, "", 140, 104, 100, 60, ComboStyle::DropDown},
        {ControlKind::Static, SampleId::Picture, "", 110, 130, 40, 40},
        {ControlKind::Edit, SampleId::Wide, "", 8, 170, 200, 12, ControlFlag::Hidden},
        {ControlKind::DefaultButton, ButtonId::Ok, "OK", 156, 5, 36, 14},
        {ControlKind::PushButton, ButtonId::Cancel, "Cancel", 205, 5, 36, 14},
        {ControlKind::PushButton, SampleId::Add, "Add", 156, 22, 36, 14},
    }}};

// OK is the one button here, with no Cancel. EscapeLeavesADialogOpenThatIgnoresCommandTwo
// therefore tests the key alone, with a procedure that does not react to it.
const ResourceRegistrar fileDialog{DialogTemplate{
    "SampleFiles", "Select File", dialogFrame, "Helv", 8, 10, 10, 160, 120,
    {
        {ControlKind::Static, -1, "Files in", 5, 5, 30, 10},
        {ControlKind::Static, SampleId::Directory, "", 40, 5, 110, 10},
        {ControlKind::ListBox, SampleId::Files, "", 5, 20, 100, 80, WindowStyle::VScroll | ListStyle::Notify},
        {ControlKind::DefaultButton, ButtonId::Ok, "OK", 110, 20, 40, 14},
    }}};

// What the sample dialog's procedure saw: every command, and what it does on them.
struct Seen {
    // Taken from wParam of the Command message: the control or button the command comes from.
    uint16_t id;
    // Taken from the high word of lParam: the notification, for example Notify::Clicked or
    // Notify::EditChange.
    uint16_t code;
};
// Kept at file level because the dialog procedure is a plain function with no access to the
// fixture. It outlives each test, so PlatformTest::SetUp has to empty it. Entries stay in order of
// arrival, and the list box test relies on that.
std::vector<Seen> commands;
// Counts openings: one InitDialog is expected for each dialog run with sampleProc.
int initDialogs = 0;
int paints = 0;
// Answered to InitDialog, so a test decides where the focus goes.
int32_t initAnswer = 1;

// Answers 1 for a command it has handled and 0 for whatever it leaves to the window layer. The
// tests tell what happened in two ways: through the log kept here and through the value dialogBox
// returns.
int32_t sampleProc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
{
    switch (message) {
    case Message::InitDialog:
        ++initDialogs;
        return initAnswer;
    case Message::Paint:
        ++paints;
        return 0;
    case Message::Command:
        // Logged before the dialog is ended, so the closing click on OK or Cancel is in the log
        // too.
        commands.push_back({wParam, highWord(lParam)});
        if (wParam == ButtonId::Ok || wParam == ButtonId::Cancel) {
            // 10 and 20 are results made up for these tests. They come back from dialogBox
            // unchanged, which shows that it passes on the value given to endDialog.
            endDialog(hDlg, wParam == ButtonId::Ok ? 10 : 20);
            return 1;
        }
        return 1;
    default:
        return 0;
    }
}

// Tells whether the pair occurs at least once, whatever its position or number of repeats. Tests
// that care about order or count walk the log themselves, as the list box and hidden control tests
// do.
bool sawCommand(uint16_t id, uint16_t code)
{
    for (const Seen& seen : commands)
        if (seen.id == id && seen.code == code)
            return true;
    return false;
}

// Base of the tests that use sampleProc. A typical test registers its actions with
// whenDialogOpens, calls runSample, which blocks until the dialog ends, and then checks the log
// and the locals its actions filled.
class PlatformTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The log and counters are globals shared by the tests in this process. Without the reset,
        // a command from an earlier test could satisfy sawCommand in a later one.
        commands.clear();
        initDialogs = paints = 0;
        // Back to 1 because a test may have set it to 0, which would leave the next dialog without
        // its default focus.
        initAnswer = 1;
    }
    // Blocks until the dialog ends, so its actions must be registered beforehand. The 0 means that
    // the dialog has no owner window.
    int32_t runSample() { return dialogBox(programInstance(), "Sample", 0, sampleProc); }
};

TEST_F(PlatformTest, OkAndCancelEndTheDialogWithTheValueGivenToEndDialog)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) { driver::click(dlg, ButtonId::Ok); });
    EXPECT_EQ(runSample(), 10);
    // An action serves one opening, so the second run needs a registration of its own.
    driver::whenDialogOpens("Sample", [](Handle dlg) { driver::click(dlg, ButtonId::Cancel); });
    EXPECT_EQ(runSample(), 20);
    EXPECT_EQ(initDialogs, 2);
}

TEST_F(PlatformTest, AnUnknownTemplateAnswersMinusOne)
{
    // -1 differs from both values sampleProc can end with, so a failed opening cannot be mistaken
    // for a finished dialog.
    EXPECT_EQ(dialogBox(programInstance(), "NoSuchTemplate", 0, sampleProc), -1);
}

TEST_F(PlatformTest, EscapeGivesCommandTwoAndEnterPressesTheDefaultButton)
{
    // Escape arrives as the Cancel command although no button was clicked, so sampleProc ends the
    // dialog with 20.
    driver::whenDialogOpens("Sample", [](Handle dlg) { driver::pressKey(dlg, Key::Escape); });
    EXPECT_EQ(runSample(), 20);
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        // Return follows typing into an edit field, with no click on OK before it. The result 10
        // therefore comes from the template's default button.
        driver::typeText(dlg, SampleId::Name, "Car");
        driver::pressKey(dlg, Key::Return);
    });
    EXPECT_EQ(runSample(), 10);
}

TEST_F(PlatformTest, TypingSendsEditChangesAndTheTextIsRead)
{
    std::string name, amount;
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        driver::typeText(dlg, SampleId::Name, "Visa Card");
        // Amount opens with "0.00" from the template, so its text is replaced; Name opens empty
        // and can simply be typed into.
        driver::replaceText(dlg, SampleId::Amount, "1200.50");
        // Read into locals while the dialog is still open, because its controls are gone once
        // runSample returns.
        name = getDlgItemText(dlg, SampleId::Name);
        amount = getDlgItemText(dlg, SampleId::Amount);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    EXPECT_EQ(name, "Visa Card");
    EXPECT_EQ(amount, "1200.50");
    EXPECT_TRUE(sawCommand(SampleId::Name, Notify::EditChange));
}

TEST_F(PlatformTest, TheTextLimitHoldsForTypingButNotForTheProgram)
{
    std::string typed, set, cut;
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        // The limit counts characters a person types: of the eight typed next, the first five are
        // kept and "fgh" is dropped.
        editLimitText(getDlgItem(dlg, SampleId::Name), 5);
        driver::typeText(dlg, SampleId::Name, "abcdefgh");
        typed = driver::text(dlg, SampleId::Name);
        setDlgItemText(dlg, SampleId::Amount, "éèêë");
        // The last argument limits the characters returned. Each of these letters takes two bytes
        // in UTF-8, so a cut counted in bytes would return one letter instead of two.
        cut = getDlgItemText(dlg, SampleId::Amount, 2);
        // The limit of 5 is still set on this field, yet all 16 characters go in, because text set
        // by the program is not cut.
        setDlgItemText(dlg, SampleId::Name, "longer than five");
        set = driver::text(dlg, SampleId::Name);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    EXPECT_EQ(typed, "abcde");
    EXPECT_EQ(set, "longer than five");
    EXPECT_EQ(cut, "éè");   // two characters, four bytes: never half a character
}

// A number too long for its field shows its first digits, not its last; what the
// user types keeps the caret where the typing left it.
TEST_F(PlatformTest, AFieldTheProgramFillsShowsTheStartOfItsText)
{
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        setDlgItemText(dlg, SampleId::Amount, "8775715700887.99");
        // The selection comes as one long, start in one word and end in the other. 0 and 0 mean an
        // empty selection before the first character, so the field is scrolled to its beginning.
        EXPECT_EQ(editGetSelection(getDlgItem(dlg, SampleId::Amount)), makeLong(0, 0));
        setDlgItemText(dlg, SampleId::Combo, "All Debts Simultaneously and some more");
        EXPECT_EQ(editGetSelection(getDlgItem(dlg, SampleId::Combo)), makeLong(0, 0));
        driver::typeText(dlg, SampleId::Name, "Home Mortgage");
        // "Home Mortgage" has 13 characters, so the caret stands after the last one with nothing
        // selected.
        EXPECT_EQ(editGetSelection(getDlgItem(dlg, SampleId::Name)), makeLong(13, 13));
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

TEST_F(PlatformTest, WholeNumbersOfDialogItems)
{
    struct Case { const char* text; bool isSigned; bool translated; int32_t value; };
    // Without a sign the accepted range is 0 to 65535; with one, 32768 is already too large.
    // Blanks around the number are allowed, but a letter, a decimal point or an empty text fails.
    // A failure gives the value 0, which is also a valid number, so callers have to look at the
    // flag to tell the two apart.
    const Case cases[] = {
        {"42", false, true, 42},
        {"  17  ", false, true, 17},
        {"-5", true, true, -5},
        {"-5", false, false, 0},
        {"65535", false, true, 65535},
        {"65536", false, false, 0},
        {"32768", true, false, 0},
        {"12abc", false, false, 0},
        {"", false, false, 0},
        {"3.5", false, false, 0},
    };
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        for (const Case& c : cases) {
            setDlgItemText(dlg, SampleId::Name, c.text);
            // Starts as the opposite of what is expected, so the check fails if getDlgItemInt
            // leaves the flag untouched.
            bool translated = !c.translated;
            EXPECT_EQ(getDlgItemInt(dlg, SampleId::Name, &translated, c.isSigned), c.value) << c.text;
            EXPECT_EQ(translated, c.translated) << c.text;
        }
        setDlgItemInt(dlg, SampleId::Name, -12, true);
        EXPECT_EQ(driver::text(dlg, SampleId::Name), "-12");
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

TEST_F(PlatformTest, RadioButtonsOfAGroupExcludeEachOtherAndTheCheckBoxToggles)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        // The arguments are the first and last id of the range and then the one to check, so the
        // range 411 to 413 ends with 412 checked.
        checkRadioButton(dlg, SampleId::Monthly, SampleId::Percent, SampleId::SemiMonthly);
        EXPECT_TRUE(isDlgButtonChecked(dlg, SampleId::SemiMonthly));
        // A click on an automatic radio button clears the others of its group without help from
        // sampleProc. The group runs from Monthly up to Keep, whose own Group style starts the
        // next one.
        driver::click(dlg, SampleId::Percent);
        EXPECT_TRUE(driver::isChecked(dlg, SampleId::Percent));
        EXPECT_FALSE(driver::isChecked(dlg, SampleId::SemiMonthly));
        EXPECT_FALSE(driver::isChecked(dlg, SampleId::Monthly));
        EXPECT_FALSE(driver::isChecked(dlg, SampleId::Keep));   // another group
        driver::click(dlg, SampleId::Keep);
        EXPECT_TRUE(driver::isChecked(dlg, SampleId::Keep));
        driver::click(dlg, SampleId::Keep);
        EXPECT_FALSE(driver::isChecked(dlg, SampleId::Keep));
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    EXPECT_TRUE(sawCommand(SampleId::Percent, Notify::Clicked));
    EXPECT_TRUE(sawCommand(SampleId::Keep, Notify::Clicked));
}

TEST_F(PlatformTest, HiddenOrDisabledControlsTakeNoClicks)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        EXPECT_FALSE(driver::isVisible(dlg, SampleId::Wide));
        enableWindow(getDlgItem(dlg, SampleId::Add), false);
        // First of three clicks: the button is visible but disabled, so no command may come from
        // it.
        driver::click(dlg, SampleId::Add);
        EXPECT_FALSE(driver::isEnabled(dlg, SampleId::Add));
        showWindow(getDlgItem(dlg, SampleId::Add), ShowCommand::Hide);
        EXPECT_FALSE(driver::isVisible(dlg, SampleId::Add));
        // Enabled again while still hidden, so that hiding alone must stop the second click. Only
        // the third click finds the button both visible and enabled.
        enableWindow(getDlgItem(dlg, SampleId::Add), true);
        driver::click(dlg, SampleId::Add);
        showWindow(getDlgItem(dlg, SampleId::Add), ShowCommand::ShowNoActivate);
        EXPECT_TRUE(driver::isVisible(dlg, SampleId::Add));
        driver::click(dlg, SampleId::Add);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    int adds = 0;
    for (const Seen& seen : commands)
        adds += seen.id == SampleId::Add;
    // Counted instead of asked through sawCommand, which would also be true if the disabled or the
    // hidden button had sent a command.
    EXPECT_EQ(adds, 1);
}

TEST_F(PlatformTest, ListBoxLinesSelectionAndNotifications)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        const Handle list = getDlgItem(dlg, SampleId::List);
        EXPECT_EQ(listAddString(list, "first"), 0);
        EXPECT_EQ(listAddString(list, "third"), 1);
        // Index 1 is where "third" stands; it moves down to 2 and the new line takes its place.
        EXPECT_EQ(listInsertString(list, 1, "second"), 1);
        // The list has three lines, so 7 lies past its end. The line is refused, not added at the
        // end, and the count stays 3.
        EXPECT_EQ(listInsertString(list, 7, "nowhere"), ListError);
        EXPECT_EQ(listGetCount(list), 3);
        EXPECT_EQ(listGetCurSel(list), -1);
        EXPECT_EQ(listSetCurSel(list, 2), 2);
        EXPECT_EQ(listGetCurSel(list), 2);
        EXPECT_EQ(listDeleteString(list, 0), 2);
        EXPECT_EQ(listGetText(list, 0), "second");
        EXPECT_EQ(listDeleteString(list, 5), ListError);
        driver::pickLine(dlg, SampleId::List, 0);
        EXPECT_EQ(driver::selection(dlg, SampleId::List), 0);
        driver::doubleClickLine(dlg, SampleId::List, 1);
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
        // separator between macro arguments.
        EXPECT_EQ((driver::lines(dlg, SampleId::List)), (std::vector<std::string>{"second", "third"}));
        listResetContent(list);
        EXPECT_EQ(listGetCount(list), 0);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    // Only the person's picks notify, not the program's own selection.
    std::vector<uint16_t> listCodes;
    for (const Seen& seen : commands)
        if (seen.id == SampleId::List)
            listCodes.push_back(seen.code);
    EXPECT_EQ(listCodes, (std::vector<uint16_t>{Notify::SelectionChange, Notify::SelectionChange, Notify::DoubleClick}));
}

// A list box has a frame and a vertical scroll bar only when its style asks for them.
TEST_F(PlatformTest, AListBoxHasTheBorderAndScrollBarOfItsStyle)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        // The template gives this list VScroll but no Border. The control created below has the
        // opposite pair, so each style is checked both present and absent.
        EXPECT_FALSE(driver::hasBorder(dlg, SampleId::List));
        EXPECT_TRUE(driver::scrollsVertically(dlg, SampleId::List));
        const int16_t framedId = 31;
        ASSERT_NE(createControl(ControlKind::ListBox, "", WindowStyle::Child | WindowStyle::Visible | WindowStyle::Border,
                                0, 0, 80, 40, dlg, framedId), 0);
        EXPECT_TRUE(driver::hasBorder(dlg, framedId));
        EXPECT_FALSE(driver::scrollsVertically(dlg, framedId));
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

TEST_F(PlatformTest, OnlyAListBoxWithTheNotifyStyleTellsItsDialog)
{
    // An id that the template does not use, so commands in the log under it can come from the
    // created list alone.
    const int16_t silentId = 32;
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        // Created without ListStyle::Notify, the one thing under test; the template's own list has
        // that style.
        const Handle silent = createControl(ControlKind::ListBox, "", WindowStyle::Child | WindowStyle::Visible,
                                            0, 0, 80, 40, dlg, silentId);
        ASSERT_NE(silent, 0);
        listAddString(silent, "first");
        listAddString(silent, "second");
        listAddString(getDlgItem(dlg, SampleId::List), "told");
        driver::pickLine(dlg, silentId, 1);
        driver::doubleClickLine(dlg, silentId, 0);
        EXPECT_EQ(driver::selection(dlg, silentId), 0) << "the person's picks still select";
        // A pick in the list that does notify proves that the log works, so the absence of entries
        // for the silent list means something.
        driver::pickLine(dlg, SampleId::List, 0);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    EXPECT_FALSE(sawCommand(silentId, Notify::SelectionChange));
    EXPECT_FALSE(sawCommand(silentId, Notify::DoubleClick));
    EXPECT_TRUE(sawCommand(SampleId::List, Notify::SelectionChange));
}

TEST_F(PlatformTest, AListBoxRefusesLinesPastItsCapacityWithMinusTwo)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        const Handle list = getDlgItem(dlg, SampleId::List);
        // Each line must answer its own index, so the list is known to be exactly full when the
        // loop ends.
        for (int32_t i = 0; i < ListMaxLines; ++i)
            ASSERT_EQ(listAddString(list, "line"), i);
        EXPECT_EQ(listAddString(list, "one too many"), -2);
        // Inserting at a valid position is refused just like adding at the end, and the count
        // checked next shows that neither call changed the list.
        EXPECT_EQ(listInsertString(list, 0, "one too many"), -2);
        EXPECT_EQ(listGetCount(list), 32767);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

TEST_F(PlatformTest, LinesAddedAtOnceGoAtTheEndAsFarAsThereIsRoom)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        const Handle list = getDlgItem(dlg, SampleId::List);
        listAddString(list, "first");
        EXPECT_EQ(listAddStrings(list, {"second", "third"}), 2) << "the index of the last line";
        EXPECT_EQ(driver::lines(dlg, SampleId::List), (std::vector<std::string>{"first", "second", "third"}));
        // Adding nothing still answers the index of the last line, 2 for three lines, so this
        // answer does not tell how many lines were added.
        EXPECT_EQ(listAddStrings(list, {}), 2) << "nothing to add";

        const std::vector<std::string> many(ListMaxLines, "line");
        // Three lines are already there, so the first 32764 of the 32767 offered go in and three
        // are left over. The -2 therefore does not mean that nothing was added; the count has to
        // be read to know.
        EXPECT_EQ(listAddStrings(list, many), -2) << "three lines did not fit";
        EXPECT_EQ(listGetCount(list), ListMaxLines);
        EXPECT_EQ(driver::lines(dlg, SampleId::List).back(), "line");
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

// Sort is the style under test. The list has no Notify style, as this test looks at the lines and
// not at commands.
const ResourceRegistrar sortedList{DialogTemplate{
    "SortedList", "Sorted", dialogFrame, "Helv", 8, 10, 10, 120, 100,
    {
        {ControlKind::ListBox, SampleId::List, "", 5, 5, 100, 60, WindowStyle::VScroll | ListStyle::Sort},
        {ControlKind::DefaultButton, ButtonId::Ok, "OK", 40, 75, 40, 14},
    }}};

// A list with the Sort style puts every line in its place by its text, capitals
// before small letters, wherever it is asked to go, and answers where it went.
TEST_F(PlatformTest, ASortedListKeepsItsLinesInOrder)
{
    driver::whenDialogOpens("SortedList", [](Handle dlg) {
        const Handle list = getDlgItem(dlg, SampleId::List);
        // The answers trace each placement. "pear" is alone at 0, "apple" goes before it at 0, and
        // "Zebra" goes to 0 although index 2 was asked for, because a capital Z has a smaller
        // character code than a small a.
        EXPECT_EQ(listAddString(list, "pear"), 0);
        EXPECT_EQ(listAddString(list, "apple"), 0);
        EXPECT_EQ(listInsertString(list, 2, "Zebra"), 0);
        // "banana" goes to 2 and "cherry" to 3, but the answer is 4, where "pear" now stands. For
        // a sorted list this index is the end of the list, not the place of the last text passed
        // in.
        EXPECT_EQ(listAddStrings(list, {"banana", "cherry"}), 4) << "the index of the last line";
        EXPECT_EQ(driver::lines(dlg, SampleId::List), (std::vector<std::string>{"Zebra", "apple", "banana", "cherry", "pear"}));
        EXPECT_EQ(listGetText(list, 1), "apple");
        driver::click(dlg, ButtonId::Ok);
    });
    dialogBox(programInstance(), "SortedList", 0, sampleProc);
}

TEST_F(PlatformTest, ASelectedLineIsScrolledIntoView)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        const Handle list = getDlgItem(dlg, SampleId::List);
        for (int32_t i = 0; i < 200; ++i)
            listAddString(list, "line " + std::to_string(i));
        EXPECT_EQ(listGetTopIndex(list), 0);
        listSetCurSel(list, 150);
        // Pending messages are worked off before the top line is read, so the check does not
        // depend on the scrolling being done inside listSetCurSel.
        driver::processPendingMessages();
        const int32_t top = listGetTopIndex(list);
        EXPECT_GT(top, 100);   // the list shows fewer than 50 lines
        EXPECT_LE(top, 150);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

TEST_F(PlatformTest, ComboBoxEntriesAndPicking)
{
    // Starts at -2 because -1 is a real answer, the one for no selection. A value still at -2
    // shows that the actions did not get that far.
    int32_t picked = -2;
    std::string shown;
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        const Handle combo = getDlgItem(dlg, SampleId::Combo);
        comboAddString(combo, "All Debts Simultaneously");
        comboAddString(combo, "Car Loan");
        comboAddString(combo, "Visa");
        EXPECT_EQ(comboGetCurSel(combo), -1);
        EXPECT_EQ(comboSetCurSel(combo, 0), 0);
        // Selecting an entry from the program also puts its text into the combo box's own field.
        EXPECT_EQ(driver::text(dlg, SampleId::Combo), "All Debts Simultaneously");
        // The person's pick, which is what the SelectionChange expected at the end stands for.
        driver::pickLine(dlg, SampleId::Combo, 2);
        picked = comboGetCurSel(combo);
        shown = comboGetLBText(combo, picked);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(shown, "Visa");
    EXPECT_TRUE(sawCommand(SampleId::Combo, Notify::SelectionChange));
}

TEST_F(PlatformTest, LabelsNameTheEditsListsAndCombosForScreenReaders)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        EXPECT_EQ(driver::accessibleName(dlg, SampleId::Name), "Name of Debt");
        // The "$" label stands directly before this field in the template, yet the name comes from
        // the label before that one. A rule that took the nearest label would read out the
        // currency sign.
        EXPECT_EQ(driver::accessibleName(dlg, SampleId::Amount), "Principle Balance");   // not "$"
        // The "Amortize" label stands between the list and the combo box, so template order
        // decides that it names the combo box.
        EXPECT_EQ(driver::accessibleName(dlg, SampleId::Combo), "Amortize");
        EXPECT_EQ(driver::accessibleName(dlg, SampleId::Add), "Add");
        EXPECT_EQ(getWindowText(dlg), "Sample Dialog");
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

TEST_F(PlatformTest, TabWalksTheTemplateOrderAndInitDialogSetsTheFirstFocus)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        // initAnswer is 1 here, which leaves the focus to the window layer. It goes to Name, the
        // first control that takes input, passing over the label before it.
        EXPECT_TRUE(driver::hasFocus(dlg, SampleId::Name));
        driver::pressKey(dlg, Key::Tab);
        EXPECT_TRUE(driver::hasFocus(dlg, SampleId::Amount));
        driver::pressKey(dlg, Key::Tab);
        // The group box between Amount and Monthly takes no focus, so one Tab goes from the one to
        // the other.
        EXPECT_TRUE(driver::hasFocus(dlg, SampleId::Monthly));
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

TEST_F(PlatformTest, AnInitDialogThatSetsTheFocusItselfKeepsIt)
{
    initAnswer = 0;
    // A static member of a local struct is a plain function, which lets this test have its own
    // dialog procedure inside its body.
    struct Focus {
        static int32_t proc(Handle hDlg, Message message, uint16_t wParam, int32_t lParam)
        {
            if (message == Message::InitDialog) {
                setFocus(getDlgItem(hDlg, ButtonId::Ok));
                // 0 tells the window layer that the focus is already set. With 1 it would move to
                // the first field, Name, as the test before this one shows.
                return 0;
            }
            return sampleProc(hDlg, message, wParam, lParam);
        }
    };
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        EXPECT_TRUE(driver::hasFocus(dlg, ButtonId::Ok));
        driver::pressKey(dlg, Key::Return);
    });
    EXPECT_EQ(dialogBox(programInstance(), "Sample", 0, Focus::proc), 10);
}

TEST_F(PlatformTest, DialogUnitsFollowTheTemplateFont)
{
    Rect dialog, name, wide;
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        dialog = getClientRect(dlg);
        name = getClientRect(getDlgItem(dlg, SampleId::Name));
        // Wide is hidden, but a hidden control still has the size its template gives it, so it can
        // be measured.
        wide = getClientRect(getDlgItem(dlg, SampleId::Wide));
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    // 250 x 200 units against 100 x 12 and 200 x 12: the proportions hold to a pixel.
    EXPECT_NEAR(double(wide.right) / name.right, 2.0, 0.02);
    EXPECT_NEAR(double(dialog.right) / name.right, 2.5, 0.03);
    // The tolerance is wide because the edit is low, so one pixel of rounding weighs heavily. With
    // a dialog 400 pixels high, an edit of 24 gives 16.67 and one of 25 gives 16.0.
    EXPECT_NEAR(double(dialog.bottom) / name.bottom, 200.0 / 12, 0.7);
    // An 8-point font gives characters several pixels wide: a unit is more than a pixel.
    EXPECT_GT(dialog.right, 250);
}

TEST_F(PlatformTest, TheDialogPaintsOnceOnOpeningAndNotForItsControls)
{
    driver::whenDialogOpens("Sample", [](Handle dlg) {
        EXPECT_GE(paints, 1);
        const int before = paints;
        // The text change and the redrawn picture each touch a child control. The dialog's own
        // paint count must stay as it is, or a procedure that draws in Paint would redraw
        // everything on each change.
        setDlgItemText(dlg, SampleId::Name, "changed");
        invalidateRect(getDlgItem(dlg, SampleId::Picture), true);
        updateWindow(getDlgItem(dlg, SampleId::Picture));
        driver::processPendingMessages();
        EXPECT_EQ(paints, before);
        invalidateRect(dlg, true);
        // updateWindow has the paint done at once, so the count can be compared on the next line
        // without processing messages first.
        updateWindow(dlg);
        EXPECT_EQ(paints, before + 1);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
}

// ---- Message boxes ----------------------------------------------------------------------

TEST_F(PlatformTest, MessageBoxesAreAnsweredFromTheScriptAndLogged)
{
    // Answers are used up in order, one for each box: No goes to the first and Cancel to the
    // second. They must be set before messageBox is called, since that call does not return until
    // the box is answered.
    driver::answerMessageBoxes({ButtonId::No, ButtonId::Cancel});
    EXPECT_EQ(messageBox(0, "Save Changes", "Current Plan Modified", MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion),
              ButtonId::No);
    EXPECT_EQ(messageBox(0, "Step one", "Tutorial", MessageBoxStyle::OkCancel), ButtonId::Cancel);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    const auto& first = driver::messageBoxes()[0];
    EXPECT_EQ(first.text, "Save Changes");
    EXPECT_EQ(first.caption, "Current Plan Modified");
    // One style argument carries both buttons and icon; the record holds them apart, so each can
    // be checked without masking.
    EXPECT_EQ(first.buttons, MessageBoxStyle::YesNo);
    EXPECT_EQ(first.icon, MessageBoxStyle::IconQuestion);
    EXPECT_EQ(first.answer, ButtonId::No);
    EXPECT_EQ(driver::messageBoxes()[1].icon, MessageBoxStyle::IconNone);
}

// A Yes/No box has no cancel: Escape and its close box leave it open until a button is
// pressed. Boxes with Cancel, or with OK alone, close with Escape as before.
// Under a title bar with its icon and buttons, a caption longer than the text needs
// a box wider than the text would make it.
TEST_F(PlatformTest, AMessageBoxIsWideEnoughForItsCaption)
{
    // Two boxes cover both cases. In the first the caption has 26 characters against 12 in the
    // text, so the caption must set the width; in the second the text is far longer and sets it.
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    messageBox(0, "Save Changes", "Current Debt List Modified", MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion);
    messageBox(0, "A text much longer than its caption, which sets the width of its box", "ERROR:", MessageBoxStyle::Ok);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    const driver::MessageBoxRecord& modified = driver::messageBoxes()[0];
    EXPECT_GE(modified.width, modified.captionWidth + 4 * 24) << modified.caption;
    const driver::MessageBoxRecord& error = driver::messageBoxes()[1];
    EXPECT_GE(error.width, error.captionWidth + 4 * 24) << error.caption;
}

// The two templates are alike except for name and caption, so a difference in size between the
// dialogs can come only from the caption.
const ResourceRegistrar narrowDialogs[] = {
    ResourceRegistrar{DialogTemplate{"NarrowLongCaption", "Determine the Number of Payments", dialogFrame, "Helv", 8, 10, 10, 60, 40,
                                     {{ControlKind::DefaultButton, ButtonId::Ok, "OK", 10, 20, 40, 14}}}},
    ResourceRegistrar{DialogTemplate{"NarrowShortCaption", "Pay", dialogFrame, "Helv", 8, 10, 10, 60, 40,
                                     {{ControlKind::DefaultButton, ButtonId::Ok, "OK", 10, 20, 40, 14}}}},
};

// A dialog narrower than its caption grows to show it whole in the title bar, and its
// controls stay where the template puts them; one wide enough keeps its width.
TEST_F(PlatformTest, ADialogIsWideEnoughForItsCaption)
{
    struct Shown { Rect dialog, ok; std::string caption; };
    // Opens the named dialog, measures it while it is up and closes it with OK. Capturing the
    // local by reference works because dialogBox returns only after the action has run, while
    // shown still exists.
    const auto show = [](const char* templateName) {
        Shown shown;
        driver::whenDialogOpens(templateName, [&](Handle dlg) {
            shown = {getWindowRect(dlg), getWindowRect(getDlgItem(dlg, ButtonId::Ok)), getWindowText(dlg)};
            driver::click(dlg, ButtonId::Ok);
        });
        dialogBox(programInstance(), templateName, 0, sampleProc);
        return shown;
    };
    const Shown longCaption = show("NarrowLongCaption"), shortCaption = show("NarrowShortCaption");
    EXPECT_GE(longCaption.dialog.width(), driver::captionWidth(longCaption.caption) + 4 * 24);
    EXPECT_GT(longCaption.dialog.width(), shortCaption.dialog.width());
    // Compared as offsets from the dialog's corner, so it does not matter where each dialog opens.
    // Growing on the left would shift the button and show up here.
    EXPECT_EQ(longCaption.ok.left - longCaption.dialog.left, shortCaption.ok.left - shortCaption.dialog.left);
    EXPECT_EQ(longCaption.ok.top - longCaption.dialog.top, shortCaption.ok.top - shortCaption.dialog.top);
    EXPECT_EQ(longCaption.ok.width(), shortCaption.ok.width());
    EXPECT_EQ(longCaption.dialog.height(), shortCaption.dialog.height());
    // The program's narrowest captioned dialogs: the two "Determine" dialogs of Evaluate.
    for (const char* name : {"EvaluateDialog", "EvalpobDialog"}) {
        // sampleProc fits these dialogs as well: it needs nothing of their controls beyond an OK
        // button to end with.
        const Shown determine = show(name);
        EXPECT_EQ(determine.caption, "Determine");
        EXPECT_GE(determine.dialog.width(), driver::captionWidth(determine.caption) + 4 * 24) << name;
    }
}

TEST_F(PlatformTest, EscapeAndTheCloseBoxAnswerOnlyABoxThatHasAWayOut)
{
    // tries holds what is done to one box, in order, until something answers it. The Yes/No cases
    // need two entries, as the first must leave the box open. If Escape did close it, the second
    // entry would not decide the answer.
    struct Case { const char* what; uint32_t buttons; std::vector<int32_t> tries; int32_t expected; };
    const Case cases[] = {
        {"Yes/No: Escape, then No", MessageBoxStyle::YesNo, {driver::PressEscape, ButtonId::No}, ButtonId::No},
        {"Yes/No: Escape, then Yes", MessageBoxStyle::YesNo, {driver::PressEscape, ButtonId::Yes}, ButtonId::Yes},
        {"Yes/No: the close box, then Yes", MessageBoxStyle::YesNo, {driver::CloseTheBox, ButtonId::Yes}, ButtonId::Yes},
        {"Yes/No/Cancel: Escape is Cancel", MessageBoxStyle::YesNoCancel, {driver::PressEscape}, ButtonId::Cancel},
        {"OK/Cancel: Escape is Cancel", MessageBoxStyle::OkCancel, {driver::PressEscape}, ButtonId::Cancel},
        {"OK/Cancel: the close box is Cancel", MessageBoxStyle::OkCancel, {driver::CloseTheBox}, ButtonId::Cancel},
        {"OK alone: Escape is OK", MessageBoxStyle::Ok, {driver::PressEscape}, ButtonId::Ok},
    };
    for (const Case& c : cases) {
        // Clears the driver for each case, so the errors checked at the end of the loop belong to
        // this case and not to an earlier one.
        driver::reset();
        driver::answerMessageBoxes(c.tries);
        EXPECT_EQ(messageBox(0, "Save Changes", "Current Plan Modified", c.buttons | MessageBoxStyle::IconQuestion),
                  c.expected) << c.what;
        EXPECT_TRUE(driver::errors().empty()) << c.what;
    }
}

TEST_F(PlatformTest, AMessageBoxInADialogIsOwnedByIt)
{
    Handle dialog = 0;
    driver::answerMessageBoxes({ButtonId::Ok});
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        // Kept for the check after the dialog has closed. By then the handle serves just as a
        // number to compare with the owner in the record.
        dialog = dlg;
        // The style names an icon and no buttons. The box opens inside the dialog's action, so its
        // answer had to be scripted before the dialog was run.
        messageBox(dlg, "Annual Interest Rate required.", "ERROR:", MessageBoxStyle::IconExclamation);
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].owner, dialog);
    EXPECT_EQ(driver::messageBoxes()[0].icon, MessageBoxStyle::IconExclamation);
}

TEST_F(PlatformTest, AnUnexpectedBoxOrDialogIsAFaultOfTheTestNotAHang)
{
    // With no answer scripted, the driver answers by itself instead of waiting for a person. Here
    // that is Yes, and the event is kept as an error.
    EXPECT_EQ(messageBox(0, "Surprise", "Warning", MessageBoxStyle::YesNo), ButtonId::Yes);
    EXPECT_EQ(runSample(), 20);   // closed as with Escape
    EXPECT_EQ(driver::errors().size(), 2u);
    EXPECT_FALSE(driver::hasPendingDialogActions());
    // Both errors were provoked on purpose, so they are cleared before the fixture is torn down.
    driver::reset();
}

// ---- The queue ----------------------------------------------------------------------------

std::vector<std::pair<Message, uint16_t>> windowMessages;

// Records two kinds of message and hands every message on, the recorded ones included, so the
// window otherwise behaves as a default one.
int32_t recordingProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    if (message == Message::Command || message == Message::User)
        windowMessages.push_back({message, wParam});
    return defWindowProc(hWnd, message, wParam, lParam);
}

// Registers the class and creates a window of it without owner or menu. A handle of 0 means
// failure, which is also what createWindow gives for a class name it does not know.
Handle makeRecordingWindow()
{
    WindowClass windowClass;
    windowClass.windowProc = recordingProc;
    windowClass.className = "Recording";
    registerClass(windowClass);
    return createWindow("Recording", "Recording", WindowStyle::Overlapped, UseDefault, UseDefault, 300, 200, 0, 0,
                        programInstance());
}

TEST_F(PlatformTest, AModalDialogKeepsDispatchingMessagesToTheOtherWindows)
{
    // PlatformTest::SetUp does not clear this log, so each test that uses it has to.
    windowMessages.clear();
    const Handle window = makeRecordingWindow();
    ASSERT_NE(window, 0);
    driver::whenDialogOpens("Sample", [window](Handle dlg) {
        // Posting only queues the message. It reaches recordingProc when the next line works off
        // the queue, while the modal dialog is still open.
        postMessage(window, Message::User, 7, 0);
        driver::processPendingMessages();
        EXPECT_EQ(windowMessages.size(), 1u);
        driver::click(dlg, ButtonId::Ok);
    });
    dialogBox(programInstance(), "Sample", window, sampleProc);
    // Still one after the dialog has ended: the message was neither repeated nor lost.
    EXPECT_EQ(windowMessages.size(), 1u);
}

TEST_F(PlatformTest, PostedMessagesComeInOrderAndQuitEndsTheLoop)
{
    windowMessages.clear();
    const Handle window = makeRecordingWindow();
    postMessage(window, Message::User, 1, 0);
    postMessage(window, Message::User, 2, 0);
    postQuitMessage(5);
    // Posted after the quit message, so the loop has already ended when its turn would come. That
    // is why two messages are expected below and not three.
    postMessage(window, Message::User, 3, 0);
    Msg msg;
    // getMessage answers false at the quit message but still fills msg, so the exit code 5 can be
    // read from wParam after the loop.
    while (getMessage(msg))
        dispatchMessage(msg);
    EXPECT_EQ(msg.wParam, 5);
    ASSERT_EQ(windowMessages.size(), 2u);
    EXPECT_EQ(windowMessages[0].second, 1);
    EXPECT_EQ(windowMessages[1].second, 2);
}

TEST_F(PlatformTest, RegisteringAClassTwiceFails)
{
    WindowClass windowClass;
    windowClass.windowProc = recordingProc;
    windowClass.className = "Twice";
    EXPECT_NE(registerClass(windowClass), 0);
    // 0 is the failure answer, so a class name belongs to its first registration.
    EXPECT_EQ(registerClass(windowClass), 0);
    EXPECT_EQ(createWindow("Unknown", "", 0, 0, 0, 10, 10, 0, 0, programInstance()), 0);
}

// ---- Display, cursor, pictures -----------------------------------------------------------------

TEST_F(PlatformTest, TheDriverSimulatesADisplay)
{
    // Width and height differ, so an answer that mixed them up would show.
    driver::simulateDisplay(640, 479, 1, 1);
    EXPECT_EQ(displayCapability(DisplayCapability::Width), 640);
    EXPECT_EQ(displayCapability(DisplayCapability::Height), 479);
    EXPECT_EQ(displayCapability(DisplayCapability::Planes), 1);
    EXPECT_EQ(displayCapability(DisplayCapability::BitsPerPixel), 1);
    driver::useRealDisplay();
    // The real size depends on the machine the test runs on, so all that can be asked is that
    // there is one.
    EXPECT_GT(displayCapability(DisplayCapability::Width), 0);
}

TEST_F(PlatformTest, SettingTheCursorAnswersThePreviousOne)
{
    const Handle wait = loadCursor(StandardCursor::Wait);
    const Handle arrow = loadCursor(StandardCursor::Arrow);
    const Handle before = setCursor(wait);
    EXPECT_EQ(driver::cursorShown(), StandardCursor::Wait);
    // Puts the earlier cursor back and gets the wait cursor's handle in return. Code that shows a
    // wait cursor for a while can restore what was there without knowing what it was.
    EXPECT_EQ(setCursor(before), wait);
    EXPECT_EQ(driver::cursorShown(), StandardCursor::Arrow);
    EXPECT_NE(wait, arrow);
}

TEST_F(PlatformTest, APictureOfADialogIsSaved)
{
    // The process id in the name keeps test runs going on at the same time from writing the same
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("owezap_sample_dialog_" + std::to_string(getpid()) + ".png");
    // A file left by an earlier run could otherwise pass the size check although nothing was saved
    // this time.
    std::filesystem::remove(path);
    driver::whenDialogOpens("Sample", [&](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, path.string()));
        driver::click(dlg, ButtonId::Ok);
    });
    runSample();
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

// ---- The file dialog's listing ---------------------------------------------------------------

class DirectoryListing : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Remembered for two uses: the test compares with it to show that listing a folder leaves
        // the working folder alone, and TearDown goes back to it.
        start = std::filesystem::current_path();
        // Other checkouts may run the same test at the same time.
        root = std::filesystem::temp_directory_path() / ("owezap_listing_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        // The folders come before the files because an output stream does not create missing
        // folders; "plans/may.pln" would silently not be written.
        std::filesystem::create_directories(root / "plans");
        std::filesystem::create_directories(root / "archive");
        for (const char* name : {"home.dbt", "car.dbt", "notes.txt", "plans/may.pln"})
            std::ofstream(root / name) << "x\n";
    }
    void TearDown() override
    {
        // The process leaves the folder tree before it is deleted, so it cannot be left standing
        // in a removed folder. The base class is torn down last, the reverse of SetUp.
        std::filesystem::current_path(start);
        std::filesystem::remove_all(root);
        PlatformTest::TearDown();
    }
    std::filesystem::path start, root;
};

TEST_F(DirectoryListing, ListsMatchingFilesThenDirectoriesAndEntersThem)
{
    // This text goes both ways. dlgDirList takes a folder and a pattern in it and leaves just the
    // pattern, here "*.dbt", while the folder part comes back in folder.
    std::string nameBuffer = (root / "*.dbt").string();
    std::string folder;
    driver::whenDialogOpens("SampleFiles", [&](Handle dlg) {
        EXPECT_TRUE(dlgDirList(dlg, nameBuffer, folder, SampleId::Files, SampleId::Directory, true));
        EXPECT_EQ(nameBuffer, "*.dbt");
        // Matching files come first by name, then the parent folder, then the subfolders by name.
        // "notes.txt" does not fit the pattern; folders are listed whatever the pattern is and end
        // in a slash.
        EXPECT_EQ(driver::lines(dlg, SampleId::Files),
                  (std::vector<std::string>{"car.dbt", "home.dbt", "../", "archive/", "plans/"}));
        EXPECT_EQ(driver::text(dlg, SampleId::Directory), root.string());
        EXPECT_EQ(folder, root.string());

        std::string selected;
        listSetCurSel(getDlgItem(dlg, SampleId::Files), 4);
        // True means the selected line is a folder to go into, false that it is a file. The text
        // is filled in both cases, so the caller decides by the answer what to do with it.
        EXPECT_TRUE(dlgDirSelect(dlg, selected, SampleId::Files));
        EXPECT_EQ(selected, "plans/");
        listSetCurSel(getDlgItem(dlg, SampleId::Files), 1);
        EXPECT_FALSE(dlgDirSelect(dlg, selected, SampleId::Files));
        EXPECT_EQ(selected, "home.dbt");

        // A relative path starts from folder as the last successful call left it, not from the
        // process's working folder. Here it leads from the root into "plans", which has no
        // subfolders, so "../" is its only folder line.
        nameBuffer = "plans/*.pln";
        EXPECT_TRUE(dlgDirList(dlg, nameBuffer, folder, SampleId::Files, SampleId::Directory, true));
        EXPECT_EQ(driver::lines(dlg, SampleId::Files), (std::vector<std::string>{"may.pln", "../"}));
        EXPECT_EQ(folder, (root / "plans").string());

        nameBuffer = "../car.dbt";   // a double-clicked file: the only one listed
        EXPECT_TRUE(dlgDirList(dlg, nameBuffer, folder, SampleId::Files, SampleId::Directory, true));
        EXPECT_EQ(nameBuffer, "car.dbt");
        EXPECT_EQ(driver::lines(dlg, SampleId::Files).front(), "car.dbt");
        EXPECT_EQ(folder, root.string());

        nameBuffer = "missing/*.dbt";
        EXPECT_FALSE(dlgDirList(dlg, nameBuffer, folder, SampleId::Files, SampleId::Directory, true));
        // After a failure both texts are as they were before the call, so the dialog can go on
        // from the folder it last listed.
        EXPECT_EQ(nameBuffer, "missing/*.dbt");
        EXPECT_EQ(folder, root.string());
        EXPECT_EQ(std::filesystem::current_path(), start) << "the process's working folder never changes";
        driver::click(dlg, ButtonId::Ok);
    });
    dialogBox(programInstance(), "SampleFiles", 0, sampleProc);
}

}
}

namespace owezap {
namespace {

using namespace platform;

// ---- Top-level windows: menus and keys through the program's queue ----------------------

namespace MainId {
// Menu ids are unsigned to match wParam of the Command message. Plan is signed like the other
// control ids, since it names the list box.
constexpr uint16_t Open = 103, Exit = 101, Begin = 117, Order = 119;
constexpr int16_t Plan = 140;
}

// Popups have no id of their own and send no command; driver::menuLines reports them with id 0.
// Order stands directly on the bar, so a bar item can be a command as well as a popup. The text
// after the tab in "&Begin" is the key shown beside it.
const ResourceRegistrar sampleMenu{MenuTemplate{
    "SampleMenu",
    {
        menuPopup("&File", {menuCommand("&Open...", MainId::Open), menuSeparator(), menuCommand("E&xit", MainId::Exit)}),
        menuPopup("&Help", {menuPopup("&Tutorial", {menuCommand("&Begin\tF1", MainId::Begin)})}),
        menuCommand("&Order", MainId::Order),
    }}};

// Keeps lParam whole, because the double click test reads both of its words: the control's handle
// from the low one and the notification code from the high one.
std::vector<std::pair<uint16_t, int32_t>> mainCommands;

int32_t mainProc(Handle hWnd, Message message, uint16_t wParam, int32_t lParam)
{
    if (message == Message::Command)
        mainCommands.push_back({wParam, lParam});
    // Ends the message loop when the window goes. Without this, runUntilClosed would wait in
    // getMessage without end.
    if (message == Message::Destroy)
        postQuitMessage(0);
    return defWindowProc(hWnd, message, wParam, lParam);
}

// Sets up a main window filled by a list box, with no dialog involved. Each test acts on it,
// checks what is still queued where that matters, and finishes with runUntilClosed, which carries
// out the rest and closes the window.
class TopLevelTest : public testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        mainCommands.clear();
        WindowClass windowClass;
        windowClass.windowProc = mainProc;
        windowClass.menuName = "SampleMenu";
        windowClass.className = "SampleMain";
        // A fatal failure in SetUp keeps the test body from running, so the tests may use window
        // and list without checking them again.
        ASSERT_NE(registerClass(windowClass), 0);
        window = createWindow("SampleMain", "Sample", WindowStyle::Overlapped, UseDefault, UseDefault, 500, 300, 0, 0,
                              programInstance());
        ASSERT_NE(window, 0);
        showWindow(window, ShowCommand::ShowNormal);
        // Measured after the window exists and is shown, so the list box can be created at exactly
        // the size of the area inside the frame.
        const Rect client = getClientRect(window);
        list = createControl(ControlKind::ListBox, "", WindowStyle::Child | WindowStyle::Visible | WindowStyle::VScroll |
                             ListStyle::Notify | ListStyle::UseTabStops, 0, 0, client.right, client.bottom, window, MainId::Plan);
        ASSERT_NE(list, 0);
    }
    void runUntilClosed()
    {
        // Close is posted, not carried out at once, so it queues behind the commands and keys
        // already waiting and those are handled first. The default handling then destroys the
        // window, and mainProc answers that with the quit message that ends the loop.
        postMessage(window, Message::Close, 0, 0);
        Msg msg;
        while (getMessage(msg)) {
            translateMessage(msg);
            dispatchMessage(msg);
        }
    }
    Handle window = 0, list = 0;
};

TEST_F(TopLevelTest, TheMenuBarShowsTheTemplatesItemsAndPostsTheirCommands)
{
    const std::vector<driver::MenuLine> expected = {
        {0, "&File", 0}, {MainId::Open, "&Open...", 1}, {MainId::Exit, "E&xit", 1},
        {0, "&Help", 0}, {0, "&Tutorial", 1}, {MainId::Begin, "&Begin\tF1", 2},
        {MainId::Order, "&Order", 0},
    };
    const auto lines = driver::menuLines(window);
    // Fatal, because the loop below uses one index for both lists and would read past the shorter
    // one.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].id, expected[i].id) << i;
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
        EXPECT_EQ(lines[i].depth, expected[i].depth) << i;
    }
    EXPECT_TRUE(driver::chooseMenuItem(window, MainId::Order));
    // Choosing an item only queues its command, so code that runs right after the choice must not
    // expect it to be done.
    EXPECT_TRUE(mainCommands.empty());   // posted: carried out by the loop
    runUntilClosed();
    ASSERT_EQ(mainCommands.size(), 1u);
    EXPECT_EQ(mainCommands[0].first, MainId::Order);
}

TEST_F(TopLevelTest, KeysReachTheListBoxThroughTheQueue)
{
    for (const char* line : {"January 5, 1992\tpay $100.00 to Car Loan", "February 5, 1992\t", "March 5, 1992\tx"})
        listAddString(list, line);
    listSetCurSel(list, 0);
    setFocus(list);
    // The key is given to the window, but the list box has the focus and is the one that acts on
    // it.
    driver::pressKey(window, Key::Down);
    EXPECT_EQ(listGetCurSel(list), 0);   // still in the queue
    driver::processPendingMessages();
    EXPECT_EQ(listGetCurSel(list), 1);
    // The tab at the end of the line is kept, although nothing follows it.
    EXPECT_EQ(listGetText(list, 1), "February 5, 1992\t");
    runUntilClosed();
}

TEST_F(TopLevelTest, ADoubleClickOnALineIsCommandOneFortyWithCodeTwo)
{
    listAddString(list, "only line");
    driver::doubleClickLine(window, MainId::Plan, 0);
    // No loop has run yet, so the list box's notification reaches mainProc directly, unlike a menu
    // command, which waits in the queue.
    ASSERT_FALSE(mainCommands.empty());
    // The last command is the one to look at, because a double click reports the changed selection
    // before it.
    EXPECT_EQ(mainCommands.back().first, MainId::Plan);
    EXPECT_EQ(highWord(mainCommands.back().second), Notify::DoubleClick);
    EXPECT_EQ(lowWord(mainCommands.back().second), list);
    runUntilClosed();
}

TEST_F(TopLevelTest, ListingsAreInAFontWhoseBlankIsHalfADigit)
{
    const int32_t digit = driver::textWidth(window, MainId::Plan, "0");
    ASSERT_GT(digit, 0);
    // The digits tried are all as wide as "0". Together with the blank check below, a number can
    // be lined up by putting two blanks in place of each missing digit.
    for (const char* other : {"1", "4", "7", "9"})
        EXPECT_EQ(driver::textWidth(window, MainId::Plan, other), digit) << other;
    EXPECT_EQ(driver::textWidth(window, MainId::Plan, "  "), digit);
    runUntilClosed();
}

}
}

namespace owezap {
namespace {

using namespace platform;

// The empty font name and size 0 select system-font units. The label covers the full 320 x 240
// units, so no part of the dialog itself is left bare, which is the case the paint test needs.
const ResourceRegistrar fullScreen{DialogTemplate{
    "SampleFullScreen", "", WindowStyle::Popup | WindowStyle::Maximize, "", 0, 0, 0, 320, 240,
    {
        {ControlKind::Static, 4, "", 0, 0, 320, 240, StaticStyle::Center},
        {ControlKind::DefaultButton, ButtonId::Ok, "OK", 290, 10, 20, 20},
    }}};

// Ends with 1 on OK and keeps no log, so the tests here do not depend on the state PlatformTest
// resets. InitDialog is answered with 1, which leaves the focus to the window layer; Cancel is
// ignored.
int32_t endOnOk(Handle hDlg, Message message, uint16_t wParam, int32_t)
{
    if (message == Message::Command && wParam == ButtonId::Ok)
        return endDialog(hDlg, 1);
    return message == Message::InitDialog;
}

// A template without a font is in system-font units: the full-screen templates cover
// the display they were made for.
using FullScreenTest = testing::UiTest;

int fullScreenPaints = 0;

TEST_F(FullScreenTest, ADialogCoveredByItsControlsStillPaintsWhenItAppears)
{
    // Reset here because this fixture is just another name for UiTest, which knows nothing of the
    // counter.
    fullScreenPaints = 0;
    // Captures nothing, so it can be passed as a plain dialog procedure; that is why the counter
    // is at file level.
    auto proc = [](Handle hDlg, Message message, uint16_t wParam, int32_t lParam) -> int32_t {
        if (message == Message::Paint)
            ++fullScreenPaints;
        return endOnOk(hDlg, message, wParam, lParam);
    };
    driver::simulateDisplay(640, 480, 1, 8);
    // -1 cannot be a count, so it shows if the action did not run at all.
    int paintsBeforeActions = -1;
    driver::whenDialogOpens("SampleFullScreen", [&](Handle dlg) {
        // Taken before the driver does anything to the dialog, so the one paint expected comes
        // from its opening alone.
        paintsBeforeActions = fullScreenPaints;
        driver::click(dlg, ButtonId::Ok);
    });
    dialogBox(programInstance(), "SampleFullScreen", 0, proc);
    EXPECT_EQ(paintsBeforeActions, 1);
}

TEST_F(FullScreenTest, SystemFontUnitsCoverTheDisplayOfTheirTime)
{
    struct Case { int32_t width, height; int32_t areaWidth, areaHeight; };
    // A unit is a quarter of the character width and an eighth of its height. At 640 x 480 that
    // gives 320 * 8 / 4 = 640 and 240 * 16 / 8 = 480; at 800 x 600, 320 * 10 / 4 = 800 and 240 *
    // 20 / 8 = 600. The 1024 x 768 case keeps the larger font, so the controls stay at 800 x 600
    // while the dialog fills the display.
    const Case cases[] = {
        {640, 480, 640, 480},    // 8 x 16 pixels per 4 x 8 units
        {800, 600, 800, 600},    // 10 x 20
        {1024, 768, 800, 600},
    };
    for (const Case& c : cases) {
        // Set before the dialog opens, as the size of a unit depends on the display it opens on.
        driver::simulateDisplay(c.width, c.height, 1, 8);
        Rect dialog, area;
        driver::whenDialogOpens("SampleFullScreen", [&](Handle dlg) {
            dialog = getClientRect(dlg);
            area = getClientRect(getDlgItem(dlg, 4));
            driver::pressKey(dlg, Key::Return);
        });
        EXPECT_EQ(dialogBox(programInstance(), "SampleFullScreen", 0, endOnOk), 1);
        EXPECT_EQ(dialog.right, c.width);   // maximized: the whole display
        EXPECT_EQ(dialog.bottom, c.height);
        EXPECT_EQ(area.right, c.areaWidth) << c.width;
        EXPECT_EQ(area.bottom, c.areaHeight) << c.width;
    }
}

}
}

namespace owezap {
namespace {

using namespace platform;

// A dialog that does not handle Command 2 cannot be left with Escape or the close box.
int32_t okOnly(Handle hDlg, Message message, uint16_t wParam, int32_t)
{
    // Any other command, Cancel included, falls through to the last line and is answered with 0,
    // so the dialog stays open.
    if (message == Message::Command && wParam == ButtonId::Ok)
        return endDialog(hDlg, 1);
    return message == Message::InitDialog;
}

using EscapeTest = testing::UiTest;

TEST_F(EscapeTest, EscapeLeavesADialogOpenThatIgnoresCommandTwo)
{
    // Starts false, so the test also fails if the action is not run.
    bool openAfterEscape = false;
    driver::whenDialogOpens("SampleFiles", [&](Handle dlg) {
        driver::pressKey(dlg, Key::Escape);
        // Works off whatever Escape may have queued, so a delayed close would be noticed before
        // the state is read.
        driver::processPendingMessages();
        openAfterEscape = isWindowVisible(dlg) && driver::activeDialog() == dlg;
        // Return presses the default button OK, the way out that okOnly accepts, and the 1
        // expected below shows that the dialog ended through it and not through Escape.
        driver::pressKey(dlg, Key::Return);
    });
    EXPECT_EQ(dialogBox(programInstance(), "SampleFiles", 0, okOnly), 1);
    EXPECT_TRUE(openAfterEscape);
    // 0 stands for no dialog: once dialogBox has returned, the driver must not still hold the
    // closed one as active.
    EXPECT_EQ(driver::activeDialog(), 0);
}

}
}
