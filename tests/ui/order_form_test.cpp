// The order as a person places it: Order on the menu bar, the postal details, Next
// through the survey pages, Finish, a file name, and the order on disk.
#include "tests/ui/main_window_session.h"
#include "tests/ui/tutorial_scripts.h"

#include "application/open_file.h"
#include "calendar/date.h"
#include "display/shell_globals.h"
#include "platform/platform.h"
#include "resources/order_form.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"
#include "tests/test_files.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace owezap {
namespace {

using namespace platform;
namespace fs = std::filesystem;
using testing::readAll;
using testing::writeText;

// Pairs a field of the form with the text to type into it, and serves again to check that the text
// is still there.
struct Typed { int16_t id; const char* text; };
// Holds the four needed fields, Name, Street, City and PostalCode, so a form filled from it is
// accepted. Company and Country are left out, which is why the written order has no lines for
// them, and the copies are typed separately.
const std::vector<Typed> annsDetails = {
    {OrderFormId::Name, "Ann Smith"},         {OrderFormId::Street, "12 Elm Road"},
    {OrderFormId::City, "Dayton"},            {OrderFormId::State, "OH"},
    {OrderFormId::PostalCode, "45402"},       {OrderFormId::Telephone, "(937) 555-0100"},
    {OrderFormId::Email, "ann@example.com"},
};

// The question asked on the form and on the survey alike; several tests compare it word for word.
const std::string giveUpText = "Give up this order? What you typed is lost.";

// Gives each test a main window, a fixed date and an empty folder as working directory. The
// helpers that fill in dialogs only queue actions with the driver; nothing happens until order
// chooses the menu command, which then takes the dialogs in the sequence in which they were
// queued.
class OrderFormTest : public testing::MainWindowSession {
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // Comes after the listener at the start of the test has set its own day, and so replaces
        // it. The written order is compared with its date, March 14, 2027.
        setTodayForTesting(Date(3, 14, 2027));
        // Kept before the working directory changes: TearDown goes back to it, and the pictures
        // are stored below it.
        startDirectory = fs::current_path();
        folder = testing::freshDirectory("ozorder");
        // Tests type bare names such as order.txt into the file dialog, and these have to land in
        // the test's own folder.
        fs::current_path(folder);
        rememberFileDialogFolder((folder / "last-chosen").string());
        open(1024, 768);
    }
    void TearDown() override
    {
        // An action still queued means that a dialog did not open. Without this check, a test
        // whose handlers hold its expectations could pass although they never ran.
        EXPECT_FALSE(driver::hasPendingDialogActions()) << "a dialog the test expected did not open";
        // The working directory is moved out of the folder before the folder is removed.
        fs::current_path(startDirectory);
        fs::remove_all(folder);
        // Takes the fixed day away again, and tutorial mode is switched off below, as both would
        // otherwise last beyond this test.
        setTodayForTesting(std::nullopt);
        tutorialOn = false;
        MainWindowSession::TearDown();
    }

    // Replaces what a field holds instead of adding to it, so filling the same form twice gives
    // the same text.
    static void fill(Handle dlg, const std::vector<Typed>& fields)
    {
        for (const Typed& field : fields)
            driver::replaceText(dlg, field.id, field.text);
    }
    // The form filled with Ann's details and sent on to the survey.
    static void formFilledBy(const std::vector<Typed>& fields, const char* copies = "1")
    {
        // The handler runs long after this call has returned, so it keeps its own copy of the
        // fields. Of copies it keeps just the pointer, which has to stay valid until then; the
        // callers pass string literals.
        driver::whenDialogOpens("OrderForm", [fields, copies](Handle dlg) {
            fill(dlg, fields);
            driver::replaceText(dlg, OrderFormId::Copies, copies);
            driver::click(dlg, OrderFormId::Ok);
        });
    }
    // Queues actions for the next survey dialog. A test calls it again for each time the survey is
    // expected to come back, for example after a cancelled file dialog.
    static void survey(std::function<void(Handle)> actions) { driver::whenDialogOpens("OrderSurvey", std::move(actions)); }
    // Queues one use of the file dialog: checks that it is the order's dialog, types the name and
    // accepts. A refused name opens the dialog again, and that needs another queued handler.
    static void fileDialog(const std::string& name)
    {
        driver::whenDialogOpens("OpenFile", [name](Handle dlg) {
            EXPECT_EQ(getWindowText(dlg), "Write to:");
            EXPECT_FALSE(driver::isVisible(dlg, OpenFileId::AddToExisting)) << "an order is never added to";
            driver::replaceText(dlg, OpenFileId::FileName, name);
            driver::click(dlg, OpenFileId::Ok);
        });
    }
    // Suits the form, the survey and the file dialog alike, as all three are left with the common
    // Cancel button.
    static void cancelIn(const std::string& templateName)
    {
        driver::whenDialogOpens(templateName, [](Handle dlg) { driver::click(dlg, ButtonId::Cancel); });
    }
    // From page 1, times presses lead to page 1 + times: 5 presses reach page 6.
    static void next(Handle dlg, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            driver::click(dlg, OrderSurveyId::Next);
    }
    // Choices count from 0, so choice 2 is the third button on the page. The sum is an int and has
    // to be narrowed to the type of a control id.
    static void pick(Handle dlg, int choice) { driver::click(dlg, int16_t(OrderSurveyId::FirstChoice + choice)); }
    // Looks through all the choice buttons a page can have and answers the first one ticked, or -1
    // when the question is unanswered.
    static int chosen(Handle dlg)
    {
        for (int k = 0; k < OrderSurveyId::Choices; ++k)
            if (driver::isChecked(dlg, int16_t(OrderSurveyId::FirstChoice + k)))
                return k;
        return -1;
    }
    // Gives bare names in no promised order, so tests compare with an empty folder or with a
    // single file. Finding none shows that no order was written under any name.
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Runs the whole chain from the form to the last message box before it returns, so handlers
    // and answers must be queued before the call and results checked after it.
    void order() { MainWindowSession::choose(MenuId::Order); }

