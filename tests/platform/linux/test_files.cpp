#include "core/history.h"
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
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(HistoryFile, ShortLongAndMissingFiles)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    const std::string path = dir.file("RUNTALLY");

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
    CountedLaunch fresh = CountLaunch(files, clock, path, clock.now());
    EXPECT_EQ(fresh.previous, NewLaunchRecord(clock.now()));
    EXPECT_EQ(dir.read("RUNTALLY").size(), 64u);

    // 100 bytes: the first 64 are the record, reserved bytes survive, 64 are written back.
    TLaunchRecord old = NewLaunchRecord(1'700'000'000);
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

namespace {

mode_t ModeOf(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

bool IsLink(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Sets the file's modification time to seconds before now.
void Age(const std::string &path, int seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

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

TEST(PosixFileSystem, AtomicWriteGoesThroughSymbolicLinksToTheirTarget)
{
    TempDir dir;
    PosixFileSystem files;
    ASSERT_TRUE(files.makeDirectories(dir.file("real")));
    dir.write("real/target", "old");
    ASSERT_EQ(symlink("real/target", dir.file("link").c_str()), 0);
    ASSERT_EQ(symlink("link", dir.file("link2").c_str()), 0);
    ASSERT_EQ(symlink("real/new", dir.file("dangling").c_str()), 0);

    ASSERT_TRUE(files.writeFileAtomic(dir.file("link2"), "new"));
    EXPECT_TRUE(IsLink(dir.file("link")));
    EXPECT_TRUE(IsLink(dir.file("link2")));
    EXPECT_EQ(dir.read("real/target"), "new");
    ASSERT_TRUE(files.writeFileAtomic(dir.file("dangling"), "created"));
    EXPECT_TRUE(IsLink(dir.file("dangling")));
    EXPECT_EQ(dir.read("real/new"), "created");
    EXPECT_EQ(files.listDirectory(dir.file("real")).size(), 2u) << "no temporary file left";

    ASSERT_EQ(symlink("loop", dir.file("loop").c_str()), 0);
    EXPECT_FALSE(files.writeFileAtomic(dir.file("loop"), "x"));
    EXPECT_TRUE(IsLink(dir.file("loop")));
}

TEST(PosixFileSystem, AtomicWriteKeepsTheModeWithOwnerReadAndWrite)
{
    struct Case {
        const char *name;
        mode_t old; // 0 with exists false: no old file
        bool exists;
        mode_t umaskBits;
        mode_t expected;
    };
    const Case cases[] = {
        {"unreadable old file", 0000, true, 022, 0600},
        {"group-readable old file", 0640, true, 022, 0640},
        {"read-only old file", 0444, true, 077, 0644},
        {"executable old file", 0755, true, 077, 0755},
        {"new file, umask 022", 0, false, 022, 0644},
        {"new file, umask 027", 0, false, 027, 0640},
    };
    for (const Case &c : cases) {
        TempDir dir;
        PosixFileSystem files;
        if (c.exists) {
            dir.write("f", "old");
            ASSERT_EQ(chmod(dir.file("f").c_str(), c.old), 0);
        }
        const mode_t saved = umask(c.umaskBits);
        const bool written = files.writeFileAtomic(dir.file("f"), "new");
        umask(saved);
        ASSERT_TRUE(written) << c.name;
        EXPECT_EQ(ModeOf(dir.file("f")) & 07777, c.expected) << c.name;
        EXPECT_EQ(dir.read("f"), "new") << c.name;
    }
}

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
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(dir.file("ro/locked").c_str(), 0644), 0);
    } else {
        ASSERT_EQ(chmod(dir.file("ro/locked").c_str(), 0444), 0);
    }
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
        return unshare(CLONE_NEWNS) == 0 &&
               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(nullptr, ro.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    };
    if (RunInChild(mountReadOnly) != ChildOutcome::Passed)
        GTEST_SKIP() << "no mount namespace for a read-only folder here";
    const ChildOutcome outcome = RunInChild([&] {
        if (!mountReadOnly())
            return false;
        const bool folderRefuses =
            open(dir.file("ro/x").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644) < 0 &&
            errno == EROFS;
        return folderRefuses && PosixFileSystem().writeFileAtomic(path, "new");
    });
    EXPECT_EQ(outcome, ChildOutcome::Passed) << ToString(outcome);
    EXPECT_EQ(dir.read("ro/f"), "new");
}

namespace {

// A history of 41 counted launches with reserved bytes set, followed by 36 bytes of junk.
std::string LongHistory()
{
    TLaunchRecord r = NewLaunchRecord(1'700'000'000);
    r.count = 42;
    r.lastTime = 1'799'990'000;
    r.reserved.fill(0x5a);
    return EncodeLaunchRecord(r) + std::string(36, 'x');
}

} // namespace

TEST(HistoryFile, AnUnreadableHistoryIsRewrittenReadable)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    dir.write("RUNTALLY", LongHistory());
    ASSERT_EQ(chmod(dir.file("RUNTALLY").c_str(), 0), 0);
    const CountedLaunch launch = CountLaunch(files, clock, dir.file("RUNTALLY"), clock.now());
    EXPECT_TRUE(launch.written);
    EXPECT_EQ(ModeOf(dir.file("RUNTALLY")) & 0600, 0600u);
    const std::string after = dir.read("RUNTALLY");
    ASSERT_EQ(after.size(), 64u);
    // Root reads the file whatever its mode; anyone else starts afresh.
    EXPECT_EQ(launch.previous.count, geteuid() == 0 ? 42u : 1u);
    EXPECT_EQ(DecodeLaunchRecord(after), launch.updated);
}

TEST(HistoryFile, ASymbolicLinkStaysALinkToTheUpdatedHistory)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    ASSERT_TRUE(files.makeDirectories(dir.file("shared")));
    dir.write("shared/history", LongHistory());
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

// The folder refuses new files (as "nobody" for a test run as root, else by its mode); the
// history is written in place and cut to 64 bytes.
TEST(HistoryFile, AWritableHistoryInAFolderThatRefusesNewFilesIsUpdatedInPlace)
{
    TempDir dir;
    const std::string path = dir.file("ro/RUNTALLY");
    ASSERT_TRUE(PosixFileSystem().makeDirectories(dir.file("ro")));
    dir.write("ro/RUNTALLY", LongHistory());
    const bool root = geteuid() == 0;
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
    EXPECT_EQ(DecodeLaunchRecord(after)->count, 43u);
    EXPECT_EQ(DecodeLaunchRecord(after)->reserved[43], 0x5a);
}

TEST(HistoryFile, ANamedPipeOrDeviceIsNeitherReadNorWrittenOver)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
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
    const auto entries = [&] {
        std::vector<std::string> names = files.listDirectory(dir.file("out"));
        std::sort(names.begin(), names.end());
        return names;
    };

    auto batch = files.beginCopies();
    ASSERT_TRUE(batch->add(dir.file("disc/a"), dir.file("out/a"), rules));
    EXPECT_TRUE(batch->holds(dir.file("out/a")));
    EXPECT_FALSE(files.exists(dir.file("out/a"))); // whole, under a temporary name only
    EXPECT_FALSE(batch->add(dir.file("disc/a"), dir.file("out/a"), rules));
    EXPECT_FALSE(batch->add(dir.file("disc/x"), dir.file("out/x"), rules));
    ASSERT_TRUE(batch->add(dir.file("disc/b"), dir.file("out/b"), rules));
    dir.write("out/b", "made while the batch was open");
    EXPECT_TRUE(batch->place());
    EXPECT_EQ(dir.read("out/a"), "RIFF....WAVE a");
    EXPECT_EQ(dir.read("out/b"), "made while the batch was open");
    EXPECT_EQ(dir.read("out/x"), "the user's own");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_FALSE(batch->holds(dir.file("out/a")));

    // A batch that ends unplaced leaves nothing; a temporary file that went meanwhile fails it.
    ASSERT_TRUE(batch->add(dir.file("disc/c"), dir.file("out/c"), rules));
    batch.reset();
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "x"}));
    batch = files.beginCopies();
    ASSERT_TRUE(batch->add(dir.file("disc/c"), dir.file("out/c"), rules));
    for (const std::string &name : entries()) {
        if (name[0] == '.')
            files.removeFile(dir.file("out/" + name));
    }
    EXPECT_FALSE(batch->place());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b", "x"}));
}
