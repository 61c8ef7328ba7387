// The settings window's load without the window: what it returns, and how far it comes when a
// step fails.

#include "core/history.h"
#include "core/settings.h"
#include "platform/linux/hiveregistry.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/registry.h"
#include "settings/logic/loadlogic.h"
#include "settings/logic/oldmenuentries.h"
#include "support/fakeclock.h"
#include "support/fakedesktopsounds.h"
#include "support/fakeprogrampaths.h"
#include "support/fakeshellfolders.h"
#include "support/fakeshortcuts.h"
#include "support/memoryregistry.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The real file service, with files that exist but cannot be read when told.
class Files : public PosixFileSystem {
  public:
    // Affects readFile only; the other operations still reach the real files, so the file goes on
    // existing while its content is withheld.
    bool unreadable = false;
    std::optional<std::string> readFile(const std::string &path,
                                        std::size_t maxBytes) const override
    {
        if (unreadable)
            return std::nullopt;
        return PosixFileSystem::readFile(path, maxBytes);
    }
};

// A machine in a temporary folder: the current folder "run" (where the history file lives), the
// Startup folder "autostart" and the Programs folder "apps".
class Load : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Saved first, because the change of folder below applies to the whole process and would
        // carry over into later tests.
        oldCwd = fs::current_path();
        fs::create_directories(dir.file("run"));
        fs::create_directories(dir.file("autostart"));
        // The tests put the history file into "run", so the load finds it only while this is the
        // current folder.
        fs::current_path(dir.file("run"));
        // A fixed time keeps the results independent of the day the tests run on.
        clock.set(clock.at(2024, 6, 1, 12, 0));
        paths.executable = dir.file("prog/dodivaza");
        paths.folder = dir.file("prog/");
        folders.paths[ShellFolder::Startup] = dir.file("autostart");
        // Only the path is set; the folder itself is not created, and a test that needs it makes
        // it.
        folders.paths[ShellFolder::Programs] = dir.file("apps");
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time dir goes.
    void TearDown() override { fs::current_path(oldCwd); }

    SettingsWindowLoad load()
    {
        return LoadSettingsWindow(registry, clock, files, paths, folders, shortcuts, sounds);
    }
    // Values set through this go straight into the store and are not recorded in registry.writes,
    // which therefore lists only what the load wrote.
    MemoryRegistry::Key &key() { return registry.keys[kProgramKey]; }

    TempDir dir;
    fs::path oldCwd;
    MemoryRegistry registry;
    FakeClock clock;
    Files files;
    FakeProgramPaths paths;
    FakeShellFolders folders;
    FakeDesktopSounds sounds;
    FakeShortcuts shortcuts;
};

TEST_F(Load, ReturnsWhatTheWindowShows)
{
    // Outside the accepted range, so the load returns 0 for it, while the 3 below is accepted and
    // returned unchanged.
    key()["left"] = 12;
    key()["closetimer"] = 3;
    key()["name1"] = std::string("鈴木");
    // The sound's file name is the default value of its key, hence the empty value name.
    registry.keys[kExitSoundKey][""] = std::string("exit.wav");
    shortcuts.starting.insert(dir.file("autostart/") + kStartupEntryName);
    fs::create_directories(dir.file("apps/") + kOldMenuFolder);
    TLaunchRecord record;
    record.firstTime = std::int32_t(clock.at(2024, 5, 30, 8, 0));
    record.lastTime = std::int32_t(clock.at(2024, 6, 1, 7, 45));
    record.count = 11;
    record.dayMax = 4;
    dir.write(std::string("run/") + kHistoryFileName, EncodeLaunchRecord(record));

    const SettingsWindowLoad loaded = load();
    EXPECT_EQ(loaded.reached, SettingsLoadStep::Complete);
    EXPECT_FALSE(loaded.error);
    EXPECT_EQ(loaded.settings.left, 0) << "validated";
    EXPECT_EQ(loaded.settings.closetimer, 3);
    EXPECT_EQ(loaded.settings.name1, "鈴木");
    // No name2 was stored, so this is the default; the wave folder below is likewise made from the
    // program's folder.
    EXPECT_EQ(loaded.settings.name2, "太郎");
    EXPECT_EQ(loaded.settings.wavedir, dir.file("prog/WAVE"));
    EXPECT_EQ(loaded.settings.systemexit, "exit.wav");
    EXPECT_TRUE(loaded.startup.folderFound);
    EXPECT_TRUE(loaded.startup.registered);
    EXPECT_EQ(loaded.startup.linkPath, dir.file("autostart/") + kStartupEntryName);
    ASSERT_TRUE(loaded.statistics);
    // The total shown is one less than the stored count: 11 gives 10. The day's maximum is shown
    // as stored.
    EXPECT_EQ(loaded.statistics->total, "10");
    EXPECT_EQ(loaded.statistics->dayMax, "4");
    // The load also clears away the old menu folder created above.
    EXPECT_FALSE(fs::exists(dir.file("apps/") + kOldMenuFolder));
    // Published, then written back: the corrected left only by OK.
    EXPECT_EQ(registry.writes,
              (std::vector<std::string>{"runtallyexec", "runtallyfile", "closetimer", "delaytimer",
                                        "waveplay", "replace", "random", "name1", "name2",
                                        "wavedir", "usewave"}));
    // The correction to 0 exists only in the returned settings; the registry still holds the 12.
    EXPECT_EQ(std::get<std::int32_t>(*registry.get(kProgramKey, "left")), 12);
    EXPECT_EQ(registry.stores, 1) << "published and written back in one store";

    // The same fixture loads again without a history file and without known shell folders. Neither
    // is an error: the load still completes and leaves those parts empty.
    fs::remove(dir.file(std::string("run/") + kHistoryFileName));
    folders.paths.clear();
    const SettingsWindowLoad bare = load();
    EXPECT_EQ(bare.reached, SettingsLoadStep::Complete);
    EXPECT_FALSE(bare.statistics) << "no history file";
    EXPECT_FALSE(bare.startup.folderFound);
}