    fs::path startDirectory;
    fs::path folder;
};

// ---- A whole order ------------------------------------------------------------------

// Two copies at $29.95 are $59.90; one shipping of $4.00 makes $63.90.
TEST_F(OrderFormTest, AWholeOrderWithTheSurveyAnsweredOnPagesOneSixAndTwelveIsWrittenToTheFileChosen)
{
    formFilledBy(annsDetails, "2");
    survey([](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 1 of 12: Your debts");
        EXPECT_EQ(driver::accessibleName(dlg, OrderSurveyId::FirstChoice), "None");
        EXPECT_EQ(driver::accessibleName(dlg, OrderSurveyId::ShortAnswer), "Answer:");
        // Choice 0 is None on this page, and choice 2 comes out as "3 to 5" in the written order.
        pick(dlg, 2);
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "Credit cards");
        // Five presses lead from page 1 to page 6, and six more below lead to page 12. Pages 2 to
        // 5 and 7 to 11 stay unanswered on purpose.
        next(dlg, 5);
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 6 of 12: Your goal");
        pick(dlg, 1);
        next(dlg, 6);
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 12 of 12: Anything else");
        EXPECT_FALSE(driver::isEnabled(dlg, OrderSurveyId::Next)) << "the last page";
        // Choices count from 0, so the button at 3 is the fourth and must be hidden on a page with
        // three.
        EXPECT_FALSE(driver::isVisible(dlg, OrderSurveyId::FirstChoice + 3)) << "the page offers three choices";
        pick(dlg, 0);
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "Keep it simple.");
        driver::click(dlg, OrderSurveyId::Finish);
    });
    fileDialog("order.txt");
    // One answer is enough: the file is new, so nothing is asked about replacing it, and the only
    // box is the one that tells where the order went.
    driver::answerMessageBoxes({ButtonId::Ok});
    order();

    const fs::path written = folder / "order.txt";
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "The order is written to " + written.string() +
                                                  ". Print it and mail it with your payment to the address at its top.");
    EXPECT_EQ(driver::messageBoxes()[0].owner, main);
    // The whole text is compared, so what is left out counts too: no line for the empty Company
    // and Country, and none for the nine survey pages without an answer. Lines end in a carriage
    // return and a line feed.
    EXPECT_EQ(readAll(written),
              "OWEZAP ORDER FORM\r\n"
              "\r\n"
              "Print this order and mail it with your payment to:\r\n"
              "    Owezap Software\r\n"
              "    Order Department\r\n"
              "    P.O. Box 1234\r\n"
              "    Springfield, IL 62701\r\n"
              "    U.S.A.\r\n"
              "\r\n"
              "Date: March 14, 2027\r\n"
              "\r\n"
              "Ship to:\r\n"
              "    Name:               Ann Smith\r\n"
              "    Street address:     12 Elm Road\r\n"
              "    City:               Dayton\r\n"
              "    State or province:  OH\r\n"
              "    ZIP or postal code: 45402\r\n"
              "    Telephone:          (937) 555-0100\r\n"
              "    E-mail:             ann@example.com\r\n"
              "\r\n"
              "Order:\r\n"
              "    Product:            Owezap 1.0, registered copy\r\n"
              "    Copies:             2\r\n"
              "    Price each:         $29.95\r\n"
              "    Copies in all:      $59.90\r\n"
              "    Shipping:           $4.00\r\n"
              "    Total:              $63.90\r\n"
              "\r\n"
              "Payment:\r\n"
              "    Paid by:            Check\r\n"
              "    Make checks and money orders payable to Owezap Software, in U.S. dollars.\r\n"
              "\r\n"
              "Customer survey:\r\n"
              "    Page 1 of 12: Your debts\r\n"
              "      How many debts do you owe now, not counting a home mortgage?\r\n"
              "        3 to 5\r\n"
              "      Which kind of debt worries you most?\r\n"
              "        Credit cards\r\n"
              "    Page 6 of 12: Your goal\r\n"
              "      When would you like to be out of debt, apart from a mortgage?\r\n"
              "        In 1 to 3 years\r\n"
              "    Page 12 of 12: Anything else\r\n"
              "      Would you recommend Owezap to a friend?\r\n"
              "        Yes\r\n"
              "      Anything else you would like to tell us?\r\n"
              "        Keep it simple.\r\n"
              "\r\n"
              "Thank you for your order.\r\n");
    EXPECT_EQ(fs::current_path(), folder) << "the file dialog goes back to where it started";
}

