#include "storage/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>
#include <streambuf>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace owezap {

namespace {

namespace fs = std::filesystem;

std::string systemReason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

std::function<void(SaveStage)>& saveStageHook()
{
    static std::function<void(SaveStage)> hook;
    return hook;
}

void reachStage(SaveStage stage)
{
    if (saveStageHook())
        saveStageHook()(stage);
}

// Writes through a file descriptor, which the save needs for fsync and fchmod, and
// keeps the first error of the system. After an error it writes no more: a full
// disk answers every later write the same way.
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
        if (error_ != 0)
            return false;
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

fs::path folderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

std::string temporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// "." NAME "." six characters of mkstemps ".tmp"
bool isTemporaryOf(const std::string& name, const std::string& prefix)
{
    return name.size() == prefix.size() + 6 + 4 && name.starts_with(prefix) && name.ends_with(".tmp") &&
           name.find('/') == std::string::npos;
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

// The temporary file is made without a name where the system can, so that a run
// killed while it writes leaves nothing behind; it gets its name beside the target
// once it is complete. Either way it is locked before it has a name, so that no
// other save takes it for one left by a killed run. mkstemps, where there is no
// unnamed file, makes it 0600 less the umask, as the unnamed one is, so nobody else
// can open it before it has its final mode.
int createTemporary(const fs::path& folder, const fs::path& target, fs::path& named)
{
    named.clear();
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return -1;
        std::string pattern = (folder / (temporaryPrefix(target) + "XXXXXX.tmp")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        descriptor = ::mkostemps(name.data(), 4, O_CLOEXEC);
        if (descriptor < 0)
            return -1;
        named = fs::path(name.data());
    }
    // The lock is held until the rename.
    (void)::flock(descriptor, LOCK_EX);
    return descriptor;
}

// Linking an open file needs a privilege or /proc; one of them is there.
std::optional<std::string> nameTemporary(int descriptor, const fs::path& target, fs::path& named)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof letters - 2);
    const std::string opened = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int count = 0; count < 6; ++count)
            suffix += letters[letter(pick)];
        const fs::path candidate = folderOf(target) / (temporaryPrefix(target) + suffix + ".tmp");
        if (::linkat(descriptor, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0 ||
            ::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named = candidate;
            return std::nullopt;
        }
        if (errno != EEXIST)
            return "cannot give the new file a name in " + folderOf(target).string() + ": " + systemReason(errno);
    }
    return "cannot find a free name for the new file in " + folderOf(target).string();
}

// Linux tells the umask without changing it; elsewhere it is set back at once.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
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

struct AtomicFile::Open {
    explicit Open(int descriptor) : descriptor(descriptor), buffer(descriptor), out(&buffer) {}
    ~Open()
    {
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        ::close(descriptor);
    }

    int descriptor;
    DescriptorBuffer buffer;
    std::ostream out;
    fs::path target;
    fs::path temporary;
};

AtomicFile::AtomicFile() = default;
AtomicFile::AtomicFile(AtomicFile&&) noexcept = default;
AtomicFile& AtomicFile::operator=(AtomicFile&&) noexcept = default;
AtomicFile::~AtomicFile() = default;

std::optional<std::string> AtomicFile::open(const std::filesystem::path& requested)
{
    abandon();
    if (requested.filename().empty())
        return "the name names no file";
    std::string failure;
    const std::optional<fs::path> followed = followLinks(requested, failure);
    if (!followed)
        return failure;
    const fs::path target = *followed;
    const fs::path folder = folderOf(target);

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
    fs::path named;
    const int descriptor = createTemporary(folder, target, named);
    if (descriptor < 0)
        return "cannot create a file in " + folder.string() + ": " + systemReason(errno);
    auto opened = std::make_unique<Open>(descriptor);
    opened->target = target;
    opened->temporary = named;
    if (exists) {
        if (std::optional<std::string> refused = keepOwnerAndMode(descriptor, old))
            return refused;
    } else if (::fchmod(descriptor, 0666 & ~currentUmask()) != 0) {
        return "cannot give the new file its mode: " + systemReason(errno);
    }
    open_ = std::move(opened);
    return std::nullopt;
}

std::ostream& AtomicFile::out() { return open_->out; }

std::optional<std::string> AtomicFile::finish()
{
    if (!open_)
        return "the file is not open";
    open_->out.flush();
    if (!open_->out.good())
        return "writing failed: " + systemReason(open_->buffer.error());
    if (::fsync(open_->descriptor) != 0)
        return "writing to the disk failed: " + systemReason(errno);
    if (open_->temporary.empty())
        return nameTemporary(open_->descriptor, open_->target, open_->temporary);
    return std::nullopt;
}

std::optional<std::string> AtomicFile::replace()
{
    if (!open_)
        return "the file is not open";
    if (::rename(open_->temporary.c_str(), open_->target.c_str()) != 0)
        return "cannot replace the file: " + systemReason(errno);
    open_->temporary.clear();
    const fs::path folder = folderOf(open_->target);
    open_.reset();
    syncFolder(folder);
    return std::nullopt;
}

void AtomicFile::abandon() { open_.reset(); }

void AtomicFile::closeKeepingTemporary()
{
    if (open_)
        open_->temporary.clear();
    open_.reset();
}

const std::filesystem::path& AtomicFile::temporary() const { return open_->temporary; }

