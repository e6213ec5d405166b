// Owezap's entry point: the command line, the main window and its message loop; the
// exit code is the loop's.
#include "application/desktop_folders.h"
#include "application/main_window.h"
#include "framework/todowin.h"
#include "platform/platform.h"
#include "tutorial/ui/show_tutorial_script.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Goes to standard output when asked for, and to standard error after a usage error.
constexpr const char* usage =
    "Usage: owezap [FILE]\n"
    "Plan the payments that get you out of debt faster.\n"
    "\n"
    "  FILE       a payment plan (*.pln) or a debt list (*.dbt) to open at start\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "OZDIR names a folder for the report files amort.dat and plan.dat, searched first\n"
    "for the tutorial scripts; without it the reports go to $XDG_DATA_HOME/owezap.\n"
    "Exit codes: 0 done, 1 failure (no display), 2 a usage error.\n";

constexpr int exitUsage = 2;

}

int main(int argc, char** argv)
{
    using namespace owezap;
    // Answered before a display is needed.
    for (int i = 1; i < argc; ++i) {
        // The whole command line is searched before anything is rejected, so "owezap a.pln --help"
        // shows the help and opens nothing.
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            // Flushing here turns a failed write, such as one to a full disk, into exit code 1.
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            std::printf("owezap %s\n", OWEZAP_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    std::string error;
    if (!platform::startWindowSystem(argc, argv, error)) {
        std::fprintf(stderr, "owezap: %s\n", error.c_str());
        return 1;
    }
    // The window system has taken its own options out of the command line.
    std::optional<std::string> fileToOpen;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A lone "-" counts as a file name. With "a.pln b.pln" the second name is refused and the
        // program ends before any window is made.
        if ((argument.starts_with("-") && argument != "-") || fileToOpen) {
            std::fprintf(stderr, "owezap: %s \"%s\"\n%s", fileToOpen ? "one file only, not also" : "unknown option",
                         argument.c_str(), usage);
            return exitUsage;
        }
        fileToOpen = argument;
    }
    // Comes before create, which already reads the list of recent files for the menu.
    useDesktopFolders();
    mainWindow.create();
    // Recovered work comes before the file, because openAtStart offers to save unsaved data of the
    // file's kind before replacing them.
    mainWindow.offerRecoveredWork();
    if (fileToOpen)
        mainWindow.openAtStart(*fileToOpen);
    showTutorialScript(mainWindow.hWnd(), "k4.tut");
    return mainWindow.run();
}
