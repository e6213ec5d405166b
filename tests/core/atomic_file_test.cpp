// The one save routine: what a save does to the file that was there, its link, its
// mode and owner, and what is left behind when a save fails or was killed.
#include <gtest/gtest.h>

#include "tests/test_files.h"

#include <filesystem>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/atomic_file.h"
#include "tests/child_process.h"

namespace owezap {
namespace {

namespace fs = std::filesystem;
using testing::namesIn;
using testing::readAll;
using testing::runKilledAt;
using testing::startChild;
using testing::waitForChild;
using testing::writeText;

// Nothing returned means the save went through; otherwise the string is the reason it gave. The
// writer here reports success itself, so a failure seen through this helper comes from the save
// and not from the callback.
std::optional<std::string> save(const fs::path& target, const std::string& text)
{
    return saveAtomically(target, [&text](std::ostream& out) {
        out << text;
        return true;
    });
}

// Uses lstat, so a symbolic link is reported as itself and not as its target. The mask drops the
// file type and keeps the permission, set-id and sticky bits: 0100640 gives 0640.
unsigned modeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class AtomicSave : public ::testing::Test {
protected:
    // The unmount has to come first: remove_all would otherwise empty the mounted file system and
    // then fail on the mount point itself. MNT_DETACH works even while something there is still
    // open. The owner bits are added so that the folder can be listed and emptied.
    void TearDown() override
    {
        if (mounted)
            ::umount2(mounted->c_str(), MNT_DETACH);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    // A small file system of its own, or none where this process may not mount one.
    std::optional<fs::path> mountTmpfs(const char* options)
    {
        const fs::path point = folder / "small";
        fs::create_directory(point);
        // On failure errno is what tells the caller why, and two of the tests print it in their
        // skip message, so put no other call between this mount and that message.
        if (::mount("owezap-test", point.c_str(), "tmpfs", 0, options) != 0)
            return std::nullopt;
        // Set only once the mount has succeeded, since TearDown unmounts whatever this holds.
        mounted = point;
        return point;
    }

    fs::path folder = testing::freshDirectory("atomic-save");
    std::optional<fs::path> mounted;
};

TEST_F(AtomicSave, TheFileKeepsItsModeAndANewFileTakesTheUmask)
{
    // The explicit chmod is needed because the mode writeText leaves depends on the umask of the
    // test run.
    for (unsigned mode : {0600u, 0640u, 0644u, 0660u}) {
        const fs::path target = folder / "plan.pln";
        writeText(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        // A strict umask shows that the old mode is really carried over: a file merely created
        // under 077 would lose its group and other bits, 0640 becoming 0600. The umask belongs to
        // the whole process, so it is put back before anything is checked.
        const mode_t umask = ::umask(077);
        EXPECT_EQ(save(target, "new"), std::nullopt) << std::oct << mode;
        ::umask(umask);
        EXPECT_EQ(readAll(target), "new");
        EXPECT_EQ(modeOf(target), mode) << std::oct << mode;
        fs::remove(target);
    }
    // As any program's new file: 0666 less the umask.
    struct Case { mode_t umask; unsigned mode; };
    // Worked out as 0666 & ~umask: 0666 & ~027 is 0640, and 0666 & ~002 is 0664.
    const Case cases[] = {{022, 0644}, {077, 0600}, {027, 0640}, {002, 0664}};
    for (const Case& c : cases) {
        // to_string writes the umask in decimal, so 022 gives "new-18.pln"; the names only have to
        // differ.
        const fs::path target = folder / ("new-" + std::to_string(c.umask) + ".pln");
        const mode_t umask = ::umask(c.umask);
        EXPECT_EQ(save(target, "new"), std::nullopt);
        ::umask(umask);
        EXPECT_EQ(modeOf(target), c.mode) << "umask " << std::oct << c.umask;
        fs::remove(target);
    }
    // Both loops remove their own targets, so any name still here was left by a save.
    EXPECT_TRUE(namesIn(folder).empty()) << "no temporary file left";
}

TEST_F(AtomicSave, WhatIsNoFileToSaveOverIsLeftAsItIs)
{
    const fs::path pipe = folder / "pipe.pln";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directory(folder / "folder.pln");
    // The link leads to a character device, so the expected refusal is about what the link points
    // to, not about the link.
    fs::create_symlink("/dev/null", folder / "device.pln");
    writeText(folder / "kept.pln", "kept");
    ASSERT_EQ(::chmod((folder / "kept.pln").c_str(), 0444), 0);
    struct Case { const char* name; const char* reason; };
    const Case cases[] = {
        {"pipe.pln", "it is not a regular file"},
        {"device.pln", "it is not a regular file"},
        {"folder.pln", "it is a directory"},
        {"kept.pln", "it is write-protected"},
    };
    // The optional equals the text only when it holds a value, so a save that went through fails
    // this check too.
    for (const Case& c : cases)
        EXPECT_EQ(save(folder / c.name, "new"), c.reason) << c.name;
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(folder / "device.pln"));
    EXPECT_EQ(readAll(folder / "kept.pln"), "kept");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"device.pln", "folder.pln", "kept.pln", "pipe.pln"}));
}