std::optional<std::string> saveAtomically(const std::filesystem::path& requested,
                                          const std::function<bool(std::ostream&)>& write)
{
    AtomicFile file;
    if (std::optional<std::string> failure = file.open(requested))
        return failure;
    // A write that gave up is a failed stream, with the system's reason if it had one.
    if (!write(file.out()))
        file.out().setstate(std::ios::failbit);
    if (std::optional<std::string> failure = file.finish())
        return failure;
    return file.replace();
}

namespace {

// An exclusive lock on the folder itself, so no lock file is left in it. A file
// system without locks still gets the record; only runs at once go unguarded there.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (descriptor_ < 0 || ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno == EWOULDBLOCK)
            reachStage(SaveStage::WaitingForLock);
        while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_;
};

// ".amort.dat+plan.dat.replacing": one line per file, the name of the temporary
// file that is to take that file's place.
fs::path recordOf(const fs::path& folder, const std::vector<std::string>& names)
{
    std::string name = ".";
    for (std::size_t index = 0; index < names.size(); ++index)
        name += (index > 0 ? "+" : "") + names[index];
    return folder / (name + ".replacing");
}

// Run under the folder's lock: a record found then was left by a run that died
// while it replaced the files. Its temporary files are complete and on the disk, so
// the replacement is carried to its end. Only a file of the temporary naming beside
// the file it is to replace is ever renamed.
std::optional<AtomicFileGroup::Failure> finishInterruptedReplacement(const fs::path& folder,
                                                                     const std::vector<std::string>& names)
{
    const fs::path record = recordOf(folder, names);
    std::ifstream in(record, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> temporaries;
    std::string line;
    while (temporaries.size() <= names.size() && std::getline(in, line))
        temporaries.push_back(line);
    in.close();
    if (temporaries.size() == names.size()) {
        for (std::size_t index = 0; index < names.size(); ++index) {
            const fs::path requested = folder / names[index];
            std::string failure;
            const std::optional<fs::path> target = followLinks(requested, failure);
            if (!target)
                return AtomicFileGroup::Failure{requested, failure};
            if (!isTemporaryOf(temporaries[index], temporaryPrefix(*target)))
                continue;
            const fs::path temporary = folderOf(*target) / temporaries[index];
            struct stat status {};
            if (::lstat(temporary.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
                continue;
            if (::rename(temporary.c_str(), target->c_str()) != 0)
                return AtomicFileGroup::Failure{
                    requested, "cannot finish the replacing that a stopped run began: " + systemReason(errno)};
            syncFolder(folderOf(*target));
        }
    }
    ::unlink(record.c_str());
    syncFolder(folder);
    return std::nullopt;
}

}

AtomicFileGroup::AtomicFileGroup(std::filesystem::path folder, std::vector<std::string> names)
    : folder_(std::move(folder)), names_(std::move(names))
{
}

AtomicFileGroup::~AtomicFileGroup() = default;

std::optional<AtomicFileGroup::Failure> AtomicFileGroup::open()
{
    abandon();
    {
        FolderLock lock(folder_);
        if (std::optional<Failure> failure = finishInterruptedReplacement(folder_, names_))
            return failure;
    }
    files_.resize(names_.size());
    for (std::size_t index = 0; index < names_.size(); ++index) {
        if (std::optional<std::string> failure = files_[index].open(folder_ / names_[index])) {
            abandon();
            return Failure{folder_ / names_[index], *failure};
        }
    }
    return std::nullopt;
}

std::ostream& AtomicFileGroup::out(std::size_t index) { return files_[index].out(); }

std::optional<AtomicFileGroup::Failure> AtomicFileGroup::commit()
{
    if (files_.size() != names_.size())
        return Failure{folder_, "the files are not open"};
    for (std::size_t index = 0; index < names_.size(); ++index) {
        if (std::optional<std::string> failure = files_[index].finish()) {
            abandon();
            return Failure{folder_ / names_[index], *failure};
        }
    }
    reachStage(SaveStage::Written);
    std::optional<Failure> failure;
    {
        FolderLock lock(folder_);
        failure = replaceAll();
    }
    abandon();
    return failure;
}

std::optional<AtomicFileGroup::Failure> AtomicFileGroup::replaceAll()
{
    const fs::path record = recordOf(folder_, names_);
    std::optional<std::string> unrecorded = saveAtomically(record, [this](std::ostream& out) {
        for (const AtomicFile& file : files_)
            out << file.temporary().filename().string() << '\n';
        return bool(out);
    });
    if (unrecorded)
        return Failure{record, *unrecorded};
    reachStage(SaveStage::Recorded);
    for (std::size_t index = 0; index < names_.size(); ++index) {
        if (index > 0)
            reachStage(SaveStage::BetweenReplacements);
        if (std::optional<std::string> failure = files_[index].replace()) {
            // With no target replaced yet, the old files stay as they were; else the
            // record stays, and the next run carries the replacement on.
            if (index == 0) {
                ::unlink(record.c_str());
                syncFolder(folder_);
            } else {
                for (AtomicFile& left : files_)
                    left.closeKeepingTemporary();
            }
            return Failure{folder_ / names_[index], *failure};
        }
    }
    ::unlink(record.c_str());
    syncFolder(folder_);
    return std::nullopt;
}

void AtomicFileGroup::abandon() { files_.clear(); }

void setSaveStageHookForTesting(std::function<void(SaveStage)> hook) { saveStageHook() = std::move(hook); }

}
