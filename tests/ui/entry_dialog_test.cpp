// The debt information entry dialog and its Determine dialogs, used as a person would:
// typing into the fields, choosing the type, walking the list and evaluating.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debts/debt_list.h"
#include "debts/entry_ids.h"
#include "debts/number_text.h"
#include "debts/sample_debts.h"
#include "debts/ui/oz_info_entry.h"
#include "display/shell_globals.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "resources/todo_menu.h"
#include "tests/ui/main_window_session.h"
#include "tests/ui/tutorial_scripts.h"

namespace owezap {
namespace {

namespace driver = platform::driver;
namespace ButtonId = platform::ButtonId;
namespace MessageBoxStyle = platform::MessageBoxStyle;
using namespace EntryId;

// The tests compare whole box texts with EXPECT_EQ, so the space before the line break counts too.
// An empty form of the monthly type gets this text from Add and from Evaluate alike.
const std::string threeFieldsText =
    "Requires that three of the following fields are filled in with valid entries: \n"
    "Balance, interest, payment, and number of payments";
// The percentage type has a percent and a minimum in place of a payment, so its empty form is
// refused with a text of its own.
const std::string percentFieldsText =
    "Requires that the following fields are filled in with valid entries: \n"
    "Balance, interest, percent of balance, and minimum payment";

// What a person types into the dialog; empty texts are not typed.
struct Typed {
    // A case that names no type is a monthly debt. The type's value is also the id of its radio
    // button, which is why typeDebt can click it directly.
    DebtType type = DebtType::FixedMonthly;
    // The cases fill these with designated initializers, which C++ accepts only in the order of
    // declaration: a case giving both must write .number before .percent, and .minimum before
    // .firstDay. A new member therefore belongs where existing cases can still name theirs in
    // order.
    std::string name{}, principal{}, rate{}, payment{}, number{}, percent{}, minimum{}, firstDay{}, secondDay{};
};

// An empty text leaves the control as it is and does not clear it. A test that types over a shown
// debt keeps the old text of the fields it does not name; to empty a field, call
// driver::replaceText with "" directly.
void typeInto(Handle dlg, int id, const std::string& text)
{
    if (!text.empty())
        driver::replaceText(dlg, int16_t(id), text);
}

// Chooses the type first, so that its fields are shown.
// 526.54 rounds the mortgage's payment down: the listing pays a 361st.
constexpr const char* mortgageWarning =
    "526.54 \xc3\x97 360 at 10.00 % leaves 6.65 owed after the last payment; the listing adds a payment of 6.71.";

// Types just the terms the chosen type has controls for. A control id of 0 in termControls means
// that the type has no such field, so a percent given for a monthly debt is passed over without a
// failure. The first due day and the number of payments are typed without that check, because the
// three types share them.
void typeDebt(Handle dlg, const Typed& typed)
{
    // The click comes before the typing because it decides which term group is shown; the ids used
    // below belong to that group.
    driver::click(dlg, int16_t(typed.type));
    // The same term has a different control in each group: the number of payments goes to
    // MonthlyNumberOfPayments for a monthly debt and to PercentageNumberOfPayments for a
    // percentage one.
    const TermControls& terms = termControls(typed.type);
    typeInto(dlg, NameOfDebt, typed.name);
    typeInto(dlg, PrincipleBalance, typed.principal);
    typeInto(dlg, InterestRate, typed.rate);
    if (terms.payment) typeInto(dlg, terms.payment, typed.payment);
    if (terms.percent) typeInto(dlg, terms.percent, typed.percent);
    if (terms.minimum) typeInto(dlg, terms.minimum, typed.minimum);
    typeInto(dlg, terms.firstDay, typed.firstDay);
    if (terms.secondDay) typeInto(dlg, terms.secondDay, typed.secondDay);
    typeInto(dlg, terms.numberOfPayments, typed.number);
}

// Terms that draw no warning, for tests about something else. At 1.5 % a month, 23 payments of
// 100.00 leave 95.65 for the 24th, so the debt costs 2395.65 and is paid off within its 24
// payments.
Typed visa() { return {.name = "Visa", .principal = "2000", .rate = "18", .payment = "100", .number = "24"}; }

// Test names from the cases' descriptions: "only a name" is OnlyAName.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    // GoogleTest takes letters and digits in these names and wants them unique within a suite, so
    // two cases of one table may not differ by punctuation or spacing alone.
    std::string name;
    // Set again by any character that is not a letter or digit, so the next one is capitalized:
    // "semi-monthly" gives SemiMonthly, and "a month's balance" gives AMonthSBalance.
    bool isWordStart = true;
    for (const char* c = info.param.what; *c; ++c) {
        // The cast matters for bytes above 127: where char is signed they would be negative, which
        // isalnum and toupper may not be given.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += isWordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            isWordStart = false;
        } else {
            isWordStart = true;
        }
    }
    return name;
}

std::string text(Handle dlg, int id) { return driver::text(dlg, int16_t(id)); }
bool visible(Handle dlg, int id) { return driver::isVisible(dlg, int16_t(id)); }

// Gives the names in the order of the list, so comparing the result checks the order, the count
// and the absence of other debts at once.
std::vector<std::string> namesOf(const DebtList& list)
{
    std::vector<std::string> names;
    list.forEach([&](const Debt* debt) { names.push_back(debt->Name_of_Debt.value()); });
    return names;
}

// Gives text rounded to cents, so the tests compare what a person would read and not the bits of a
// double. A field without a value gives "unset", which keeps it apart from a real 0.00.
std::string money(const Field<double>& field) { return field.isSet() ? formatTwoDecimals(field.valueOr(0)) : "unset"; }

// Runs the dialog inside the test: session plans what the person does, opens the dialog and
// returns after it is closed, so checks inside the actions see the dialog and checks after session
// see the main list. The two lists and the tutorial switch are globals, which SetUp and TearDown
// both reset. Boxes are recorded for the whole test, and their answers have to be planned before
// the click that raises them.
class EntryDialog : public testing::UiTest {
protected:
    // The base class goes first, then the globals are brought to a known state, whatever ran
    // before in the same process.
    void SetUp() override
    {
        UiTest::SetUp();
        tutorialOn = false;
        clearList(mainDebtList);
        clearList(workingDebtList);
        // Reset after the clearing, so the test starts with an unmodified list whatever clearing
        // does to the flag.
        mainDebtList.modified = false;
    }
    void TearDown() override
    {
        // Catches a test that passes because nothing happened. If evaluate plans a Determine
        // dialog and Evaluate refuses before opening it, the planned action is still waiting here
        // and the test fails.
        EXPECT_FALSE(driver::hasPendingDialogActions()) << "a dialog the test planned did not open";
        tutorialOn = false;
        clearList(mainDebtList);
        clearList(workingDebtList);
        mainDebtList.modified = false;
        UiTest::TearDown();
    }

    // The count is of the boxes of the whole test up to the call, and each must be the mortgage's
    // warning, so this suits tests in which no other box appears.
    void expectMortgageWarnings(std::size_t count)
    {
        // ASSERT leaves this helper but not the test that called it; on a wrong count the loop is
        // skipped and the test goes on.
        ASSERT_EQ(driver::messageBoxes().size(), count);
        for (const driver::MessageBoxRecord& box : driver::messageBoxes()) {
            EXPECT_EQ(box.text, mortgageWarning);
            EXPECT_EQ(box.caption, "Warning");
        }
    }

    // Runs the dialog with the person's actions; answers its result.
    int16_t session(bool modifyMode, std::function<void(Handle)> actions)
    {
        // Planned before the dialog opens, because runInformationEntry does not return until it is
        // closed. The actions must therefore end with a click that closes it, Ok or Cancel. They
        // may capture the test's locals by reference, since those outlive the call.
        driver::whenDialogOpens("OZInfoEntry", [actions](Handle dlg) { actions(dlg); });
        return runInformationEntry(0, modifyMode);
    }

    // The two sample loans in the main list, for Information Modify.
    void holdTwoLoans()
    {
        // Tests rely on this order: the car loan is at 0 and is shown first in modify mode, the
        // mortgage is at 1 and one Next away.
        mainDebtList.add(sampleDebt(SampleDebt::CarLoan));
        mainDebtList.add(sampleDebt(SampleDebt::HomeMortgage));
        // Adding is preparation here, not an edit of the person. Without the reset, a test could
        // not tell from the flag whether the dialog changed the list.
        mainDebtList.modified = false;
    }

    // Clicks Evaluate and makes the choice in the Determine dialog of the type.
    void evaluate(Handle dlg, DebtType type, DetermineChoice choice)
    {
        // The percentage type has a Determine dialog of its own, since it has no payment to solve
        // for.
        const char* name = type == DebtType::PercentOfBalance ? "EvalpobDialog" : "EvaluateDialog";
        // Planned before the click below, which comes back only when the Determine dialog is
        // closed. Callers can thus read the solved field on the next line. The choice is captured
        // by value, as the plan is stored before it runs.
        driver::whenDialogOpens(name, [choice](Handle determine) {
            // Looks the radio button up by the choice in the dialog's own table, so that the tests
            // name choices and not control ids.
            driver::click(determine, buttonOfValue(determineButtons, choice));
            driver::click(determine, DetermineId::Ok);
        });
        driver::click(dlg, Evaluate);
    }

    // For tests that expect exactly one box. It reports any other count as a failure and still
    // returns a record, so that the caller's checks of text and caption can follow.
    const driver::MessageBoxRecord& onlyBox()
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that has a result.
        EXPECT_EQ(driver::messageBoxes().size(), 1u);
        // Static, so the reference returned when there is no box stays valid. Its empty text then
        // fails the caller's comparison instead of crashing the test.
        static const driver::MessageBoxRecord none{};
        return driver::messageBoxes().empty() ? none : driver::messageBoxes().back();
    }
};

// ---- The template ----------------------------------------------------------------------------