TEST_F(OrderFormTest, TheFormShowsThePriceAndATotalThatFollowsTheCopiesTyped)
{
    // The checks run inside the open form, since its fields can be read only while it is there.
    driver::whenDialogOpens("OrderForm", [](Handle dlg) {
        EXPECT_EQ(getWindowText(dlg), "Order Owezap");
        EXPECT_EQ(driver::text(dlg, OrderFormId::Summary),
                  "Owezap 1.0, registered copy: $29.95 a copy, plus $4.00 shipping an order.");
        EXPECT_EQ(driver::text(dlg, OrderFormId::Needed),
                  "Needed to mail the order: Name, Street address, City, ZIP or postal code.");
        EXPECT_EQ(driver::text(dlg, OrderFormId::Copies), "1");
        EXPECT_EQ(driver::accessibleName(dlg, OrderFormId::PostalCode), "ZIP or postal code:");
        EXPECT_EQ(driver::accessibleName(dlg, OrderFormId::FirstPaymentWay + 1), "Money order");
        EXPECT_TRUE(driver::hasFocus(dlg, OrderFormId::Name)) << "the first field takes the typing";
        EXPECT_EQ(driver::text(dlg, OrderFormId::PriceEach), "$29.95");
        EXPECT_EQ(driver::text(dlg, OrderFormId::Shipping), "$4.00");
        // One copy stands in the form at the start: 29.95 + 4.00 = 33.95.
        EXPECT_EQ(driver::text(dlg, OrderFormId::Total), "$33.95");
        EXPECT_TRUE(driver::isChecked(dlg, OrderFormId::FirstPaymentWay));
        EXPECT_EQ(driver::text(dlg, OrderFormId::FirstPaymentWay + 1), "Money order");
        EXPECT_FALSE(driver::isVisible(dlg, OrderFormId::FirstPaymentWay + 2)) << "two ways are offered";
        struct Case { const char* copies; const char* total; };
        // Shipping is charged once: 3 copies are 89.85 + 4.00 = 93.85, and 99 copies are 2965.05 +
        // 4.00 = 2969.05. A count outside 1 to 99, a count with a letter in it and an empty field
        // leave the total empty rather than show a wrong sum.
        for (const Case c : {Case{"3", "$93.85"}, Case{"99", "$2969.05"}, Case{"0", ""}, Case{"100", ""},
                             Case{"2x", ""}, Case{"", ""}}) {
            driver::replaceText(dlg, OrderFormId::Copies, c.copies);
            EXPECT_EQ(driver::text(dlg, OrderFormId::Total), c.total) << c.copies;
        }
        driver::click(dlg, OrderFormId::Cancel);
    });
    driver::answerMessageBoxes({ButtonId::Yes});   // giving up the copies typed
    order();
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(OrderFormTest, TheWayOfPaymentChosenIsWrittenAndAnUnansweredSurveyIsSaidSo)
{
    driver::whenDialogOpens("OrderForm", [](Handle dlg) {
        fill(dlg, annsDetails);
        // Choosing the second way must take the mark off the first, which is ticked when the form
        // opens.
        driver::click(dlg, OrderFormId::FirstPaymentWay + 1);
        EXPECT_FALSE(driver::isChecked(dlg, OrderFormId::FirstPaymentWay));
        driver::click(dlg, OrderFormId::Ok);
    });
    // Finish is pressed on page 1 with nothing chosen or typed: the survey may be skipped, and the
    // order then says so in one line.
    survey([](Handle dlg) { driver::click(dlg, OrderSurveyId::Finish); });
    fileDialog("ann.txt");
    driver::answerMessageBoxes({ButtonId::Ok});
    order();
    const std::string written = readAll(folder / "ann.txt");
    EXPECT_NE(written.find("    Paid by:            Money order\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Customer survey: not answered.\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("    Total:              $33.95\r\n"), std::string::npos) << written;
}

// ---- Going back and forth ------------------------------------------------------------

TEST_F(OrderFormTest, BackKeepsTheAnswersAndTheDetailsAndNextComesBackToThem)
{
    formFilledBy(annsDetails);
    survey([](Handle dlg) {
        pick(dlg, 4);
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "Store cards");
        next(dlg);
        // Page 1 has choice 4 ticked at this point, so the check shows that the buttons shared by
        // all pages are reset for a page without an answer.
        EXPECT_EQ(chosen(dlg), -1) << "page 2 starts unanswered";
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "");
        pick(dlg, 2);
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "none");
        // Leaving a page backwards has to keep its answers just as Next does; the return to page 2
        // below finds them again.
        driver::click(dlg, OrderSurveyId::Back);
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 1 of 12: Your debts");
        EXPECT_EQ(chosen(dlg), 4);
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "Store cards");
        next(dlg);
        EXPECT_EQ(chosen(dlg), 2);
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "none");
        // Takes back only the choice. The short answer "none" stays, as the second survey and the
        // written order show.
        driver::click(dlg, OrderSurveyId::ClearChoice);
        EXPECT_EQ(chosen(dlg), -1) << "a choice can be taken back";
        driver::click(dlg, OrderSurveyId::Back);
        driver::click(dlg, OrderSurveyId::Back);   // from page 1 back to the form
    });
    // The form opens a second time after Back from page 1, so it needs a handler of its own and
    // must come up with the details already filled in.
    driver::whenDialogOpens("OrderForm", [](Handle dlg) {
        for (const Typed& field : annsDetails)
            EXPECT_EQ(driver::text(dlg, field.id), field.text);
        driver::replaceText(dlg, OrderFormId::Copies, "4");
        driver::click(dlg, OrderFormId::Ok);
    });
    // The survey is a new dialog as well. It starts on page 1, where it was left, and still has
    // the answers from the first round.
    survey([](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 1 of 12: Your debts");
        EXPECT_EQ(chosen(dlg), 4);
        next(dlg);
        EXPECT_EQ(chosen(dlg), -1);
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "none");
        driver::click(dlg, OrderSurveyId::Finish);
    });
    fileDialog("order.txt");
    driver::answerMessageBoxes({ButtonId::Ok});
    order();
    const std::string written = readAll(folder / "order.txt");
    // Choice 4 of page 1 is written as "More than 10". Under page 2 only the short question
    // appears, because its choice was cleared; a question without an answer is left out even when
    // the other one on its page is answered.
    EXPECT_NE(written.find("        More than 10\r\n      Which kind of debt worries you most?\r\n"
                           "        Store cards\r\n"
                           "    Page 2 of 12: Keeping track\r\n"
                           "      If you use another program, which one?\r\n        none\r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("    Copies:             4\r\n"), std::string::npos) << written;
}

// ---- Bad input ----------------------------------------------------------------------

TEST_F(OrderFormTest, AnEmptyNeededFieldIsNamedGetsTheFocusAndNothingGoesOn)
{
    // The field in emptied is the one spoiled with typed. It is also the field that must be named
    // in the message and receive the focus.
    struct Case { const char* what; int16_t emptied; const char* typed; const char* message; };
    // Each case spoils one field of a form that is otherwise good, so the message can come from
    // that field alone. Blanks count as empty for a needed field. Telephone may be left empty, but
    // what is typed there has to look like a number.
    const Case cases[] = {
        {"no name", OrderFormId::Name, "", "Name is needed to mail the order. Please fill it in."},
        {"blanks for a street", OrderFormId::Street, "   ", "Street address is needed to mail the order. Please fill it in."},
        {"no city", OrderFormId::City, "", "City is needed to mail the order. Please fill it in."},
        {"no postal code", OrderFormId::PostalCode, "", "ZIP or postal code is needed to mail the order. Please fill it in."},
        {"letters for a telephone", OrderFormId::Telephone, "soon",
         "Telephone must be a number such as (555) 123-4567, with digits, blanks and + - ( ) . only; or leave it empty."},
        {"no copies", OrderFormId::Copies, "0", "Number of copies must be a whole number from 1 to 99."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver::whenDialogOpens("OrderForm", [&c](Handle dlg) {
            fill(dlg, annsDetails);
            driver::replaceText(dlg, c.emptied, c.typed);
            driver::click(dlg, OrderFormId::Ok);
            // Ok was pressed, yet the handler is still in the same form: a refusal keeps the
            // dialog open with its text.
            EXPECT_EQ(driver::activeDialog(), dlg) << "the form stays open";
            EXPECT_TRUE(driver::hasFocus(dlg, c.emptied));
            ASSERT_EQ(driver::messageBoxes().size(), 1u);
            const driver::MessageBoxRecord& box = driver::messageBoxes()[0];
            EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(box.caption, "ERROR:");
            EXPECT_EQ(box.icon, MessageBoxStyle::IconExclamation);
            EXPECT_EQ(box.owner, dlg);
            // Name is empty only in the case that emptied it; in the others the good details must
            // survive the refusal.
            EXPECT_EQ(driver::text(dlg, OrderFormId::Name), c.emptied == OrderFormId::Name ? "" : "Ann Smith")
                << "what was typed stays";
            driver::click(dlg, OrderFormId::Cancel);
        });
        driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Yes});   // the refusal, then giving up
        order();   // no survey is queued: one that opened would be a fault of the test
        EXPECT_TRUE(filesInFolder().empty());
        // The driver starts afresh with a new window, so the next case again finds exactly one box
        // when its handler counts them.
        restart();
        open(1024, 768);
    }
}