TEST_F(Load, AFailedStepStopsTheLoadWithWhatCameBefore)
{
    // One failure for each row: arrange puts it in place, and the other fields say how far the
    // load comes and which exception it reports.
    struct Case {
        const char *what;
        std::function<void()> arrange;
        SettingsLoadStep reached;
        bool writtenBack;     // the values were loaded: validated and written back
        bool statisticsError; // StatisticsReadError, else RegistryError
    };
    const Case cases[] = {
        {"a program value of the wrong type", [this] { key()["closetimer"] = std::string("3"); },
         SettingsLoadStep::StartupFound, false, false},
        {"a sound entry of the wrong type", [this] { registry.keys[kStartSoundKey][""] = 1; },
         SettingsLoadStep::StartupFound, false, false},
        {"the sibling's integrate of the wrong type",
         [this] { registry.keys[kSiblingKey]["integrate"] = std::string("1"); },
         SettingsLoadStep::ValuesLoaded, true, false},
        {"a history file that cannot be read",
         [this] {
             // The file has to exist, since a missing one only means no statistics. Its content
             // does not matter, as readFile returns nothing.
             dir.write(std::string("run/") + kHistoryFileName, std::string(64, '\0'));
             files.unreadable = true;
         },
         SettingsLoadStep::ValuesLoaded, true, true},
    };
    for (const Case &c : cases) {
        // Each case starts from a new registry and no history file, so that an earlier failure
        // cannot stop the load first. arrange runs last, or these lines would undo it.
        registry = MemoryRegistry();
        files.unreadable = false;
        fs::remove(dir.file(std::string("run/") + kHistoryFileName));
        key()["right"] = 4;
        key()["left"] = 12;
        c.arrange();

        const SettingsWindowLoad loaded = load();
        EXPECT_EQ(loaded.reached, c.reached) << c.what;
        // Has to stop the test when there is no error: rethrowing an empty exception pointer is
        // undefined.
        ASSERT_TRUE(loaded.error) << c.what;
        try {
            // The load hands its exception back instead of throwing it, so its type can only be
            // told by throwing it again. One of another type matches neither handler and fails the
            // test.
            std::rethrow_exception(loaded.error);
        } catch (const RegistryError &) {
            EXPECT_FALSE(c.statisticsError) << c.what;
        } catch (const StatisticsReadError &) {
            EXPECT_TRUE(c.statisticsError) << c.what;
        }
        EXPECT_TRUE(loaded.startup.folderFound) << c.what;
        // This holds even when closetimer is the bad value, so right has to be read before it.
        EXPECT_EQ(loaded.settings.right, 4) << c.what << ": read before the failure";
        EXPECT_EQ(loaded.settings.left, c.writtenBack ? 0 : 12)
            << c.what << ": validated only with the values loaded";
        // usewave is the last value written back, so its presence shows that the writing back ran
        // to its end.
        EXPECT_EQ(registry.get(kProgramKey, "usewave") != nullptr, c.writtenBack) << c.what;
    }
}

// The load's writes are one group: a load stopped by a sound entry of the wrong type, after the
// paths were published, still stores them in the file, and not the values written back later.
TEST_F(Load, PathsPublishedBeforeAFailureAreStored)
{
    // The default value of the SystemStart key is a number where the load expects a text, which
    // makes it fail after the paths are published. closetimer is there to show whether anything
    // was written back.
    dir.write("HKCU.reg", "Windows Registry Editor Version 5.00\r\n\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                          "\"closetimer\"=dword:00000000\r\n\r\n"
                          "[HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemStart\\."
                          "Current]\r\n@=dword:00000001\r\n");
    // A hive over a real file instead of the memory registry, because the point is what ends up on
    // disk.
    HiveRegistry hive(files, dir.file("HKCU.reg"));
    const SettingsWindowLoad loaded =
        LoadSettingsWindow(hive, clock, files, paths, folders, shortcuts, sounds);
    ASSERT_TRUE(loaded.error);
    // Reads the file itself: the hive could show pending writes that were never stored.
    const std::string text = dir.read("HKCU.reg");
    EXPECT_NE(text.find("\"runtallyexec\"=\"" + dir.file("prog/dodivaza") + "\""),
              std::string::npos);
    EXPECT_NE(text.find("\"runtallyfile\"=\"" + dir.file("prog/RUNTALLY") + "\""),
              std::string::npos);
    EXPECT_NE(text.find("\"closetimer\"=dword:00000000"), std::string::npos) << "not written back";
}

} // namespace
