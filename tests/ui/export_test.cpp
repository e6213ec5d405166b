// File > Export... as a person uses it: the export dialog, the file dialog, the
// messages for what cannot be exported, and the files it leaves.
#include <gtest/gtest.h>

#include "tests/test_files.h"
#include "tests/ui/main_window_session.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "acceleration/acceleration_amount.h"
#include "debts/debt_list.h"
#include "debts/sample_debts.h"
#include "exports/accelerated_schedule.h"
#include "platform/document_printer.h"
#include "platform/test_driver.h"
#include "exports/csv.h"
#include "resources/accel_box.h"
#include "resources/amort_box.h"
#include "resources/compare_box.h"
#include "resources/export_box.h"
#include "resources/plan_dialogs.h"
#include "resources/todo_menu.h"
#include "display/shell_globals.h"
#include "application/main_window.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
using testing::readAll;
namespace driver = platform::driver;
namespace ButtonId = platform::ButtonId;

// Runs the Export command of the real main window against simulated dialogs, then checks the
// message boxes and the files left behind. A test first queues what the dialogs will be given,
// through whenExportChooses and whenFileDialogChooses, and then calls chooseExport, during which
// the queued actions run as the dialogs open. SetUp makes a fresh folder the current directory, so
// a bare name typed into the file dialog lands there and can be read back. The debt list, the
// plan, the date and the printer's target are shared by the whole process, so they are put back
// between tests.
class ExportSession : public testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        driver::simulateDisplay(1024, 768, 1, 24);
        // The report carries this date as its creation date, so its bytes do not depend on the day
        // the tests run.
        setTodayForTesting(Date(12, 20, 2026));
        tutorialOn = false;
        testing::forgetTheMainWindowsWork();
        // The file dialog takes full paths of at most 79 characters.
        folder = fs::temp_directory_path() / ("ozx-" + std::to_string(::getpid()) + "-" + std::to_string(++folderCount));
        // Process ids are reused, so a run that was cut short may have left a folder of this same
        // name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Kept before the directory changes: TearDown returns here, and the tests that save a
        // picture of the dialog put it here, outside the folder they expect to be empty.
        startDirectory = fs::current_path();
        fs::current_path(folder);
        ASSERT_EQ(mainWindow.create(), 1);
    }

    void TearDown() override
    {
        // An action still waiting means that a dialog the test expected did not open.
        EXPECT_FALSE(driver::hasPendingDialogActions());
        // The folder must be left before it is removed. Otherwise the process would stand in a
        // deleted directory and current_path() in the next SetUp would throw.
        fs::current_path(startDirectory);
        fs::remove_all(folder);
        // Ends the redirection some tests set up, which would otherwise carry over into the next
        // test.
        platform::printToFileForTesting(std::nullopt);
        testing::forgetTheMainWindowsWork();
        setTodayForTesting(std::nullopt);
        UiTest::TearDown();
    }

    // Puts an entry straight into the window's plan, so a test of the plan's exports needs no
    // debts and no amortization.
    void addPlanEntry(Date due, const std::string& text)
    {
        mainWindow.planForTesting().add(std::make_unique<PlanEntry>(due, text));
    }

    void addSampleDebts()
    {
        for (SampleDebt which : {SampleDebt::CreditCard, SampleDebt::CarLoan, SampleDebt::HomeMortgage})
            mainDebtList.add(sampleDebt(which));
    }

    // The export dialog gets this choice and these fields, then OK.
    void whenExportChooses(int16_t kind, const std::string& remindDays = "", const std::string& extra = "")
    {
        // The values are captured by copy because the action runs when the dialog opens, after
        // this function has returned.
        driver::whenDialogOpens("ExportBox", [kind, remindDays, extra](Handle dlg) {
            // The choice comes before the fields because it decides which of them are enabled: the
            // calendar enables the reminder and disables the extra amount.
            driver::click(dlg, kind);
            // An empty argument leaves the field as the dialog filled it; it does not clear the
            // field. The test of the chosen way relies on this to export with the amount already
            // shown.
            if (!remindDays.empty())
                driver::replaceText(dlg, ExportId::RemindDays, remindDays);
            if (!extra.empty())
                driver::replaceText(dlg, ExportId::ExtraAmount, extra);
            driver::click(dlg, ExportId::Ok);
        });
    }

    void whenFileDialogChooses(const std::string& name)
    {
        driver::whenDialogOpens("OpenFile", [this, name](Handle dlg) {
            fileDialogCaption = platform::getWindowText(dlg);
            // Read before the name is typed, since the field opens holding the pattern, such as
            // *.ics, and the next line overwrites it.
            fileDialogPattern = driver::text(dlg, OpenFileId::FileName);
            driver::replaceText(dlg, OpenFileId::FileName, name);
            driver::click(dlg, OpenFileId::Ok);
        });
    }

    void chooseExport()
    {
        // A failed ASSERT returns from this helper alone, so the calling test would go on to its
        // own checks.
        ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::Export));
        driver::processPendingMessages();
    }

    // The boxes add up over a test and are not cleared between exports, so a test that exports
    // several times compares the whole sequence in order.
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : driver::messageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    // The text of the report's first page as poppler's pdftotext reads it in its
    // layout, its words parted by single blanks and the ligatures the font sets for
    // "fi", "fl" and "ff" undone.
    static std::string firstPageText(const fs::path& pdf)
    {
        // The option -l 1 stops after the first page, and the final dash sends the text to
        // standard output, where the pipe reads it.
        const std::string command = "pdftotext -layout -l 1 '" + pdf.string() + "' -";
        std::string text;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, read);
            // popen succeeds even when pdftotext is not installed, because it is the shell that
            // starts. The missing program shows here, as a nonzero exit status.
            EXPECT_EQ(::pclose(pipe), 0) << command;
        }
        // Reading word by word drops line ends as well as runs of blanks, so a test can search for
        // a phrase that runs over several lines of the page. No blank follows the last word.
        std::istringstream words(text);
        std::string word, joined;
        while (words >> word)
            joined += (joined.empty() ? "" : " ") + word;
        // Each ligature is one character of three bytes in UTF-8, and two plain letters take its
        // place. The search starts again after each replacement and ends when none is left.
        for (const auto& [ligature, letters] : {std::pair{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}})
            for (std::size_t at; (at = joined.find(ligature)) != std::string::npos;)
                joined.replace(at, std::string_view(ligature).size(), letters);
        return joined;
    }

    // Counts the tests of this process, so that with the process id each gets a folder of its own:
    // the second test of process 4321 uses ozx-4321-2.
    static inline int folderCount = 0;
    fs::path folder;
    fs::path startDirectory;
    std::string fileDialogCaption;
    std::string fileDialogPattern;
};