TEST_F(OrderFormTest, AFileThatExistsIsReplacedOnlyAfterYes)
{
    writeText(folder / "order.txt", "my old notes\n");
    formFilledBy(annsDetails);
    survey([](Handle dlg) {
        next(dlg, 3);
        driver::click(dlg, OrderSurveyId::Finish);
    });
    // The name is taken already, and the answer No brings the file dialog back. Cancelling it
    // there leads back to the survey, so three handlers are queued in that sequence.
    fileDialog("order.txt");
    cancelIn("OpenFile");
    survey([](Handle dlg) {
        // Three presses of Next led from page 1 to page 4, and the survey must come back on that
        // page and not on the first.
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 4 of 12: Extra money") << "where Finish was pressed";
        driver::click(dlg, OrderSurveyId::Cancel);
    });
    driver::answerMessageBoxes({ButtonId::No, ButtonId::Yes});   // not replaced, then given up
    order();
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    EXPECT_EQ(driver::messageBoxes()[1].text, giveUpText);
    EXPECT_EQ(driver::messageBoxes()[0].text, (folder / "order.txt").string() +
                                                  " already exists. Replace it with this order?");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "WARNING:");
    EXPECT_EQ(driver::messageBoxes()[0].buttons, MessageBoxStyle::YesNo);
    // Neither the refusal to replace nor giving up the order may have touched the old text.
    EXPECT_EQ(readAll(folder / "order.txt"), "my old notes\n");

    // The second round counts from an empty record and goes through the whole order again, this
    // time with Yes to replacing the file and Ok to the closing message.
    driver::clearMessageBoxes();
    formFilledBy(annsDetails);
    survey([](Handle dlg) { driver::click(dlg, OrderSurveyId::Finish); });
    fileDialog("order.txt");
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    order();
    EXPECT_TRUE(readAll(folder / "order.txt").starts_with("OWEZAP ORDER FORM\r\n"));
    // The whole list is compared, so a second file left beside the order would fail here, whatever
    // its name.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"order.txt"}) << "no temporary file is left";
}

