/*
 * Drives HiveRegistry against settings files in temporary folders and compares what it reports
 * with the bytes on disk. The usual path is openKey, then reads or writes, then a look at the
 * result through a second HiveRegistry, ParseHive or a plain file read. Outside a group a write
 * reaches the file at once or raises RegistryError; between beginWrites and commitWrites it is
 * held back and merged into the file at the commit. Two HiveRegistry objects on one path have only
 * the file in common, so a second object plays another program. Substitute file services inject
 * refusals and count accesses, and child processes give real concurrency and a time limit.
 */
#include "platform/linux/hive.h"
#include "platform/linux/hiveregistry.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/linux/utf16le.h"
#include "support/faultyfilesystem.h"
#include "support/inchild.h"
#include "support/tempdir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(HiveRegistry, KeysAreOpenedWithOrWithoutCreation)
{
    TempDir dir;
    PosixFileSystem files;
    HiveRegistry reg(files, dir.file("cfg/HKCU.reg"));
    EXPECT_FALSE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", false));
    EXPECT_FALSE(files.exists(dir.file("cfg/HKCU.reg")))
        << "opening without creation writes nothing";
    ASSERT_TRUE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", true));
    reg.writeInteger("right", 3);
    reg.writeString("name1", "山田");
    reg.writeString("", "default");
    reg.closeKey();
    EXPECT_FALSE(reg.valueExists("right")) << "nothing is open after closeKey";

    // This object holds nothing from the first one, so all it returns must have come through the
    // file. The key and value names are spelled in another case on purpose: lookups ignore case,
    // while the empty name addresses the default value like any other name.
    HiveRegistry other(files, dir.file("cfg/HKCU.reg"));
    ASSERT_TRUE(other.openKey("\\SOFTWARE\\vanto\\mel2-counter", false));
    EXPECT_TRUE(other.valueExists("RIGHT"));
    EXPECT_EQ(other.readInteger("Right"), 3);
    EXPECT_EQ(other.readString("NAME1"), "山田");
    EXPECT_EQ(other.readString(""), "default");
    // A value of the other type raises just as a missing one does; there is no conversion between
    // number and text. Callers that are unsure have to ask valueExists first, and even that does
    // not tell them the type.
    EXPECT_THROW(other.readString("right"), RegistryError);
    EXPECT_THROW(other.readInteger("name1"), RegistryError);
    EXPECT_THROW(other.readInteger("missing"), RegistryError);
    const std::string text = dir.read("cfg/HKCU.reg");
    // Searching backwards from position 0 can match only at index 0, so this is a test for a
    // prefix. The same idiom picks out the damaged copies by name further down.
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
    EXPECT_NE(text.find("\"right\"=dword:00000003\r\n"), std::string::npos);
}