TEST_F(ExportSession, ThePlanGoesToACalendarFileWithItsReminders)
{
    // The leading blank and the run of three blanks are deliberate input: the summary loses the
    // first and keeps the second.
    addPlanEntry(Date(1, 5, 2027), " pay $100.00 to   Car Loan");
    // The comma has to come out as a backslash and a comma, as calendar files require in text.
    addPlanEntry(Date(2, 1, 2027), "call the bank, then pay");
    whenExportChooses(ExportId::PlanCalendar, "2");
    // Typed without an extension; the file is expected as payments.ics.
    whenFileDialogChooses("payments");
    chooseExport();
    EXPECT_EQ(fileDialogCaption, "Export to:");
    EXPECT_EQ(fileDialogPattern, "*.ics");
    EXPECT_TRUE(boxTexts().empty());
    const std::string calendar = readAll(folder / "payments.ics");
    EXPECT_NE(calendar.find("SUMMARY:pay $100.00 to   Car Loan\r\n"), std::string::npos);
    EXPECT_NE(calendar.find("SUMMARY:call the bank\\, then pay\r\n"), std::string::npos);
    EXPECT_NE(calendar.find("DTSTART;VALUE=DATE:20270201\r\n"), std::string::npos);
    // The 2 typed as reminder days becomes a trigger two days before the date.
    EXPECT_NE(calendar.find("TRIGGER:-P2D\r\n"), std::string::npos);
}

