#include "shell/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace owezap {

namespace {

namespace fs = std::filesystem;

std::string systemReason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// Writes through a file descriptor, which the save needs for fsync and fchmod, and
// keeps the first error of the system.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) { setp(buffer_, buffer_ + sizeof buffer_); }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (!flushBuffer())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    bool flushBuffer()
    {
        const char* next = pbase();
        while (next < pptr()) {
            const ssize_t written = ::write(descriptor_, next, static_cast<size_t>(pptr() - next));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                error_ = errno;
                return false;
            }
            next += written;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return true;
    }

    int descriptor_;
    int error_ = 0;
    char buffer_[1 << 16];
};

// A symbolic link is followed to the file it names, even one that does not exist
// yet, so the link stays a link and its target gets the new content.
std::optional<fs::path> followLinks(fs::path target, std::string& failure)
{
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(target, error);
        if (error || !fs::is_symlink(status))
            return target;
        const fs::path named = fs::read_symlink(target, error);
        if (error) {
            failure = "cannot follow the link " + target.string() + ": " + error.message();
            return std::nullopt;
        }
        target = named.is_absolute() ? named : target.parent_path() / named;
    }
    failure = "its symbolic links lead round in a circle";
    return std::nullopt;
}

std::string temporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// "." NAME "." six characters of mkstemps ".tmp"
bool isTemporaryOf(const std::string& name, const std::string& prefix)
{
    return name.size() == prefix.size() + 6 + 4 && name.starts_with(prefix) && name.ends_with(".tmp");
}

// A save holds a lock on its temporary file until the rename, so a file of that
// name that can be locked was left by a save that never finished.
void removeStaleTemporaries(const fs::path& folder, const fs::path& target)
{
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path candidate = entry.path();
        if (!isTemporaryOf(candidate.filename().string(), prefix))
            continue;
        const int descriptor = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::unlink(candidate.c_str());
        ::close(descriptor);
    }
}

// The new file takes the old one's owner and mode; chown comes first, as it clears
// the set-id bits.
std::optional<std::string> keepOwnerAndMode(int descriptor, const struct stat& old)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        if (old.st_uid != ::geteuid())
            return "it belongs to another user, and a new copy would be yours; save it under another name";
        // Keeps the group where the saver belongs to it.
        (void)::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
    }
    if (::fchmod(descriptor, old.st_mode & 07777) != 0)
        return "cannot give the new file the mode of the old one: " + systemReason(errno);
    return std::nullopt;
}

void syncFolder(const fs::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // Some file systems cannot flush a folder; the rename has happened all the same.
    (void)::fsync(descriptor);
    ::close(descriptor);
}

}

std::optional<std::string> saveAtomically(const std::filesystem::path& requested,
                                          const std::function<bool(std::ostream&)>& write)
{
    if (requested.filename().empty())
        return "the name names no file";
    std::string failure;
    const std::optional<fs::path> followed = followLinks(requested, failure);
    if (!followed)
        return failure;
    const fs::path target = *followed;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return "it is a directory";
        if (!S_ISREG(old.st_mode))
            return "it is not a regular file";
        // Root may write anything; a file without any write permission is still
        // meant to be kept.
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return "it is write-protected";
    } else if (errno != ENOENT) {
        return "cannot look at the file: " + systemReason(errno);
    }

    removeStaleTemporaries(folder, target);
    std::string pattern = (folder / (temporaryPrefix(target) + "XXXXXX.tmp")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps makes the file 0600, less what the umask takes away.
    const int descriptor = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (descriptor < 0)
        return "cannot create a file in " + folder.string() + ": " + systemReason(errno);
    const fs::path temporary(name.data());
    (void)::flock(descriptor, LOCK_EX);
    auto abandon = [&](std::string reason) {
        ::unlink(temporary.c_str());
        ::close(descriptor);
        return std::optional<std::string>(std::move(reason));
    };

    if (exists) {
        if (std::optional<std::string> refused = keepOwnerAndMode(descriptor, old))
            return abandon(*refused);
    }
    DescriptorBuffer buffer(descriptor);
    std::ostream out(&buffer);
    bool isWritten = false;
    try {
        isWritten = write(out);
    } catch (...) {
        abandon("");
        throw;
    }
    out.flush();
    isWritten = isWritten && out.good();
    if (!isWritten)
        return abandon("writing failed: " + systemReason(buffer.error()));
    if (::fsync(descriptor) != 0)
        return abandon("writing to the disk failed: " + systemReason(errno));
    // The lock is held until the rename, so no other save takes the file for stale.
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon("cannot replace the file: " + systemReason(errno));
    ::close(descriptor);
    syncFolder(folder);
    return std::nullopt;
}

}
