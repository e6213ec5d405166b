/*
 * Passes the data, user data and settings folders that the desktop reports for "owezap" to the
 * storage code, as one FilePlaces.
 */
#include "application/desktop_folders.h"

#include "platform/desktop_places.h"
#include "storage/program_directory.h"

namespace owezap {

void useDesktopFolders()
{
    platform::DesktopFolders desktop = platform::desktopFolders("owezap");
    FilePlaces places;
    places.dataFolders.assign(desktop.dataFolders.begin(), desktop.dataFolders.end());
    places.userDataFolder = desktop.userDataFolder;
    places.settingsFolder = desktop.configFolder;
    setFilePlaces(std::move(places));
}

}