TEST_F(ExportSession, ThePlanGoesToASpreadsheet)
{
    addPlanEntry(Date(1, 5, 2027), " pay $100.00 to   Car Loan");
    whenExportChooses(ExportId::PlanSpreadsheet);
    whenFileDialogChooses("plan.csv");
    chooseExport();
    EXPECT_EQ(fileDialogPattern, "*.csv");
    // The whole file is compared. The amount and the debt's name are taken out of the entry's text
    // into columns of their own, while the text column keeps its inner blanks.
    EXPECT_EQ(readAll(folder / "plan.csv"),
              "Date,Amount,Debt,Text\r\n2027-01-05,100.00,Car Loan,pay $100.00 to   Car Loan\r\n");
}

TEST_F(ExportSession, WhatCannotBeExportedIsSaidAndNothingIsAsked)
{
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    // With no plan entries and no debts, each of the two exports should end in a message. No file
    // name is queued, since the file dialog is not expected to open.
    whenExportChooses(ExportId::PlanCalendar);
    chooseExport();
    whenExportChooses(ExportId::ListingSpreadsheet, "", "100");
    chooseExport();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "The payment plan is empty: there is nothing to export. Make one with Run > "
                              "Amortization and OK, or open one with File > Open.",
                              noDebtsToExportMessage}));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ExportSession, AReminderOrAmountThatIsNoNumberIsRefusedInTheDialog)
{
    // With an entry in the plan, the refusals below come from the fields and not from an empty
    // plan.
    addPlanEntry(Date(1, 5, 2027), "pay $1.00 to X");
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    const std::string picture = (startDirectory / "export-dialog.png").string();
    // One action covers both refusals, because a refused OK leaves the dialog open with the same
    // handle.
    driver::whenDialogOpens("ExportBox", [picture](Handle dlg) {
        driver::click(dlg, ExportId::PlanCalendar);
        EXPECT_TRUE(driver::isEnabled(dlg, ExportId::RemindDays));
        EXPECT_FALSE(driver::isEnabled(dlg, ExportId::ExtraAmount));
        // The text begins with a number, yet the whole field must be one, so this is refused. The
        // same goes for 12abc below.
        driver::replaceText(dlg, ExportId::RemindDays, "3 days");
        driver::click(dlg, ExportId::Ok);
        // Changing to the report disables the reminder, so the bad text still in it no longer
        // matters and the second OK complains of the amount alone.
        driver::click(dlg, ExportId::ReportPdf);
        EXPECT_FALSE(driver::isEnabled(dlg, ExportId::RemindDays));
        driver::replaceText(dlg, ExportId::ExtraAmount, "12abc");
        driver::click(dlg, ExportId::Ok);
        EXPECT_TRUE(driver::hasFocus(dlg, ExportId::ExtraAmount));
        driver::savePng(dlg, picture);
        driver::click(dlg, ExportId::Cancel);
    });
    chooseExport();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "The reminder must be a whole number of days from 0 to 366, or empty for none.",
                              accelerationAmountRefusal("12abc")}));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ExportSession, AnExistingFileIsReplacedOnlyOnYesAndAFailedWriteSaysWhy)
{
    addPlanEntry(Date(1, 5, 2027), "pay $1.00 to X");
    testing::writeText(folder / "old.ics", "keep me");
    // A single answer is enough: after No the old file stays as it was and no further message
    // follows.
    driver::answerMessageBoxes({ButtonId::No});
    whenExportChooses(ExportId::PlanCalendar);
    whenFileDialogChooses("old.ics");
    chooseExport();
    EXPECT_EQ(readAll(folder / "old.ics"), "keep me");

    // A directory of the chosen name counts as existing, so the question comes first, and then the
    // write fails even after Yes.
    fs::create_directory(folder / "taken.ics");
    driver::answerMessageBoxes({ButtonId::Yes, ButtonId::Ok});
    whenExportChooses(ExportId::PlanCalendar);
    whenFileDialogChooses("taken.ics");
    chooseExport();
    // Built from the current directory and not from folder, because the two can differ in spelling
    // when the temporary directory is reached through a symbolic link.
    const std::string taken = fs::current_path().string() + "/taken.ics";
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              fs::current_path().string() + "/old.ics exists. Replace it?",
                              taken + " exists. Replace it?",
                              "Cannot write " + taken + ": it is a directory. Nothing was written."}));
    EXPECT_TRUE(fs::is_directory(folder / "taken.ics"));
}

