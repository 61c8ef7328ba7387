/*
 * Checks the registry kept in a text file: opening keys, typed reads and writes, recovery from
 * damage, failed writes and several processes writing at once. A key must be opened before its
 * values are used, and writes go through to the file, which the tests read back directly or
 * through a second object. Paths are given without the root key; the file stores them below
 * HKEY_CURRENT_USER.
 */
#include "fakes/faultyfilesystem.h"
#include "fakes/tempdir.h"
#include "platform/linux/hive.h"
#include "platform/linux/hiveregistry.h"
#include "platform/linux/posixfilesystem.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(HiveRegistry, KeysAreOpenedWithOrWithoutCreation)
{
    TempDir dir;
    PosixFileSystem files;
    // The cfg folder does not exist yet; creating the key has to make it together with the file.
    HiveRegistry reg(files, dir.file("cfg/HKCU.reg"));
    EXPECT_FALSE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", false));
    EXPECT_FALSE(files.exists(dir.file("cfg/HKCU.reg"))) << "opening without creation writes nothing";
    ASSERT_TRUE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", true));
    reg.writeInteger("right", 3);
    reg.writeString("name1", "山田");
    reg.writeString("", "default");
    reg.closeKey();
    EXPECT_FALSE(reg.valueExists("right")) << "nothing is open after closeKey";

    // A second object has nothing in memory from the first, so what it reads must come from the
    // file. The different case of the key and value names must not matter.
    HiveRegistry other(files, dir.file("cfg/HKCU.reg"));
    ASSERT_TRUE(other.openKey("\\SOFTWARE\\vanto\\mel2-counter", false));
    EXPECT_TRUE(other.valueExists("RIGHT"));
    EXPECT_EQ(other.readInteger("Right"), 3);
    EXPECT_EQ(other.readString("NAME1"), "山田");
    EXPECT_EQ(other.readString(""), "default");
    // A value of the other type raises an error just as a missing one does; nothing is converted
    // or replaced by a default.
    EXPECT_THROW(other.readString("right"), RegistryError);
    EXPECT_THROW(other.readInteger("name1"), RegistryError);
    EXPECT_THROW(other.readInteger("missing"), RegistryError);
    const std::string text = dir.read("cfg/HKCU.reg");
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
    EXPECT_NE(text.find("\"right\"=dword:00000003\r\n"), std::string::npos);
}

TEST(HiveRegistry, ADamagedFileIsCopiedAsideAndItsGoodValuesKept)
{
    TempDir dir;
    PosixFileSystem files;
    const std::string damaged = "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                                "\"left\"=dword:00000004\r\n"
                                "\x01\x02 not a value\r\n"
                                "\"name2\"=\"花子\"\r\n";
    dir.write("HKCU.reg", damaged);
    HiveRegistry reg(files, dir.file("HKCU.reg"));
    ASSERT_TRUE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", false));
    // The good values of a damaged file can be read at once, before anything has been repaired.
    EXPECT_EQ(reg.readInteger("left"), 4);
    // Writing replaces the file with a clean one that lacks the bad line, so the damaged original
    // must have been copied aside first.
    reg.writeInteger("right", 2);

    std::string copyName;
    // The copy's name has a varying end, so it is searched for by its beginning.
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

    // The file is clean by now, so this write must not make a second copy.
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
    const std::string before = dir.read("HKCU.reg");
    files.failWrites = true;
    // The error tells the caller that the value was not stored, and the file still holds the 1
    // written before.
    EXPECT_THROW(reg.writeInteger("a", 2), RegistryError);
    EXPECT_FALSE(reg.openKey("\\New", true)) << "a key that cannot be stored does not open";
    EXPECT_EQ(dir.read("HKCU.reg"), before);

    // A damaged file that cannot be copied aside is not rewritten either.
    files.failWrites = false;
    files.failCopies = true;
    // The file is changed behind the registry object, which must notice the damage although it
    // wrote the earlier contents itself.
    dir.write("HKCU.reg", before + "damage\r\n");
    ASSERT_TRUE(reg.openKey("\\K", false));
    // Rewriting would drop the bad line for good, so without a copy the write has to fail and
    // leave the file as it is.
    EXPECT_THROW(reg.writeInteger("a", 3), RegistryError);
    EXPECT_EQ(dir.read("HKCU.reg"), before + "damage\r\n");
}

TEST(HiveRegistry, ConcurrentWritersEachKeepTheirValues)
{
    TempDir dir;
    const std::string path = dir.file("HKCU.reg");
    constexpr int kWriters = 4;
    constexpr int kRounds = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        // Separate processes share no memory, so the writers can only work together through the
        // file system, as several running programs would.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PosixFileSystem files;
            HiveRegistry reg(files, path);
            bool ok = true;
            for (int i = 0; i < kRounds && ok; ++i) {
                try {
                    ok = reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", true);
                    // Each writer has its own value name, yet all values lie in one file. A writer
                    // that put back an older copy of the file would wipe out another's value.
                    reg.writeInteger("w" + std::to_string(w), i);
                    reg.closeKey();
                    PosixFileSystem check;
                    // Reading between the other processes' writes must find a whole file; a
                    // half-written one would show bad lines.
                    ok = ok && ParseHive(*check.readFile(path, 1 << 20)).badLines == 0;
                } catch (...) {
                    // An exception that left the child's block would carry on into the test
                    // framework, and the child would run the remaining tests a second time.
                    ok = false;
                }
            }
            // _exit runs no destructors or exit handlers, so the child leaves the parent's
            // temporary folder alone and does not print output buffered before the fork again.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // All children must have ended before the values are read. A child killed by a signal
        // fails the test too, not only one that returns 1.
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PosixFileSystem files;
    HiveRegistry reg(files, path);
    ASSERT_TRUE(reg.openKey("\\Software\\Vanto\\MEL2-COUNTER", false));
    // The last round writes kRounds - 1, which is 39, so a smaller number or a missing value means
    // that an update was lost.
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(reg.readInteger("w" + std::to_string(w)), kRounds - 1);
}