// The ids the dialog's code names are the template's, and the three term groups share
// one place, so that showing one covers the others.
TEST(EntryTemplate, HoldsEveryControlTheDialogNames)
{
    // Read straight from the resources without opening a window, so this test needs no fixture and
    // no planned actions.
    const platform::DialogTemplate* entry = platform::findDialogTemplate("OZInfoEntry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->caption, "Owezap Information Entry");
    EXPECT_EQ(entry->fontName, "Helv");
    EXPECT_EQ(entry->fontPointSize, 8);
    EXPECT_EQ((std::vector<int>{entry->x, entry->y, entry->width, entry->height}), (std::vector<int>{10, 10, 250, 240}));
    // Gives the first control with the id, or null when the template has none. That null is what
    // the checks below turn into a failure naming the id.
    auto find = [entry](int id) -> const platform::ControlTemplate* {
        for (const platform::ControlTemplate& control : entry->controls)
            if (control.id == id)
                return &control;
        return nullptr;
    };
    for (DebtType type : {DebtType::FixedMonthly, DebtType::FixedSemiMonthly, DebtType::PercentOfBalance}) {
        const TermControls& terms = termControls(type);
        for (int id : terms.group)
            EXPECT_NE(find(id), nullptr) << id;
        // The first id of a term group has to be its frame; the other ids of the group are looked
        // up but their kinds are not checked here.
        const platform::ControlTemplate* group = find(terms.group.front());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->kind, platform::ControlKind::GroupBox);
        // The three frames must have this same corner. A group moved on its own would no longer
        // lie over the place of the one it replaces when the type changes.
        EXPECT_EQ(std::make_pair(group->x, group->y), std::make_pair(int16_t(4), int16_t(131)));
        // The type's value doubles as the id of its radio button, and typeDebt depends on that.
        const platform::ControlTemplate* button = find(int(type));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->kind, platform::ControlKind::RadioButton);
    }
    // Walks the whole id range, skipping the ids no control has. From 414 to 433 there are 20 ids,
    // two of them unused, which leaves the 18 edits expected below.
    int edits = 0;
    for (int id = FirstEdit; id <= LastEdit; ++id)
        if (const platform::ControlTemplate* control = find(id)) {
            // A control of another kind with an id inside the range fails here, so the range from
            // FirstEdit to LastEdit can be treated as edits throughout.
            EXPECT_EQ(control->kind, platform::ControlKind::Edit) << id;
            ++edits;
        }
    EXPECT_EQ(edits, 18) << "414 to 433 without 423 and 424";
    for (int id : {Ok, Cancel, Next, Previous, Evaluate, Add, Delete, Update})
        EXPECT_NE(find(id), nullptr) << id;
    EXPECT_EQ(find(Ok)->kind, platform::ControlKind::DefaultButton);
}

// ---- Entry and modify: what reaches the main list ----------------------------------------

TEST_F(EntryDialog, ThreeDebtsAddedThenOkAreTheMainListInTheirOrder)
{
    // An old debt to be replaced: entry mode builds a new list, so the mortgage must be gone from
    // the main list after OK and the three added debts must stand alone.
    mainDebtList.add(sampleDebt(SampleDebt::HomeMortgage));
    mainDebtList.modified = false;
    session(false, [](Handle dlg) {
        Typed first = visa();
        typeDebt(dlg, first);
        driver::click(dlg, Add);
        // Add has emptied the fields, so the terms of the debt before cannot slip into this one.
        typeDebt(dlg, {.type = DebtType::FixedSemiMonthly, .name = "Boat", .principal = "25000", .rate = "15",
                       .payment = "500.95", .number = "60", .firstDay = "6", .secondDay = "21"});
        driver::click(dlg, Add);
        typeDebt(dlg, {.type = DebtType::PercentOfBalance, .name = "Store Card", .principal = "1000", .rate = "15",
                       .number = "66", .percent = "5", .minimum = "10", .firstDay = "1"});
        driver::click(dlg, Add);
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Visa", "Boat", "Store Card"}));
    EXPECT_TRUE(mainDebtList.modified);
    // OK hands the edited debts over to the main list and leaves nothing behind in the edit
    // buffer.
    EXPECT_TRUE(workingDebtList.isEmpty);
    EXPECT_TRUE(driver::messageBoxes().empty());
    // Looked up by position and checked for null first, because the lines below read through the
    // pointer.
    const Debt* boat = mainDebtList.at(1);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->Type_of_Debt.valueOr(DebtType::FixedMonthly), DebtType::FixedSemiMonthly);
    EXPECT_EQ(boat->Day_Second_Payment_Due.valueOr(0), 21);
    // 59 payments of 500.95 make 29556.05; with the last one of 500.86 the loan costs 30056.91,
    // which is 5056.91 more than the 25000.00 borrowed.
    EXPECT_EQ(money(boat->Total_Interest_on_Debt), "5056.91") << "the 60th payment pays only the 500.86 left";
}

// Whatever is left in the edit buffer when the dialog opens (by a dialog before it)
// is not the list it edits: entry starts a new list, modify a copy of the main one.
TEST_F(EntryDialog, EachOpeningEditsItsOwnListWhateverWasLeftBefore)
{
    struct Case { const char* what; bool modifyMode; std::vector<std::string> kept; };
    const Case cases[] = {
        {"entry: the debts added and no others", false, {"Visa"}},
        {"modify: the main list's debts", true, {"Car Loan", "Home Mortgage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the result of the case before has to go before the two
        // loans are put back.
        clearList(mainDebtList);
        holdTwoLoans();
        // Left in the edit buffer as if by an earlier dialog. If an opening failed to start
        // afresh, this debt's name would turn up in the main list below.
        auto leftOver = sampleDebt(SampleDebt::CreditCard);
        leftOver->Principle_Balance.set(0.0);
        workingDebtList.add(std::move(leftOver));
        session(c.modifyMode, [&c](Handle dlg) {
            // Entry mode needs a debt of its own to show that the two loans in the main list were
            // replaced; modify mode is closed without any change.
            if (!c.modifyMode) {
                typeDebt(dlg, visa());
                driver::click(dlg, Add);
            }
            driver::click(dlg, Ok);
        });
        EXPECT_EQ(namesOf(mainDebtList), c.kept);
        EXPECT_TRUE(workingDebtList.isEmpty);
    }
}

TEST_F(EntryDialog, ModifyWithEditsThenCancelLeavesTheMainListAsItWas)
{
    holdTwoLoans();
    // Goes through Update, Delete and Add before cancelling, so each way of changing the list is
    // shown to work on the copy.
    const int16_t result = session(true, [](Handle dlg) {
        EXPECT_EQ(text(dlg, NameOfDebt), "Car Loan") << "the first debt is shown";
        driver::replaceText(dlg, NameOfDebt, "Renamed");
        driver::click(dlg, Update);
        driver::click(dlg, Next);
        driver::click(dlg, Delete);
        typeDebt(dlg, visa());
        driver::click(dlg, Add);
        driver::click(dlg, Cancel);
    });
    // The result tells whether the dialog ran, not whether its changes were kept: a cancelled
    // dialog gives 1, and one that could not open on an empty list gives 0.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Car Loan", "Home Mortgage"}));
    EXPECT_EQ(money(mainDebtList.at(1)->Amount_of_Payment), "526.54");
    // Edits that were thrown away must not make the program offer to save the list.
    EXPECT_FALSE(mainDebtList.modified);
    EXPECT_TRUE(workingDebtList.isEmpty);
}

TEST_F(EntryDialog, ModifyOnAnEmptyListSaysSoAndCloses)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    // Called directly and not through session, because no dialog opens here: actions planned for
    // it would stay pending and fail TearDown.
    const int16_t result = runInformationEntry(0, true);
    EXPECT_EQ(result, 0);
    const driver::MessageBoxRecord& box = onlyBox();
    EXPECT_EQ(box.text, "The debt list is empty, unable to modify.");
    EXPECT_EQ(box.caption, "ERROR:");
    EXPECT_EQ(box.icon, MessageBoxStyle::IconExclamation);
    EXPECT_TRUE(mainDebtList.isEmpty);
}

// Commands 110 and 111 of the main window open the dialog in its two modes.
class EntryFromMainWindow : public testing::MainWindowSession {
protected:
    // This fixture does not derive from EntryDialog, so it resets the main list itself, after the
    // base class has set up.
    void SetUp() override
    {
        MainWindowSession::SetUp();
        clearList(mainDebtList);
        mainDebtList.modified = false;
    }
    void TearDown() override
    {
        clearList(mainDebtList);
        mainDebtList.modified = false;
        MainWindowSession::TearDown();
    }
};

TEST_F(EntryFromMainWindow, InformationEntryStartsANewListAndModifyEditsIt)
{
    open(1024, 768);
    mainDebtList.add(sampleDebt(SampleDebt::CarLoan));
    // With the flag set, OK in entry mode would first ask "Save Changes" before replacing the car
    // loan, and no answer to that is planned here.
    mainDebtList.modified = false;
    // The plan has to be in place before choose, which runs the command and comes back after the
    // dialog is closed.
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        EXPECT_EQ(text(dlg, NameOfDebt), "") << "entry starts empty";
        EXPECT_FALSE(visible(dlg, Next));
        typeDebt(dlg, visa());
        driver::click(dlg, Add);
        driver::click(dlg, Ok);
    });
    choose(MenuId::InformationEntry);
    EXPECT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Visa"});
    // Finishing an entry also makes the debt list the selected file type.
    EXPECT_EQ(mainWindow.selectedFileType(), DebtListFile);

    // The first plan was used up by the first opening, so the second command needs one of its own.
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        EXPECT_EQ(text(dlg, NameOfDebt), "Visa") << "modify shows the main list's first debt";
        EXPECT_TRUE(visible(dlg, Next));
        driver::replaceText(dlg, NameOfDebt, "Visa Gold");
        driver::click(dlg, Update);
        driver::click(dlg, Ok);
    });
    choose(MenuId::InformationModify);
    EXPECT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Visa Gold"});
}

// Entry starts a new list that OK puts in place of the old one: when the old one could
// not be saved, the dialog stays open and the old list stays.
TEST_F(EntryFromMainWindow, InformationEntryStopsWhenTheSaveItOfferedFails)
{
    open(1024, 768);
    mainDebtList.add(sampleDebt(SampleDebt::CarLoan));
    // An unsaved old list is what makes OK offer to save before the new list takes its place.
    mainDebtList.modified = true;
    // A remembered name spares the save a question about where to write, and its folder does not
    // exist, so the write fails.
    mainWindow.fileNamesForTesting().remember(DebtListFile, "/no-such-folder-of-owezap/debts.dbt");
    // Yes accepts the offer to save; Ok closes the error box of the save that fails.
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    driver::whenDialogOpens("OZInfoEntry", [](Handle dlg) {
        typeDebt(dlg, visa());
        driver::click(dlg, Add);
        driver::click(dlg, Ok);
        // Checked inside the actions, right after the click on Ok, since this is the moment at
        // which a successful save would have closed the dialog. Cancel then has to close it, or
        // session would not end.
        EXPECT_EQ(driver::activeDialog(), dlg) << "the dialog stays open";
        driver::click(dlg, Cancel);
    });
    choose(MenuId::InformationEntry);
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "Save Changes");
    EXPECT_EQ(driver::messageBoxes()[1].caption, "ERROR");
    EXPECT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Car Loan"});
    // The failed save must leave the flag set, or the car loan's changes could later be lost
    // without a question.
    EXPECT_TRUE(mainDebtList.modified);
    // Takes the unusable name away again, so that no later save is sent to it.
    mainWindow.fileNamesForTesting().forgetAll();
}

// ---- Add --------------------------------------------------------------------------------------