TEST_F(OrderFormTest, AFailedWriteSaysWhyAndKeepsTheDetailsAndTheAnswers)
{
    formFilledBy(annsDetails);
    survey([](Handle dlg) {
        // An answer on page 1 and another on page 6 are given before the failure, and both must be
        // in the order that is written in the end.
        pick(dlg, 1);
        next(dlg, 5);
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "Travel");
        driver::click(dlg, OrderSurveyId::Finish);
    });
    // The folder named here does not exist, so the file cannot be created. The file dialog then
    // opens again, and cancelling it leads back to the survey.
    fileDialog("missing/order.txt");
    cancelIn("OpenFile");
    survey([](Handle dlg) {
        // Five presses of Next led to page 6, where Finish was pressed; the survey comes back
        // there with its short answer still in the field.
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 6 of 12: Your goal");
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "Travel");
        driver::click(dlg, OrderSurveyId::Finish);
    });
    fileDialog("order.txt");
    // The first Ok closes the message about the failure, the second the one about the finished
    // order.
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    order();

    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    const driver::MessageBoxRecord& failure = driver::messageBoxes()[0];
    // The message names the file, the folder and the system's own reason, and says that the order
    // is kept; the steps above have shown that it is.
    EXPECT_EQ(failure.text, "Cannot write " + (folder / "missing" / "order.txt").string() +
                                ": cannot create a file in " + (folder / "missing").string() +
                                ": No such file or directory. Nothing was written; the order is kept, so you can "
                                "choose another file.");
    EXPECT_EQ(failure.caption, "ERROR");
    EXPECT_EQ(failure.icon, MessageBoxStyle::IconExclamation);
    const std::string written = readAll(folder / "order.txt");
    EXPECT_NE(written.find("    Name:               Ann Smith\r\n"), std::string::npos) << written;
    // Choice 1 of page 1 is written as "1 or 2", which shows that an answer from a page not on the
    // screen at the failure was kept too.
    EXPECT_NE(written.find("        1 or 2\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("      What will you do with the money once your debts are paid?\r\n        Travel\r\n"),
              std::string::npos)
        << written;
}

// An empty form closes at once; with the details typed, giving up is asked first.
TEST_F(OrderFormTest, CancelAnywhereWritesNothing)
{
    // First round: the form has nothing but its starting values, so it closes without a question
    // and no answer is queued for one.
    cancelIn("OrderForm");
    order();
    EXPECT_TRUE(driver::messageBoxes().empty());
    formFilledBy(annsDetails);
    cancelIn("OrderSurvey");
    driver::answerMessageBoxes({ButtonId::Yes});
    order();
    // Third round: cancelling the file dialog does not end the order but goes back to the survey,
    // so the survey has to be cancelled as well before the question comes.
    formFilledBy(annsDetails);
    survey([](Handle dlg) { driver::click(dlg, OrderSurveyId::Finish); });
    cancelIn("OpenFile");
    cancelIn("OrderSurvey");
    driver::answerMessageBoxes({ButtonId::Yes});
    order();
    // The three rounds together give 0 + 1 + 1 boxes, as the record is not cleared between them.
    ASSERT_EQ(driver::messageBoxes().size(), 2u);
    for (const driver::MessageBoxRecord& box : driver::messageBoxes())
        EXPECT_EQ(box.text, giveUpText);
    EXPECT_TRUE(filesInFolder().empty());
}

