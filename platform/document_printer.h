// Puts a PrintDocument on pages: as the bytes of a PDF file, or on a printer the user
// chooses in the system's print dialog. Both lay it out the same way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/print_document.h"

namespace owezap::platform {

// Needs no display: without a running application one is started off screen.
std::string renderPdf(const PrintDocument& document);

struct PrintOutcome {
    bool printed = false;                 // false: the user cancelled
    std::optional<std::string> failure;   // the printer could not be used
};
PrintOutcome printDocument(Handle owner, const PrintDocument& document);

// Tests print into this PDF file instead of asking for a printer; none asks again.
void printToFileForTesting(std::optional<std::filesystem::path> path);

}
