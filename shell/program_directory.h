// The program directory: where the tutorial scripts, the temporary script file and
// the report files live. OZDIR names it; without OZDIR it is the folder of the
// running executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace owezap {

std::filesystem::path programDirectory();

// A file of the program directory; the name must be a plain file name.
std::filesystem::path programFile(std::string_view fileName);

// Fixes the program directory for tests; none goes back to OZDIR / the executable.
void setProgramDirectoryForTesting(std::optional<std::filesystem::path> directory);

}
