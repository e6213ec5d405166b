// Hands the desktop's folders (platform/desktop_places.h) to the code that keeps the
// places of the program's files (storage/program_directory.h). Once the window system
// has started.
#pragma once

namespace owezap {

void useDesktopFolders();

}