TEST(HiveRegistry, ADamagedFileIsCopiedAsideAndItsGoodValuesKept)
{
    TempDir dir;
    PosixFileSystem files;
    // The fourth line is neither a key nor a value, so it counts as a bad line, with a good value
    // on each side of it. Keeping both shows that parsing goes on after the damage. The space
    // after \x02 ends the hex escape, which would otherwise take in any hex digits that follow.
    const std::string damaged = "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                                "\"left\"=dword:00000004\r\n"
                                "\x01\x02 not a value\r\n"
                                "\"name2\"=\"花子\"\r\n";
    dir.write("HKCU.reg", damaged);
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", false));
    EXPECT_EQ(reg.readInteger("left"), 4);
    reg.writeInteger("right", 2);

    // The copy's name has a varying end after "HKCU.reg.damaged-", so it is found by listing the
    // folder. Its bytes must equal the original's, because the rewrite drops the bad line and the
    // copy is then the only place that still has it.
    std::string copyName;
    for (const std::string &name : files.listDirectory(dir.path()))
        if (name.rfind("HKCU.reg.damaged-", 0) == 0)
            copyName = name;
    ASSERT_FALSE(copyName.empty());
    EXPECT_EQ(dir.read(copyName), damaged);
    const HiveParseResult now = ParseHive(dir.read("HKCU.reg"));
    EXPECT_EQ(now.badLines, 0);
    const HiveKey *key = now.hive.findKey("HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(FindValue(*key, "left")->dword, 4);
    EXPECT_EQ(FindValue(*key, "name2")->text, "花子");
    EXPECT_EQ(FindValue(*key, "right")->dword, 2);

    // The write before this one left a file without bad lines, so this write has nothing to set
    // aside. The comparison adds 0 or 1 for each name, and the sum must stay at the one copy made
    // earlier.
    reg.writeInteger("right", 5);
    int copies = 0;
    for (const std::string &name : files.listDirectory(dir.path()))
        copies += name.rfind("HKCU.reg.damaged-", 0) == 0;
    EXPECT_EQ(copies, 1) << "a clean file is not copied again";
}

TEST(HiveRegistry, AFailedWriteRaisesAndKeepsTheFileWhole)
{
    TempDir dir;
    FaultyFileSystem files;
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey("\\K", true));
    reg.writeInteger("a", 1);
    // The bytes after the last good write are the reference for both halves of the test: neither a
    // refused rewrite nor a refused creation may change them.
    const std::string before = dir.read("HKCU.reg");
    files.failWrites = true;
    EXPECT_THROW(reg.writeInteger("a", 2), RegistryError);
    EXPECT_EQ(reg.readInteger("a"), 1) << "reads show the file, not the failed write";
    // Creating a key is itself a write to the file. Its refusal is reported by the return value,
    // not by an exception, unlike the refusal of a value two lines above.
    EXPECT_FALSE(reg.openKey("\\New", true)) << "a key that cannot be stored does not open";
    EXPECT_EQ(dir.read("HKCU.reg"), before);

    // A damaged file that cannot be copied aside is not rewritten either.
    files.failWrites = false;
    files.failCopies = true;
    dir.write("HKCU.reg", before + "damage\r\n");
    // The good lines of a damaged file can still be read, so opening works. The write has to copy
    // the file aside first; as that fails, it must give up before the rewrite, or the damaged text
    // would be lost without a copy.
    ASSERT_TRUE(reg.openKey("\\K", false));
    EXPECT_THROW(reg.writeInteger("a", 3), RegistryError);
    EXPECT_EQ(dir.read("HKCU.reg"), before + "damage\r\n");
}