TEST_F(AtomicSave, ASymbolicLinkStaysAndItsTargetGetsTheNewContent)
{
    // linkTo is the text stored in the link, which the system resolves from the link's own folder
    // when it is relative; target is the file that must end up with the content.
    struct Case { const char* what; std::string linkTo; fs::path target; };
    fs::create_directory(folder / "real");
    const Case cases[] = {
        {"a relative link", "real/plan.pln", folder / "real" / "plan.pln"},
        {"an absolute link", (folder / "real" / "plan.pln").string(), folder / "real" / "plan.pln"},
        {"a link to a link", "second.pln", folder / "real" / "plan.pln"},
        {"a link to a file not made yet", "real/later.pln", folder / "real" / "later.pln"},
    };
    // The middle step of the "link to a link" case: link.pln leads to second.pln, which leads to
    // real/plan.pln.
    fs::create_symlink("real/plan.pln", folder / "second.pln");
    for (const Case& c : cases) {
        writeText(folder / "real" / "plan.pln", "old");
        fs::create_symlink(c.linkTo, folder / "link.pln");
        // The content names the case, so text left by an earlier pass cannot satisfy the check
        // below.
        EXPECT_EQ(save(folder / "link.pln", std::string("new: ") + c.what), std::nullopt) << c.what;
        EXPECT_TRUE(fs::is_symlink(folder / "link.pln")) << c.what;
        EXPECT_EQ(fs::read_symlink(folder / "link.pln"), c.linkTo) << c.what;
        EXPECT_EQ(readAll(c.target), std::string("new: ") + c.what) << c.what;
        fs::remove(folder / "link.pln");
    }
    // A link to itself never reaches a file, so the save has to give up with a reason that
    // mentions the name.
    fs::create_symlink("circle.pln", folder / "circle.pln");
    std::optional<std::string> failure = save(folder / "circle.pln", "new");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("circle"), std::string::npos) << *failure;
}

// A rename needs write permission on the folder only, so the file's own mode would not stop it
// from being replaced; the refusal has to come from a check of the file. Root gets the same answer
// here.
TEST_F(AtomicSave, AWriteProtectedFileIsNotReplaced)
{
    const fs::path target = folder / "plan.pln";
    writeText(target, "kept");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_EQ(save(target, "new"), "it is write-protected");
    EXPECT_EQ(readAll(target), "kept");
    EXPECT_EQ(modeOf(target), 0444u);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"plan.pln"});
}

TEST_F(AtomicSave, AnotherUsersFileKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to another user to save over";
    const fs::path target = folder / "plan.pln";
    writeText(target, "old");
    // A replacement made by root would belong to root, so owner and group must be carried over as
    // well as the mode.
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0660), 0);
    EXPECT_EQ(save(target, "new"), std::nullopt);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0660u);
}

TEST_F(AtomicSave, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    const fs::path target = folder / "plan.pln";
    writeText(target, "old content");
    // A writer that returns false makes the save fail, even though its stream accepted the text.
    EXPECT_TRUE(saveAtomically(target, [](std::ostream& out) { out << "half"; return false; }));
    // An exception from the writer must reach the caller, with the temporary file cleared on the
    // way. The return type is spelled out because a body that only throws would be deduced as
    // void.
    EXPECT_THROW(saveAtomically(target, [](std::ostream& out) -> bool { out << "half"; throw std::bad_alloc(); }),
                 std::bad_alloc);
    EXPECT_EQ(readAll(target), "old content");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"plan.pln"});
}

