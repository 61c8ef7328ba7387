// The desktop's shell folders, the program folder and the autostart entry, checked with the
// desktop's own tools: desktop-file-validate must accept every entry, and GLib's launcher (gio)
// must start the program it names with "/C" in the program folder.

#include "core/paths.h"
#include "platform/linux/desktopentry.h"
#include "platform/linux/desktopshortcuts.h"
#include "platform/linux/linuxmounts.h"
#include "platform/linux/linuxprogrampaths.h"
#include "platform/linux/posixfilesystem.h"
#include "platform/linux/xdgbase.h"
#include "platform/linux/xdgshellfolders.h"
#include "platform/programpaths.h"
#include "platform/qt/qtdrives.h"
#include "support/desktopentryparse.h"
#include "support/envvar.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Program paths for a folder the test chooses. The folder must end in a slash, because the
// program's name is simply appended to it; the other answers are empty.
class FolderPaths : public ProgramPaths {
  public:
    explicit FolderPaths(std::string folder) : m_folder(std::move(folder)) {}
    std::string executablePath() const override { return m_folder + "dodivaza"; }
    std::string programFolder() const override { return m_folder; }
    std::string shippedFile(const std::string &) const override { return {}; }
    std::string programPage() const override { return {}; }
    ProgramFolderAccess programFolderAccess() const override { return {}; }

  private:
    std::string m_folder;
};