TEST_F(ExportSession, TheSameReportExportedTwiceIsTheSameFileDatedTheProgramsToday)
{
    addSampleDebts();
    // The exports differ in file name alone, so equal bytes show that neither the name nor the
    // moment of writing gets into the report.
    for (const char* name : {"first", "second"}) {
        whenExportChooses(ExportId::ReportPdf, "", "100");
        whenFileDialogChooses(name);
        chooseExport();
    }
    EXPECT_TRUE(boxTexts().empty());
    const std::string first = readAll(folder / "first.pdf");
    EXPECT_EQ(first, readAll(folder / "second.pdf"));
    EXPECT_NE(first.find("/CreationDate (D:20261220000000Z)"), std::string::npos) << first.substr(0, 300);
}

TEST_F(ExportSession, TheReportGoesToAPdfAndToThePrinterWithoutChangingTheDebts)
{
    addSampleDebts();
    whenExportChooses(ExportId::ReportPdf, "", "100");
    whenFileDialogChooses("report");
    chooseExport();
    // The streamed front() is evaluated only if the expectation fails, and then there is at least
    // one text to take.
    EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    EXPECT_EQ(readAll(folder / "report.pdf").substr(0, 5), "%PDF-");
    // The export needs a schedule to report on, but must not leave one attached to the debts in
    // the list.
    mainDebtList.forEach([](const Debt* debt) { EXPECT_FALSE(debt->paymentSchedule); });

    // Sends the print job to a file, so the test needs no printer. No file dialog is queued for
    // this kind.
    platform::printToFileForTesting(folder / "printed.pdf");
    whenExportChooses(ExportId::ReportPrinter, "", "100");
    chooseExport();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(readAll(folder / "printed.pdf").substr(0, 5), "%PDF-");

    whenExportChooses(ExportId::ListingSpreadsheet, "", "100");
    whenFileDialogChooses("listing");
    chooseExport();
    const std::string listing = readAll(folder / "listing.csv");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // listing begins with these columns.
    EXPECT_EQ(listing.rfind("Date,Name of Debt,Payment,", 0), 0u);
    EXPECT_GT(listing.size(), 10000u);
}

