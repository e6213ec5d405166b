// File > Export...: asks what to export and where, then writes the file through the
// program's one save routine, or prints the report.
#pragma once

namespace owezap {

class MainWindow;

void exportFromMainWindow(MainWindow& window);

}
