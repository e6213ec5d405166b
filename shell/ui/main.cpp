// Owezap's entry point: the main window and its message loop; the exit code is the
// loop's.
#include "framework/todowin.h"
#include "platform/platform.h"
#include "shell/ui/desktop_folders.h"
#include "shell/ui/main_window.h"
#include "tutorial/ui/show_tutorial_script.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    using namespace owezap;
    std::string error;
    if (!platform::startWindowSystem(argc, argv, error)) {
        std::fprintf(stderr, "owezap: %s\n", error.c_str());
        return 1;
    }
    useDesktopFolders();
    mainWindow.create();
    mainWindow.offerRecoveredWork();
    showTutorialScript(mainWindow.hWnd(), "k4.tut");
    return mainWindow.run();
}
