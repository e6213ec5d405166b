// The desktop's folders for a program's files (the XDG base directories on Linux),
// as Qt finds them. Asked once the window system has started.
#pragma once

#include <string>
#include <vector>

namespace owezap::platform {

struct DesktopFolders {
    std::vector<std::string> dataFolders;   // the user's own first, then the system's
    std::string userDataFolder;              // where the user's data are written
    std::string configFolder;                // where settings are kept
};

// Each folder with the program's own subfolder name appended.
DesktopFolders desktopFolders(const std::string& programName);

}
