/*
 * Checks the launch history file and the POSIX file operations beneath it, on real files in a
 * temporary folder. CountLaunch reads the record, returns it as it was and writes back a raised
 * count, so the tests compare both the returned record and the bytes on disk. A fixed clock makes
 * the stored times exact, and a file system that can be told to fail shows that a lost write does
 * no damage.
 */
#include "core/history.h"
#include "fakes/fakeclock.h"
#include "fakes/faultyfilesystem.h"
#include "fakes/tempdir.h"
#include "platform/linux/posixfilesystem.h"

#include <gtest/gtest.h>

TEST(HistoryFile, ShortLongAndMissingFiles)
{
    TempDir dir;
    PosixFileSystem files;
    FakeClock clock(1'800'000'000);
    const std::string path = dir.file("RUNTALLY");

    // A missing file counts as a new record, whose count is already 1. The caller gets that
    // record, while the file receives the next count, 2.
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
    // One byte short of a full record, so none of the 0x07 bytes may be used: the result equals a
    // new record.
    CountedLaunch fresh = CountLaunch(files, clock, path, clock.now());
    EXPECT_EQ(fresh.previous, NewLaunchRecord(clock.now()));
    EXPECT_EQ(dir.read("RUNTALLY").size(), 64u);

    // 100 bytes: the first 64 are the record, reserved bytes survive, 64 are written back.
    TLaunchRecord old = NewLaunchRecord(1'700'000'000);
    old.count = 41;
    old.lastTime = 1'799'990'000;
    // Distinct non-zero bytes (1, 2, 3 and so on) make a cleared or shifted reserved area show up
    // in the comparison.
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
    // This launch succeeds and stores a count of 2, which is the previous count the failing launch
    // must still report.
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
    // The old text is longer than the new, so overwriting in place without truncation would leave
    // its tail behind "new".
    dir.write("f", "old contents that are longer");
    ASSERT_TRUE(files.writeFileAtomic(dir.file("f"), "new"));
    EXPECT_EQ(dir.read("f"), "new");
    EXPECT_EQ(files.listDirectory(dir.path()), std::vector<std::string>{"f"});
    // Missing parent folders are not created; the write fails instead.
    EXPECT_FALSE(files.writeFileAtomic(dir.file("missing/f"), "x"));
}

TEST(PosixFileSystem, CopyNeverOverwritesWhenAskedAndRemoveDirectoryKeepsNonEmptyFolders)
{
    TempDir dir;
    PosixFileSystem files;
    dir.write("a", "A");
    dir.write("b", "B");
    // The last argument forbids overwriting. An existing target makes the copy fail and keeps its
    // contents, while the same call with a free name succeeds.
    EXPECT_FALSE(files.copyFile(dir.file("a"), dir.file("b"), true));
    EXPECT_EQ(dir.read("b"), "B");
    EXPECT_TRUE(files.copyFile(dir.file("a"), dir.file("c"), true));
    EXPECT_EQ(dir.read("c"), "A");
    ASSERT_TRUE(files.makeDirectories(dir.file("x/y")));
    dir.write("x/y/keep.txt", "k");
    // The same folder is refused while it holds a file and removed once it is empty, so the order
    // of these three calls matters.
    EXPECT_FALSE(files.removeDirectory(dir.file("x/y")));
    EXPECT_TRUE(files.removeFile(dir.file("x/y/keep.txt")));
    EXPECT_TRUE(files.removeDirectory(dir.file("x/y")));
}