TEST_F(EntryDialog, AddWorksOutTheTotalsFromThePaymentAsTyped)
{
    // One answer, for the warning that Add gives because 526.54 is a little less than the mortgage
    // needs.
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [](Handle dlg) {
        typeDebt(dlg, {.name = "Home", .principal = "60000.00", .rate = "10", .payment = "526.54", .number = "360"});
        driver::click(dlg, Add);
        EXPECT_EQ(text(dlg, NameOfDebt), "") << "the fields are emptied for the next debt";
        EXPECT_FALSE(visible(dlg, TotalInterest));
        EXPECT_TRUE(driver::hasFocus(dlg, NameOfDebt));
        driver::click(dlg, Ok);
    });
    ASSERT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Home"});
    // The total comes from the payment typed: 360 x 526.54 = 189554.40, less the 60000.00
    // borrowed. The unrounded payment would give 129555.46 instead, which is what Evaluate shows.
    EXPECT_EQ(money(mainDebtList.at(0)->Total_Interest_on_Debt), "129554.40");
    EXPECT_EQ(money(mainDebtList.at(0)->Total_Cost_of_Debt), "189554.40");
    expectMortgageWarnings(1);
    EXPECT_EQ(driver::messageBoxes()[0].icon, uint32_t(MessageBoxStyle::IconExclamation));
}

// Payments that leave more than one of them owed: the debt is added all the same, with
// the totals of its payoff, and the warning tells what the listing adds.
TEST_F(EntryDialog, AddOfPaymentsTooFewSaysWhatTheListingAddsAndKeepsTheDebt)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [](Handle dlg) {
        // The terms pay 22 x 75.00 = 1650.00, which is more than the principal but not enough for
        // the interest on top of it.
        typeDebt(dlg, {.name = "Card", .principal = "1500", .rate = "19.99", .payment = "75", .number = "22"});
        driver::click(dlg, Add);
        EXPECT_EQ(text(dlg, NameOfDebt), "") << "added: the fields are emptied for the next debt";
        driver::click(dlg, Ok);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    // The three further payments are 75.00, 75.00 and 39.69, together 189.69: the 184.10 still
    // owed and 5.59 of interest on it.
    EXPECT_EQ(driver::messageBoxes()[0].text, "75.00 \xc3\x97 22 at 19.99 % leaves 184.10 owed after the last payment; "
                                              "the listing adds 3 payments, the last of 39.69.");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "Warning");
    ASSERT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Card"});
    EXPECT_EQ(mainDebtList.at(0)->Number_of_Payments.valueOr(0), 22) << "the typed terms are kept";
    // The totals cover all 25 payments of the payoff, 24 x 75.00 + 39.69 = 1839.69, although the
    // debt keeps the 22 that was typed.
    EXPECT_EQ(money(mainDebtList.at(0)->Total_Interest_on_Debt), "339.69");
    EXPECT_EQ(money(mainDebtList.at(0)->Total_Cost_of_Debt), "1839.69");
}

// One debt that Add must refuse, with the box it must show. The description gives the test its
// name through caseName, so it has to be unique in the table.
struct AddCase {
    const char* what;
    Typed typed;
    std::string message;
    std::string caption;
    int focus;   // 0: not checked
};

// GoogleTest finds this by argument lookup and uses it to print the case; without it a failure
// would show the bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* out) { *out << c.what; }

// Joins the dialog's fixture with a table of cases, so every case gets fresh lists and its own
// dialog.
class AddRefused : public EntryDialog, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddRefused, SaysWhatIsMissingAndKeepsWhatWasTyped)
{
    const AddCase& c = GetParam();
    // A single answer is enough, because Add stops at the first problem it finds and shows one
    // box, even when several fields are wrong or empty.
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [&c](Handle dlg) {
        typeDebt(dlg, c.typed);
        driver::click(dlg, Add);
        // 0 marks the refusals that concern the whole form and point to no particular field.
        if (c.focus) {
            EXPECT_TRUE(driver::hasFocus(dlg, int16_t(c.focus))) << c.what;
        }
        // A refused Add must not empty the fields as a successful one does, or the person would
        // have to type the debt again.
        EXPECT_EQ(text(dlg, NameOfDebt), c.typed.name) << "the typed text stays";
        // Cancel closes the dialog without a further question, although the typed debt is still in
        // the fields.
        driver::click(dlg, Cancel);
    });
    const driver::MessageBoxRecord& box = onlyBox();
    EXPECT_EQ(box.text, c.message) << c.what;
    EXPECT_EQ(box.caption, c.caption) << c.what;
    EXPECT_EQ(box.icon, MessageBoxStyle::IconExclamation);
    EXPECT_TRUE(mainDebtList.isEmpty) << "nothing was added";
}

// An empty form gets the text listing the needed fields, captioned "ERROR"; one name typed is
// enough to get the message of a single field, captioned "ERROR:". The order of the checks shows
// in the cases with several gaps. With only a name, the rate is asked for before the principal. A
// value that cannot be read is reported ahead of an empty field: the payment "1,500" is named
// although the number of payments is missing too.
const AddCase addCases[] = {
    {"only a name", {.name = "Visa"}, "Annual Interest Rate required.", "ERROR:", InterestRate},
    {"everything empty", {}, threeFieldsText, "ERROR", 0},
    {"everything empty, percentage of balance", {.type = DebtType::PercentOfBalance}, percentFieldsText, "ERROR", 0},
    {"semi-monthly without number of payments",
     {.type = DebtType::FixedSemiMonthly, .name = "Car", .principal = "25000", .rate = "15", .payment = "500.95"},
     "Number of Payments required.", "ERROR:", SemiMonthlyNumberOfPayments},
    {"no name", {.principal = "1", .rate = "1", .payment = "1", .number = "1"}, "Name required.", "ERROR:", NameOfDebt},
    {"no principal", {.name = "A", .rate = "10", .payment = "100", .number = "12"}, "Amount of Debt required.", "ERROR:",
     PrincipleBalance},
    {"monthly without payment", {.name = "A", .principal = "1000", .rate = "10", .number = "12"}, "Payment required.",
     "ERROR:", MonthlyPayment},
    {"percentage without percent",
     {.type = DebtType::PercentOfBalance, .name = "A", .principal = "1000", .rate = "15", .number = "66", .minimum = "10"},
     "Percent of Balance required.", "ERROR:", PercentOfBalance},
    {"a principal that is not a number",
     {.name = "A", .principal = "a lot", .rate = "10", .payment = "100", .number = "12"},
     "Principle Balance must be a number, such as 1500.00, not \"a lot\".", "ERROR:", PrincipleBalance},
    {"a number of payments beyond 16 bits",
     {.name = "A", .principal = "1000", .rate = "10", .payment = "100", .number = "40000"},
     "Number of Payments must be a whole number from 1 to 32767, not \"40000\".", "ERROR:",
     MonthlyNumberOfPayments},
    {"a thousands comma in the principal",
     {.name = "A", .principal = "60,000", .rate = "10", .payment = "526.54", .number = "360"},
     "Principle Balance must be a number, such as 1500.00, not \"60,000\".", "ERROR:", PrincipleBalance},
    {"a thousands comma in the payment", {.name = "A", .principal = "1000", .rate = "10", .payment = "1,500"},
     "Amount of Payment must be a number, such as 1500.00, not \"1,500\".", "ERROR:", MonthlyPayment},
    {"a decimal comma in the rate", {.name = "A", .principal = "1000", .rate = "10,5", .payment = "100", .number = "12"},
     "Annual Interest Rate must be a number, such as 1500.00, not \"10,5\".", "ERROR:", InterestRate},
    {"text after the number of payments", {.name = "A", .principal = "1000", .rate = "10", .payment = "100",
                                           .number = "12 months"},
     "Number of Payments must be a whole number from 1 to 32767, not \"12 months\".", "ERROR:",
     MonthlyNumberOfPayments},
    {"a negative principal", {.name = "A", .principal = "-5000", .rate = "10", .number = "12"},
     "Principle Balance must be 0 or more, such as 1500.00, not \"-5000\".", "ERROR:", PrincipleBalance},
    {"a negative payment",
     {.type = DebtType::FixedSemiMonthly, .name = "A", .principal = "1000", .rate = "10", .payment = "-50"},
     "Amount of Payment must be 0 or more, such as 1500.00, not \"-50\".", "ERROR:", SemiMonthlyPayment},
    {"a negative number of payments", {.name = "A", .principal = "1000", .rate = "10", .payment = "100", .number = "-12"},
     "Number of Payments must be a whole number from 1 to 32767, not \"-12\".", "ERROR:", MonthlyNumberOfPayments},
    {"due day 0", {.name = "A", .principal = "1000", .rate = "10", .payment = "100", .number = "12", .firstDay = "0"},
     "Day of Month Due must be a day of the month from 1 to 31, not \"0\".", "ERROR:", MonthlyDay},
    {"due day 45",
     {.type = DebtType::PercentOfBalance, .name = "A", .principal = "1000", .rate = "10", .number = "12",
      .percent = "5", .minimum = "10", .firstDay = "45"},
     "Day of Month Due must be a day of the month from 1 to 31, not \"45\".", "ERROR:", PercentageDay},
    {"second due day 300",
     {.type = DebtType::FixedSemiMonthly, .name = "A", .principal = "1000", .rate = "10", .payment = "100",
      .number = "12", .firstDay = "6", .secondDay = "300"},
     "Day of Month Second Payment Due must be a day of the month from 1 to 31, not \"300\".", "ERROR:",
     SemiMonthlySecondDay},
    {"a rate at which a month's balance is gone",
     {.name = "A", .principal = "1000", .rate = "-1200", .payment = "100", .number = "12"},
     "Annual Interest Rate must be -100.00 or more, such as 18.00, not \"-1200\".", "ERROR:", InterestRate},
};

// The table is copied when the suite is set up, and the template argument makes caseName match the
// parameter type of this suite.
INSTANTIATE_TEST_SUITE_P(Cases, AddRefused, ::testing::ValuesIn(addCases), caseName<AddRefused::ParamType>);

// ---- Walking the list ----------------------------------------------------------------------------

