// A session with the main window: it opens on a simulated display, and commands,
// keys and the About screen are used as a person would. Waiting messages are handled
// the way the main window's loop handles them, accelerator keys included.
#pragma once

#include "tests/ui/ui_test.h"

#include "application/main_window.h"
#include "debts/debt_list.h"
#include "debts/entry_ids.h"
#include "display/shell_globals.h"
#include "platform/platform.h"
#include "platform/test_driver.h"
#include "resources/about_box.h"

#include <functional>
#include <string>

namespace owezap::testing {

// No plan, no debt list nor its kept extra and way, no file names, the debt list's file type: the main window's
// data as at the program's start, before a fixture creates the window.
inline void forgetTheMainWindowsWork()
{
    clearList(mainDebtList);
    mainDebtList.modified = false;
    mainDebtList.accelerationAmount = 0.0;
    mainDebtList.accelerationMethod = SpreadMethod::ShareOfInterest;
    mainWindow.planForTesting().removeAll();
    mainWindow.planForTesting().modified = false;
    mainWindow.fileNamesForTesting().forgetAll();
    mainWindow.setFileTypeForTesting(DebtListFile);
}

// In the entry dialog: a fourth debt as the tests type it (1200.00 with no interest,
// 100.00 a month for a year), Add, then OK.
inline void addTheDentistAndOk(platform::Handle dlg)
{
    platform::driver::replaceText(dlg, EntryId::NameOfDebt, "Dentist");
    platform::driver::replaceText(dlg, EntryId::PrincipleBalance, "1200");
    platform::driver::replaceText(dlg, EntryId::InterestRate, "0");
    platform::driver::replaceText(dlg, EntryId::MonthlyPayment, "100");
    platform::driver::replaceText(dlg, EntryId::MonthlyNumberOfPayments, "12");
    platform::driver::click(dlg, EntryId::Add);
    platform::driver::click(dlg, EntryId::Ok);
}

class MainWindowSession : public UiTest {
protected:
    void open(int32_t width, int32_t height, int32_t planes = 1, int32_t bitsPerPixel = 24)
    {
        platform::driver::simulateDisplay(width, height, planes, bitsPerPixel);
        tutorialOn = false;
        tourPhase = false;
        mainWindow.setFileTypeForTesting(DebtListFile);
        ASSERT_EQ(mainWindow.create(), 1);
        main = mainWindow.hWnd();
        ASSERT_TRUE(platform::isWindow(main));
        runLoop();
    }
    // Handles every waiting message; a quit message stays queued.
    void runLoop()
    {
        platform::Msg msg;
        while (platform::peekMessage(msg, true)) {
            if (msg.message == Message::Quit) {
                platform::postQuitMessage(int16_t(msg.wParam));
                return;
            }
            if (platform::translateAccelerator(main, hAccel, msg))
                continue;
            platform::translateMessage(msg);
            platform::dispatchMessage(msg);
        }
    }
    void choose(uint16_t id)
    {
        ASSERT_TRUE(platform::driver::chooseMenuItem(main, id)) << "menu item " << id;
        runLoop();
    }
    // Opens the dialog templateName with the menu command and runs actions in it; a
    // dialog still open after them is cancelled with cancelId. Answers whether it opened.
    bool inDialog(const std::string& templateName, uint16_t command, int16_t cancelId,
                  std::function<void(Handle)> actions)
    {
        bool opened = false;
        platform::driver::whenDialogOpens(templateName, [&](Handle dlg) {
            opened = true;
            actions(dlg);
            if (platform::isWindow(dlg) && platform::driver::activeDialog() == dlg)
                platform::driver::click(dlg, cancelId);
        });
        choose(command);
        return opened;
    }
    void press(platform::Key key)
    {
        platform::driver::pressKey(main, key);
        runLoop();
    }
    // Queues a press of OK in the next About screen of templateName; the answer tells
    // whether it opened.
    std::shared_ptr<bool> expectAbout(const std::string& templateName)
    {
        auto opened = std::make_shared<bool>(false);
        platform::driver::whenDialogOpens(templateName, [opened](Handle dlg) {
            *opened = true;
            platform::driver::click(dlg, AboutId::Ok);
        });
        return opened;
    }
    bool aboutShownBy(uint16_t id, const std::string& templateName)
    {
        auto opened = expectAbout(templateName);
        choose(id);
        return *opened;
    }
    bool aboutShownByKey(platform::Key key, const std::string& templateName)
    {
        auto opened = expectAbout(templateName);
        press(key);
        return *opened;
    }
    // Checks the driver's faults and starts afresh, for tests that open several times.
    void restart()
    {
        for (const std::string& error : platform::driver::errors())
            ADD_FAILURE() << "driver: " << error;
        platform::driver::reset();
    }

    Handle main = 0;
};

}