TEST_F(AtomicSave, ATemporaryFileLeftByAKilledSaveIsClearedByTheNext)
{
    const fs::path target = folder / "plan.pln";
    writeText(target, "old");
    // A leftover is known by its name: a dot, the target's name, a dot, six characters and ".tmp".
    // The one below follows the same pattern for other.pln, so saving plan.pln must not touch it.
    writeText(folder / ".plan.pln.a1B2c3.tmp", std::string(1000, 'x'));
    writeText(folder / ".other.pln.a1B2c3.tmp", "another file's");
    // One that a save running right now holds stays.
    const fs::path running = folder / ".plan.pln.zZ9yY8.tmp";
    writeText(running, "being written");
    // An flock lock belongs to the open file, not to the process, so a second open of this file
    // conflicts with it even though the save runs in the same process. Read access is enough for
    // an exclusive lock.
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // The descriptor stays open across this call, because closing it would drop the lock and make
    // the file look abandoned.
    EXPECT_EQ(save(target, "new"), std::nullopt);
    ::close(held);
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{".other.pln.a1B2c3.tmp", ".plan.pln.zZ9yY8.tmp", "plan.pln"}));
}

// Where the system makes files without a name, a save killed while it writes leaves
// nothing at all; elsewhere its named temporary file goes at the next save.
TEST_F(AtomicSave, ASaveKilledWhileItWritesLeavesNothingAfterTheNext)
{
    writeText(folder / "plan.pln", "old");
    const pid_t writer = startChild([&] {
        return saveAtomically(folder / "plan.pln", [](std::ostream& out) {
            // The flush pushes the megabyte out of the stream's buffer, so the kill comes after
            // data has been written and not before.
            out << std::string(1 << 20, 'x') << std::flush;
            ::raise(SIGKILL);
            return true;
        }) ? 1 : 0;
    });
    EXPECT_EQ(waitForChild(writer), "signal 9");
    // Support for O_TMPFILE depends on the file system, so it is tried in the very folder the save
    // used. Only where it works can the folder be expected to be clean before the next save.
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR, 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"plan.pln"});
    }
    EXPECT_EQ(save(folder / "plan.pln", "new"), std::nullopt);
    EXPECT_EQ(readAll(folder / "plan.pln"), "new");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"plan.pln"});
}

TEST_F(AtomicSave, AFullFileSystemLeavesTheOldFileAndNoTemporary)
{
    // 64 KiB holds the old content easily, while the new content of 1 MiB is sixteen times the
    // whole file system.
    std::optional<fs::path> small = mountTmpfs("size=64k,mode=0700");
    if (!small)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full disk is not tried";
    const fs::path target = *small / "plan.pln";
    writeText(target, "old content");
    std::optional<std::string> failure = save(target, std::string(1 << 20, 'x'));
    ASSERT_TRUE(failure);
    // The reason must carry the system's own text for a full disk, not just say that the save
    // failed.
    EXPECT_NE(failure->find(std::strerror(ENOSPC)), std::string::npos) << *failure;
    EXPECT_EQ(readAll(target), "old content");
    EXPECT_EQ(namesIn(*small), std::vector<std::string>{"plan.pln"});
}