TEST_F(EntryDialog, NextPastTheEndEmptiesTheFieldsAndDeleteThenDoesNothing)
{
    // One Next reaches the mortgage and the second goes past it. That position after the last debt
    // is a place of its own: the form is empty, and no debt is current.
    holdTwoLoans();
    driver::answerMessageBoxes({ButtonId::Ok});
    session(true, [this](Handle dlg) {
        EXPECT_TRUE(visible(dlg, SemiMonthlyPayment)) << "the car loan is paid semi-monthly";
        driver::click(dlg, Next);
        EXPECT_EQ(text(dlg, NameOfDebt), "Home Mortgage");
        EXPECT_TRUE(driver::messageBoxes().empty());
        driver::click(dlg, Next);
        // Read before any further click, as the test expects this to remain the one box of the
        // session.
        const driver::MessageBoxRecord& box = onlyBox();
        EXPECT_EQ(box.text, "End of List");
        EXPECT_EQ(box.caption, "Warning");
        for (int id : {NameOfDebt, PrincipleBalance, InterestRate, MonthlyPayment, MonthlyNumberOfPayments})
            EXPECT_EQ(text(dlg, id), "") << id;
        // With no debt current, the form goes back to the monthly type, whatever was shown before.
        EXPECT_TRUE(visible(dlg, MonthlyPayment));
        EXPECT_FALSE(visible(dlg, SemiMonthlyPayment));
        EXPECT_TRUE(driver::isChecked(dlg, FixedMonthlyButton));
        EXPECT_FALSE(visible(dlg, TotalInterest));
        EXPECT_TRUE(driver::hasFocus(dlg, NameOfDebt));

        // There is no current debt to delete here; deleting the last one instead would lose the
        // mortgage, which the final comparison would show.
        driver::click(dlg, Delete);
        // From past the end, Previous goes to the last debt and not to the one before it.
        driver::click(dlg, Previous);
        EXPECT_EQ(text(dlg, NameOfDebt), "Home Mortgage") << "the last debt again";
        EXPECT_EQ(driver::messageBoxes().size(), 1u) << "without a message";
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Car Loan", "Home Mortgage"}));
}

TEST_F(EntryDialog, PreviousOnTheFirstDebtSaysBeginningOfList)
{
    holdTwoLoans();
    driver::answerMessageBoxes({ButtonId::Ok});
    // The position does not move: the car loan stays shown behind the warning.
    session(true, [this](Handle dlg) {
        driver::click(dlg, Previous);
        EXPECT_EQ(text(dlg, NameOfDebt), "Car Loan");
        EXPECT_EQ(onlyBox().text, "Beginning of List");
        EXPECT_EQ(onlyBox().caption, "Warning");
        driver::click(dlg, Ok);
    });
}

TEST_F(EntryDialog, PreviousAfterAddShowsTheDebtJustAdded)
{
    holdTwoLoans();
    session(true, [](Handle dlg) {
        // Typed over the car loan shown at the time. Add makes a new debt at the end of the list,
        // so the car loan itself keeps its terms and the new debt does not follow it directly.
        typeDebt(dlg, visa());
        driver::click(dlg, Add);
        // Add leaves the position past the end, so one Previous lands on the debt just added and
        // the next one on the mortgage.
        driver::click(dlg, Previous);
        EXPECT_EQ(text(dlg, NameOfDebt), "Visa");
        EXPECT_EQ(text(dlg, TotalInterest), "395.65") << "the 24th payment pays only the 95.65 left";
        EXPECT_TRUE(visible(dlg, TotalInterest));
        driver::click(dlg, Previous);
        EXPECT_EQ(text(dlg, NameOfDebt), "Home Mortgage");
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Car Loan", "Home Mortgage", "Visa"}));
    // Visa's 24 payments are enough, and no step here goes beyond either end of the list.
    EXPECT_TRUE(driver::messageBoxes().empty());
}

TEST_F(EntryDialog, DeletingTheLastDebtShowsTheOneBeforeAndTheOnlyOneLeavesEmptyFields)
{
    holdTwoLoans();
    session(true, [](Handle dlg) {
        driver::click(dlg, Next);
        // The mortgage is the last debt, so there is none after it to show and the dialog steps
        // back to the car loan.
        driver::click(dlg, Delete);
        EXPECT_EQ(text(dlg, NameOfDebt), "Car Loan");
        // The whole debt is shown again, with the fields of its semi-monthly group, not just its
        // name.
        EXPECT_EQ(text(dlg, SemiMonthlySecondDay), "21");
        driver::click(dlg, Delete);
        EXPECT_EQ(text(dlg, NameOfDebt), "");
        EXPECT_EQ(text(dlg, SemiMonthlyPayment), "") << "every edit is emptied";
        EXPECT_TRUE(visible(dlg, MonthlyPayment));
        EXPECT_TRUE(driver::isChecked(dlg, FixedMonthlyButton));
        // A third Delete on the empty list has to be harmless and silent; no answer is planned for
        // a box.
        driver::click(dlg, Delete);
        driver::click(dlg, Ok);
    });
    EXPECT_TRUE(mainDebtList.isEmpty);
    // An empty result still counts as a change, since two debts were removed.
    EXPECT_TRUE(mainDebtList.modified);
}

TEST_F(EntryDialog, UpdateReplacesTheCurrentDebtOrAddsWhenThereIsNone)
{
    holdTwoLoans();
    // The first answer is for "End of List" after the second Next, the other for the Update that
    // stores a debt without totals.
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    session(true, [](Handle dlg) {
        // Only the name is changed; the terms still stand in the fields from the shown debt, and
        // Update reads them together with it.
        driver::replaceText(dlg, NameOfDebt, "Auto Loan");
        driver::click(dlg, Update);
        driver::click(dlg, Next);
        driver::click(dlg, Next);
        // The fields were emptied at the end of the list, so rate, payment and number of payments
        // really are missing from this debt.
        typeDebt(dlg, {.name = "Visa", .principal = "2000"});
        // No debt is current past the end, so Update adds one. Unlike Add it accepts missing
        // terms, and tells in a warning that it could not work out the totals.
        driver::click(dlg, Update);
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Auto Loan", "Home Mortgage", "Visa"}));
    EXPECT_EQ(money(mainDebtList.at(0)->Total_Interest_on_Debt), "5056.91") << "the totals of the terms shown";
    EXPECT_EQ(money(mainDebtList.at(1)->Amount_of_Payment), "526.54") << "the last debt stays as it was";
    // An empty field is stored as unset and not as 0, so a missing rate cannot be taken for an
    // interest-free debt.
    EXPECT_FALSE(mainDebtList.at(2)->Interest_Rate.isSet()) << "Update asks for no field";
    EXPECT_FALSE(mainDebtList.at(2)->Total_Interest_on_Debt.isSet());
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "End of List");
    EXPECT_EQ(driver::messageBoxes()[1].text, "The debt is updated without totals: they need the Annual Interest "
                                              "Rate, the Payment and the Number of Payments.");
    EXPECT_EQ(driver::messageBoxes()[1].caption, "Warning");
}

// The debt that Update added past the end is the one shown: a further Update, or OK's
// offer to keep the changes, updates it instead of adding it again.
TEST_F(EntryDialog, ADebtUpdatedPastTheEndIsUpdatedAfterwards)
{
    holdTwoLoans();
    // In order: the end of the list, two Updates without totals, the offer of OK answered with
    // Yes, and the third warning about totals from the Update this starts.
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok, ButtonId::Ok, ButtonId::Yes, ButtonId::Ok});
    session(true, [](Handle dlg) {
        driver::click(dlg, Next);
        driver::click(dlg, Next);
        typeDebt(dlg, {.name = "Visa", .principal = "2000"});
        driver::click(dlg, Update);
        driver::replaceText(dlg, NameOfDebt, "Visa Gold");
        // The Update before made the added debt the current one. If the position had stayed past
        // the end, this would add a second debt and the list would hold both Visa and Visa Gold.
        driver::click(dlg, Update);
        // Changed but not updated, which is what makes OK ask before it closes.
        driver::replaceText(dlg, PrincipleBalance, "2500");
        driver::click(dlg, Ok);
    });
    ASSERT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Car Loan", "Home Mortgage", "Visa Gold"}));
    EXPECT_EQ(mainDebtList.at(2)->Principle_Balance.valueOr(0.0), 2500.0);
    ASSERT_EQ(driver::messageBoxes().size(), 5u);
    EXPECT_EQ(driver::messageBoxes()[3].text,
              "The changes in the fields are not in the list. Update the debt before closing?");
}

TEST_F(EntryDialog, TheShownDebtsTypeBringsBackItsTotals)
{
    holdTwoLoans();
    session(true, [](Handle dlg) {
        driver::click(dlg, Next);
        EXPECT_TRUE(visible(dlg, TotalInterest));
        // The totals belong to the terms of the type they were worked out for, so another type
        // hides them together with the old term group.
        driver::click(dlg, PercentOfBalanceButton);
        EXPECT_FALSE(visible(dlg, TotalInterest));
        EXPECT_FALSE(visible(dlg, TotalCost));
        EXPECT_FALSE(visible(dlg, TotalsLabel));
        EXPECT_TRUE(visible(dlg, PercentOfBalance));
        EXPECT_FALSE(visible(dlg, MonthlyPayment));
        EXPECT_FALSE(driver::isEnabled(dlg, MonthlyPayment)) << "a hidden control is disabled too";
        // Choosing the type of the shown debt again brings back its stored totals.
        driver::click(dlg, FixedMonthlyButton);
        EXPECT_TRUE(visible(dlg, TotalInterest));
        EXPECT_TRUE(visible(dlg, TotalsLabel));
        // These are the sample's stored totals. Working them out from the 526.54 in the field
        // would give 129554.40, so the button does not recalculate.
        EXPECT_EQ(text(dlg, TotalInterest), "129555.46");
        EXPECT_EQ(text(dlg, TotalCost), "189555.46");
        EXPECT_EQ(text(dlg, MonthlyPayment), "526.54") << "the hidden group kept its text";
        driver::click(dlg, Ok);
    });
}

// The shown debt is the entry dialog's own copy: replacing the list's debt with
// Update leaves its totals to be shown again.
// 60000.00 at 10 % paid with 600.00 is paid off in 216 months with 69543.68 of
// interest (worked month by month, the last payment only what is left).
TEST_F(EntryDialog, UpdateStoresTheTotalsOfTheTermsItStores)
{
    holdTwoLoans();
    session(true, [](Handle dlg) {
        driver::click(dlg, Next);
        // Only the payment changes; the principal, the rate and the 360 payments stay. The debt is
        // then paid off after 216 of them: 215 x 600.00 and a last 543.68 make the 129543.68
        // below.
        driver::replaceText(dlg, MonthlyPayment, "600");
        driver::click(dlg, Update);
        EXPECT_EQ(text(dlg, TotalInterest), "69543.68");
        EXPECT_EQ(text(dlg, TotalCost), "129543.68");
        EXPECT_TRUE(visible(dlg, TotalInterest));
        // Leaves the type and comes back to it, so the totals are taken from the debt the dialog
        // holds and not merely left over in the fields.
        driver::click(dlg, PercentOfBalanceButton);
        driver::click(dlg, FixedMonthlyButton);
        EXPECT_EQ(text(dlg, TotalInterest), "69543.68") << "the type's button shows the totals as updated";
        // The totals are output. An emptied field must not be read back as a missing total when
        // the debt is stored.
        driver::replaceText(dlg, TotalInterest, "");
        driver::click(dlg, Update);
        EXPECT_EQ(text(dlg, TotalInterest), "69543.68") << "Update works them out again, whatever the field holds";
        driver::click(dlg, Ok);
    });
    const Debt* mortgage = mainDebtList.at(1);
    ASSERT_NE(mortgage, nullptr);
    EXPECT_EQ(money(mortgage->Total_Interest_on_Debt), "69543.68");
    EXPECT_EQ(money(mortgage->Total_Cost_of_Debt), "129543.68");
    // A debt paid off before its number of payments is used up needs no warning.
    EXPECT_TRUE(driver::messageBoxes().empty());
}

TEST_F(EntryDialog, UpdateRefusesWhatAddRefuses)
{
    holdTwoLoans();
    // The first answer closes the refusal; the No turns down OK's offer to put the changed fields
    // into the list, so that the dialog can close.
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::No});
    session(true, [](Handle dlg) {
        // The field is checked as it is read, with the same text and the same focus as Add gives.
        driver::replaceText(dlg, PrincipleBalance, "-5000");
        driver::click(dlg, Update);
        EXPECT_TRUE(driver::hasFocus(dlg, PrincipleBalance));
        driver::click(dlg, Ok);
    });
    ASSERT_FALSE(driver::messageBoxes().empty());
    EXPECT_EQ(driver::messageBoxes()[0].text, "Principle Balance must be 0 or more, such as 1500.00, not \"-5000\".");
    // Neither the refused Update nor the closing may have touched the stored principal.
    EXPECT_EQ(mainDebtList.at(0)->Principle_Balance.valueOr(0.0), 25000.0);
}

// The acceleration pays off a card that its own payments never do, so the user can
// enter it: Add keeps it without totals and says why.
TEST_F(EntryDialog, AddKeepsACardItsOwnPaymentsNeverPayOffWithoutTotals)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [](Handle dlg) {
        // At 24.99 % a year the first month adds about 104 of interest to 5000.00, while 2 % of
        // the balance is about 100. The balance grows month after month, so no number of payments
        // ends the debt.
        typeDebt(dlg, {.type = DebtType::PercentOfBalance, .name = "Card", .principal = "5000", .rate = "24.99",
                       .number = "60", .percent = "2", .minimum = "25", .firstDay = "1"});
        driver::click(dlg, Add);
        EXPECT_EQ(text(dlg, NameOfDebt), "") << "added";
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(onlyBox().text, "The debt is added without totals: its own payments do not pay it off within 32767 months.");
    EXPECT_EQ(onlyBox().caption, "Warning");
    ASSERT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Card"}));
    // The totals have to be unset, not 0.00, which would read as a debt that costs nothing.
    EXPECT_FALSE(mainDebtList.at(0)->Total_Interest_on_Debt.isSet());
    EXPECT_FALSE(mainDebtList.at(0)->Total_Cost_of_Debt.isSet());
}

TEST_F(EntryDialog, TheShownTotalsOutliveAnUpdateOfTheirDebt)
{
    holdTwoLoans();
    driver::answerMessageBoxes({ButtonId::Ok});
    session(true, [](Handle dlg) {
        driver::click(dlg, Next);
        // Nothing but the name changes, yet Update works the totals out anew. They move from the
        // sample's 129555.46 to the 129554.40 of the rounded payment, and the warning comes with
        // them.
        driver::replaceText(dlg, NameOfDebt, "Mortgage");
        driver::click(dlg, Update);
        // Replacing the debt in the list must not leave the type's button with a debt that is
        // gone, so the totals are called back after the Update.
        driver::click(dlg, PercentOfBalanceButton);
        driver::click(dlg, FixedMonthlyButton);
        EXPECT_EQ(text(dlg, TotalInterest), "129554.40") << "360 x 526.54 - 60000, the payment as stored";
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Car Loan", "Mortgage"}));
    expectMortgageWarnings(1);
}

TEST_F(EntryDialog, NoMoreCanBeTypedThanIsKept)
{
    session(false, [](Handle dlg) {
        // Six characters too many: typing past the limit is dropped at the end, and the first 79
        // stay.
        driver::typeText(dlg, NameOfDebt, std::string(85, 'x'));
        EXPECT_EQ(text(dlg, NameOfDebt), std::string(79, 'x'));
        driver::click(dlg, Cancel);
    });
}

TEST_F(EntryDialog, ScreenReadersHearTheLabelsOfTheFields)
{
    session(false, [](Handle dlg) {
        EXPECT_EQ(driver::windowAccessibleName(dlg), "Owezap Information Entry");
        // The names are those a screen reader would speak. The edits take theirs from the labels
        // beside them, while the buttons have their own captions.
        const std::pair<int, const char*> names[] = {
            {NameOfDebt, "Name of Debt"}, {PrincipleBalance, "Principle Balance"},
            {InterestRate, "Annual Interest Rate"}, {Priority, "Priority"}, {StartDate, "Starting Date"},
            {MonthlyPayment, "Amount of Payment"}, {MonthlyNumberOfPayments, "Number of Payments"},
            {TotalInterest, "Interest"}, {TotalCost, "Cost"},
            {FixedSemiMonthlyButton, "Fixed Semi-Monthly Payments"}, {Evaluate, "Evaluate..."},
        };
        for (const auto& [id, name] : names)
            EXPECT_EQ(driver::accessibleName(dlg, int16_t(id)), name) << id;
        // An untouched form in entry mode closes on Ok without a question.
        driver::click(dlg, Ok);
    });
}

// The keyboard alone chooses the type: Tab stops once in the three buttons, at the
// chosen one, and the arrow keys choose the next or previous type, wrapping round.
TEST_F(EntryDialog, TheArrowKeysChooseTheTypeAndTabStopsOnceInTheButtons)
{
    session(false, [this](Handle dlg) {
        using platform::Key;
        ASSERT_TRUE(driver::hasFocus(dlg, NameOfDebt));
        for (int i = 0; i < 5; ++i)   // name, balance, rate, priority, starting date
            driver::pressKey(dlg, Key::Tab);
        EXPECT_TRUE(driver::hasFocus(dlg, FixedMonthlyButton));
        // An arrow key moves the focus and chooses the type in one step, and the term groups
        // change just as after a click.
        driver::pressKey(dlg, Key::Down);
        EXPECT_TRUE(driver::hasFocus(dlg, FixedSemiMonthlyButton));
        EXPECT_TRUE(driver::isChecked(dlg, FixedSemiMonthlyButton));
        EXPECT_FALSE(driver::isChecked(dlg, FixedMonthlyButton));
        EXPECT_TRUE(visible(dlg, SemiMonthlyPayment));
        EXPECT_FALSE(visible(dlg, MonthlyPayment));
        // Tab leaves the three buttons as a group and goes to the first field of the group now
        // shown, passing over the hidden ones.
        driver::pressKey(dlg, Key::Tab);
        EXPECT_TRUE(driver::hasFocus(dlg, SemiMonthlyPayment)) << "not the next radio button";
        driver::pressKey(dlg, Key::Tab, platform::KeyModifier::Shift);
        EXPECT_TRUE(driver::hasFocus(dlg, FixedSemiMonthlyButton)) << "back to the chosen button";
        // Two steps from semi-monthly: the first goes to the percentage type, the second wraps
        // round to monthly.
        driver::pressKey(dlg, Key::Down);
        driver::pressKey(dlg, Key::Down);
        EXPECT_TRUE(driver::hasFocus(dlg, FixedMonthlyButton));
        EXPECT_TRUE(driver::isChecked(dlg, FixedMonthlyButton));
        EXPECT_TRUE(visible(dlg, MonthlyPayment));
        // Up from the first button wraps the other way, to the last.
        driver::pressKey(dlg, Key::Up);
        EXPECT_TRUE(driver::isChecked(dlg, PercentOfBalanceButton));
        EXPECT_TRUE(visible(dlg, PercentOfBalance));
        driver::pressKey(dlg, Key::Tab);
        EXPECT_TRUE(driver::hasFocus(dlg, PercentOfBalance));
        driver::click(dlg, Ok);
    });
}

TEST_F(EntryDialog, EntryModeNeverShowsPreviousNextDeleteOrUpdate)
{
    // The payment solved by Evaluate is shown as 526.54, so Evaluate warns about it and Add, which
    // reads that text, warns again.
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    session(false, [this](Handle dlg) {
        // Asked for again after each step that rearranges the dialog, since a step that shows a
        // group or the totals could bring these buttons up with it.
        auto noneShown = [dlg] {
            for (int id : {Previous, Next, Delete, Update})
                EXPECT_FALSE(visible(dlg, id)) << id;
        };
        noneShown();
        typeDebt(dlg, {.name = "Home", .principal = "60000", .rate = "10", .number = "360"});
        evaluate(dlg, DebtType::FixedMonthly, DetermineChoice::Payment);
        noneShown();
        driver::click(dlg, Add);
        driver::click(dlg, FixedSemiMonthlyButton);
        noneShown();
        EXPECT_TRUE(visible(dlg, Evaluate));
        EXPECT_TRUE(visible(dlg, Add));
        driver::click(dlg, Ok);
    });
}

// ---- Evaluate ----------------------------------------------------------------------------------

struct SolvedCase {
    // Gives the test its name through caseName, so it has to be unique in the table.
    const char* what;
    Typed typed;
    DetermineChoice choice;
    // The control expected to receive the answer. It depends on the type as well as the choice,
    // since each term group has its own controls.
    int solvedControl;
    std::string solved, interest, cost;   // empty: not checked
    std::string warning = {};             // empty: none
};

// Makes a failure print the description instead of the bytes of the struct.
void PrintTo(const SolvedCase& c, std::ostream* out) { *out << c.what; }

// Runs every case of the table in a dialog of its own, with empty lists.
class EvaluateSolves : public EntryDialog, public ::testing::WithParamInterface<SolvedCase> {};

TEST_P(EvaluateSolves, ShowsTheSolvedTermAndTheTotals)
{
    const SolvedCase& c = GetParam();
    // An answer is planned only for the cases that expect a box, matching the checks after the
    // session: the others must show none.
    if (!c.warning.empty())
        driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [&c, this](Handle dlg) {
        typeDebt(dlg, c.typed);
        evaluate(dlg, c.typed.type, c.choice);
        EXPECT_EQ(text(dlg, c.solvedControl), c.solved) << c.what;
        // An empty interest leaves both totals unchecked, so a case that gives the interest has to
        // give the cost as well.
        if (!c.interest.empty()) {
            EXPECT_EQ(text(dlg, TotalInterest), c.interest) << c.what;
            EXPECT_EQ(text(dlg, TotalCost), c.cost) << c.what;
            EXPECT_TRUE(visible(dlg, TotalInterest));
            EXPECT_TRUE(visible(dlg, TotalCost));
        }
        // Evaluating must leave the chosen type alone.
        EXPECT_TRUE(driver::isChecked(dlg, int16_t(c.typed.type)));
        driver::click(dlg, Cancel);
    });
    if (c.warning.empty()) {
        EXPECT_TRUE(driver::messageBoxes().empty()) << c.what;
    } else {
        ASSERT_EQ(driver::messageBoxes().size(), 1u) << c.what;
        EXPECT_EQ(driver::messageBoxes()[0].text, c.warning) << c.what;
    }
    EXPECT_TRUE(mainDebtList.isEmpty) << "Evaluate adds nothing";
}

// Solved payments are shown rounded, but the totals come from the exact one: the mortgage needs
// about 526.5429, which times 360 is 189555.46, while 526.54 would give 189554.40. The warning is
// about the shown payment, since that is what Add will read. In the other direction, 526.54 is
// answered with 360 payments and not 361, and the warning accounts for the 6.65 that remain. For
// the car loan the rounding goes up, so its last payment is merely smaller.
const SolvedCase solvedCases[] = {
    {"payment of a 30-year mortgage", {.principal = "60000", .rate = "10", .number = "360"},
     DetermineChoice::Payment, MonthlyPayment, "526.54", "129555.46", "189555.46", mortgageWarning},
    {"payment of a semi-monthly car loan",
     {.type = DebtType::FixedSemiMonthly, .principal = "25000", .rate = "15", .number = "60"},
     DetermineChoice::Payment, SemiMonthlyPayment, "500.95", "5056.92", "30056.92"},
    {"rate of a monthly loan", {.principal = "10000", .payment = "300", .number = "36"},
     DetermineChoice::InterestRate, InterestRate, "5.06", "", ""},
    {"rate of a semi-monthly loan",
     {.type = DebtType::FixedSemiMonthly, .principal = "25000", .payment = "500.95", .number = "60"},
     DetermineChoice::InterestRate, InterestRate, "15.00", "", ""},
    {"number of payments of the mortgage", {.principal = "60000", .rate = "10", .payment = "526.54"},
     DetermineChoice::NumberOfPayments, MonthlyNumberOfPayments, "360", "", "", mortgageWarning},
    {"number of payments of a credit card",
     {.type = DebtType::PercentOfBalance, .principal = "1000", .rate = "15", .percent = "5", .minimum = "10"},
     DetermineChoice::NumberOfPayments, PercentageNumberOfPayments, "66", "298.25", "1298.25"},
    // The last payment pays only what is left: 1.00 of interest before the one payment;
    // 10.00 in the first month and 4.10 on the 410.00 left in the second.
    {"one payment more than pays off the debt", {.principal = "100", .rate = "12", .payment = "1000"},
     DetermineChoice::NumberOfPayments, MonthlyNumberOfPayments, "1", "1.00", "101.00"},
    {"a second payment pays what is left", {.principal = "1000", .rate = "12", .payment = "600"},
     DetermineChoice::NumberOfPayments, MonthlyNumberOfPayments, "2", "14.10", "1014.10"},
};

// Each row becomes a test of its own, so one wrong solution does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, EvaluateSolves, ::testing::ValuesIn(solvedCases), caseName<EvaluateSolves::ParamType>);

struct UnsolvedCase {
    const char* what;
    // What is typed must be enough for the Determine dialog to open, since the test makes its
    // choice there; a form refused earlier would leave that plan unused and fail TearDown.
    Typed typed;
    DetermineChoice choice;
    std::string message;
    int focus;   // 0: not checked
};

// Prints the description in a failure, as for the other tables.
void PrintTo(const UnsolvedCase& c, std::ostream* out) { *out << c.what; }

// The counterpart of EvaluateSolves: the choice can be made, but the terms do not allow an answer.
class EvaluateRefuses : public EntryDialog, public ::testing::WithParamInterface<UnsolvedCase> {};

TEST_P(EvaluateRefuses, SaysWhatIsWrongAndSolvesNothing)
{
    const UnsolvedCase& c = GetParam();
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [&c, this](Handle dlg) {
        typeDebt(dlg, c.typed);
        // The Determine dialog opens and is answered, and the refusal comes after it, because
        // which fields are needed depends on the choice.
        evaluate(dlg, c.typed.type, c.choice);
        if (c.focus) {
            EXPECT_TRUE(driver::hasFocus(dlg, int16_t(c.focus))) << c.what;
        }
        EXPECT_EQ(text(dlg, PrincipleBalance), c.typed.principal) << "the typed text stays";
        // A failed evaluation may not bring up totals, which would look like an answer.
        EXPECT_FALSE(visible(dlg, TotalInterest));
        driver::click(dlg, Cancel);
    });
    const driver::MessageBoxRecord& box = onlyBox();
    EXPECT_EQ(box.text, c.message) << c.what;
    EXPECT_EQ(box.caption, "ERROR:") << c.what;
    EXPECT_EQ(box.icon, MessageBoxStyle::IconExclamation);
}

// With 12 payments of 100.00 only 1200.00 of the 10000.00 comes back, so there is no interest rate
// to find. When both the principal and the number of payments are missing, the number is named
// first. A principal of 0 counts as filled in, and gets its own message when the number of
// payments is asked for.
const UnsolvedCase unsolvedCases[] = {
    {"payments that add up to less than the principal", {.principal = "10000", .payment = "100", .number = "12"},
     DetermineChoice::InterestRate,
     "Attempt to determine the interest rate failed.\nPlease check the values entered and try again.", 0},
    {"neither principal nor number of payments", {.rate = "10"}, DetermineChoice::Payment,
     "Number of Payments is required to evaluate", MonthlyNumberOfPayments},
    {"neither principal nor number of payments, semi-monthly", {.type = DebtType::FixedSemiMonthly, .rate = "10"},
     DetermineChoice::Payment, "Number of Payments is required to evaluate", SemiMonthlyNumberOfPayments},
    {"percentage missing, totals only",
     {.type = DebtType::PercentOfBalance, .principal = "1000", .rate = "15", .minimum = "10"},
     DetermineChoice::TotalsOnly, "Percent of Balance is required to evaluate", PercentOfBalance},
    {"no principal for the payment", {.rate = "10", .number = "12"}, DetermineChoice::Payment,
     "Amount of Debt is required to evaluate", PrincipleBalance},
    {"number of payments when nothing is owed", {.principal = "0.00", .rate = "10", .payment = "100"},
     DetermineChoice::NumberOfPayments, "Nothing is owed on this debt", PrincipleBalance},
    {"number of payments when nothing is owed, percentage",
     {.type = DebtType::PercentOfBalance, .principal = "0", .rate = "15", .percent = "5", .minimum = "10"},
     DetermineChoice::NumberOfPayments, "Nothing is owed on this debt", PrincipleBalance},
};

// The descriptions of the semi-monthly and percentage variants differ from the plain ones by a
// last word, which keeps the generated names unique.
INSTANTIATE_TEST_SUITE_P(Cases, EvaluateRefuses, ::testing::ValuesIn(unsolvedCases), caseName<EvaluateRefuses::ParamType>);

// A rate no debt has is refused as it is read, before a Determine dialog asks anything.
TEST_F(EntryDialog, EvaluateRefusesARateNoDebtHasByItsField)
{
    // A table inside the test, so its cases need no names; the message tells them apart in a
    // failure.
    struct Case { Typed typed; const char* message; };
    // The second rate divided by 24 periods is -100 %, at which one period would wipe out the
    // whole balance. The first goes far beyond that, and is refused although the principal is
    // empty too.
    const Case cases[] = {
        {{.rate = "-8068", .payment = "5", .number = "10"},
         "Annual Interest Rate must be -100.00 or more, such as 18.00, not \"-8068\"."},
        {{.type = DebtType::FixedSemiMonthly, .principal = "25000", .rate = "-2400", .number = "60"},
         "Annual Interest Rate must be -100.00 or more, such as 18.00, not \"-2400\"."},
    };
    // Boxes are recorded for the whole test and not for each dialog, so the expected count grows
    // by one with each case.
    std::size_t shown = 0;
    for (const Case& c : cases) {
        driver::answerMessageBoxes({ButtonId::Ok});
        session(false, [&c](Handle dlg) {
            typeDebt(dlg, c.typed);
            // Clicked directly and not through evaluate, since no Determine dialog may open: a
            // plan for one would stay pending and fail TearDown.
            driver::click(dlg, Evaluate);
            EXPECT_TRUE(driver::hasFocus(dlg, InterestRate)) << c.message;
            EXPECT_EQ(text(dlg, InterestRate), c.typed.rate) << "the typed text stays";
            EXPECT_FALSE(visible(dlg, TotalInterest));
            driver::click(dlg, Cancel);
        });
        ASSERT_EQ(driver::messageBoxes().size(), ++shown) << c.message;
        EXPECT_EQ(driver::messageBoxes().back().text, c.message);
        EXPECT_EQ(driver::messageBoxes().back().caption, "ERROR:");
    }
}

TEST_F(EntryDialog, EvaluateWithNothingTypedAsksForNoChoice)
{
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    session(false, [](Handle dlg) {
        // Nothing is planned for a Determine dialog here; both clicks must be refused before one
        // opens.
        driver::click(dlg, Evaluate);
        // The same empty form is refused with another text once the type is changed, because the
        // percentage type needs other fields.
        driver::click(dlg, PercentOfBalanceButton);
        driver::click(dlg, Evaluate);
        driver::click(dlg, Ok);
    });
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[0].text, threeFieldsText);
    EXPECT_EQ(driver::messageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(driver::messageBoxes()[1].text, percentFieldsText);
}

TEST_F(EntryDialog, DetermineDialogsOpenWithTheirFirstChoiceSelected)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [](Handle dlg) {
        // The payment is the one term left empty, and it is also the first choice of the dialog.
        typeDebt(dlg, {.principal = "60000", .rate = "10", .number = "360"});
        driver::whenDialogOpens("EvaluateDialog", [](Handle determine) {
            EXPECT_EQ(platform::getWindowText(determine), "Determine");
            EXPECT_TRUE(driver::isChecked(determine, DetermineId::Payment));
            // Choosing another button and then the first again shows that exactly one stays
            // checked, and that the evaluation uses the choice standing when Ok is clicked.
            driver::click(determine, DetermineId::TotalsOnly);
            EXPECT_TRUE(driver::isChecked(determine, DetermineId::TotalsOnly));
            EXPECT_FALSE(driver::isChecked(determine, DetermineId::Payment));
            driver::click(determine, DetermineId::Payment);
            driver::click(determine, DetermineId::Ok);
        });
        driver::click(dlg, Evaluate);
        EXPECT_EQ(text(dlg, MonthlyPayment), "526.54");

        // Typed into the same dialog without emptying it: the shared fields are overwritten, and
        // the percentage group has its own controls.
        typeDebt(dlg, {.type = DebtType::PercentOfBalance, .principal = "1000", .rate = "15", .percent = "5",
                       .minimum = "10"});
        driver::whenDialogOpens("EvalpobDialog", [](Handle determine) {
            EXPECT_TRUE(driver::isChecked(determine, DetermineId::NumberOfPayments));
            // The dialog of the percentage type has no button for a payment, so looking one up
            // gives 0.
            EXPECT_EQ(platform::getDlgItem(determine, DetermineId::Payment), 0);
            driver::click(determine, DetermineId::Ok);
        });
        driver::click(dlg, Evaluate);
        EXPECT_EQ(text(dlg, PercentageNumberOfPayments), "66");
        driver::click(dlg, Cancel);
    });
}

