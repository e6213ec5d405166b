#include "shell/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace owezap {

namespace {

std::string systemReason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// Several copies of the program may save into one folder at once.
std::filesystem::path temporaryBeside(const std::filesystem::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(std::random_device{}()) + ".tmp");
}

}

std::optional<std::string> saveAtomically(const std::filesystem::path& target,
                                          const std::function<bool(std::ostream&)>& write)
{
    if (target.filename().empty())
        return "the name names no file";
    std::error_code status;
    if (std::filesystem::is_directory(target, status))
        return "it is a directory";
    const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const std::filesystem::path temporary = temporaryBeside(target);

    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        return "cannot create a file in " + folder.string() + ": " + systemReason(errno);
    bool isWritten = write(out);
    out.flush();
    isWritten = isWritten && bool(out);
    int writeError = errno;
    out.close();
    if (!isWritten || !out) {
        std::filesystem::remove(temporary, status);
        return "writing failed: " + systemReason(writeError);
    }
    std::filesystem::rename(temporary, target, status);
    if (status) {
        std::string reason = "cannot replace the file: " + status.message();
        std::filesystem::remove(temporary, status);
        return reason;
    }
    return std::nullopt;
}

}
