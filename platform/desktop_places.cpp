/*
 * Asks Qt for the generic data and config locations and appends the program's name to each,
 * without creating any folder.
 */
#include "platform/desktop_places.h"

#include <QStandardPaths>
#include <QString>

namespace owezap::platform {

namespace {

std::string within(const QString& folder, const std::string& programName)
{
    return (folder + '/' + QString::fromStdString(programName)).toStdString();
}

}

DesktopFolders desktopFolders(const std::string& programName)
{
    DesktopFolders folders;
    // Qt lists the writable location first, so the order found here is the search order and must
    // be kept.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.dataFolders.push_back(within(folder, programName));
    folders.userDataFolder = within(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), programName);
    folders.configFolder = within(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), programName);
    return folders;
}

}