// No control of the dialog has a mnemonic: Alt with any letter or digit, as a keyboard
// on X gives it (with its character), does nothing and types nothing.
TEST_F(EntryDialog, AltWithALetterTypesNothingIntoAField)
{
    session(false, [](Handle dlg) {
        // One field for plain text, one for an amount and one for a whole number, since each may
        // treat typed characters in its own way.
        for (const int field : {NameOfDebt, PrincipleBalance, MonthlyNumberOfPayments}) {
            // The field starts with text that has to survive, so both a character added and a
            // character replaced would show.
            driver::replaceText(dlg, int16_t(field), "12");
            for (char key = 'A'; key <= 'Z'; ++key)
                driver::pressKeyAsTyped(dlg, platform::Key(key), platform::KeyModifier::Alt);
            for (char key = '0'; key <= '9'; ++key)
                driver::pressKeyAsTyped(dlg, platform::Key(key), platform::KeyModifier::Alt);
            EXPECT_EQ(text(dlg, field), "12") << "field " << field;
            // A mnemonic of Ok or Cancel would have closed the dialog, and one of another button
            // might have opened a box.
            EXPECT_EQ(driver::activeDialog(), dlg);
        }
        driver::replaceText(dlg, NameOfDebt, "Loan");
        driver::pressKeyAsTyped(dlg, platform::Key('Z'), platform::KeyModifier::Alt);
        driver::pressKeyAsTyped(dlg, platform::Key('Q'), platform::KeyModifier::Alt);
        // The same way of pressing a key, without Alt, shows that the keys do reach the field and
        // that the test would notice a typed character.
        driver::pressKeyAsTyped(dlg, platform::Key('S'));
        EXPECT_EQ(text(dlg, NameOfDebt), "Loans") << "a key without Alt still types";
        driver::click(dlg, Cancel);
    });
}