// ---- Mnemonics -------------------------------------------------------------------------

// Alt with a letter presses the control whose text marks that letter, from any field;
// a letter no shown and enabled control has does nothing. Neither types a character.
TEST_F(OrderFormTest, EveryMnemonicOfTheFormAndTheSurveyPressesItsControlAndTypesNothing)
{
    // Presses Alt with a letter while the focus stays wherever the step before has left it.
    const auto alt = [](Handle dlg, char letter) { driver::pressKeyAsTyped(dlg, Key(letter), KeyModifier::Alt); };
    driver::whenDialogOpens("OrderForm", [&](Handle dlg) {
        fill(dlg, annsDetails);
        // Each letter must lead to the field beside the label that marks it, not to a button.
        const struct { char key; int16_t field; } labels[] = {
            {'M', OrderFormId::Name},       {'C', OrderFormId::Company},   {'S', OrderFormId::Street},
            {'I', OrderFormId::City},       {'P', OrderFormId::State},     {'Z', OrderFormId::PostalCode},
            {'O', OrderFormId::Country},    {'T', OrderFormId::Telephone}, {'E', OrderFormId::Email},
            {'B', OrderFormId::Copies},
        };
        for (const auto& label : labels) {
            // Types no characters, but starts each press from the Company field. That field must
            // still be empty at the end, so a letter that slipped through as text would show
            // there.
            driver::typeText(dlg, OrderFormId::Company, "");
            alt(dlg, label.key);
            EXPECT_TRUE(driver::hasFocus(dlg, label.field)) << "Alt+" << label.key;
        }
        // No control of the form has these letters, so pressing them may neither act nor leave a
        // character.
        for (const char key : {'Q', 'X', 'Y'}) {
            driver::typeText(dlg, OrderFormId::Company, "");
            alt(dlg, key);
        }
        for (const Typed& field : annsDetails)
            EXPECT_EQ(driver::text(dlg, field.id), field.text);
        EXPECT_EQ(driver::text(dlg, OrderFormId::Company), "");
        EXPECT_EQ(driver::text(dlg, OrderFormId::Copies), "1");
        alt(dlg, 'N');
        EXPECT_EQ(driver::activeDialog(), dlg) << "the survey is a dialog of its own, after the form";
    });
    survey([&](Handle dlg) {
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 1 of 12: Your debts");
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "Cards");
        alt(dlg, 'N');
        // The first 12 characters are exactly "Page 2 of 12"; the title after them is not part of
        // this check.
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading).substr(0, 12), "Page 2 of 12") << "Alt+N is Next";
        alt(dlg, 'B');
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 1 of 12: Your debts") << "Alt+B is Back";
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "Cards");
        pick(dlg, 2);
        // Starts from the short answer again, so that Alt+L is pressed from a text field and must
        // not add its letter to "Cards".
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "");
        alt(dlg, 'L');
        EXPECT_EQ(chosen(dlg), -1) << "Alt+L is Clear Choice";
        alt(dlg, 'A');
        EXPECT_TRUE(driver::hasFocus(dlg, OrderSurveyId::ShortAnswer)) << "Alt+A goes to the answer";
        // Eleven presses lead from page 1 to page 12, and each page must answer to the letter
        // after the one before it was replaced.
        for (int page = 1; page < 12; ++page)
            alt(dlg, 'N');
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 12 of 12: Anything else");
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "Keep");
        alt(dlg, 'N');   // Next is disabled on the last page
        alt(dlg, 'Q');   // and no control has Q
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "Keep");
        EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), "Page 12 of 12: Anything else");
        // Alt+F is Finish: the file dialog queued below opens only if the letter worked.
        alt(dlg, 'F');
    });
    fileDialog("order.txt");
    driver::answerMessageBoxes({ButtonId::Ok});
    order();
    const std::string written = readAll(folder / "order.txt");
    // The exact lines show that no letter pressed with Alt was added to either answer on the way.
    EXPECT_NE(written.find("        Cards\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("        Keep\r\n"), std::string::npos) << written;
}

// ---- Giving up ------------------------------------------------------------------------

// Escape or Cancel on the form asks only when something was given; No goes back to the
// form as it was, Yes closes it and nothing follows.
TEST_F(OrderFormTest, GivingUpTheFormAsksOnlyWhenSomethingWasGiven)
{
    // The function in give changes the open form, and asks tells whether giving up afterwards must
    // put the question.
    struct Case { const char* what; std::function<void(Handle)> give; bool asks; };
    const Case cases[] = {
        {"nothing typed", [](Handle) {}, false},
        {"a name typed and taken away again", [](Handle dlg) {
             driver::typeText(dlg, OrderFormId::Name, "Ann");
             driver::replaceText(dlg, OrderFormId::Name, "");
         }, false},
        {"a name typed", [](Handle dlg) { driver::typeText(dlg, OrderFormId::Name, "Ann"); }, true},
        {"the copies changed", [](Handle dlg) { driver::replaceText(dlg, OrderFormId::Copies, "3"); }, true},
        {"another way of payment chosen", [](Handle dlg) { driver::click(dlg, OrderFormId::FirstPaymentWay + 1); }, true},
    };
    struct Way { const char* what; std::function<void(Handle)> giveUp; };
    const Way ways[] = {
        {"Cancel", [](Handle dlg) { driver::click(dlg, OrderFormId::Cancel); }},
        {"Escape", [](Handle dlg) { driver::pressKey(dlg, Key::Escape); }},
    };
    // Both ways out go through all five cases, ten rounds in all, since Escape has to behave just
    // as the Cancel button does.
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            const std::string what = std::string(way.what) + ", " + c.what;
            driver::clearMessageBoxes();
            // Answers are queued only for rounds that ask, so none is left over to answer a box in
            // a later round.
            if (c.asks)
                driver::answerMessageBoxes({ButtonId::No, ButtonId::Yes});
            // Capturing by reference is enough here, because order runs the handler to its end
            // within this pass of the loop.
            driver::whenDialogOpens("OrderForm", [&](Handle dlg) {
                c.give(dlg);
                // The values are read after the change and before the question, so the checks
                // after No compare with the form as it was at that moment.
                const std::string name = driver::text(dlg, OrderFormId::Name);
                const std::string copies = driver::text(dlg, OrderFormId::Copies);
                way.giveUp(dlg);
                // Without a question the form has closed already, and there is nothing left in it
                // to read.
                if (!c.asks)
                    return;
                EXPECT_EQ(driver::activeDialog(), dlg) << what << ": No goes back to the form";
                EXPECT_EQ(driver::text(dlg, OrderFormId::Name), name) << what;
                EXPECT_EQ(driver::text(dlg, OrderFormId::Copies), copies) << what;
                way.giveUp(dlg);   // and this time Yes
            });
            order();
            EXPECT_EQ(driver::activeDialog(), 0) << what;
            // Two boxes are expected when the form asks, one for No and one for Yes, and none
            // otherwise.
            ASSERT_EQ(driver::messageBoxes().size(), c.asks ? 2u : 0u) << what;
            for (const driver::MessageBoxRecord& box : driver::messageBoxes()) {
                EXPECT_EQ(box.text, giveUpText) << what;
                EXPECT_EQ(box.caption, "WARNING:") << what;
                EXPECT_EQ(box.buttons, MessageBoxStyle::YesNo) << what;
                EXPECT_EQ(box.icon, MessageBoxStyle::IconQuestion) << what;
                EXPECT_NE(box.owner, main) << what << ": the form asks";
            }
            EXPECT_TRUE(filesInFolder().empty()) << what;
        }
    }
}

