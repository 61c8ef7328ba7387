/*
 * Runs the launch counting and the Linux file layer against real files, links, pipes, modes and
 * mounts in temporary folders. The history tests put a record or raw bytes on disk, call
 * CountLaunch with a clock the test sets, and compare the returned previous and updated records
 * with what the file then holds. The file layer tests do the same for single reads, copies, atomic
 * writes and batches. Many list the folder at the end, so that a leftover temporary file or an
 * unwanted copy fails them. Calls that could block, or that need another user or mount namespace,
 * run in a child process.
 */
#include "core/history.h"
#include "core/paths.h"
#include "platform/clock.h"
#include "platform/linux/posixfilesystem.h"
#include "support/countlaunch.h"
#include "support/fakeclock.h"
#include "support/faultyfilesystem.h"
#include "support/inchild.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows links, so for a link it gives the mode of the target. A failed stat gives 0, which no
// existing file yields because st_mode also carries the file type; callers therefore mask with
// 07777 to compare permissions, or use the S_IS macros for the type.
mode_t ModeOf(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Uses lstat, so the link itself is examined and a dangling or looping link still counts as one. A
// missing name gives false.
bool IsLink(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Sets the file's modification time to seconds before now.
void Age(const std::string &path, int seconds)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // aged value.
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A history of 41 counted launches with reserved bytes set, followed by 36 bytes of junk.
std::string LongHistory()
{
    // A new record starts with count 1, before any launch has been counted, so 42 stands for 41
    // counted launches. The encoded record is 64 bytes, which makes the whole string 100 bytes
    // long.
    TLaunchRecord r = NewLaunchRecord(1'700'000'000);
    r.count = 42;
    r.lastTime = 1'799'990'000;
    r.reserved.fill(0x5a);
    return EncodeLaunchRecord(r) + std::string(36, 'x');
}

} // namespace

// Walks one path through three states: no file, a file one byte too short, and a file with bytes
// after the record. In each the result must be a file of exactly 64 bytes.
TEST(HistoryFile, ShortLongAndMissingFiles)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    const std::string path = dir.file("RUNTALLY");

    // With no file there is nothing to read, so previous is a fresh record with count 1, and the
    // record stored is the one after it, with count 2.
    CountedLaunch first = CountLaunch(files, clock, path, clock.now());
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.previous.count, 1u);
    const std::string written = dir.read("RUNTALLY");
    ASSERT_EQ(written.size(), 64u);
    const TLaunchRecord r = *DecodeLaunchRecord(written);
    EXPECT_EQ(r.count, 2u);
    EXPECT_EQ(r.firstTime, 1'800'000'000);
    EXPECT_EQ(r.lastTime, 1'800'000'000);
    EXPECT_EQ(r.dayCount, 1u);
    EXPECT_EQ(r.dayMax, 1u);

    // 63 bytes: a fresh history.
    dir.write("RUNTALLY", std::string(63, '\x07'));
    // The short file is dropped as a whole: previous equals a new record made at the current time,
    // so none of the 0x07 bytes may leak into its fields.
    CountedLaunch fresh = CountLaunch(files, clock, path, clock.now());
    EXPECT_EQ(fresh.previous, NewLaunchRecord(clock.now()));
    EXPECT_EQ(dir.read("RUNTALLY").size(), 64u);

    // 100 bytes: the first 64 are the record, reserved bytes survive, 64 are written back.
    TLaunchRecord old = NewLaunchRecord(1'700'000'000);
    // The stored 41 must come back as previous and be written as 42. The reserved bytes below
    // count up from 1, so a shifted, zeroed or partly copied field would show.
    old.count = 41;
    old.lastTime = 1'799'990'000;
    for (std::size_t i = 0; i < old.reserved.size(); ++i)
        old.reserved[i] = static_cast<std::uint8_t>(i + 1);
    dir.write("RUNTALLY", EncodeLaunchRecord(old) + std::string(36, 'x'));
    CountedLaunch longer = CountLaunch(files, clock, path, clock.now());
    EXPECT_EQ(longer.previous, old);
    const std::string after = dir.read("RUNTALLY");
    ASSERT_EQ(after.size(), 64u);
    EXPECT_EQ(DecodeLaunchRecord(after)->count, 42u);
    EXPECT_EQ(DecodeLaunchRecord(after)->reserved, old.reserved);
}

namespace {

// The names in the folder that start with prefix, in order.
std::vector<std::string> NamesStartingWith(const TempDir &dir, const std::string &prefix)
{
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // The result is sorted because a directory listing has no fixed order, and callers compare it
    // with a literal list.
    std::vector<std::string> names;
    for (const std::string &name : PosixFileSystem().listDirectory(dir.path()))
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A history longer than 64 bytes is used as its first 64 bytes once a byte-identical copy is set
// aside beside it; a file over 64 KiB is no history and stays as it is, uncounted.
TEST(HistoryFile, ALongerHistoryIsCopiedAsideBeforeItIsCutAndAFileOver64KiBIsLeftAlone)
{
    struct Case {
        const char *name;
        std::size_t size;
        bool failCopies;
        bool written;
    };
    // The limit of 64 KiB is inclusive: 65536 bytes are still a history, 65537 are not. The
    // failCopies case shows that the copy is a condition for the write: if the junk after the
    // record cannot be saved, the history is not cut.
    const Case cases[] = {
        {"100 bytes", 100, false, true},
        {"64 KiB exactly", 64 * 1024, false, true},
        {"100 bytes, no copy can be made", 100, true, false},
        {"64 KiB and a byte", 64 * 1024 + 1, false, false},
        {"70 KiB", 70 * 1024, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FaultyFileSystem files;
        files.failCopies = c.failCopies;
        FakeClock clock(1'800'000'000);
        // Starts with the 100 bytes of LongHistory and pads up to the size of the case; at 100 the
        // loop does not run. The padding varies from byte to byte, so a copy with a misplaced or
        // repeated block would differ.
        std::string bytes = LongHistory();
        for (std::size_t i = bytes.size(); i < c.size; ++i)
            bytes += static_cast<char>(i * 7);
        bytes.resize(c.size);
        dir.write("RUNTALLY", bytes);
        // 0640 differs from the 0644 a new file gets under the common umask 022, so the mode check
        // on the copy shows that the mode comes from the history.
        ASSERT_EQ(chmod(dir.file("RUNTALLY").c_str(), 0640), 0);
        const CountedLaunch launch = CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now());
        EXPECT_EQ(launch.written, c.written);
        const bool used = c.size <= 64 * 1024;
        // Reading and writing are judged apart. When the copy fails, the record has already been
        // read, so previous still shows 42 although nothing is stored; a file over the limit is
        // not read as a record at all and gives the 1 of a fresh one.
        EXPECT_EQ(launch.previous.count, used ? 42u : 1u);
        const std::vector<std::string> copies = NamesStartingWith(dir, "RUNTALLY.damaged-");
        if (c.written) {
            EXPECT_EQ(DecodeLaunchRecord(dir.read("RUNTALLY")), launch.updated);
            EXPECT_EQ(dir.read("RUNTALLY").size(), 64u);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(dir.read(copies[0]), bytes) << "the copy is byte-identical";
            EXPECT_EQ(ModeOf(dir.file(copies[0])) & 07777, 0640u);
        } else {
            EXPECT_EQ(dir.read("RUNTALLY"), bytes);
            EXPECT_TRUE(copies.empty());
        }
        // One entry for the history plus the copies found above; a temporary file left by either
        // outcome would raise the number.
        EXPECT_EQ(files.listDirectory(dir.path()).size(), 1 + copies.size());
    }
}

// A second copy made in the same second gets its own name, as the settings file's copies do.
TEST(HistoryFile, CopiesSetAsideInOneSecondKeepEachOther)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    const std::string first = LongHistory();
    // Four bytes longer than the first, so if the second copy overwrote the first, the content
    // checks at the end would tell them apart.
    const std::string second = LongHistory() + "more";
    dir.write("RUNTALLY", first);
    EXPECT_TRUE(CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now()).written);
    dir.write("RUNTALLY", second);
    EXPECT_TRUE(CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now()).written);
    LocalTime when;
    ASSERT_TRUE(clock.toLocal(clock.now(), when));
    // The clock is not moved between the two launches, so both copies ask for the same name. The
    // number 1 gives the plain name, and the second copy gets it with \"-2\" appended. A name
    // sorts before the same name with a suffix, which fixes the order in the list below.
    const std::string name = LastName(DamagedCopyPath(dir.file("RUNTALLY"), when, 1));
    EXPECT_EQ(NamesStartingWith(dir, "RUNTALLY.damaged-"),
              (std::vector<std::string>{name, name + "-2"}));
    EXPECT_EQ(dir.read(name), first);
    EXPECT_EQ(dir.read(name + "-2"), second);
}

// The first launch succeeds and stores count 2. The second reads that 2 as previous, but its write
// fails, so the bytes on disk must be the same as before; a record already changed in place would
// fail the comparison.
TEST(HistoryFile, AFailedWriteLeavesTheHistoryAsItWas)
{
    TempDir dir;
    FaultyFileSystem files;
    FakeClock clock(1'800'000'000);
    const std::string path = dir.file("RUNTALLY");
    CountLaunch(files, clock, path, clock.now());
    const std::string before = dir.read("RUNTALLY");
    files.failWrites = true;
    CountedLaunch launch = CountLaunch(files, clock, path, clock.now() + 100);
    EXPECT_FALSE(launch.written);
    EXPECT_EQ(launch.previous.count, 2u);
    EXPECT_EQ(dir.read("RUNTALLY"), before);
}

// The old text is longer than the new one, so a write that overlaid the start without cutting the
// rest would leave a tail. The last check shows that a missing parent folder makes the write fail:
// it is not created on the way.
TEST(PosixFileSystem, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile)
{
    TempDir dir;
    PosixFileSystem files;
    dir.write("f", "old contents that are longer");
    ASSERT_TRUE(files.writeFileAtomic(dir.file("f"), "new"));
    EXPECT_EQ(dir.read("f"), "new");
    EXPECT_EQ(files.listDirectory(dir.path()), std::vector<std::string>{"f"});
    EXPECT_FALSE(files.writeFileAtomic(dir.file("missing/f"), "x"));
}

// The third argument of copyFile asks it to fail if the target exists: b keeps its own content,
// while the unused name c is filled. A folder can be removed only once its last entry is gone,
// hence the refusal before keep.txt is deleted and the success after it.
TEST(PosixFileSystem, CopyNeverOverwritesWhenAskedAndRemoveDirectoryKeepsNonEmptyFolders)
{
    TempDir dir;
    PosixFileSystem files;
    dir.write("a", "A");
    dir.write("b", "B");
    EXPECT_FALSE(files.copyFile(dir.file("a"), dir.file("b"), true));
    EXPECT_EQ(dir.read("b"), "B");
    EXPECT_TRUE(files.copyFile(dir.file("a"), dir.file("c"), true));
    EXPECT_EQ(dir.read("c"), "A");
    ASSERT_TRUE(files.makeDirectories(dir.file("x/y")));
    dir.write("x/y/keep.txt", "k");
    EXPECT_FALSE(files.removeDirectory(dir.file("x/y")));
    EXPECT_TRUE(files.removeFile(dir.file("x/y/keep.txt")));
    EXPECT_TRUE(files.removeDirectory(dir.file("x/y")));
}

// Opening a pipe that has no writer for reading normally blocks, and /dev/zero never reaches an
// end. The calls therefore run in a child process. The device is reached through a link, so the
// type of the target has to be checked as well as that of the name.
TEST(PosixFileSystem, ReadsRefuseNamedPipesAndDevicesWithoutBlocking)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
    const ChildOutcome outcome = RunInChild([&] {
        PosixFileSystem files;
        return !files.readFile(dir.file("pipe"), 64) &&
               !files.readWholeFile(dir.file("pipe"), 64) &&
               !files.readFile(dir.file("zero"), 64) &&
               !files.readWholeFile(dir.file("zero"), 64) && !files.isFile(dir.file("pipe")) &&
               !files.isFile(dir.file("zero"));
    });
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
}

// The two readers treat the limit differently. With ten bytes in the file, readWholeFile accepts a
// limit of 10 and gives nothing for 9, whereas readFile with 9 returns the first nine. A folder is
// neither readable nor a file.
TEST(PosixFileSystem, ReadWholeFileReadsAllOrNothing)
{
    TempDir dir;
    PosixFileSystem files;
    dir.write("f", "0123456789");
    ASSERT_EQ(symlink("f", dir.file("link").c_str()), 0);
    EXPECT_EQ(files.readWholeFile(dir.file("f"), 10), "0123456789");
    EXPECT_EQ(files.readWholeFile(dir.file("link"), 10), "0123456789") << "links are followed";
    EXPECT_FALSE(files.readWholeFile(dir.file("f"), 9)) << "one byte too long";
    EXPECT_EQ(files.readFile(dir.file("f"), 9), "012345678") << "readFile takes the start";
    EXPECT_FALSE(files.readWholeFile(dir.file("missing"), 10));
    EXPECT_FALSE(files.readWholeFile(dir.path(), 10));
    EXPECT_TRUE(files.isFile(dir.file("link")));
    EXPECT_FALSE(files.isFile(dir.path()));
}

// Replacing a file by renaming another over it would replace a link itself, so the write must
// first resolve the link and then work on its target. That holds for a chain of links and for a
// link whose target does not exist yet.
TEST(PosixFileSystem, AtomicWriteGoesThroughSymbolicLinksToTheirTarget)
{
    TempDir dir;
    PosixFileSystem files;
    ASSERT_TRUE(files.makeDirectories(dir.file("real")));
    dir.write("real/target", "old");
    ASSERT_EQ(symlink("real/target", dir.file("link").c_str()), 0);
    ASSERT_EQ(symlink("link", dir.file("link2").c_str()), 0);
    ASSERT_EQ(symlink("real/new", dir.file("dangling").c_str()), 0);

    // Goes from link2 to link to real/target. Both links must still be links afterwards, and only
    // the file at the end changes.
    ASSERT_TRUE(files.writeFileAtomic(dir.file("link2"), "new"));
    EXPECT_TRUE(IsLink(dir.file("link")));
    EXPECT_TRUE(IsLink(dir.file("link2")));
    EXPECT_EQ(dir.read("real/target"), "new");
    ASSERT_TRUE(files.writeFileAtomic(dir.file("dangling"), "created"));
    EXPECT_TRUE(IsLink(dir.file("dangling")));
    EXPECT_EQ(dir.read("real/new"), "created");
    EXPECT_EQ(files.listDirectory(dir.file("real")).size(), 2u) << "no temporary file left";

    // A link to itself never resolves to a target, so the write has to give up and must not
    // replace the link with a file.
    ASSERT_EQ(symlink("loop", dir.file("loop").c_str()), 0);
    EXPECT_FALSE(files.writeFileAtomic(dir.file("loop"), "x"));
    EXPECT_TRUE(IsLink(dir.file("loop")));
}

// The owner's write permission off marks a file read-only: it is not written, whatever the
// umask, and root obeys the mark too.
TEST(PosixFileSystem, AtomicWriteKeepsTheModeAndLeavesReadOnlyFilesAlone)
{
    struct Case {
        const char *name;
        mode_t old; // 0 with exists false: no old file
        bool exists;
        mode_t umaskBits;
        bool written;
        mode_t expected;
    };
    // An existing file keeps its mode whatever the umask: 0660 stays 0660 under 077. Only a new
    // file is shaped by it: 0666 less 022 is 0644, and less 027 is 0640. For 0464 the group may
    // write but the owner may not, and the owner's bit decides.
    const Case cases[] = {
        {"group-readable old file", 0640, true, 022, true, 0640},
        {"group-writable old file", 0660, true, 077, true, 0660},
        {"owner-only old file", 0600, true, 000, true, 0600},
        {"executable old file", 0755, true, 077, true, 0755},
        {"read-only old file", 0444, true, 022, false, 0444},
        {"owner read-only, group writable", 0464, true, 022, false, 0464},
        {"no permissions at all", 0000, true, 022, false, 0000},
        {"new file, umask 022", 0, false, 022, true, 0644},
        {"new file, umask 027", 0, false, 027, true, 0640},
    };
    for (const Case &c : cases) {
        TempDir dir;
        PosixFileSystem files;
        if (c.exists) {
            dir.write("f", "old");
            ASSERT_EQ(chmod(dir.file("f").c_str(), c.old), 0);
        }
        // The umask belongs to the whole process, so it is changed only around the write and put
        // back before the checks.
        const mode_t saved = umask(c.umaskBits);
        const bool written = files.writeFileAtomic(dir.file("f"), "new");
        umask(saved);
        EXPECT_EQ(written, c.written) << c.name;
        EXPECT_EQ(ModeOf(dir.file("f")) & 07777, c.expected) << c.name;
        // Comes after the mode check because it destroys the mode. Without it a user other than
        // root could not read back the file that has no permissions.
        chmod(dir.file("f").c_str(), 0600);
        EXPECT_EQ(dir.read("f"), c.written ? "new" : "old") << c.name;
        EXPECT_EQ(files.listDirectory(dir.path()).size(), 1u) << c.name << ": no temporary left";
    }
}

// Replacing the file by a rename would give f a new inode and leave the second name with the old
// text. With more than one link the content is therefore rewritten in the same inode, and the old
// tail has to be cut off.
TEST(PosixFileSystem, AFileWithASecondHardLinkIsWrittenInPlace)
{
    TempDir dir;
    PosixFileSystem files;
    dir.write("f", "old contents that are longer");
    ASSERT_EQ(chmod(dir.file("f").c_str(), 0640), 0);
    ASSERT_EQ(link(dir.file("f").c_str(), dir.file("second").c_str()), 0);
    struct stat before;
    ASSERT_EQ(stat(dir.file("f").c_str(), &before), 0);
    ASSERT_TRUE(files.writeFileAtomic(dir.file("f"), "new"));
    EXPECT_EQ(dir.read("f"), "new");
    EXPECT_EQ(dir.read("second"), "new") << "both names keep one file";
    struct stat after;
    // Looks at the second name on purpose: the same inode number, two links and the old mode
    // together show that neither name was detached.
    ASSERT_EQ(stat(dir.file("second").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// Copies are never wider than their source, nor than 0666 less the umask.
TEST(PosixFileSystem, CopiesAreNeverWiderThanTheSourceOrTheUmask)
{
    struct Case {
        const char *name;
        mode_t source;
        mode_t umaskBits;
        mode_t expected;
    };
    // The expected mode is the source's mode masked with 0666 and then less the umask. 0777
    // becomes 0666 and, less 022, 0644. 06775 loses its set-id and execute bits and becomes 0664,
    // from which 002 takes nothing more. A source of 0444 gains no write bit.
    const Case cases[] = {
        {"world-writable executable source", 0777, 022, 0644},
        {"world-writable source, umask 077", 0666, 077, 0600},
        {"owner-only source", 0600, 000, 0600},
        {"set-id bits", 06775, 002, 0664},
        {"read-only source", 0444, 022, 0444},
    };
    for (const Case &c : cases) {
        TempDir dir;
        PosixFileSystem files;
        ASSERT_TRUE(files.makeDirectories(dir.file("disc")));
        dir.write("disc/a.wav", "RIFF....WAVEfmt ");
        ASSERT_EQ(chmod(dir.file("disc/a.wav").c_str(), c.source), 0);
        // The 16-byte source lies inside the given folder and far below maxBytes, so the rules let
        // it through and only the mode is under test.
        OutsideFileRules rules;
        rules.within = dir.file("disc");
        rules.maxBytes = 1024;
        const mode_t saved = umask(c.umaskBits);
        const bool copied = files.copyFile(dir.file("disc/a.wav"), dir.file("copy"), true);
        const bool fromOutside =
            files.copyFileFromOutside(dir.file("disc/a.wav"), dir.file("outside"), rules);
        // Restored before the ASSERT below, which leaves the test on failure and would otherwise
        // carry the changed umask into later tests.
        umask(saved);
        ASSERT_TRUE(copied && fromOutside) << c.name;
        EXPECT_EQ(ModeOf(dir.file("copy")) & 07777, c.expected) << c.name;
        EXPECT_EQ(ModeOf(dir.file("outside")) & 07777, c.expected) << c.name;
    }
}

// The protected-link rule: a link is followed only when it and the file it leads to are this
// user's. Root's own cases need a second user, "nobody".
TEST(PosixFileSystem, LinksOfOtherUsersOrToTheirFilesAreNeitherFollowedNorWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "files of another user need root";
    TempDir dir;
    PosixFileSystem files;
    dir.write("mine", "root's secret");
    ASSERT_EQ(chmod(dir.file("mine").c_str(), 0600), 0);
    dir.write("theirs", "nobody's");
    ASSERT_EQ(chown(dir.file("theirs").c_str(), kNobody, kNobody), 0);
    // Open to everyone, so a refusal further down comes from the file's owner and not from its
    // permission bits.
    ASSERT_EQ(chmod(dir.file("theirs").c_str(), 0666), 0);
    ASSERT_EQ(symlink("mine", dir.file("their-link").c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and give away the file
    // \"mine\" instead.
    ASSERT_EQ(lchown(dir.file("their-link").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(symlink("their-link", dir.file("my-link-to-their-link").c_str()), 0);
    ASSERT_EQ(symlink("theirs", dir.file("my-link-to-theirs").c_str()), 0);
    ASSERT_EQ(symlink("missing", dir.file("their-dangling").c_str()), 0);
    ASSERT_EQ(lchown(dir.file("their-dangling").c_str(), kNobody, kNobody), 0);
    // Each name breaks the rule in another way: a foreign link to an own file, an own link whose
    // next hop is foreign, an own link to a foreign file, and a foreign link to nothing. One
    // foreign step anywhere in the chain is enough for a refusal.
    for (const char *name :
         {"their-link", "my-link-to-their-link", "my-link-to-theirs", "their-dangling"}) {
        EXPECT_FALSE(files.readFile(dir.file(name), 64)) << name;
        EXPECT_FALSE(files.readWholeFile(dir.file(name), 64)) << name;
        EXPECT_FALSE(files.writeFileAtomic(dir.file(name), "x")) << name;
        EXPECT_FALSE(files.copyFile(dir.file(name), dir.file("copy"), true)) << name;
        EXPECT_TRUE(IsLink(dir.file(name))) << name;
    }
    EXPECT_EQ(files.readWholeFile(dir.file("theirs"), 64), "nobody's") << "no link: readable";
    EXPECT_FALSE(files.writeFileAtomic(dir.file("theirs"), "x")) << "never written, even by root";
    EXPECT_EQ(dir.read("mine"), "root's secret");
    EXPECT_EQ(dir.read("theirs"), "nobody's");
    // A write through the dangling link would have created this file, and a copy that was let
    // through would have left the other.
    EXPECT_FALSE(files.exists(dir.file("missing")));
    EXPECT_FALSE(files.exists(dir.file("copy")));
}

// Opening a pipe for writing can block until a reader comes, hence the child process. Run as root,
// a careless replacement could even put a plain file in place of /dev/null, so the device's type
// is checked afterwards along with the pipe, the link and the folder.
TEST(PosixFileSystem, AtomicWriteRefusesAnythingButARegularFile)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/null", dir.file("null").c_str()), 0);
    ASSERT_TRUE(PosixFileSystem().makeDirectories(dir.file("folder")));
    const ChildOutcome outcome = RunInChild([&] {
        PosixFileSystem files;
        return !files.writeFileAtomic(dir.file("pipe"), "x") &&
               !files.writeFileAtomic(dir.file("null"), "x") &&
               !files.writeFileAtomic(dir.file("folder"), "x");
    });
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
    EXPECT_TRUE(S_ISFIFO(ModeOf(dir.file("pipe"))));
    EXPECT_TRUE(IsLink(dir.file("null")));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    EXPECT_TRUE(S_ISDIR(ModeOf(dir.file("folder"))));
    EXPECT_EQ(PosixFileSystem().listDirectory(dir.path()).size(), 3u) << "no temporary file left";
}

TEST(PosixFileSystem, AtomicWriteRemovesStaleTemporariesOfTheSameFile)
{
    TempDir dir;
    PosixFileSystem files;
    // A temporary file is named after its target, with a dot in front and \".tmp-\" and six
    // characters behind. Only the first one below is removed: it fits f and is two minutes old.
    // Xyz789 is fresh and may belong to a running writer, \"toolong\" has seven characters, and
    // the last belongs to g.
    dir.write("f", "old");
    dir.write(".f.tmp-AbC123", "killed mid-write two minutes ago");
    Age(dir.file(".f.tmp-AbC123"), 120);
    dir.write(".f.tmp-Xyz789", "a writer at work");
    dir.write(".f.tmp-toolong", "not our name");
    Age(dir.file(".f.tmp-toolong"), 120);
    dir.write(".g.tmp-AbC123", "another file's");
    Age(dir.file(".g.tmp-AbC123"), 120);

    ASSERT_TRUE(files.writeFileAtomic(dir.file("f"), "new"));
    std::vector<std::string> left = files.listDirectory(dir.path());
    std::sort(left.begin(), left.end());
    // The order is by byte value: the dot comes before letters, and the capital X before the small
    // t.
    EXPECT_EQ(left,
              (std::vector<std::string>{".f.tmp-Xyz789", ".f.tmp-toolong", ".g.tmp-AbC123", "f"}));
}

// The folder refuses new files (as "nobody" for a test run as root, else by its mode), while the
// file itself may be written.
TEST(PosixFileSystem, AtomicWriteWritesInPlaceWhenTheFolderRefusesNewFiles)
{
    TempDir dir;
    ASSERT_TRUE(PosixFileSystem().makeDirectories(dir.file("ro")));
    const std::string path = dir.file("ro/f");
    dir.write("ro/f", "old contents that are longer");
    dir.write("ro/locked", "locked");
    // Permission bits do not stop root, so a run as root hands the child to \"nobody\". The
    // temporary folder is opened to 0755 for it to pass through, f is given to it, and locked
    // stays root's with 0644, which it may read but not write.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(dir.file("ro/locked").c_str(), 0644), 0);
    } else {
        ASSERT_EQ(chmod(dir.file("ro/locked").c_str(), 0444), 0);
    }
    // Set last, since after this an ordinary user can no longer create the files in the folder.
    ASSERT_EQ(chmod(dir.file("ro").c_str(), 0555), 0);
    const ChildOutcome outcome = RunInChild(
        [&] {
            PosixFileSystem files;
            return files.writeFileAtomic(path, "new") &&
                   !files.writeFileAtomic(dir.file("ro/locked"), "x");
        },
        5000, root ? kNobody : geteuid());
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
    EXPECT_EQ(dir.read("ro/f"), "new");
    EXPECT_EQ(dir.read("ro/locked"), "locked");
}

// A read-only mount of the folder with the file itself mounted writable over it: needs root and
// a mount namespace of its own.
TEST(PosixFileSystem, AtomicWriteWritesInPlaceOnAReadOnlyFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "read-only mounts need root";
    TempDir dir;
    ASSERT_TRUE(PosixFileSystem().makeDirectories(dir.file("ro")));
    const std::string path = dir.file("ro/f");
    dir.write("ro/f", "old contents that are longer");
    const std::string ro = dir.file("ro");
    // The folder mounted read-only in a mount namespace of the child's own; false when this
    // system allows no such mounts.
    const auto mountReadOnly = [&] {
        // The order matters. Private propagation keeps the mounts from reaching the rest of the
        // system. Binding the folder onto itself makes it a mount that can be remounted, and the
        // file gets its own mount while the folder is still writable, because a bind takes over
        // the flags of the mount it comes from. The final remount then makes only the folder
        // read-only.
        return unshare(CLONE_NEWNS) == 0 &&
               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(nullptr, ro.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    };
    // A trial run in a child of its own: its namespace ends with it, so the real run below has to
    // mount again. A system that forbids such mounts skips the test and does not fail it.
    if (RunInChild(mountReadOnly) != ChildOutcome::Passed)
        GTEST_SKIP() << "no mount namespace for a read-only folder here";
    const ChildOutcome outcome = RunInChild([&] {
        if (!mountReadOnly())
            return false;
        // Makes sure the folder really refuses new files with EROFS; otherwise an ordinary
        // replacement could pass for a write in place.
        const bool folderRefuses =
            open(dir.file("ro/x").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644) < 0 &&
            errno == EROFS;
        return folderRefuses && PosixFileSystem().writeFileAtomic(path, "new");
    });
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
    // Read from outside the child's namespace. The bind mounts show the same underlying file, so
    // the new content is visible here too.
    EXPECT_EQ(dir.read("ro/f"), "new");
}

// A history its owner marked read-only, another user's history and one this user cannot read
// are not written: the launch is not counted and the file stays as it was, mode included.
TEST(HistoryFile, ReadOnlyForeignAndUnreadableHistoriesAreNotWritten)
{
    const bool root = geteuid() == 0;
    struct Case {
        const char *name;
        mode_t mode;
        bool foreign; // owned by "nobody" (needs root)
        bool readable;
    };
    // The mode and the owner are varied apart. Root can read a file without permissions, so
    // readable depends on who runs the test, but the write is refused either way. The foreign file
    // is writable by all, so only its owner can be the reason for the refusal.
    const Case cases[] = {
        {"read-only 0444", 0444, false, true},
        {"read-only 0400", 0400, false, true},
        {"no permissions: root reads it, others cannot", 0000, false, root},
        {"another user's, writable by all", 0666, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.foreign && !root)
            continue;
        TempDir dir;
        PosixFileSystem files;
        FakeClock clock(1'800'000'000);
        // Decoding and encoding again drops the 36 bytes of junk, which leaves a 64-byte history
        // that needs no copy set aside.
        const std::string history = EncodeLaunchRecord(*DecodeLaunchRecord(LongHistory()));
        dir.write("RUNTALLY", history);
        if (c.foreign) {
            ASSERT_EQ(chown(dir.file("RUNTALLY").c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod(dir.file("RUNTALLY").c_str(), c.mode), 0);
        const CountedLaunch launch = CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now());
        EXPECT_FALSE(launch.written);
        // A readable history still reports its 42 even though the launch is not stored; an
        // unreadable one is reported like a new history, with 1.
        EXPECT_EQ(launch.previous.count, c.readable ? 42u : 1u);
        EXPECT_EQ(ModeOf(dir.file("RUNTALLY")) & 07777, c.mode);
        chmod(dir.file("RUNTALLY").c_str(), 0600);
        EXPECT_EQ(dir.read("RUNTALLY"), history);
        EXPECT_EQ(files.listDirectory(dir.path()).size(), 1u);
    }
}

// Replacing the history by a rename would leave the other name with the old count. Both names must
// show the updated record and still share one file with two links.
TEST(HistoryFile, AHistoryWithASecondHardLinkIsUpdatedUnderBothNames)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    dir.write("RUNTALLY", EncodeLaunchRecord(*DecodeLaunchRecord(LongHistory())));
    ASSERT_EQ(link(dir.file("RUNTALLY").c_str(), dir.file("backup").c_str()), 0);
    const CountedLaunch launch = CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now());
    EXPECT_TRUE(launch.written);
    EXPECT_EQ(launch.previous.count, 42u);
    EXPECT_EQ(DecodeLaunchRecord(dir.read("RUNTALLY")), launch.updated);
    EXPECT_EQ(dir.read("backup"), dir.read("RUNTALLY"));
    struct stat st;
    ASSERT_EQ(stat(dir.file("backup").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
}

TEST(HistoryFile, ASymbolicLinkStaysALinkToTheUpdatedHistory)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    ASSERT_TRUE(files.makeDirectories(dir.file("shared")));
    // Cut to exactly 64 bytes, because a longer file is not accepted as a history when it is
    // reached through a link.
    dir.write("shared/history", LongHistory().substr(0, 64));
    ASSERT_EQ(symlink("shared/history", dir.file("RUNTALLY").c_str()), 0);
    const CountedLaunch launch = CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now());
    EXPECT_TRUE(launch.written);
    EXPECT_EQ(launch.previous.count, 42u);
    EXPECT_TRUE(IsLink(dir.file("RUNTALLY")));
    const std::string after = dir.read("shared/history");
    ASSERT_EQ(after.size(), 64u);
    EXPECT_EQ(DecodeLaunchRecord(after)->count, 43u);
    EXPECT_EQ(files.listDirectory(dir.file("shared")), std::vector<std::string>{"history"});
}

// Through a link only a file of a history's size (or none yet) is taken for a history; any other
// file it leads to, a link of another user's and a link to another user's file stay untouched.
TEST(HistoryFile, ALinkToAnythingButAHistoryOfOursLeavesItUntouched)
{
    const bool root = geteuid() == 0;
    struct Case {
        const char *name;
        bool needsRoot;
        std::function<void(const TempDir &dir)> make; // RUNTALLY leading to "outside/target"
        bool written;
        std::uint32_t previousCount;
    };
    // ASSERT_EQ leaves the function it stands in with a plain return, so this lambda must return
    // nothing. The target text is stored as given and is resolved from the folder that holds the
    // link.
    const auto linkTo = [](const TempDir &dir, const std::string &name, const char *to) {
        ASSERT_EQ(symlink(to, dir.file(name).c_str()), 0);
    };
    const Case cases[] = {
        {"a 5000-byte file", false,
         [&](const TempDir &dir) {
             // 100 bytes of history and junk plus 4900 more. Found directly under its name, a file
             // of this size would be copied aside and cut to 64 bytes; behind a link it is taken
             // for someone's other file, although it begins with a valid record.
             dir.write("outside/target", LongHistory() + std::string(5000 - 100, 'd'));
             linkTo(dir, "RUNTALLY", "outside/target");
         },
         false, 1},
        {"two links to a 5000-byte file", false,
         [&](const TempDir &dir) {
             dir.write("outside/target", LongHistory() + std::string(5000 - 100, 'd'));
             // The target is relative to the folder \"outside\", where hop itself lies, so it is
             // \"target\" and not \"outside/target\".
             linkTo(dir, "outside/hop", "target");
             linkTo(dir, "RUNTALLY", "outside/hop");
         },
         false, 1},
        {"a 65-byte file", false,
         [&](const TempDir &dir) {
             // One byte more than a record is already too much behind a link, even though the
             // first 64 bytes would decode.
             dir.write("outside/target", LongHistory().substr(0, 65));
             linkTo(dir, "RUNTALLY", "outside/target");
         },
         false, 1},
        {"a 63-byte file: a history cut short, started afresh", false,
         [&](const TempDir &dir) {
             dir.write("outside/target", LongHistory().substr(0, 63));
             linkTo(dir, "RUNTALLY", "outside/target");
         },
         true, 1},
        {"nothing yet: the history is made there", false,
         [&](const TempDir &dir) { linkTo(dir, "RUNTALLY", "outside/target"); }, true, 1},
        {"another user's link to root's 0600 file", true,
         [&](const TempDir &dir) {
             dir.write("outside/target", LongHistory().substr(0, 64));
             // Root could read and write this file directly; what rules it out is the owner of the
             // link, which is changed two lines below.
             ASSERT_EQ(chmod(dir.file("outside/target").c_str(), 0600), 0);
             linkTo(dir, "RUNTALLY", "outside/target");
             ASSERT_EQ(lchown(dir.file("RUNTALLY").c_str(), kNobody, kNobody), 0);
         },
         false, 1},
        {"root's link to another user's history", true,
         [&](const TempDir &dir) {
             dir.write("outside/target", LongHistory().substr(0, 64));
             ASSERT_EQ(chown(dir.file("outside/target").c_str(), kNobody, kNobody), 0);
             linkTo(dir, "RUNTALLY", "outside/target");
         },
         false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root)
            continue;
        TempDir dir;
        PosixFileSystem files;
        FakeClock clock(1'800'000'000);
        ASSERT_TRUE(files.makeDirectories(dir.file("outside")));
        // Must come after the folder \"outside\" is made, since the cases place their files and
        // links in it, and before the content is noted for the later comparison.
        c.make(dir);
        const std::string before = dir.read("outside/target");
        const CountedLaunch launch = CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now());
        EXPECT_EQ(launch.written, c.written);
        // Every case expects 1, also where the target holds a record with 42: a file that is
        // refused must not even lend its count to the result.
        EXPECT_EQ(launch.previous.count, c.previousCount);
        EXPECT_TRUE(IsLink(dir.file("RUNTALLY")));
        if (c.written)
            EXPECT_EQ(DecodeLaunchRecord(dir.read("outside/target")), launch.updated);
        else
            EXPECT_EQ(dir.read("outside/target"), before);
        std::vector<std::string> names = files.listDirectory(dir.path());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"RUNTALLY", "outside"})) << "no copy set aside";
    }
}

// The folder refuses new files (as "nobody" for a test run as root, else by its mode); the
// history is written in place and cut to 64 bytes.
TEST(HistoryFile, AWritableHistoryInAFolderThatRefusesNewFilesIsUpdatedInPlace)
{
    TempDir dir;
    const std::string path = dir.file("ro/RUNTALLY");
    ASSERT_TRUE(PosixFileSystem().makeDirectories(dir.file("ro")));
    dir.write("ro/RUNTALLY", LongHistory().substr(0, 64));
    const bool root = geteuid() == 0;
    // As root, the child runs as \"nobody\": it needs to pass through the temporary folder, and it
    // must own the history, since another user's history is not written even when its mode allows
    // it.
    if (root) {
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(dir.file("ro").c_str(), 0555), 0);
    const ChildOutcome outcome = RunInChild(
        [&] {
            PosixFileSystem files;
            FakeClock clock(1'800'000'000);
            const CountedLaunch launch = CountLaunch(files, clock, path, clock.now());
            return launch.written && launch.previous.count == 42;
        },
        10000, root ? kNobody : geteuid());
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
    const std::string after = dir.read("ro/RUNTALLY");
    ASSERT_EQ(after.size(), 64u);
    // The child read 42 and stored 43; reading the file here, in the parent, shows that the update
    // reached the disk. The reserved byte still holds the 0x5a set by LongHistory.
    EXPECT_EQ(DecodeLaunchRecord(after)->count, 43u);
    EXPECT_EQ(DecodeLaunchRecord(after)->reserved[43], 0x5a);
}

TEST(HistoryFile, ANamedPipeOrDeviceIsNeitherReadNorWrittenOver)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
    // The history path itself is the pipe or the link to the device. Neither may be read, so
    // previous must equal a new record, and neither may be written; each runs in its own child
    // because an open or read could hang.
    for (const char *name : {"pipe", "zero"}) {
        const std::string path = dir.file(name);
        const ChildOutcome outcome = RunInChild([&] {
            PosixFileSystem files;
            FakeClock clock(1'800'000'000);
            const CountedLaunch launch = CountLaunch(files, clock, path, clock.now());
            return !launch.written && launch.previous == NewLaunchRecord(clock.now());
        });
        EXPECT_EQ(outcome, ChildOutcome::Passed) << name << ": " << ToString(outcome);
    }
    EXPECT_TRUE(S_ISFIFO(ModeOf(dir.file("pipe"))));
    EXPECT_TRUE(IsLink(dir.file("zero")));
    // Just the pipe and the link: no copy set aside and no temporary file.
    EXPECT_EQ(PosixFileSystem().listDirectory(dir.path()).size(), 2u);
}

TEST(PosixFileSystem, ABatchNamesItsCopiesOnlyWhenPlacedAndGivesWayToAnEntryMadeMeanwhile)
{
    TempDir dir;
    PosixFileSystem files;
    ASSERT_TRUE(files.makeDirectories(dir.file("disc")) && files.makeDirectories(dir.file("out")));
    for (const char *name : {"a", "b", "c", "x"})
        dir.write(std::string("disc/") + name, std::string("RIFF....WAVE ") + name);
    OutsideFileRules rules;
    rules.within = dir.file("disc");
    rules.maxBytes = 1024;
    dir.write("out/x", "the user's own");
    // Lists hidden names too, which is what lets the last part of the test find the temporary
    // files by their leading dot.
    const auto entries = [&] {
        std::vector<std::string> names = files.listDirectory(dir.file("out"));
        std::sort(names.begin(), names.end());
        return names;
    };

    auto batch = files.beginCopies();
    ASSERT_TRUE(batch->add(dir.file("disc/a"), dir.file("out/a"), rules));
    EXPECT_TRUE(batch->holds(dir.file("out/a")));
    EXPECT_FALSE(files.exists(dir.file("out/a"))); // whole, under a temporary name only
    // A target can be claimed once per batch, and a name that already exists in the folder is
    // refused at once. The refusals do not spoil the batch: b is still accepted after them.
    EXPECT_FALSE(batch->add(dir.file("disc/a"), dir.file("out/a"), rules));
    EXPECT_FALSE(batch->add(dir.file("disc/x"), dir.file("out/x"), rules));
    ASSERT_TRUE(batch->add(dir.file("disc/b"), dir.file("out/b"), rules));
    // Appears between add and place, so the check made by add cannot have seen it. The existing
    // file wins and the batch's copy is dropped, yet place still reports success.
    dir.write("out/b", "made while the batch was open");
    EXPECT_TRUE(batch->place());
    EXPECT_EQ(dir.read("out/a"), "RIFF....WAVE a");
    EXPECT_EQ(dir.read("out/b"), "made while the batch was open");
    EXPECT_EQ(dir.read("out/x"), "the user's own");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "x"}));
    // Placing empties the batch, and the same object then takes the next copy below.
    EXPECT_FALSE(batch->holds(dir.file("out/a")));

    // A batch that ends unplaced leaves nothing; a temporary file that went meanwhile fails it.
    ASSERT_TRUE(batch->add(dir.file("disc/c"), dir.file("out/c"), rules));
    // Destroying the batch is what removes its temporary file; c must not appear under any name.
    batch.reset();
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "x"}));
    batch = files.beginCopies();
    ASSERT_TRUE(batch->add(dir.file("disc/c"), dir.file("out/c"), rules));
    for (const std::string &name : entries()) {
        if (name[0] == '.')
            files.removeFile(dir.file("out/" + name));
    }
    // Unlike a target that is already taken, a missing temporary file means the promised copy is
    // lost, so place reports failure and c is not created.
    EXPECT_FALSE(batch->place());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "x"}));
}