// Escape in a Determine dialog cancels the evaluation: the fields, the totals shown and
// the debt they come back from stay as they were.
TEST_F(EntryDialog, EscapeInTheDetermineDialogCancelsTheEvaluation)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [this](Handle dlg) {
        // The first evaluation gives the dialog a debt with totals, which the cancelled ones must
        // leave in place.
        typeDebt(dlg, {.principal = "60000", .rate = "10", .number = "360"});
        evaluate(dlg, DebtType::FixedMonthly, DetermineChoice::Payment);
        ASSERT_EQ(text(dlg, TotalInterest), "129555.46");
        for (const DetermineChoice choice : {DetermineChoice::NumberOfPayments, DetermineChoice::TotalsOnly}) {
            // Typed over the solved payment, so the fields no longer agree with the totals shown.
            // If a cancelled evaluation went ahead all the same, the interest would change.
            typeInto(dlg, MonthlyPayment, "700");
            driver::whenDialogOpens("EvaluateDialog", [choice](Handle determine) {
                // A choice is made before Escape, so that leaving the dialog, and not the lack of
                // a choice, is what cancels.
                driver::click(determine, buttonOfValue(determineButtons, choice));
                driver::pressKey(determine, platform::Key::Escape);
            });
            driver::click(dlg, Evaluate);
            EXPECT_EQ(text(dlg, TotalInterest), "129555.46") << "the interest of the last evaluation";
            EXPECT_EQ(text(dlg, MonthlyPayment), "700");
            EXPECT_EQ(text(dlg, MonthlyNumberOfPayments), "360");
            // Hides the totals and calls them back from the evaluated debt; had the cancelled
            // evaluation replaced that debt, other totals would return.
            driver::click(dlg, PercentOfBalanceButton);
            driver::click(dlg, FixedMonthlyButton);
            EXPECT_EQ(text(dlg, TotalInterest), "129555.46") << "the debt shown is still the evaluated one";
        }
        typeDebt(dlg, {.type = DebtType::PercentOfBalance, .principal = "1000", .rate = "15", .percent = "5",
                       .minimum = "10"});
        driver::whenDialogOpens("EvalpobDialog", [](Handle determine) { driver::pressKey(determine, platform::Key::Escape); });
        driver::click(dlg, Evaluate);
        // Evaluated, this card would show 66 here; the field is still empty because nothing was
        // solved.
        EXPECT_EQ(text(dlg, PercentageNumberOfPayments), "");
        expectMortgageWarnings(1);   // of the first evaluation only
        driver::click(dlg, Cancel);
    });
}

