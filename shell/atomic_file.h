// Saving that never leaves half a file: the new content goes to a temporary file
// beside the target, is flushed, and only then renamed over the target. When any
// step fails, the old file stays whole and the reason comes back.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace owezap {

// write answers whether it wrote everything. Answers the reason of a failure, in
// words for the user ("cannot create a file in /home/ann/plans: Permission denied").
std::optional<std::string> saveAtomically(const std::filesystem::path& target,
                                          const std::function<bool(std::ostream&)>& write);

}