// A person opens a debt list, chooses avalanche in Compare Methods, makes the plan
// by the amortization and exports: the report names the list's file, and the
// report and the listing follow and name the way chosen, as the plan does.
TEST_F(ExportSession, TheExportsFollowTheWayChosenAndTheReportNamesTheListsFile)
{
    // The sample is found from this source file's path, two levels up and then in data, so the
    // source tree must be present when the test runs.
    fs::copy_file(fs::path(__FILE__).parent_path().parent_path() / "data" / "sample_debts.dbt", folder / "debts.dbt");
    // File > Open uses the same OpenFile dialog as the export, so the helper serves here too.
    whenFileDialogChooses((folder / "debts.dbt").string());
    ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::Open));
    driver::processPendingMessages();
    ASSERT_EQ(mainDebtList.size(), 3u);
    driver::whenDialogOpens("CompareBox", [](Handle dlg) {
        driver::replaceText(dlg, CompareId::Amount, "100");
        driver::click(dlg, CompareId::Evaluate);
        // Lines count from 0, so this is the table's third line; the next statement confirms that
        // it is the avalanche.
        driver::pickLine(dlg, CompareId::Table, 2);
        EXPECT_EQ(driver::lines(dlg, CompareId::Table)[2].rfind("Avalanche: highest rate first\t", 0), 0u);
        driver::click(dlg, CompareId::UseMethod);
    });
    ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::CompareMethods));
    driver::processPendingMessages();
    driver::whenDialogOpens("AmortBox", [](Handle dlg) {
        driver::click(dlg, AmortId::Evaluate);
        driver::click(dlg, AmortId::Ok);
    });
    ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::Amortization));
    driver::processPendingMessages();
    ASSERT_GT(mainWindow.paymentPlan().count(), 0);

    const std::string picture = (startDirectory / "export-dialog-way.png").string();
    driver::whenDialogOpens("ExportBox", [picture](Handle dlg) {
        // The 100 typed in Compare Methods has carried over to this dialog, shown with its cents.
        EXPECT_EQ(driver::text(dlg, ExportId::ExtraAmount), "100.00");
        EXPECT_EQ(driver::text(dlg, ExportId::WayOfPayingOff), "Way of paying off: Avalanche: highest rate first");
        driver::click(dlg, ExportId::ReportPdf);
        driver::savePng(dlg, picture);
        driver::click(dlg, ExportId::Ok);
    });
    whenFileDialogChooses("report");
    chooseExport();
    whenExportChooses(ExportId::ListingSpreadsheet);
    whenFileDialogChooses("listing");
    chooseExport();
    EXPECT_TRUE(boxTexts().empty());

    const std::string text = firstPageText(folder / "report.pdf");
    EXPECT_NE(text.find("Debt list: " + (folder / "debts.dbt").string() + " Extra per month: $100.00 "
                        "Way of paying off: Avalanche: highest rate first "),
              std::string::npos)
        << text;
    // Avalanche's figures, as owezap-cli compare gives them for this list and amount.
    EXPECT_NE(text.find("Total Interest After Acceleration $29063.59"), std::string::npos) << text;
    const std::string listing = readAll(folder / "listing.csv");
    EXPECT_EQ(listing.substr(0, listing.find("\r\n")), listingCsvHeader);
    std::istringstream rows(listing);
    std::string row;
    // Takes the header off, so the loop sees data rows only. Reading up to the line feed leaves
    // the carriage return at the end of each row, which is why the expected ending includes it.
    std::getline(rows, row);
    int rowCount = 0;
    while (std::getline(rows, row)) {
        EXPECT_TRUE(row.ends_with(",Avalanche: highest rate first\r")) << row;
        ++rowCount;
    }
    // Without this a listing with no rows would pass, since the loop would check nothing.
    EXPECT_GT(rowCount, 100);
}