// The Determine dialog opens on the term the fields leave empty.
TEST_F(EntryDialog, TheDetermineDialogOpensOnTheTermLeftEmpty)
{
    struct Case { const char* what; Typed typed; int16_t expected; };
    // With exactly one term empty, that term is chosen. With none empty there is nothing to solve
    // and the dialog opens on the totals; with two empty it opens on the payment. An empty number
    // of payments works the same way for the three types.
    const Case cases[] = {
        {"only the number of payments empty", {.principal = "60000", .rate = "10", .payment = "526.54"},
         DetermineId::NumberOfPayments},
        {"only the principal empty", {.rate = "10", .payment = "526.54", .number = "360"}, DetermineId::Principal},
        {"only the rate empty", {.principal = "10000", .payment = "300", .number = "36"}, DetermineId::InterestRate},
        {"only the payment empty", {.principal = "60000", .rate = "10", .number = "360"}, DetermineId::Payment},
        {"nothing empty", {.principal = "60000", .rate = "10", .payment = "526.54", .number = "360"},
         DetermineId::TotalsOnly},
        {"two terms empty", {.principal = "60000", .rate = "10"}, DetermineId::Payment},
        {"semi-monthly, only the number empty",
         {.type = DebtType::FixedSemiMonthly, .principal = "25000", .rate = "15", .payment = "500.95"},
         DetermineId::NumberOfPayments},
        {"percentage, the number empty",
         {.type = DebtType::PercentOfBalance, .principal = "1000", .rate = "15", .percent = "5", .minimum = "10"},
         DetermineId::NumberOfPayments},
        {"percentage, nothing empty",
         {.type = DebtType::PercentOfBalance, .principal = "1000", .rate = "15", .number = "66", .percent = "5",
          .minimum = "10"},
         DetermineId::TotalsOnly},
    };
    for (const Case& c : cases) {
        session(false, [&](Handle dlg) {
            typeDebt(dlg, c.typed);
            const char* name = c.typed.type == DebtType::PercentOfBalance ? "EvalpobDialog" : "EvaluateDialog";
            // Captures by reference, which is sound because the dialog opens and closes within the
            // click on Evaluate, while the case and its locals are still there.
            driver::whenDialogOpens(name, [&](Handle determine) {
                for (const auto& [id, choice] : determineButtons) {
                    // The table covers the buttons of both Determine dialogs, and the percentage
                    // one lacks some of them, so absent buttons are passed over.
                    if (platform::getDlgItem(determine, id)) {
                        // Compares both ways: the expected button has to be checked and the others
                        // must not be.
                        EXPECT_EQ(driver::isChecked(determine, id), id == c.expected) << c.what << ", button " << id;
                    }
                }
                // Leaves without evaluating, so no box appears and the cases need no planned
                // answers.
                driver::pressKey(determine, platform::Key::Escape);
            });
            driver::click(dlg, Evaluate);
            driver::click(dlg, Cancel);
        });
    }
}

TEST_F(EntryDialog, AnEvaluatedDebtIsAddedAsShown)
{
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    session(false, [this](Handle dlg) {
        typeDebt(dlg, {.name = "Home", .principal = "60000", .rate = "10", .number = "360"});
        evaluate(dlg, DebtType::FixedMonthly, DetermineChoice::Payment);
        // Away from the type and back again before Add, to show that this neither loses the
        // evaluated debt nor changes the payment in the field.
        driver::click(dlg, PercentOfBalanceButton);
        EXPECT_FALSE(visible(dlg, TotalInterest));
        driver::click(dlg, FixedMonthlyButton);
        EXPECT_EQ(text(dlg, TotalInterest), "129555.46") << "the evaluated debt's totals come back";
        driver::click(dlg, Add);
        driver::click(dlg, Ok);
    });
    ASSERT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Home"});
    EXPECT_EQ(money(mainDebtList.at(0)->Amount_of_Payment), "526.54");
    // Add reads the field, so the exact payment behind the 129555.46 shown a moment ago is gone:
    // 360 x 526.54 - 60000.00 = 129554.40.
    EXPECT_EQ(money(mainDebtList.at(0)->Total_Interest_on_Debt), "129554.40") << "from the payment as shown";
    expectMortgageWarnings(2);   // Evaluate's and Add's, of the payment as shown
}

// The warning stops nothing: the solved payment and its totals are in the fields, and
// the debt shown is the evaluated one, when the box is answered.
TEST_F(EntryDialog, EvaluateSaysWhatTheListingAddsToTheShownPayment)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [this](Handle dlg) {
        typeDebt(dlg, {.name = "Home", .principal = "60000", .rate = "10", .number = "360"});
        evaluate(dlg, DebtType::FixedMonthly, DetermineChoice::Payment);
        // Called while the dialog is still open, so the warning is known to come with the
        // evaluation and not with the closing.
        expectMortgageWarnings(1);
        // There is nothing to decide: the box has just Ok, and the solved terms stay whatever the
        // person thinks of them.
        EXPECT_EQ(driver::messageBoxes()[0].buttons, uint32_t(MessageBoxStyle::Ok));
        EXPECT_EQ(text(dlg, MonthlyPayment), "526.54");
        EXPECT_EQ(text(dlg, TotalInterest), "129555.46");
        EXPECT_EQ(text(dlg, TotalCost), "189555.46");
        EXPECT_TRUE(visible(dlg, TotalInterest));
        driver::click(dlg, Cancel);
    });
    EXPECT_TRUE(mainDebtList.isEmpty) << "Evaluate adds nothing";
}

