// Puts a PrintDocument on pages: as the bytes of a PDF file, or on a printer the user
// chooses in the system's print dialog. Both lay it out the same way.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "platform/print_document.h"

namespace owezap::platform {

// Writes the PDF to out page by page, so that a long document is never held whole;
// false when out failed. The same document gives the same bytes: its creation date
// is document.created, and nothing in the file comes from the clock or from chance.
// Needs no display: without a running application one is started off screen.
bool writePdf(const PrintDocument& document, std::ostream& out);

struct PrintOutcome {
    bool printed = false;                 // false: the user cancelled
    std::optional<std::string> failure;   // the printer could not be used
};
PrintOutcome printDocument(Handle owner, const PrintDocument& document);

// Tests print into this PDF file instead of asking for a printer; none asks again.
void printToFileForTesting(std::optional<std::filesystem::path> path);

}
