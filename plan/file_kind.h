// What a file plainly holds, so that a debt list is not read as a plan or a plan as a
// debt list: the user is told what the file is and how to open it instead.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "plan/file_type.h"

namespace owezap {

// Judged by the first line that is not blank: a debt list begins with BEGIN, a plan
// line with the three numbers of its date. Anything else is neither.
std::optional<FileType> plainKindOf(std::istream& in);
std::optional<FileType> plainKindOfFile(const std::filesystem::path& path);

// The reason a file of the other kind is not read as `expected`, naming the file:
// "x.dbt is a debt list, not a payment plan, and was not read."; none when the file
// is not plainly of the other kind.
std::optional<std::string> otherKindRefusal(const std::filesystem::path& path, FileType expected);
// The same, with the way to open it in the main window.
std::optional<std::string> otherKindProblem(const std::filesystem::path& path, FileType expected);

// Why a file from which no debt was read is refused (it may be empty, or any text).
inline constexpr const char* noDebtReason = "it holds no debt (a debt list has a BEGIN ... END block for each debt)";

}
