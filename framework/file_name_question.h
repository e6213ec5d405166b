// How a command that writes a file of its own (the export, the order) asks the user
// for the file's name: through the program's file dialog, which the application hands it,
// so that no part of the program includes the application's windows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace owezap {

struct FileNameQuestion {
    std::string caption;
    std::string startFolder;
    std::string pattern;   // "*.ics"
    // Only a debt list can be added to; for the other files the check box is hidden.
    bool offersAddToExisting = true;
};

// The full path chosen; none when the user chose nothing (also when the tutorial
// took the dialog's place).
using ChooseFileName = std::function<std::optional<std::string>(Handle owner, const FileNameQuestion& question)>;

}