// On a survey page the details are given already: giving up asks, and No keeps the page
// with its answers as typed, also the short answer not yet kept by Next.
TEST_F(OrderFormTest, GivingUpTheSurveyAsksAndNoKeepsThePageAsTyped)
{
    // The same steps run once with the Cancel button and once with Escape.
    for (const bool byEscape : {false, true}) {
        driver::clearMessageBoxes();
        formFilledBy(annsDetails);
        driver::answerMessageBoxes({ButtonId::No, ButtonId::Yes});
        survey([byEscape](Handle dlg) {
            // Two presses lead to page 3. The answers there are given without leaving the page, so
            // they stand only in its controls when the question comes.
            next(dlg, 2);
            pick(dlg, 1);
            driver::typeText(dlg, OrderSurveyId::ShortAnswer, "the car");
            const std::string heading = driver::text(dlg, OrderSurveyId::Heading);
            // Called twice with different results: the first time the queued No keeps the page
            // open, the second time Yes closes it.
            const auto giveUp = [byEscape, dlg] {
                byEscape ? driver::pressKey(dlg, Key::Escape) : driver::click(dlg, OrderSurveyId::Cancel);
            };
            giveUp();
            EXPECT_EQ(driver::activeDialog(), dlg);
            EXPECT_EQ(driver::text(dlg, OrderSurveyId::Heading), heading);
            EXPECT_EQ(chosen(dlg), 1);
            EXPECT_EQ(driver::text(dlg, OrderSurveyId::ShortAnswer), "the car");
            giveUp();
        });
        order();
        EXPECT_EQ(driver::activeDialog(), 0);
        ASSERT_EQ(driver::messageBoxes().size(), 2u);
        EXPECT_EQ(driver::messageBoxes()[0].text, giveUpText);
        EXPECT_EQ(driver::messageBoxes()[0].caption, "WARNING:");
        EXPECT_EQ(driver::messageBoxes()[0].buttons, MessageBoxStyle::YesNo);
        EXPECT_TRUE(filesInFolder().empty());
    }
}