TEST(HiveRegistry, ConcurrentWritersEachKeepTheirValues)
{
    TempDir dir;
    const std::string path = dir.file("HKCU.reg");
    // Four processes make 40 rounds each, 160 value writes to one file. Each writer has its own
    // value name, w0 to w3, and ends with 39. If reading, changing and storing the file were not
    // one locked step, a writer could put back an older copy and so undo a neighbour's last value.
    constexpr int kWriters = 4;
    constexpr int kRounds = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child builds its own file service and registry after the fork, so the writers meet
        // only in the file. It leaves through _exit, which skips destructors and the rest of the
        // test run; those belong to the parent.
        if (pid == 0) {
            PosixFileSystem files;
            HiveRegistry reg(files, path);
            bool ok = true;
            for (int i = 0; i < kRounds && ok; ++i) {
                try {
                    ok = reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", true);
                    reg.writeInteger("w" + std::to_string(w), i);
                    reg.closeKey();
                    PosixFileSystem check;
                    // Parsing right after the write, while the other children are still writing,
                    // catches a reader that sees a half-written file: a cut line would count as
                    // bad. The file has to stay within the limit of 1 << 20 bytes given here.
                    ok = ok && ParseHive(*check.readFile(path, 1 << 20)).badLines == 0;
                } catch (...) {
                    ok = false;
                }
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Waiting starts only after the last fork, so the children overlap. WEXITSTATUS has a meaning
    // only for a normal exit, hence the WIFEXITED test before it; a child killed by a signal fails
    // too.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PosixFileSystem files;
    HiveRegistry reg(files, path);
    ASSERT_TRUE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", false));
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(reg.readInteger("w" + std::to_string(w)), kRounds - 1);
}

namespace {

const char kKey[] = "\\Software\\Vanto\\MEL2-COUNTER";

// Runs check in a child process and reports whether it returned true within the time; a check
// that blocks is killed.
bool PassesWithin(int seconds, const std::function<bool()> &check)
{
    // The check runs on the child's copy of memory, so changes it makes to captured variables and
    // gtest expectations that fail inside it do not reach the parent. Only the returned bool gets
    // across, as exit status 0 or 1.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(check() ? 0 : 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has ended, so
    // the loop polls about every 20 ms. The steady clock keeps the limit independent of changes to
    // the system time. After SIGKILL a blocking wait collects the child, so that no zombie stays
    // behind.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> DamagedCopies(const TempDir &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("HKCU.reg.damaged-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(HiveRegistry, AHiveOverSixteenMebibytesIsReadAndRewrittenWhole)
{
    TempDir dir;
    PosixFileSystem files;
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n";
    // The digits stand without the usual commas between bytes. The lines must still come through
    // unchanged and not count as damage, as the comparison and the missing copy show at the end.
    // Each takes a little over 1000 bytes, so about 17,500 of them reach 17 MiB.
    const std::string bytes = "=hex:" + std::string(1000, '0') + "\r\n";
    for (int i = 0; text.size() < 17u * 1024 * 1024; ++i)
        text += "\"pad" + std::to_string(i) + "\"" + bytes;
    text += "\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n\"left\"=dword:00000007\r\n";
    dir.write("HKCU.reg", text);

    HiveRegistry reg(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey(kKey, true));
    EXPECT_EQ(reg.readInteger("left"), 7);
    reg.writeInteger("right", 2);
    const std::string now = dir.read("HKCU.reg");
    // The opened key is the last one in the file, so the new value goes at the very end. The file
    // must grow by exactly that line, 24 bytes with its line ending, and the old text must be an
    // unchanged prefix.
    EXPECT_EQ(now.size(), text.size() + std::string("\"right\"=dword:00000002\r\n").size());
    EXPECT_TRUE(now.compare(0, text.size(), text) == 0) << "everything before is kept";
    EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST(HiveRegistry, AnUnusableHiveGivesDefaultsAndIsNeverWritten)
{
    // make puts the unusable object at the given path. An ASSERT inside it returns only from the
    // lambda, not from the test.
    struct Case {
        const char *name;
        std::function<void(const std::string &path)> make;
    };
    // Each case defeats a plain read in another way: a pipe without a writer blocks the open,
    // /dev/zero has no end, a folder has no content to read, and the last file is one byte over
    // kMaxHiveBytes, the smallest size that is too large.
    const Case cases[] = {
        {"named pipe", [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"link to a device",
         [](const std::string &path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
        {"folder", [](const std::string &path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }},
        {"file over 64 MiB",
         [](const std::string &path) {
             std::ofstream(path) << "Windows Registry Editor Version 5.00\r\n";
             std::filesystem::resize_file(path, HiveRegistry::kMaxHiveBytes + 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("HKCU.reg");
        c.make(path);
        // symlink_status looks at the link itself, so the device link is compared as a link and
        // not as /dev/zero. A size is taken only for the regular file, since file_size raises an
        // error for the other kinds.
        const auto before = std::filesystem::symlink_status(path);
        const auto sizeBefore = before.type() == std::filesystem::file_type::regular
                                    ? std::filesystem::file_size(path)
                                    : 0;
        EXPECT_TRUE(PassesWithin(10, [&] {
            PosixFileSystem files;
            HiveRegistry reg(files, path);
            // The order matters: without creation the hive counts as absent, with creation the key
            // opens but is empty. That differs from a disk that refuses the write, where opening
            // with creation returns false; here the refusal comes only with the first value.
            if (reg.openKey(kKey, false) || !reg.openKey(kKey, true) || reg.valueExists("right"))
                return false;
            try {
                reg.writeInteger("right", 1);
                return false;
            } catch (const RegistryError &) {
                return true;
            }
        })) << "opens without creation, opens empty with creation, refuses writes, never blocks";
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before.type());
        if (before.type() == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(path), sizeBefore);
        }
        EXPECT_TRUE(DamagedCopies(dir).empty());
    }
}

TEST(HiveRegistry, AUtf16HiveIsWrittenBackInUtf16WithEverythingItHeld)
{
    TempDir dir;
    PosixFileSystem files;
    // The text is split where the new value must land: after the last line of the opened key and
    // before the blank line of the next one. It holds forms that are easy to lose in a rewrite: a
    // deleted key, a hex value continued on a second line, a deleted value and a default value.
    const std::string head = "Windows Registry Editor Version 5.00\r\n"
                             "\r\n[-HKEY_CURRENT_USER\\Software\\Vanto\\Old]\r\n"
                             "\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                             "\"name1\"=\"佐藤\"\r\n"
                             "\"bin\"=hex:01,02,\\\r\n  03\r\n"
                             "\"gone\"=-\r\n";
    const std::string tail = "\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n@=\"その他\"\r\n";
    dir.write("HKCU.reg", Utf16Le(head + tail));

    HiveRegistry reg(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.readString("name1"), "佐藤");
    // A line with "=-" marks a value as deleted, so it reads as absent, yet the line itself must
    // survive the rewrite.
    EXPECT_FALSE(reg.valueExists("gone"));
    reg.writeString("name2", "花子");
    EXPECT_EQ(dir.read("HKCU.reg"), Utf16Le(head + "\"name2\"=\"花子\"\r\n" + tail));
    EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST(HiveRegistry, ChangesOfOtherWritersAreSeenAtTheNextOpen)
{
    TempDir dir;
    PosixFileSystem files;
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    HiveRegistry other(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("a", 1);
    ASSERT_TRUE(other.openKey(kKey, false));
    other.writeInteger("b", 2);
    EXPECT_FALSE(reg.valueExists("b")) << "an open key reads as it was at the last open or write";
    reg.writeInteger("c", 3);
    EXPECT_EQ(reg.readInteger("b"), 2) << "a write reads the file again";

    // An edit of the same size within the same second is seen too.
    const std::string text = dir.read("HKCU.reg");
    // Only b holds 2 at this point, so the search finds its line. The replaced text and its
    // replacement are both 14 characters, which keeps the file size the same; size alone cannot
    // reveal the edit.
    std::string edited = text;
    edited.replace(edited.find("dword:00000002"), 14, "dword:00000005");
    dir.write("HKCU.reg", edited);
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(reg.readInteger("b"), 5);
}

TEST(HiveRegistry, ASettledFileIsReadAgainOnlyWhenItChanged)
{
    struct CountingFileSystem : PosixFileSystem {
        mutable int wholeReads = 0;
        std::optional<std::string> readWholeFile(const std::string &path,
                                                 std::size_t maxBytes) const override
        {
            ++wholeReads;
            return PosixFileSystem::readWholeFile(path, maxBytes);
        }
    };
    TempDir dir;
    const std::string path = dir.file("HKCU.reg");
    // left must be a single digit: it completes the eight digits of the dword and keeps the size
    // equal between calls. Moving the time back a minute makes the file look long unchanged; for
    // one changed just now, an equal time would not prove equal content.
    const auto writeSettled = [&](const std::string &left) {
        dir.write("HKCU.reg", "Windows Registry Editor Version 5.00\r\n\r\n"
                              "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                              "\"left\"=dword:0000000" +
                                  left + "\r\n");
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                   std::chrono::minutes(1));
    };
    writeSettled("1");
    CountingFileSystem files;
    HiveRegistry reg(files, path);
    // Three openings cost one read, because the unchanged file is recognised without reading it.
    // From here the expected count goes to 2 after the outside edit, to 3 with the write, and
    // stays at 3 for the opening after it.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(files.wholeReads, 1);
    EXPECT_EQ(reg.readInteger("left"), 1);

    writeSettled("2"); // the same inode and size, another modification time
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(files.wholeReads, 2);
    EXPECT_EQ(reg.readInteger("left"), 2);

    reg.writeInteger("right", 3); // a write reads again under the lock
    EXPECT_EQ(files.wholeReads, 3);
    ASSERT_TRUE(reg.openKey(kKey, false)); // the file just written here is known
    EXPECT_EQ(files.wholeReads, 3);
    EXPECT_EQ(reg.readInteger("right"), 3);
}

// A settings file its owner marked read-only, and one that belongs to another user (root run
// only), is read but never written: a write raises RegistryError and the file keeps its bytes,
// mode and owner. A link of another user's, or to another user's file, is not followed at all.
TEST(HiveRegistry, ReadOnlyAndOtherUsersHivesAreNeverWritten)
{
    // Only root can give files to another user, so the cases that need this are skipped for
    // ordinary users. For root the file permissions are no obstacle, so the refusals must come
    // from a check of mode and owner, not from a failing system call.
    const bool root = geteuid() == 0;
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                             "\"right\"=dword:00000002\r\n";
    struct Case {
        const char *name;
        bool needsRoot;
        std::function<void(const TempDir &dir)> make; // HKCU.reg, or a link to "other.reg"
        bool readable;
    };
    // The content is written before the mode is set, since an ordinary user could not write into a
    // 0444 file afterwards.
    const auto file = [&](const TempDir &dir, const std::string &name, mode_t mode, uid_t owner) {
        dir.write(name, text);
        ASSERT_EQ(chown(dir.file(name).c_str(), owner, owner), 0);
        ASSERT_EQ(chmod(dir.file(name).c_str(), mode), 0);
    };
    const Case cases[] = {
        {"read-only 0444", false,
         [&](const TempDir &dir) { file(dir, "HKCU.reg", 0444, geteuid()); }, true},
        {"another user's, writable by all", true,
         [&](const TempDir &dir) { file(dir, "HKCU.reg", 0666, kNobody); }, true},
        {"a link to another user's file", true,
         [&](const TempDir &dir) {
             file(dir, "other.reg", 0666, kNobody);
             ASSERT_EQ(symlink("other.reg", dir.file("HKCU.reg").c_str()), 0);
         },
         false},
        {"another user's link to root's file", true,
         [&](const TempDir &dir) {
             file(dir, "other.reg", 0600, 0);
             ASSERT_EQ(symlink("other.reg", dir.file("HKCU.reg").c_str()), 0);
             // lchown changes the owner of the link and leaves its target alone. The target is
             // root's and readable here, so the link's owner is the one reason left to refuse it.
             ASSERT_EQ(lchown(dir.file("HKCU.reg").c_str(), kNobody, kNobody), 0);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root)
            continue;
        TempDir dir;
        PosixFileSystem files;
        c.make(dir);
        const bool link = std::filesystem::is_symlink(dir.file("HKCU.reg"));
        // The later checks look at the file that holds the bytes, which for a link is other.reg.
        // stat gives its state before the registry touches it.
        const std::string target = dir.file(link ? "other.reg" : "HKCU.reg");
        struct stat before;
        ASSERT_EQ(stat(target.c_str(), &before), 0);
        HiveRegistry reg(files, dir.file("HKCU.reg"));
        // A link that is not followed acts like a missing hive: it does not open without creation.
        // With creation all four cases open, and the write is what raises.
        ASSERT_EQ(reg.openKey(kKey, false), c.readable);
        if (c.readable)
            EXPECT_EQ(reg.readInteger("right"), 2);
        ASSERT_TRUE(reg.openKey(kKey, true));
        EXPECT_THROW(reg.writeInteger("right", 5), RegistryError);
        struct stat after;
        ASSERT_EQ(stat(target.c_str(), &after), 0);
        // The same inode shows that the file was not replaced by a new one with equal content,
        // which the comparison of bytes alone would miss.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(std::filesystem::is_symlink(dir.file("HKCU.reg")), link);
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
        EXPECT_TRUE(DamagedCopies(dir).empty());
    }
}

TEST(HiveRegistry, AHiveThatIsALinkStaysALink)
{
    TempDir dir;
    PosixFileSystem files;
    ASSERT_TRUE(files.makeDirectories(dir.file("elsewhere")));
    dir.write("elsewhere/real.reg", "Windows Registry Editor Version 5.00\r\n");
    // The link belongs to the user running the test, so it is followed. Its target lies in another
    // folder: renaming a new file over the hive's path would turn the link into a regular file and
    // leave real.reg as it was.
    ASSERT_EQ(symlink(dir.file("elsewhere/real.reg").c_str(), dir.file("HKCU.reg").c_str()), 0);
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("right", 4);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("HKCU.reg")));
    EXPECT_NE(dir.read("elsewhere/real.reg").find("\"right\"=dword:00000004"), std::string::npos);
}

TEST(HiveRegistry, AHiveWithASecondHardLinkIsWrittenUnderBothNames)
{
    TempDir dir;
    PosixFileSystem files;
    dir.write("HKCU.reg", "Windows Registry Editor Version 5.00\r\n");
    // Both names share one inode. Replacing the file by a rename would give HKCU.reg a new inode,
    // leave the old text under backup.reg and drop the link count to 1, so the new bytes have to
    // go into the existing file.
    ASSERT_EQ(link(dir.file("HKCU.reg").c_str(), dir.file("backup.reg").c_str()), 0);
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey(kKey, true));
    reg.writeInteger("right", 4);
    EXPECT_NE(dir.read("HKCU.reg").find("\"right\"=dword:00000004"), std::string::npos);
    EXPECT_EQ(dir.read("backup.reg"), dir.read("HKCU.reg"));
    EXPECT_EQ(std::filesystem::hard_link_count(dir.file("HKCU.reg")), 2u);
}

namespace {

// The real file service on a disk with room for files of at most `room` bytes, and counts of the
// hive's whole-file reads and writes.
struct SmallDisk : PosixFileSystem {
    std::size_t room = std::string::npos;
    mutable int reads = 0;
    int writes = 0;
    std::vector<std::size_t> sizes; // of every write tried
    std::optional<std::string> readWholeFile(const std::string &path,
                                             std::size_t maxBytes) const override
    {
        ++reads;
        return PosixFileSystem::readWholeFile(path, maxBytes);
    }
    bool writeFileAtomic(const std::string &path, const std::string &bytes) override
    {
        // The attempt is counted and its size noted before the room is checked, so refused writes
        // are recorded too. With too little room the real write is not reached and the file keeps
        // its old content.
        ++writes;
        sizes.push_back(bytes.size());
        return bytes.size() <= room && PosixFileSystem::writeFileAtomic(path, bytes);
    }
};

// The settings window's writes: two openings whose refused writes are no error (the paths
// published, the values written back: the second adds nothing new, so it may fit where the first
// did not), then one whose first refused write ends it (the save). Returns whether the save
// met a refused write.
bool WindowWrites(Registry &reg, bool grouped)
{
    // A key that does not open ends the opening quietly, without an exception. A refused value
    // raises instead and skips the values after it as well as closeKey; the next openKey then
    // starts over.
    const auto opening = [&](const std::vector<std::pair<std::string, std::string>> &values) {
        if (!reg.openKey(kKey, true))
            return;
        for (const auto &[name, value] : values)
            reg.writeString(name, value);
        reg.closeKey();
    };
    const auto quietly = [&](const std::vector<std::pair<std::string, std::string>> &values) {
        try {
            opening(values);
        } catch (const RegistryError &) {
        }
    };
    bool refused = false;
    if (grouped)
        reg.beginWrites();
    quietly({{"runtallyexec", "/p/dodivaza"}, {"runtallyfile", "/p/RUNTALLY"}});
    // Where the file starts with 山田 and 太郎, these names have the same length, six bytes each in
    // UTF-8. If the paths before were refused, this rewrite is no larger than the starting file
    // and can still fit.
    quietly({{"name1", "佐藤"}, {"name2", "花子"}});
    // The first two openings are committed as one group whose refusal is dropped. The save gets a
    // group of its own, so that its refusal can be told apart and returned.
    if (grouped) {
        try {
            reg.commitWrites();
        } catch (const RegistryError &) {
        }
        reg.beginWrites();
    }
    try {
        opening({{"right", "3"}, {"name1", "鈴木"}, {"usewave", "1111111111"}});
        if (grouped)
            reg.commitWrites();
    } catch (const RegistryError &) {
        refused = true;
    }
    return refused;
}

} // namespace

// A group is stored as the separate writes would have been stored, whatever the room on the
// disk: nothing on a full disk or a read-only file, the values up to the first refused one in
// each opening when the disk fills up on the way.
TEST(HiveRegistry, AGroupLeavesTheFileAsItsSeparateWritesWould)
{
    const std::string withKey = "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                                "\"name1\"=\"山田\"\r\n\"name2\"=\"太郎\"\r\n";
    const std::string withoutKey = "Windows Registry Editor Version 5.00\r\n";
    for (const std::string &start : {withKey, withoutKey}) {
        // Room for every size the file passes through, and for one byte less.
        std::vector<std::size_t> rooms = {0};
        {
            // A trial run with unlimited room collects the size of each rewrite. A rewrite of 200
            // bytes adds the rooms 199, where it is refused, and 200, where it just fits. Room 0
            // stands for the full disk.
            TempDir dir;
            dir.write("HKCU.reg", start);
            SmallDisk files;
            HiveRegistry reg(files, dir.file("HKCU.reg"));
            WindowWrites(reg, false);
            for (const std::size_t size : files.sizes)
                rooms.insert(rooms.end(), {size - 1, size});
        }
        for (const std::size_t room : rooms) {
            SCOPED_TRACE(std::to_string(room) + " bytes of room, " +
                         (start == withKey ? "the key there" : "no key yet"));
            std::string result[2];
            bool refused[2];
            // The bool is also the index: slot 0 takes the separate writes, slot 1 the group. Both
            // runs start from the same text in a fresh folder. With no key and no room, the
            // separate save cannot open its key and reports no refusal, so the group must not
            // report one either.
            for (const bool grouped : {false, true}) {
                TempDir dir;
                dir.write("HKCU.reg", start);
                SmallDisk files;
                files.room = room;
                HiveRegistry reg(files, dir.file("HKCU.reg"));
                refused[grouped] = WindowWrites(reg, grouped);
                result[grouped] = dir.read("HKCU.reg");
            }
            EXPECT_EQ(result[true], result[false]);
            EXPECT_EQ(refused[true], refused[false]);
        }
    }

    // A read-only file: nothing written, and the save's group raises.
    TempDir dir;
    dir.write("HKCU.reg", withKey);
    ASSERT_EQ(chmod(dir.file("HKCU.reg").c_str(), 0444), 0);
    PosixFileSystem files;
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    // The key opens although the file is read-only, so the save gets as far as its values and the
    // refusal shows at commitWrites.
    EXPECT_TRUE(WindowWrites(reg, true));
    EXPECT_EQ(dir.read("HKCU.reg"), withKey);
}

// One rewrite for the group, after one read under the lock; reads see the group's writes; the
// values another process wrote meanwhile stay, and a value both wrote is the group's.
TEST(HiveRegistry, AGroupIsOneRewriteMergedOverTheFileAsItIsThen)
{
    TempDir dir;
    dir.write("HKCU.reg", "Windows Registry Editor Version 5.00\r\n\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                          "\"left\"=dword:00000001\r\n");
    std::filesystem::last_write_time(dir.file("HKCU.reg"),
                                     std::filesystem::last_write_time(dir.file("HKCU.reg")) -
                                         std::chrono::minutes(1));
    SmallDisk files;
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    reg.beginWrites();
    ASSERT_TRUE(reg.openKey(kKey, true));
    for (int i = 0; i < 11; ++i)
        reg.writeInteger("v" + std::to_string(i), i);
    // left is a dword in the file and becomes text within the group. Reads must go by the pending
    // value, both for its content and for its type.
    reg.writeString("left", "text now");
    EXPECT_EQ(reg.readString("left"), "text now");
    EXPECT_THROW(reg.readInteger("left"), RegistryError) << "the written type counts";
    reg.closeKey();
    ASSERT_TRUE(reg.openKey("\\Software\\New", true)) << "created with the group";
    reg.writeInteger("n", 1);
    // Opening without creation succeeds although the key is not in the file yet: keys created in
    // the group count as present. The write count of 0 below confirms that nothing has been
    // stored.
    ASSERT_TRUE(reg.openKey("\\Software\\New", false));
    EXPECT_EQ(reg.readInteger("n"), 1);
    reg.closeKey();
    EXPECT_EQ(files.writes, 0);

    // The other writer gets its own file service, so its reads and writes stay out of the counts.
    // It writes while the group is still pending, v3 with a different number and one value the
    // group does not know.
    PosixFileSystem otherFiles;
    HiveRegistry other(otherFiles, dir.file("HKCU.reg"));
    ASSERT_TRUE(other.openKey(kKey, false));
    other.writeInteger("v3", 33);
    other.writeString("theirs", "kept");

    // Only the difference matters, since the openings above have already caused reads. The commit
    // must read the file once more, or it would write over what the other writer has just stored.
    const int readsBefore = files.reads;
    reg.commitWrites();
    EXPECT_EQ(files.writes, 1) << "one rewrite for the group";
    EXPECT_EQ(files.reads, readsBefore + 1);
    ASSERT_TRUE(reg.openKey(kKey, false));
    EXPECT_EQ(files.reads, readsBefore + 1) << "the file written here is known";
    EXPECT_EQ(reg.readString("theirs"), "kept");
    EXPECT_EQ(reg.readInteger("v3"), 3);
    const HiveParseResult now = ParseHive(dir.read("HKCU.reg"));
    const HiveKey *key = now.hive.findKey("HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER");
    ASSERT_NE(key, nullptr);
    // The order shows how the merge works: values already in the file keep their place and take
    // the group's content, so v3 stays second, where the other writer put it. The group's
    // remaining ten values follow in the order they were written, 13 lines in all.
    std::vector<std::string> order;
    for (const HiveValue &v : key->lines())
        order.push_back(v.name);
    EXPECT_EQ(order, (std::vector<std::string>{"left", "v3", "theirs", "v0", "v1", "v2", "v4", "v5",
                                               "v6", "v7", "v8", "v9", "v10"}));
    ASSERT_NE(now.hive.findKey("HKEY_CURRENT_USER\\Software\\New"), nullptr);
}
