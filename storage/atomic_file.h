// Saving that never leaves half a file: the new content goes to a private temporary
// file beside the target, is flushed to the disk, and only then renamed over the
// target, and the folder is flushed too. The file keeps its mode and owner; a new
// file gets the mode any program's new file gets (0666 less the umask); a symbolic
// link keeps pointing at its target, which gets the new content; a write-protected
// file, a directory, a pipe or a device is left alone. When any step fails, the old
// file stays whole, the temporary file is removed, and the reason comes back. One
// routine serves the whole program and its tools; files that belong together (the
// two report files) are replaced as one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace owezap {

// write answers whether it wrote everything. Answers the reason of a failure, in
// words for the user ("cannot create a file in /home/ann/plans: Permission denied").
// A temporary file that an earlier save of the same target left behind (the program
// was killed halfway) is removed first.
std::optional<std::string> saveAtomically(const std::filesystem::path& target,
                                          const std::function<bool(std::ostream&)>& write);

// One save taken step by step, for content that is streamed out as it is made:
// open, write to out(), finish (on the disk), replace (the target takes it). Until
// replace succeeds the target is as it was; a save dropped before that removes its
// temporary file. Every step answers the reason of a failure, as saveAtomically does.
class AtomicFile {
public:
    AtomicFile();
    AtomicFile(AtomicFile&&) noexcept;
    AtomicFile& operator=(AtomicFile&&) noexcept;
    ~AtomicFile();

    std::optional<std::string> open(const std::filesystem::path& target);
    // Only between a successful open and replace.
    std::ostream& out();
    std::optional<std::string> finish();
    std::optional<std::string> replace();
    void abandon();
    // Closes the file but leaves its complete temporary file, for a record that
    // names it to finish the replacement later.
    void closeKeepingTemporary();

    // The temporary file beside the file that the links lead to, while open.
    const std::filesystem::path& temporary() const;

private:
    struct Open;
    std::unique_ptr<Open> open_;
};

// Files of one folder that change together, such as the listing and the plan of one
// evaluation. Each is written to its own temporary file; only when all of them are
// on the disk do they replace their targets, one after another under a lock on the
// folder, so that two runs at once never mix their files. A record in the folder
// names the temporary files while they replace their targets, so that the next run
// finishes what a run killed halfway began: the folder always ends with the files
// of one run.
class AtomicFileGroup {
public:
    struct Failure {
        std::filesystem::path file;   // the file as the caller named it
        std::string reason;
    };

    AtomicFileGroup(std::filesystem::path folder, std::vector<std::string> names);
    ~AtomicFileGroup();
    AtomicFileGroup(const AtomicFileGroup&) = delete;
    AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;

    // Finishes the replacement a killed run left, then opens every file.
    std::optional<Failure> open();
    // The content of names[index], between open and commit.
    std::ostream& out(std::size_t index);
    // Every file on the disk, then every target replaced.
    std::optional<Failure> commit();
    // The targets stay as they were.
    void abandon();

private:
    std::optional<Failure> replaceAll();

    std::filesystem::path folder_;
    std::vector<std::string> names_;
    std::vector<AtomicFile> files_;
};

// Where a save of a group can be stopped by a test, to see what a killed run leaves
// and what a run at the same time does.
enum class SaveStage {
    WaitingForLock,        // another run holds the folder's lock
    Written,               // every temporary file is on the disk, no record yet
    Recorded,              // the record is written, no target replaced yet
    BetweenReplacements,   // some targets are replaced, others not yet
};
// An empty hook stops nowhere.
void setSaveStageHookForTesting(std::function<void(SaveStage)> hook);

}
