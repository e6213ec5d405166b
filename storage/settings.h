// Settings kept between runs (the file dialog's last folder, the recent files): lines
// "name=value" of the file "settings" in the settings folder (XDG_CONFIG_HOME/owezap,
// storage/program_directory.h). A name may hold several values, one line each, in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace owezap {

std::vector<std::string> keptValues(std::string_view name);
// Replaces the values of the name; the others stay. Answers the reason of a failure.
std::optional<std::string> keepValues(std::string_view name, const std::vector<std::string>& values);

// Where the next file dialog starts: the folder of the last file chosen, kept between
// runs, else the home folder, never merely the process's working folder.
std::string fileDialogStartFolder();
// Keeps the folder of a chosen file for the next dialog and the next run.
void rememberFileDialogFolder(const std::string& fullPath);

}