// Single-quoted for sh.
std::string ShellQuote(const std::string &s)
{
    std::string out = "'";
    // Between single quotes sh treats nothing as special but the quote itself. Each one closes the
    // string, adds an escaped quote and opens it again, so a'b becomes 'a'\''b'.
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadAll(const std::string &path)
{
    // A file that cannot be opened reads as empty, which launchWithGio relies on while the report
    // does not exist yet.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unescaped value of key in an entry's text.
std::optional<std::string> ValueOf(const std::string &entry, const std::string &key)
{
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        // The match must start the line and include the "=", so that "Path" does not find
        // "TryExec=" and "Name" does not find a localised "Name[ja]=". The first match counts, in
        // whatever group it stands.
        if (line.rfind(key + "=", 0) == 0)
            return UnescapeDesktopString(line.substr(key.size() + 1));
    }
    return std::nullopt;
}

TEST(XdgShellFolders, PerUserFoldersFromTheXdgVariablesOrHome)
{
    EnvVar home("HOME", "/home/u");
    EnvVar data("XDG_DATA_HOME", nullptr);
    EnvVar config("XDG_CONFIG_HOME", nullptr);
    // This one object is asked again after each change of the environment, so the variables have
    // to be read at every call and not once in the constructor.
    XdgShellFolders folders;
    EXPECT_EQ(folders.path(ShellFolder::Programs), "/home/u/.local/share/applications");
    EXPECT_EQ(folders.path(ShellFolder::Startup), "/home/u/.config/autostart");
    {
        // The slash at the end must not be doubled in the answer.
        EnvVar d("XDG_DATA_HOME", "/x/data/");
        EnvVar c("XDG_CONFIG_HOME", "/x/config");
        EXPECT_EQ(folders.path(ShellFolder::Programs), "/x/data/applications");
        EXPECT_EQ(folders.path(ShellFolder::Startup), "/x/config/autostart");
    }
    {
        EnvVar c("XDG_CONFIG_HOME", "relative/config"); // ignored, as the XDG rules say
        EXPECT_EQ(folders.path(ShellFolder::Startup), "/home/u/.config/autostart");
    }
    EnvVar noHome("HOME", nullptr);
    // With neither variable set, the expected folder comes from XdgBaseFolder, as no fixed path
    // can be written here.
    EXPECT_EQ(folders.path(ShellFolder::Startup), XdgBaseFolder(XdgBase::Config) + "/autostart");
}

TEST(XdgShellFolders, TheAllUsersStartupFolderOnlyWhenWritable)
{
    TempDir dir;
    fs::create_directories(dir.path() + "/xdg/autostart");
    // The relative entry is passed over although it comes first, and the slash after xdg is not
    // doubled in the result.
    const std::string dirs = "relative:" + dir.path() + "/xdg/:/etc/xdg";
    EnvVar configDirs("XDG_CONFIG_DIRS", dirs.c_str());
    XdgShellFolders folders;
    EXPECT_EQ(folders.path(ShellFolder::CommonStartup), dir.path() + "/xdg/autostart");
    // The autostart folder itself has to exist; a writable xdg folder in which it could be made
    // does not count.
    fs::remove(dir.path() + "/xdg/autostart");
    EXPECT_EQ(folders.path(ShellFolder::CommonStartup), std::nullopt);
}

TEST(XdgShellFolders, AutostartFoldersInTheDesktopsOrder)
{
    EnvVar home("HOME", "/home/u");
    EnvVar config("XDG_CONFIG_HOME", "/x/config/");
    {
        // The user's folder leads, then the listed ones in their order, without the relative entry
        // and with the doubled slash cut off.
        EnvVar dirs("XDG_CONFIG_DIRS", "relative:/etc/xdg/xdg-xfce//:/etc/xdg");
        EXPECT_EQ(AutostartSearchOrder(),
                  (std::vector<std::string>{"/x/config/autostart", "/etc/xdg/xdg-xfce/autostart",
                                            "/etc/xdg/autostart"}));
    }
    EnvVar none("XDG_CONFIG_DIRS", nullptr);
    EXPECT_EQ(AutostartSearchOrder(),
              (std::vector<std::string>{"/x/config/autostart", "/etc/xdg/autostart"}));
}

TEST(QtDrives, TheRootVolumeIsListedAndEveryRootEndsInASlash)
{
    // This reads the real mounts of the machine running the test, so only what holds on any of
    // them is checked. In a container "/" may be an overlay, which the filter lets through.
    const std::vector<Volume> volumes = QtDrives(LinuxVolumesForUser).volumes();
    ASSERT_FALSE(volumes.empty());
    bool root = false;
    for (const Volume &v : volumes) {
        EXPECT_EQ(v.root.back(), '/') << v.root;
        root = root || v.root == "/";
    }
    EXPECT_TRUE(root);
}

// Builds small shell scripts as programs, registers them at link() and compares what they report
// once started. The report file is shared by all programs of a test, so its first field, the
// program's own path, tells which one ran.
class AutostartEntry : public ::testing::Test {
  protected:
    // A program at folder + name that writes its own path, its arguments and its working folder
    // to report.
    std::string reportingProgram(const std::string &folder, const std::string &name)
    {
        fs::create_directories(folder);
        // printf repeats its format for each argument, so every field ends in "|", and pwd adds
        // the folder and a line end: "/t/p/dodivaza|/C|/t/p". That line end is written last and
        // marks the report as complete.
        std::ofstream(folder + name)
            << "#!/bin/sh\n{ printf '%s|' \"$0\" \"$@\"; pwd; } > " << ShellQuote(report()) << "\n";
        // The stream above is a temporary, closed at the end of its statement. The script is
        // therefore complete, and no longer open for writing, before it can be run.
        fs::permissions(folder + name, fs::perms::owner_all);
        return folder + name;
    }
    // A program folder at name holding a reporting "dodivaza".
    std::string programFolder(const std::string &name)
    {
        const std::string folder = dir.path() + "/" + name + "/";
        reportingProgram(folder, "dodivaza");
        return folder;
    }
    std::string report() const { return dir.path() + "/report"; }
    std::string link() const
    {
        return dir.path() + "/config/autostart/すずらん起動カウンター.desktop";
    }
    // Starts the entry at link() as GLib's launcher does, from "/", and returns the report of
    // the program it started; empty when gio refused the entry.
    std::string launchWithGio()
    {
        // A report left by an earlier launch would otherwise pass for this one's.
        fs::remove(report());
        // Starting from "/" means that any other folder in the report was entered because of the
        // entry, not inherited from the test.
        const std::string command =
            "cd / && timeout 20 gio launch " + ShellQuote(link()) + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return {};
        // gio may return before the program has written, so the report is polled for its line end,
        // up to 200 times 25 ms, or 5 seconds. After that whatever is there is returned, and the
        // caller's comparison fails instead of hanging.
        for (int i = 0; i < 200 && ReadAll(report()).find('\n') == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return ReadAll(report());
    }
    static bool haveGio() { return std::system("command -v gio >/dev/null 2>&1") == 0; }

    TempDir dir;
    PosixFileSystem files;
};

// Program folder names a user may have.
const char *const kAwkwardFolders[] = {
    "plain",
    "with spaces",
    "with \"double\" and 'single' quotes",
    "dollar $HOME and `tick`",
    "back\\slash and \\\\two",
    "すずらん 起動カウンター",
    "semi;amp&pipe|lt<gt>tilde~star*q?hash#(paren)",
    "100% sure %f",
};

TEST_F(AutostartEntry, ValidatedAndStartsTheProgramInCounterModeInItsFolder)
{
    for (const char *name : kAwkwardFolders) {
        SCOPED_TRACE(name);
        const std::string folder = programFolder(name);
        FolderPaths paths(folder);
        // An empty launcher means a program that is not installed, which the entry starts
        // directly. The entry's path is the same in each round, so each one overwrites the last.
        DesktopShortcuts shortcuts(files, paths, "", {});
        ASSERT_TRUE(shortcuts.createShortcut(link(), paths.executablePath(), "/C"));

        const std::string entry = ReadAll(link());
        EXPECT_EQ(std::system(("desktop-file-validate " + ShellQuote(link())).c_str()), 0) << entry;
        EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
        EXPECT_EQ(ValueOf(entry, "Name"), "すずらん起動カウンター");
        EXPECT_EQ(ValueOf(entry, "Icon"), "dodivaza");
        EXPECT_EQ(ValueOf(entry, "TryExec"), paths.executablePath());
        // Path only where every launcher reads it alike; Exec enters the folder in any case.
        const auto path = ValueOf(entry, "Path");
        // The folder is expected without its final slash. Leaving Path out is accepted, since the
        // launch below shows whether the folder was entered.
        EXPECT_TRUE(!path || *path == folder.substr(0, folder.size() - 1)) << entry;
        ASSERT_TRUE(ValueOf(entry, "Exec"));
        // Two layers are undone: ValueOf removes the escapes of a desktop entry string, then this
        // the quoting of the Exec line itself.
        EXPECT_TRUE(UnquoteExecLine(*ValueOf(entry, "Exec")));
        const std::string execLine = entry.substr(entry.find("\nExec="));
        // The raw line is checked, still escaped, up to its own line end; the search starts at 1
        // to skip the line end before "Exec=". A % would begin a field code and a backslash is
        // subject to both layers of escaping, so neither may appear even for "100% sure %f".
        EXPECT_EQ(execLine.substr(0, execLine.find('\n', 1)).find_first_of("%\\"),
                  std::string::npos)
            << entry;

        if (haveGio()) {
            EXPECT_EQ(launchWithGio(),
                      paths.executablePath() + "|/C|" + folder.substr(0, folder.size() - 1) + "\n")
                << entry;
        }
    }
    // The skip comes after the loop, so every entry has been validated and its text checked even
    // without gio.
    if (!haveGio())
        GTEST_SKIP() << "gio (Debian libglib2.0-bin) is not installed: entries not started";
}

// An installed program's entry starts its launcher, which enters the program folder of whoever
// logs in: the entry names no folder, so that it serves every user of an all-users folder.
TEST_F(AutostartEntry, AnInstalledProgramStartsThroughItsLauncherWithNoPath)
{
    for (const char *name : {"usr", "pre fix 'q' 100%"}) {
        SCOPED_TRACE(name);
        const std::string folder = programFolder(name);
        // Both scripts write to the same report, so the path in it shows that the launcher ran and
        // not the program.
        const std::string launcher = reportingProgram(folder, "dodivaza-launch");
        FolderPaths paths(folder);
        DesktopShortcuts shortcuts(files, paths, launcher, {});
        ASSERT_TRUE(shortcuts.createShortcut(link(), paths.executablePath(), "/C"));

        const std::string entry = ReadAll(link());
        EXPECT_EQ(std::system(("desktop-file-validate " + ShellQuote(link())).c_str()), 0) << entry;
        EXPECT_EQ(ValueOf(entry, "TryExec"), launcher);
        EXPECT_EQ(ValueOf(entry, "Path"), std::nullopt) << entry;
        // The folder reported is the "/" that gio was started from. This launcher only reports, so
        // the entry itself changed no folder.
        if (haveGio())
            EXPECT_EQ(launchWithGio(), launcher + "|/C|/\n") << entry;
    }
    // Another program than the running one is started directly, in the program folder.
    const std::string folder = programFolder("usr");
    // The target is not the running program's path, so the launcher is left out although one is
    // given. Path is still the running program's folder, not the one the other program lies in.
    const std::string other = reportingProgram(dir.path() + "/other/", "prog");
    FolderPaths paths(folder);
    DesktopShortcuts shortcuts(files, paths, folder + "dodivaza-launch", {});
    ASSERT_TRUE(shortcuts.createShortcut(link(), other, "/C"));
    EXPECT_EQ(ValueOf(ReadAll(link()), "TryExec"), other);
    EXPECT_EQ(ValueOf(ReadAll(link()), "Path"), folder.substr(0, folder.size() - 1));
}

TEST_F(AutostartEntry, DesktopsSkipTheEntryOnceTheProgramIsGone)
{
    if (!haveGio())
        GTEST_SKIP() << "gio (Debian libglib2.0-bin) is not installed";
    const std::string folder = programFolder("p");
    FolderPaths paths(folder);
    DesktopShortcuts shortcuts(files, paths, "", {});
    ASSERT_TRUE(shortcuts.createShortcut(link(), paths.executablePath(), "/C"));
    // Without a launch that works first, the empty report at the end would prove nothing.
    ASSERT_NE(launchWithGio(), "");
    fs::remove(paths.executablePath());
    // A folder carries execute permission too, so a test of that bit alone would take it for a
    // program.
    fs::create_directories(dir.path() + "/p/dodivaza"); // not a program either
    EXPECT_EQ(launchWithGio(), "");
}

TEST_F(AutostartEntry, WrittenWholeOverAnOldOneAndTheFolderMadeWhenMissing)
{
    const std::string folder = programFolder("p");
    FolderPaths paths(folder);
    DesktopShortcuts shortcuts(files, paths, "", {});
    ASSERT_FALSE(fs::exists(dir.path() + "/config"));
    // An entry for another program comes first. If the second were appended or written over only
    // part of it, ValueOf would find the old Exec line.
    ASSERT_TRUE(shortcuts.createShortcut(link(), "/old/dodivaza", "/C"));
    ASSERT_TRUE(shortcuts.createShortcut(link(), paths.executablePath(), "/C"));
    EXPECT_EQ(ValueOf(ReadAll(link()), "Exec"),
              LaunchExecLine(paths.executablePath(), {"/C"}, folder.substr(0, folder.size() - 1)));
    int entries = 0;
    for (const auto &e : fs::directory_iterator(dir.path() + "/config/autostart"))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1); // no temporary file left behind

    // A refusal must leave the existing entry as it was: neither the empty link nor the control
    // character in the program's path may cost the user the entry that works, as the Exec line
    // compared afterwards shows.
    EXPECT_FALSE(shortcuts.createShortcut("", paths.executablePath(), "/C"));
    EXPECT_FALSE(shortcuts.createShortcut(link(), std::string("/bad\x01name"), "/C"));
    EXPECT_EQ(ValueOf(ReadAll(link()), "Exec"),
              LaunchExecLine(paths.executablePath(), {"/C"}, folder.substr(0, folder.size() - 1)));
}

// The user's folder over two all-users folders, as the desktops search them: the first entry of
// the name decides, an entry switched off (as the desktop's own autostart settings write it, the
// entry with Hidden=true added) hides the ones below, and what is not a regular file is passed
// over.
class AutostartSearch : public AutostartEntry {
  protected:
    std::string at(const char *folder) const
    {
        return dir.path() + "/" + folder + "/すずらん起動カウンター.desktop";
    }
    // The entry at path with Hidden=true added at the end of its group.
    void switchOff(const std::string &path) const
    {
        // Appending is enough because the entry has a single group and ends in a line end, so the
        // key falls into that group. Where no file exists, this would make one holding only that
        // line.
        std::ofstream(path, std::ios::app) << "Hidden=true\n";
    }
    bool validates(const std::string &path) const
    {
        return std::system(("desktop-file-validate " + ShellQuote(path)).c_str()) == 0;
    }

    // The members depend on each other in this order: the folder is made in the base class's dir,
    // paths refers to the folder, and shortcuts to paths. The three search folders are not made
    // here; createShortcut makes them when it writes an entry.
    const std::string folder = programFolder("p");
    FolderPaths paths{folder};
    DesktopShortcuts shortcuts{
        files, paths, "", {dir.path() + "/user", dir.path() + "/xfce", dir.path() + "/etc"}};
    const std::string user = at("user");
    const std::string allUsers = at("etc");
};

TEST_F(AutostartSearch, TheFirstEntryOfTheNameDecides)
{
    EXPECT_FALSE(shortcuts.startsAtLogin(user));
    ASSERT_TRUE(shortcuts.createShortcut(allUsers, paths.executablePath(), "/C"));
    EXPECT_TRUE(shortcuts.startsAtLogin(user)) << "the all-users entry, nothing of the user's";
    // The search starts at the folder of the path asked about and goes down from there, so what
    // stands in the user's folder has no effect on this answer.
    EXPECT_TRUE(shortcuts.startsAtLogin(allUsers));

    ASSERT_TRUE(shortcuts.createShortcut(user, paths.executablePath(), "/C"));
    EXPECT_TRUE(shortcuts.startsAtLogin(user));
    switchOff(user);
    EXPECT_FALSE(shortcuts.startsAtLogin(user)) << "switched off over the all-users entry";
    EXPECT_TRUE(shortcuts.startsAtLogin(allUsers)) << "the user's entry is below no all-users one";

    fs::remove(user);
    fs::create_directories(user);
    EXPECT_TRUE(shortcuts.startsAtLogin(user)) << "a folder of that name is passed over";
    fs::remove(user);
    // Opening a named pipe for reading waits for a writer. The file's type must therefore be
    // checked before it is opened, or this test would hang.
    ASSERT_EQ(mkfifo(user.c_str(), 0600), 0);
    EXPECT_TRUE(shortcuts.startsAtLogin(user)) << "a named pipe is passed over, unopened";
    fs::remove(user);

    switchOff(allUsers);
    EXPECT_FALSE(shortcuts.startsAtLogin(user));
    // The xfce folder lies between the user's and etc, so its entry hides the one switched off
    // below it.
    ASSERT_TRUE(shortcuts.createShortcut(at("xfce"), paths.executablePath(), "/C"));
    EXPECT_TRUE(shortcuts.startsAtLogin(user)) << "the upper all-users folder first";

    // Hidden=true stands at the very start, so reading only the first part of the file would find
    // it and answer false.
    std::ofstream(user) << "[Desktop Entry]\nHidden=true\n" << std::string(70 * 1024, '#');
    EXPECT_TRUE(shortcuts.startsAtLogin(user)) << "a file too large to be read is not known off";
    // The file name alone is not enough: a path outside the search folders is never looked up.
    EXPECT_FALSE(shortcuts.startsAtLogin(dir.path() + "/elsewhere/すずらん起動カウンター.desktop"));
    EXPECT_FALSE(shortcuts.startsAtLogin(""));
}

TEST_F(AutostartSearch, RemovedOrSwitchedOffWhereAnAllUsersEntryWouldStart)
{
    ASSERT_TRUE(shortcuts.createShortcut(user, paths.executablePath(), "/C"));
    ASSERT_TRUE(shortcuts.removeShortcut(user, paths.executablePath(), "/C"));
    EXPECT_FALSE(fs::exists(user)) << "nothing below: deleted";

    ASSERT_TRUE(shortcuts.createShortcut(allUsers, "/usr/bin/dodivaza", "/C"));
    const std::string allUsersBytes = ReadAll(allUsers);
    // Both rounds must end alike, with an entry at the user's path that is switched off. Deleting
    // the user's entry, or doing nothing where there is none, would let the all-users entry start
    // the program.
    for (const bool userEntry : {true, false}) {
        SCOPED_TRACE(userEntry ? "over the user's entry" : "nothing of the user's");
        if (userEntry)
            ASSERT_TRUE(shortcuts.createShortcut(user, paths.executablePath(), "/C"));
        ASSERT_TRUE(shortcuts.removeShortcut(user, paths.executablePath(), "/C"));
        EXPECT_FALSE(shortcuts.startsAtLogin(user));
        const std::string off = ReadAll(user);
        EXPECT_TRUE(DesktopEntryHidden(off)) << off;
        // The entry switched off is a complete one for the running program, even where the user
        // had none before.
        EXPECT_EQ(ValueOf(off, "Exec"), LaunchExecLine(paths.executablePath(), {"/C"},
                                                       folder.substr(0, folder.size() - 1)))
            << "the entry the desktop's settings can switch on again";
        EXPECT_TRUE(validates(user)) << off;
        // Removing for one user must not touch the entry that serves the others.
        EXPECT_EQ(ReadAll(allUsers), allUsersBytes);
        // The second round has to begin with nothing at the user's path.
        fs::remove(user);
    }

    // Registering again writes the entry as always, over one switched off.
    ASSERT_TRUE(shortcuts.removeShortcut(user, paths.executablePath(), "/C"));
    ASSERT_TRUE(shortcuts.createShortcut(user, paths.executablePath(), "/C"));
    EXPECT_FALSE(DesktopEntryHidden(ReadAll(user)));
    EXPECT_TRUE(shortcuts.startsAtLogin(user));

    // The all-users entry itself (root's registration) has nothing below it: deleted.
    ASSERT_TRUE(shortcuts.removeShortcut(allUsers, paths.executablePath(), "/C"));
    EXPECT_FALSE(fs::exists(allUsers));
    EXPECT_TRUE(fs::exists(user));

    // A folder at the user's path cannot be switched off.
    fs::remove(user);
    // With an all-users entry below, removal would have to write a switched-off entry where the
    // folder stands. It reports failure and leaves the folder alone.
    ASSERT_TRUE(shortcuts.createShortcut(allUsers, paths.executablePath(), "/C"));
    fs::create_directories(user);
    EXPECT_FALSE(shortcuts.removeShortcut(user, paths.executablePath(), "/C"));
    EXPECT_TRUE(fs::is_directory(user));
}

// Root may write to /usr/bin, but an installed program never keeps its history there: the
// launcher beside it marks the install, and the per-user folder is used whoever runs it.
TEST(LinuxProgramPaths, AnInstalledProgramKeepsItsHistoryPerUserEvenWhereItMayWrite)
{
    TempDir dir;
    PosixFileSystem files;
    const std::string data = dir.path() + "/data";
    EnvVar dataHome("XDG_DATA_HOME", data.c_str());
    fs::create_directories(dir.path() + "/usr/bin");
    // Made before the launcher exists and asked again afterwards, so the install has to be looked
    // for on disk at each call.
    LinuxProgramPaths paths(files, dir.path() + "/usr/bin/dodivaza");

    EXPECT_EQ(paths.launcherPath(), "");
    EXPECT_EQ(paths.programFolder(), dir.path() + "/usr/bin/"); // a build tree or portable copy

    const std::string launcher = dir.path() + "/usr/libexec/dodivaza/dodivaza-launch";
    fs::create_directories(dir.path() + "/usr/libexec/dodivaza");
    std::ofstream(launcher) << "#!/bin/sh\n";
    fs::permissions(launcher, fs::perms::owner_all);
    EXPECT_EQ(paths.launcherPath(), launcher);
    EXPECT_EQ(paths.programFolder(), data + "/Vanto/すずらん起動カウンター/");
    // The test never made this folder; asking for the program folder creates it, parents included.
    EXPECT_TRUE(fs::is_directory(data + "/Vanto/すずらん起動カウンター"));
}

// Who may change the program, from the owners and modes of real folders: a portable copy in
// <dir>/bin, then installed with its launcher in <dir>/libexec/dodivaza. The temporary folder's
// own folders above (/tmp, sticky, and /) are root's.
TEST(LinuxProgramPaths, WhoMayChangeTheProgram)
{
    TempDir dir;
    PosixFileSystem files;
    const std::string bin = dir.path() + "/bin";
    const std::string exe = bin + "/dodivaza";
    fs::create_directories(bin);
    std::ofstream(exe) << "program";
    const auto mode = [](const std::string &path, unsigned bits) {
        ASSERT_EQ(chmod(path.c_str(), bits), 0) << path;
    };
    // The modes are set outright, because those of new files and folders depend on the umask of
    // whoever runs the test.
    mode(dir.path(), 0755);
    mode(bin, 0755);
    mode(exe, 0755);
    LinuxProgramPaths paths(files, exe);
    struct stat up;
    // Ownership by the administrator can be expected only where root runs the test and the folder
    // above the temporary one is root's too. Otherwise expect ignores byAdministrator and wants
    // false, while writableByOthers is checked in either case.
    const bool root =
        geteuid() == 0 && stat(ParentFolder(dir.path()).c_str(), &up) == 0 && up.st_uid == 0;
    const auto expect = [&](bool byAdministrator, bool byOthers, const char *what) {
        const ProgramFolderAccess access = paths.programFolderAccess();
        if (root)
            EXPECT_EQ(access.ownedByAdministrator, byAdministrator) << what;
        else
            EXPECT_FALSE(access.ownedByAdministrator) << what << ": the user's own folders";
        EXPECT_EQ(access.writableByOthers, byOthers) << what;
    };

    expect(true, false, "the administrator's alone");
    mode(bin, 0775);
    expect(true, true, "its folder writable by the group");
    // Sticky keeps others from removing or renaming files that are not theirs, but not from adding
    // new ones beside the program, so it does not help on the program's own folder.
    mode(bin, 01777);
    expect(true, true, "its folder writable by all, though sticky");
    mode(bin, 0755);
    mode(exe, 0757);
    expect(true, true, "the program writable by others");
    mode(exe, 0755);
    mode(dir.path(), 0777);
    expect(true, true, "a folder above writable by all");
    // Higher up, sticky is enough: others may add entries there but cannot rename the program's
    // folder away and put their own in its place.
    mode(dir.path(), 01777);
    expect(true, false, "a folder above writable by all but sticky, as /tmp");
    mode(dir.path(), 0755);
    // Only root can give a folder away. Its mode stays 0755, so the owner alone changes the
    // answer, and root takes the folder back before the checks that follow.
    if (root) {
        ASSERT_EQ(chown(bin.c_str(), 65534, 65534), 0);
        expect(false, false, "its folder another user's");
        ASSERT_EQ(chown(bin.c_str(), 0, 0), 0);
    }

    const std::string libexec = dir.path() + "/libexec/dodivaza";
    fs::create_directories(libexec);
    std::ofstream(libexec + "/dodivaza-launch") << "#!/bin/sh\n";
    mode(dir.path() + "/libexec", 0755);
    mode(libexec, 0755);
    mode(libexec + "/dodivaza-launch", 0755);
    ASSERT_FALSE(paths.launcherPath().empty());
    expect(true, false, "installed, the launcher's folder the administrator's alone");
    // The program's own folder is still 0755 here. Once there is a launcher its folder counts as
    // well, since whoever replaces the launcher decides what is started.
    mode(libexec, 0777);
    expect(true, true, "installed, the launcher's folder writable by all");

    LinuxProgramPaths missing(files, dir.path() + "/nowhere/dodivaza");
    // Where nothing can be examined, the answer is the cautious one: not the administrator's, and
    // open to others.
    EXPECT_FALSE(missing.programFolderAccess().ownedByAdministrator);
    EXPECT_TRUE(missing.programFolderAccess().writableByOthers) << "nothing known";
}

TEST(LinuxProgramPaths, TheUserGuideBesideTheProgramThenInstalledThenInTheSourceTree)
{
    TempDir dir;
    PosixFileSystem files;
    fs::create_directories(dir.path() + "/usr/bin");
    LinuxProgramPaths paths(files, dir.path() + "/usr/bin/dodivaza");

    // A build tree without a copy: the source tree's guide, which exists.
    const std::string fromSource = paths.shippedFile("README.TXT");
    // 20 is the length of "resources/README.TXT". The size is tested first because the unsigned
    // subtraction would wrap on a shorter path.
    EXPECT_TRUE(fromSource.size() > 20 &&
                fromSource.compare(fromSource.size() - 20, 20, "resources/README.TXT") == 0)
        << fromSource;
    EXPECT_TRUE(fs::is_regular_file(fromSource));

    // The copies are added from the lowest rank upwards, so each new one has to win over those
    // already there. The installed path keeps its ".." and is compared as text.
    fs::create_directories(dir.path() + "/usr/share/dodivaza");
    std::ofstream(dir.path() + "/usr/share/dodivaza/README.TXT") << "installed";
    EXPECT_EQ(paths.shippedFile("README.TXT"),
              dir.path() + "/usr/bin/../share/dodivaza/README.TXT");
    std::ofstream(dir.path() + "/usr/bin/README.TXT") << "beside";
    EXPECT_EQ(paths.shippedFile("README.TXT"), dir.path() + "/usr/bin/README.TXT");
    EXPECT_EQ(paths.shippedFile("NO-SUCH-FILE"), "");
}

TEST(LinuxProgramPaths, ThePageInTheSoftwareCentreOnlyWithTheInstalledMetadata)
{
    TempDir dir;
    PosixFileSystem files;
    fs::create_directories(dir.path() + "/usr/bin");
    LinuxProgramPaths paths(files, dir.path() + "/usr/bin/dodivaza");
    EXPECT_EQ(paths.programPage(), "");
    fs::create_directories(dir.path() + "/usr/share/metainfo/jp.vanto.dodivaza.metainfo.xml");
    EXPECT_EQ(paths.programPage(), "") << "a folder is no metadata";
    fs::remove(dir.path() + "/usr/share/metainfo/jp.vanto.dodivaza.metainfo.xml");
    // Only the presence of a regular file counts: an empty component element is enough for the
    // page to be offered.
    std::ofstream(dir.path() + "/usr/share/metainfo/jp.vanto.dodivaza.metainfo.xml")
        << "<component/>";
    EXPECT_EQ(paths.programPage(), "appstream://jp.vanto.dodivaza");
}

} // namespace
