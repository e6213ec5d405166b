// Saving that never leaves half a file: the new content goes to a private temporary
// file beside the target, is flushed to the disk, and only then renamed over the
// target, and the folder is flushed too. The file keeps its mode and owner; a
// symbolic link keeps pointing at its target, which gets the new content; a
// write-protected file is left alone. When any step fails, the old file stays whole,
// the temporary file is removed, and the reason comes back. One routine serves the
// whole program and its tools.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace owezap {

// write answers whether it wrote everything. Answers the reason of a failure, in
// words for the user ("cannot create a file in /home/ann/plans: Permission denied").
// A temporary file that an earlier save of the same target left behind (the program
// was killed halfway) is removed first.
std::optional<std::string> saveAtomically(const std::filesystem::path& target,
                                          const std::function<bool(std::ostream&)>& write);

}