TEST_F(EntryDialog, EvaluateWorksUnderTheWaitCursorAndRestoresIt)
{
    driver::answerMessageBoxes({ButtonId::Ok});
    session(false, [this](Handle dlg) {
        typeDebt(dlg, {.principal = "60000", .rate = "10", .number = "360"});
        // Read before and after an evaluation that also opens the Determine dialog and the
        // warning, so the arrow has to be back once all of them are closed.
        EXPECT_EQ(driver::cursorShown(), platform::StandardCursor::Arrow);
        evaluate(dlg, DebtType::FixedMonthly, DetermineChoice::Payment);
        EXPECT_EQ(driver::cursorShown(), platform::StandardCursor::Arrow);
        driver::click(dlg, Cancel);
    });
}

// ---- Tutorial mode --------------------------------------------------------------------------------

class EntryTutorial : public EntryDialog {
protected:
    // Follows the base class, which switches the tutorial off. The scripts are put in place before
    // the switch goes on, so they are there when the dialog first asks for one.
    void SetUp() override
    {
        EntryDialog::SetUp();
        for (const char* name : {"f10.tut", "f20.tut", "f30.tut", "f40.tut", "e10.tut", "j1.tut"})
            scripts.add(name);
        tutorialOn = true;
    }
    // Gives the texts in the order in which the boxes appeared, warnings and scripts alike, so a
    // comparison also checks what came before what.
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : driver::messageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    // Holds the scripts the tests show. Each one's text is its own name followed by a space and a
    // line break, so f10.tut appears in a box as "f10 \n".
    testing::TutorialScripts scripts{"entry-tutorial"};
};

TEST_F(EntryTutorial, EntryModeShowsAScriptForEachTypeAndTheEvaluation)
{
    // More answers than the five boxes expected, so a script too many is caught by the comparison
    // of the texts at the end.
    driver::answerMessageBoxes(std::vector<int32_t>(6, ButtonId::Ok));
    session(false, [this](Handle dlg) {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"f10 \n"}) << "at the first paint";
        typeDebt(dlg, visa());
        driver::click(dlg, Add);
        driver::click(dlg, FixedSemiMonthlyButton);
        // A script opens when the dialog paints, and painting waits in the message queue. The
        // pending messages have to be handled before the next click, or the script of this type
        // would not have been shown yet.
        driver::processPendingMessages();
        driver::click(dlg, PercentOfBalanceButton);
        driver::processPendingMessages();
        // Choosing the percentage type in the tutorial puts the example over whatever was in the
        // form.
        EXPECT_EQ(text(dlg, NameOfDebt), "Credit Card") << "the example is filled in";
        EXPECT_EQ(text(dlg, PercentOfBalance), "5.00");
        EXPECT_EQ(text(dlg, MinimumPayment), "10.00");
        EXPECT_EQ(text(dlg, PercentageDay), "1");
        // Left open on purpose of the exercise: the number of payments is what the evaluation then
        // finds.
        EXPECT_EQ(text(dlg, PercentageNumberOfPayments), "");
        EXPECT_FALSE(visible(dlg, TotalInterest));
        // A further round of painting, to show that filling in the example does not start its
        // script again.
        driver::processPendingMessages();
        EXPECT_EQ(driver::messageBoxes().size(), 3u) << "the example's own script is not shown again";
        evaluate(dlg, DebtType::PercentOfBalance, DetermineChoice::NumberOfPayments);
        driver::processPendingMessages();
        EXPECT_EQ(text(dlg, PercentageNumberOfPayments), "66");
        // The semi-monthly script was shown before the evaluation and is not repeated now, whereas
        // the monthly one, f20, still comes after the next click.
        driver::click(dlg, FixedSemiMonthlyButton);
        driver::processPendingMessages();
        driver::click(dlg, FixedMonthlyButton);
        driver::processPendingMessages();
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"f10 \n", "f30 \n", "f40 \n", "e10 \n", "f20 \n"}))
        << "no f30 after an evaluation";
    EXPECT_EQ(driver::messageBoxes().back().caption, "Tutorial");
    // OK in tutorial mode commits the example and not the debts the person added.
    EXPECT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Credit Card"}) << "the typed Visa is dropped";
    EXPECT_EQ(money(mainDebtList.at(0)->Total_Interest_on_Debt), "298.25");
}

// The script of the evaluation would open over the warning of the payment as shown,
// while its box lets the dialog paint: it follows the warning instead.
TEST_F(EntryTutorial, TheScriptOfTheEvaluationFollowsItsWarning)
{
    // Room for the scripts shown before the evaluation as well as for the warning and the script
    // after it.
    driver::answerMessageBoxes(std::vector<int32_t>(4, ButtonId::Ok));
    session(false, [this](Handle dlg) {
        typeDebt(dlg, {.name = "Home", .principal = "60000", .rate = "10", .number = "360"});
        driver::processPendingMessages();
        // The boxes so far are counted and left out below, so the test does not depend on how many
        // scripts come before the evaluation.
        const std::size_t before = driver::messageBoxes().size();
        evaluate(dlg, DebtType::FixedMonthly, DetermineChoice::Payment);
        driver::processPendingMessages();
        const std::vector<std::string> texts = boxTexts();
        // Guards the iterator below, which would be invalid if there were fewer boxes than before.
        ASSERT_GE(texts.size(), before);
        EXPECT_EQ(std::vector<std::string>(texts.begin() + std::ptrdiff_t(before), texts.end()),
                  (std::vector<std::string>{mortgageWarning, "e10 \n"}));
        driver::click(dlg, Ok);
    });
}

TEST_F(EntryTutorial, CancelInEntryModeCommitsTheExampleToo)
{
    // A debt that the example has to replace, so that the change made by Cancel can be seen.
    mainDebtList.add(sampleDebt(SampleDebt::HomeMortgage));
    driver::answerMessageBoxes({ButtonId::Ok});
    const int16_t result = session(false, [](Handle dlg) { driver::click(dlg, Cancel); });
    // The same result as a Cancel outside the tutorial, although the main list has changed this
    // time.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Credit Card"});
}

TEST_F(EntryTutorial, ModifyModeAddsTheTwoLoansAndCommitsTheThreeExamples)
{
    // The card stands for the example that the entry part of the tutorial leaves behind; the
    // modify part adds its two loans after it.
    mainDebtList.add(sampleDebt(SampleDebt::CreditCard));
    driver::answerMessageBoxes({ButtonId::Ok});
    session(true, [this](Handle dlg) {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"j1 \n"});
        // Modify opens on the last debt here, while outside the tutorial it opens on the first.
        EXPECT_EQ(text(dlg, NameOfDebt), "Home Mortgage");
        EXPECT_EQ(text(dlg, MonthlyPayment), "526.54");
        EXPECT_EQ(text(dlg, TotalCost), "189555.46");
        driver::click(dlg, Previous);
        EXPECT_EQ(text(dlg, NameOfDebt), "Car Loan");
        // Changes the type and lets the dialog paint, which in entry mode would bring up a script.
        driver::click(dlg, FixedMonthlyButton);
        driver::processPendingMessages();
        // The deletion counts for the lesson but not for the result: OK commits the three
        // examples, with the car loan among them.
        driver::click(dlg, Delete);
        driver::click(dlg, Ok);
    });
    EXPECT_EQ(driver::messageBoxes().size(), 1u) << "modify mode has no other scripts";
    EXPECT_EQ(namesOf(mainDebtList), (std::vector<std::string>{"Credit Card", "Car Loan", "Home Mortgage"}));
}

TEST_F(EntryTutorial, CancelInATutorialBoxEndsTheScripts)
{
    // Answers the script shown at the first paint, before any of the actions below run.
    driver::answerMessageBoxes({ButtonId::Cancel});
    session(false, [](Handle dlg) {
        driver::click(dlg, PercentOfBalanceButton);
        driver::processPendingMessages();
        // With the tutorial over, the percentage button merely changes the type and leaves the
        // fields empty.
        EXPECT_EQ(text(dlg, NameOfDebt), "") << "no example without the tutorial";
        typeDebt(dlg, visa());
        driver::click(dlg, Add);
        driver::click(dlg, Ok);
    });
    // The switch is global, so ending the scripts here ends them for the rest of the program too.
    EXPECT_FALSE(tutorialOn);
    EXPECT_EQ(driver::messageBoxes().size(), 1u);
    // OK is back to its normal meaning and keeps the debt the person added.
    EXPECT_EQ(namesOf(mainDebtList), std::vector<std::string>{"Visa"});
}

// ---- A picture --------------------------------------------------------------------------------------

// In screenshots/ of the test's working directory (build/tests), for people to look at.
TEST_F(EntryDialog, SavesScreenshotsAfterAnEvaluation)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    // Does nothing if the folder is already there, so repeated runs overwrite the pictures.
    std::filesystem::create_directories(folder);
    holdTwoLoans();
    // For the warning after the first evaluation; the percentage one that follows gives none.
    driver::answerMessageBoxes({ButtonId::Ok});
    session(true, [this, &folder](Handle dlg) {
        EXPECT_TRUE(driver::savePng(dlg, (folder / "entry_dialog_semi_monthly.png").string())) << "the car loan";
        // Typed over the shown car loan. Choosing the monthly type hides the semi-monthly fields,
        // so they do not appear in the later pictures.
        typeDebt(dlg, {.name = "Home Mortgage", .principal = "60000", .rate = "10", .number = "360"});
        driver::replaceText(dlg, MonthlyDay, "1");
        // The date and the priority have no member in Typed and are put in directly.
        driver::replaceText(dlg, StartDate, "1/1/92");
        driver::replaceText(dlg, Priority, "1");
        driver::whenDialogOpens("EvaluateDialog", [&folder](Handle determine) {
            // Saved from inside the plan, because the Determine dialog is on the screen just for
            // that time.
            EXPECT_TRUE(driver::savePng(determine, (folder / "evaluate_dialog.png").string()));
            // Accepts the choice the dialog opened with: the payment, as the one term left empty.
            driver::click(determine, DetermineId::Ok);
        });
        driver::click(dlg, Evaluate);
        EXPECT_TRUE(driver::savePng(dlg, (folder / "entry_dialog.png").string()));
        driver::click(dlg, PercentOfBalanceButton);
        driver::whenDialogOpens("EvalpobDialog", [&folder](Handle determine) {
            EXPECT_TRUE(driver::savePng(determine, (folder / "evalpob_dialog.png").string()));
            driver::click(determine, DetermineId::Ok);
        });
        // The number of payments is left out, so the evaluation below fills it in for the last
        // picture.
        typeDebt(dlg, {.type = DebtType::PercentOfBalance, .name = "Credit Card", .principal = "1000", .rate = "15",
                       .percent = "5", .minimum = "10", .firstDay = "1"});
        driver::click(dlg, Evaluate);
        EXPECT_TRUE(driver::savePng(dlg, (folder / "entry_dialog_percentage.png").string()));
        // The pictures need nothing kept, so the typed debts are thrown away.
        driver::click(dlg, Cancel);
    });
}

}
}