TEST_F(AtomicSave, AReadOnlyFolderLeavesTheOldFile)
{
    // Root writes into folders without write permission, but not into a read-only
    // file system.
    fs::path readOnly = folder / "ro";
    if (::geteuid() == 0) {
        std::optional<fs::path> small = mountTmpfs("size=64k");
        if (!small)
            GTEST_SKIP() << "running as root and cannot mount a read-only file system here";
        writeText(*small / "plan.pln", "old content");
        // The old file has to be written before this remount, since nothing can be created
        // afterwards.
        ASSERT_EQ(::mount(nullptr, small->c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
        readOnly = *small;
    } else {
        fs::create_directory(readOnly);
        writeText(readOnly / "plan.pln", "old content");
        // Read and execute still let the owner list the folder and open files in it, but not
        // create or rename any.
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    }
    // The old file is itself writable, yet the save must fail because its replacement needs a
    // place in the folder.
    EXPECT_TRUE(save(readOnly / "plan.pln", "new"));
    std::optional<std::string> failure = save(readOnly / "new.pln", "new");
    ASSERT_TRUE(failure);
    // rfind from position 0 can only match at the start, so this checks the beginning of the
    // message and leaves the system's reason after it open.
    EXPECT_EQ(failure->rfind("cannot create a file in " + readOnly.string() + ": ", 0), 0u) << *failure;
    EXPECT_EQ(readAll(readOnly / "plan.pln"), "old content");
    EXPECT_EQ(namesIn(readOnly), std::vector<std::string>{"plan.pln"});
    if (!mounted)
        fs::permissions(readOnly, fs::perms::owner_all);
}

// The order matters: it gives the indexes that savePair passes to out(), and being alphabetical it
// also serves as the expected result of namesIn.
const std::vector<std::string> pairNames = {"list.dat", "plan.dat"};

// 0 when the pair was saved.
int savePair(const fs::path& folder, const std::string& list, const std::string& plan)
{
    AtomicFileGroup pair(folder, pairNames);
    // The two failures get different numbers, so a caller or a child's exit status tells whether
    // opening (1) or committing (2) went wrong.
    if (pair.open())
        return 1;
    pair.out(0) << list;
    pair.out(1) << plan;
    return pair.commit() ? 2 : 0;
}

std::pair<std::string, std::string> pairIn(const fs::path& folder)
{
    return {readAll(folder / "list.dat"), readAll(folder / "plan.dat")};
}

using Pair = std::pair<std::string, std::string>;

TEST_F(AtomicSave, ARunKilledWhileSavingAPairLeavesThePairOfOneRun)
{
    // The first pair is what a reader finds right after the kill, the second what the next run's
    // open() makes of it.
    struct Case { const char* what; SaveStage stage; Pair leftByTheKill; Pair afterTheNextRun; };
    const Pair oldPair{"old list", "old plan"}, newPair{"new list", "new plan"};
    // The record is the turning point: a run killed before it is undone, and one killed after it
    // is completed by the next run. The mixed pair of the last case exists only until then.
    const Case cases[] = {
        {"before the replacement is recorded", SaveStage::Written, oldPair, oldPair},
        {"once it is recorded", SaveStage::Recorded, oldPair, newPair},
        {"between the two renames", SaveStage::BetweenReplacements, {"new list", "old plan"}, newPair},
    };
    for (const Case& c : cases) {
        writeText(folder / "list.dat", oldPair.first);
        writeText(folder / "plan.dat", oldPair.second);
        EXPECT_EQ(runKilledAt(c.stage, [&] { return savePair(folder, newPair.first, newPair.second); }), "signal 9")
            << c.what;
        EXPECT_EQ(pairIn(folder), c.leftByTheKill) << c.what;
        {
            // The next run, even one that then saves nothing, finishes or clears it.
            AtomicFileGroup next(folder, pairNames);
            // open() alone does the recovery; nothing is written or committed here. The block ends
            // the group before the folder is checked, so its own files are not counted.
            EXPECT_FALSE(next.open()) << c.what;
        }
        EXPECT_EQ(pairIn(folder), c.afterTheNextRun) << c.what;
        EXPECT_EQ(namesIn(folder), pairNames) << c.what << ": nothing of the killed run is left";
    }
}

TEST_F(AtomicSave, TwoRunsAtOnceLeaveThePairOfOne)
{
    writeText(folder / "list.dat", "old list");
    writeText(folder / "plan.dat", "old plan");
    // The first run reports on paused that it has stopped and waits on resume to go on; the second
    // reports on waiting that it has met the lock.
    int paused[2], resume[2], waiting[2];
    ASSERT_EQ(::pipe(paused), 0);
    ASSERT_EQ(::pipe(resume), 0);
    const pid_t first = startChild([&] {
        setSaveStageHookForTesting([&](SaveStage stage) {
            // The hook is called at other stages too, and only the gap between the two renames may
            // block.
            if (stage != SaveStage::BetweenReplacements)
                return;
            char signal = 'p';
            (void)!::write(paused[1], &signal, 1);
            (void)!::read(resume[0], &signal, 1);
        });
        return savePair(folder, "first list", "first plan");
    });
    char signal = 0;
    // Blocks until the first run is in the gap, so the second is certain to start while the pair
    // is half replaced.
    ASSERT_EQ(::read(paused[0], &signal, 1), 1) << "the first run stops between its two renames";
    // Made only after the first run has started, so that child holds no copy of the write end.
    // Otherwise the end of the second run would not close the pipe, and the read below could block
    // instead of returning 0.
    ASSERT_EQ(::pipe(waiting), 0);
    const pid_t second = startChild([&] {
        ::close(waiting[0]);
        setSaveStageHookForTesting([&](SaveStage stage) {
            if (stage == SaveStage::WaitingForLock)
                (void)!::write(waiting[1], "w", 1);
        });
        return savePair(folder, "second list", "second plan");
    });
    ::close(waiting[1]);
    // The second run waits for the first one's lock; without a lock it would have
    // saved its pair already, and its end would close the pipe.
    const bool secondWaited = ::read(waiting[0], &signal, 1) == 1;
    (void)!::write(resume[1], "r", 1);
    EXPECT_EQ(waitForChild(first), "exit 0");
    EXPECT_EQ(waitForChild(second), "exit 0");
    EXPECT_TRUE(secondWaited);
    // The second run gets the lock only after the first has finished, so its pair is the last one
    // written.
    EXPECT_EQ(pairIn(folder), Pair("second list", "second plan"));
    EXPECT_EQ(namesIn(folder), pairNames);
    // waiting[1] is not in the list because it was closed before the read.
    for (int descriptor : {paused[0], paused[1], resume[0], resume[1], waiting[0]})
        ::close(descriptor);
}

TEST_F(AtomicSave, APairThatDoesNotFitLeavesTheOldPairAndNoTemporary)
{
    std::optional<fs::path> small = mountTmpfs("size=64k,mode=0700");
    if (!small)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full disk is not tried";
    writeText(*small / "list.dat", "old list");
    writeText(*small / "plan.dat", "old plan");
    // The result 2 means that open() succeeded and commit() reported the failure. The list alone
    // would have fitted, but it must not be replaced without its plan.
    EXPECT_EQ(savePair(*small, "new list", std::string(1 << 20, 'x')), 2);
    EXPECT_EQ(pairIn(*small), Pair("old list", "old plan"));
    EXPECT_EQ(namesIn(*small), pairNames);
}

TEST_F(AtomicSave, ARecordNamingOtherFilesMovesNothing)
{
    const fs::path outside = folder / "outside";
    fs::create_directory(outside);
    writeText(outside / ".list.dat.AbCdEf.tmp", "not beside the list");
    // A record is taken only with one line per file, in the group's order, each naming a temporary
    // file of that very target. These break the rule in turn: an ordinary file's name, a name with
    // a path in it, the two names swapped, and one line too few.
    const char* records[] = {
        "notes.txt\nplan.dat\n",
        "../outside/.list.dat.AbCdEf.tmp\nplan.dat\n",
        ".plan.dat.AbCdEf.tmp\n.list.dat.AbCdEf.tmp\n",
        ".list.dat.AbCdEf.tmp\n",
    };
    for (const char* record : records) {
        // Everything is written afresh for each record, so a file moved by one case cannot hide or
        // cause a failure in the next.
        writeText(folder / "list.dat", "old list");
        writeText(folder / "plan.dat", "old plan");
        writeText(folder / "notes.txt", "mine");
        writeText(folder / ".plan.dat.AbCdEf.tmp", "a plan's temporary file");
        // The record's name is built from the group's file names joined by a plus sign, which is
        // how the next run finds it.
        writeText(folder / ".list.dat+plan.dat.replacing", record);
        {
            AtomicFileGroup next(folder, pairNames);
            // A record that is refused is no error for the new run: it opens normally and the
            // record is gone afterwards.
            EXPECT_FALSE(next.open()) << record;
        }
        EXPECT_EQ(pairIn(folder), Pair("old list", "old plan")) << record;
        EXPECT_EQ(readAll(folder / "notes.txt"), "mine") << record;
        EXPECT_EQ(readAll(outside / ".list.dat.AbCdEf.tmp"), "not beside the list") << record;
        EXPECT_FALSE(fs::exists(folder / ".list.dat+plan.dat.replacing")) << record;
    }
}

}
}