// ---- Tutorial mode --------------------------------------------------------------------

TEST_F(OrderFormTest, InTutorialModeTheFormShowsItsScriptAndEndsWithoutTheSurvey)
{
    testing::TutorialScripts scripts("order");
    scripts.add("l1.tut");
    // Should an order be written after all, its relative name would lead into this folder, where
    // the last check looks.
    fs::current_path(folder);
    MainWindowSession::choose(MenuId::TutorialToggle);
    // One answer is queued for the one script box; after it the form must close by itself, with no
    // order placed.
    driver::answerMessageBoxes({ButtonId::Ok});
    order();   // neither the survey nor the file dialog is queued
    ASSERT_EQ(driver::messageBoxes().size(), 1u);
    EXPECT_EQ(driver::messageBoxes()[0].text, "l1 \n");
    EXPECT_EQ(driver::messageBoxes()[0].caption, "Tutorial");
    // The owner is neither the main window nor absent, so the box belongs to a window opened in
    // between, the form.
    EXPECT_NE(driver::messageBoxes()[0].owner, main) << "the form shows its own script";
    EXPECT_NE(driver::messageBoxes()[0].owner, 0);
    EXPECT_EQ(driver::activeDialog(), 0);
    EXPECT_TRUE(tutorialOn);
    EXPECT_TRUE(filesInFolder().empty());
}

// ---- The shipped data and pictures -----------------------------------------------------

TEST_F(OrderFormTest, TheShippedOfferAndSurveyFitTheirDialogs)
{
    const OrderOffer& offer = orderOffer();
    // An infinite or undefined price would slip through a plain comparison or spoil the total, so
    // finiteness is checked as well. Shipping may be 0, but the price may not.
    EXPECT_TRUE(std::isfinite(offer.priceEach) && offer.priceEach > 0);
    EXPECT_TRUE(std::isfinite(offer.shippingPerOrder) && offer.shippingPerOrder >= 0);
    EXPECT_GE(offer.maxCopies, 1);
    EXPECT_FALSE(offer.paymentWays.empty());
    // The form has a fixed number of buttons for the ways of payment; a longer list would have no
    // button for its last entries.
    EXPECT_LE(offer.paymentWays.size(), size_t(OrderFormId::PaymentWays));
    EXPECT_FALSE(offer.sellerAddress.empty());
    // The headings say "of 12" in the tests above, and going from page 1 to the last one takes 11
    // presses, so the number of pages is fixed here.
    ASSERT_EQ(surveyPages().size(), 12u);
    for (const SurveyPage& page : surveyPages()) {
        SCOPED_TRACE(page.title);
        EXPECT_FALSE(page.title.empty());
        EXPECT_FALSE(page.choiceQuestion.empty() && page.shortQuestion.empty()) << "a page asks something";
        EXPECT_LE(page.choices.size(), size_t(OrderSurveyId::Choices));
        // A question with no choices could not be answered, and choices without a question would
        // make no sense, so both are empty or neither is.
        EXPECT_EQ(page.choiceQuestion.empty(), page.choices.empty());
    }
}

// The form and a survey page filled in, in screenshots/ of the test's working directory
// (build/tests), for people to look at.
TEST_F(OrderFormTest, PicturesOfTheFormAndASurveyPage)
{
    // Built on the directory kept in SetUp, because the current one is the test's folder, which
    // TearDown removes with everything in it.
    const fs::path pictures = startDirectory / "screenshots";
    fs::create_directories(pictures);
    driver::whenDialogOpens("OrderForm", [&pictures](Handle dlg) {
        fill(dlg, annsDetails);
        driver::replaceText(dlg, OrderFormId::Company, "Smith & Daughters");
        driver::replaceText(dlg, OrderFormId::Country, "U.S.A.");
        driver::replaceText(dlg, OrderFormId::Copies, "2");
        // Lets messages still waiting, such as those for painting, be handled first, so that the
        // picture shows the texts just typed.
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "order_form.png").string()));
        driver::click(dlg, OrderFormId::Ok);
    });
    survey([&pictures](Handle dlg) {
        pick(dlg, 2);
        driver::typeText(dlg, OrderSurveyId::ShortAnswer, "Credit cards");
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "order_survey.png").string()));
        // Eleven presses lead from page 1 to page 12, the last one, where Next is disabled.
        next(dlg, 11);
        driver::processPendingMessages();
        EXPECT_TRUE(driver::savePng(dlg, (pictures / "order_survey_last.png").string()));
        driver::click(dlg, OrderSurveyId::Cancel);
    });
    // The survey is cancelled after the last picture, and as details were given the question comes
    // and is answered with Yes; no order is written.
    driver::answerMessageBoxes({ButtonId::Yes});
    order();
}

}
}