// The amount is read alike by the acceleration dialog and the export dialog: both
// refuse a fraction of a cent with the same message, and the amount both take gives
// the report the figures the dialog showed.
TEST_F(ExportSession, TheAccelerationAndTheExportReadTheAmountAlike)
{
    auto card = std::make_unique<Debt>();
    card->Name_of_Debt.set("Card");
    card->Type_of_Debt.set(DebtType::FixedMonthly);
    card->Principle_Balance.set(5000.00);
    card->Interest_Rate.set(18.0);
    // A month's interest on $5000 at 18% a year is about $75, so a payment of $150 brings the
    // balance down even without the extra amount.
    card->Amount_of_Payment.set(150.00);
    mainDebtList.add(std::move(card));
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok});
    std::string interestAfter;
    // Capturing by reference is sound here because the dialog runs while this test is still in
    // processPendingMessages below.
    driver::whenDialogOpens("AccelBox", [&interestAfter](Handle dlg) {
        driver::replaceText(dlg, AccelId::Amount, "50.005");
        driver::click(dlg, AccelId::Evaluate);
        EXPECT_EQ(driver::text(dlg, AccelId::InterestAfter), "") << "nothing evaluated";
        driver::replaceText(dlg, AccelId::Amount, "50.01");
        driver::click(dlg, AccelId::Evaluate);
        interestAfter = driver::text(dlg, AccelId::InterestAfter);
        driver::click(dlg, AccelId::Ok);
    });
    ASSERT_TRUE(driver::chooseMenuItem(mainWindow.hWnd(), MenuId::Acceleration));
    driver::processPendingMessages();
    // An empty figure would make the search for it in the report meaningless, so the test stops
    // here.
    ASSERT_FALSE(interestAfter.empty());
    EXPECT_EQ(mainDebtList.accelerationAmount, 50.01);

    driver::whenDialogOpens("ExportBox", [](Handle dlg) {
        driver::click(dlg, ExportId::ReportPdf);
        EXPECT_EQ(driver::text(dlg, ExportId::ExtraAmount), "50.01");
        driver::replaceText(dlg, ExportId::ExtraAmount, "50.005");
        driver::click(dlg, ExportId::Ok);
        driver::replaceText(dlg, ExportId::ExtraAmount, "50.01");
        // The refused OK left the dialog open, so the corrected amount goes through in the same
        // opening.
        driver::click(dlg, ExportId::Ok);
    });
    whenFileDialogChooses("report");
    chooseExport();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{accelerationAmountRefusal("50.005"),
                                                    accelerationAmountRefusal("50.005")}));
    const std::string text = firstPageText(folder / "report.pdf");
    EXPECT_NE(text.find("Extra per month: $50.01 "), std::string::npos) << text;
    // The blank after the figure makes it match as a whole, not as the beginning of a longer
    // number.
    EXPECT_NE(text.find("Total Interest After Acceleration $" + interestAfter + " "), std::string::npos) << text;
}

// A schedule that owezap-cli amortize refuses is no export either: the listing and the
// report are refused with its reason, and no file is left.
TEST_F(ExportSession, AScheduleThatStopsEarlyIsRefusedAndNothingIsWritten)
{
    auto tiny = std::make_unique<Debt>();
    tiny->Name_of_Debt.set("Tiny");
    tiny->Principle_Balance.set(8.00);
    // No payment is set, so the balance grows by about 2.42% a month. The $8.00 gains about 19
    // cents in the first month and, compounded over 1167 months, reaches some ten trillion
    // dollars.
    tiny->Interest_Rate.set(29.0);
    mainDebtList.add(std::move(tiny));
    const std::string reason =
        "The schedule stopped after 1167 months: Tiny never pays off (its balance grows too large to compute).";
    driver::answerMessageBoxes({ButtonId::Ok, ButtonId::Ok, ButtonId::Ok});
    for (int16_t kind : {ExportId::ListingSpreadsheet, ExportId::ReportPdf}) {
        whenExportChooses(kind, "", "100");
        // The refusal comes after the file has been chosen; if the file dialog did not open, this
        // action would be left over and TearDown would report it.
        whenFileDialogChooses("out");
        chooseExport();
    }
    // The printed file would land in the same folder, so the final check for emptiness covers the
    // printer too.
    platform::printToFileForTesting(folder / "printed.pdf");
    whenExportChooses(ExportId::ReportPrinter, "", "100");
    chooseExport();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{reason + " Nothing was written.", reason + " Nothing was written.",
                                                    reason + " Nothing was printed."}));
    EXPECT_TRUE(fs::is_empty(folder));
}

}
}
