/*
 * Finds the files that sound at login and logout, and places overrides in the user's folder that
 * can be undone later. set() notes in the SoundKept map the folder it worked in, the names it made
 * and the names it set aside. restore() works from that map alone, so the caller has to keep it
 * between the two calls. Both the look-up and the override folder depend on theme(), which asks
 * for the name once and then holds it for the object's life.
 */
#include "platform/linux/soundtheme.h"

#include "platform/filesystem.h"
#include "platform/linux/gsettingsvalue.h"
#include "platform/linux/xsettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// The order matters: lookUp() takes the first ending that exists, and set() walks the same order
// to meet the files that would win over its own.
const char *const kEndings[] = {".disabled", ".oga", ".ogg", ".wav"};
constexpr char kDisabled[] = ".disabled";
constexpr char kWave[] = ".wav";
constexpr char kKeptSuffix[] = ".dodivaza-kept";

const char *SoundName(SoundEvent event)
{
    return event == SoundEvent::Start ? "desktop-login" : "desktop-logout";
}

// Theme and file names become parts of paths that are renamed and unlinked, so a name such as ".."
// or "a/b", which would lead out of the folder, is refused.
bool PlainName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// lstat does not follow links, so a dangling link counts as an entry too and is set aside like a
// file instead of being overwritten.
bool EntryExists(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// For "desktop-logout.wav" this gives ".desktop-logout.wav.dodivaza-kept", which has none of the
// endings looked up and so is not found as a sound.
std::string KeptName(const std::string &file)
{
    return "." + file + kKeptSuffix;
}

// The kept record's value listing names, "/"-separated (file names hold no "/").
std::vector<std::string> SplitNames(const std::string &list)
{
    std::vector<std::string> names;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, '/')) {
        // The record is checked again when it is read: "a//../b" gives only "a" and "b".
        if (PlainName(name))
            names.push_back(name);
    }
    return names;
}

std::string JoinNames(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &n : names)
        list += (list.empty() ? "" : "/") + n;
    return list;
}

// A missing key starts as an empty list. A name already listed is not added twice, so repeated
// calls of set() do not lengthen the record.
void AddName(SoundKept &kept, const char *key, const std::string &name)
{
    std::vector<std::string> names = SplitNames(kept[key]);
    for (const std::string &n : names) {
        if (n == name)
            return;
    }
    names.push_back(name);
    kept[key] = JoinNames(names);
}

bool HoldsName(const SoundKept &kept, const char *key, const std::string &name)
{
    const auto it = kept.find(key);
    if (it == kept.end())
        return false;
    for (const std::string &n : SplitNames(it->second)) {
        if (n == name)
            return true;
    }
    return false;
}

// Replaces whatever of ours is at path with a symbolic link to target: made beside it and
// renamed over it, so that the name is never missing.
bool PlaceLink(const std::string &path, const std::string &target)
{
    // symlink() fails on a name that exists, so a link left by an interrupted run is removed
    // first. The temporary name lies in the same folder because rename() cannot cross file
    // systems.
    const std::string temporary = path + ".dodivaza-new";
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) != 0)
        return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

SoundThemeSounds::SoundThemeSounds(FileSystem &files, std::string dataHome,
                                   std::vector<std::string> dataDirs,
                                   std::function<std::optional<std::string>()> themeName)
    : m_files(files), m_dataHome(std::move(dataHome)), m_dataDirs(std::move(dataDirs)),
      m_themeName(std::move(themeName))
{
}

// A missing name, or one that is no plain folder name, becomes "freedesktop". The result is kept,
// so a theme changed on the desktop later is not seen by this object.
const std::string &SoundThemeSounds::theme()
{
    if (!m_theme) {
        const std::optional<std::string> name = m_themeName ? m_themeName() : std::nullopt;
        m_theme = name && PlainName(*name) ? *name : std::string("freedesktop");
    }
    return *m_theme;
}

std::string SoundThemeSounds::overrideFolder()
{
    return m_dataHome + "/sounds/" + theme() + "/stereo";
}

bool SoundThemeSounds::present()
{
    if (m_files.isFile(m_dataHome + "/sounds/" + theme() + "/index.theme"))
        return true;
    for (const std::string &dir : m_dataDirs) {
        if (m_files.isFile(dir + "/sounds/" + theme() + "/index.theme"))
            return true;
    }
    return false;
}

std::string SoundThemeSounds::lookUp(const std::string &sound)
{
    std::vector<std::string> themes{theme()};
    if (theme() != "freedesktop")
        themes.push_back("freedesktop");
    std::vector<std::string> prefixes{m_dataHome};
    prefixes.insert(prefixes.end(), m_dataDirs.begin(), m_dataDirs.end());
    // The theme is the outer loop: a system file of the current theme wins over the user's own
    // file of "freedesktop", which is only the fallback.
    for (const std::string &t : themes) {
        for (const std::string &prefix : prefixes) {
            for (const char *ending : kEndings) {
                const std::string path = prefix + "/sounds/" + t + "/stereo/" + sound + ending;
                if (!EntryExists(path))
                    continue;
                // A .disabled file ends the search with an empty path, the same answer as when
                // nothing is found, so no later folder or fallback theme is tried.
                return std::string(ending) == kDisabled ? std::string() : path;
            }
        }
    }
    return {};
}

DesktopSoundsInUse SoundThemeSounds::inUse()
{
    return {lookUp(SoundName(SoundEvent::Start)), lookUp(SoundName(SoundEvent::Exit))};
}

void SoundThemeSounds::set(SoundEvent event, const std::string &path, SoundKept &kept)
{
    // The first call fixes the folder. If the theme has changed by a later call, the files still
    // go where restore() will look for them.
    if (kept.find("folder") == kept.end())
        kept["folder"] = overrideFolder();
    const std::string folder = kept["folder"];
    const std::string sound = SoundName(event);
    const std::string disabled = sound + kDisabled;
    const std::string wave = sound + kWave;

    // "No sound" is a .disabled file; one of the user's is already that.
    if (path.empty() && EntryExists(folder + "/" + disabled) && !HoldsName(kept, "made", disabled))
        return;
    if (!m_files.makeDirectories(folder))
        return;

    // Set aside every file of the user's that would be found before ours.
    const std::string mine = path.empty() ? disabled : wave;
    for (const char *ending : kEndings) {
        const std::string file = sound + ending;
        const std::string full = folder + "/" + file;
        // A file made by an earlier call is not the user's and is never set aside. Going from a
        // sound to no sound removes our .wav and its entry in the record; a file already at the
        // name now needed stays until it is replaced in place.
        if (HoldsName(kept, "made", file)) {
            if (file != mine) {
                ::unlink(full.c_str());
                std::vector<std::string> made = SplitNames(kept["made"]);
                made.erase(std::remove(made.begin(), made.end(), file), made.end());
                kept["made"] = JoinNames(made);
            }
            continue;
        }
        if (!EntryExists(full))
            continue;
        if (path.empty() && file != disabled)
            continue; // shadowed by the .disabled file
        const std::string aside = folder + "/" + KeptName(file);
        // rename() would silently replace a file kept earlier, so that name is checked first.
        if (EntryExists(aside) || ::rename(full.c_str(), aside.c_str()) != 0)
            return; // never lose the user's file
        // Noted straight after each move, so that restore() can put the file back even if a later
        // step gives up.
        AddName(kept, "set-aside", file);
        if (file == mine)
            break;
    }

    const std::string target = folder + "/" + mine;
    // restore() may unlink what "made" lists, so the name is entered only once our file is in
    // place.
    const bool placed =
        path.empty() ? m_files.writeFileAtomic(target, std::string()) : PlaceLink(target, path);
    if (placed)
        AddName(kept, "made", mine);
}

// The made files go first, because a file set aside may need the very name that one of them holds.
// Without a "folder" entry nothing was ever changed, and nothing is done.
void SoundThemeSounds::restore(const SoundKept &kept)
{
    const auto folder = kept.find("folder");
    if (folder == kept.end())
        return;
    for (const std::string &file : SplitNames(kept.count("made") ? kept.at("made") : "")) {
        const std::string full = folder->second + "/" + file;
        struct stat st {};
        // Only what this program made: a link (the exit sound) or an empty file (no sound).
        if (::lstat(full.c_str(), &st) == 0 &&
            (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_size == 0)))
            ::unlink(full.c_str());
    }
    for (const std::string &file :
         SplitNames(kept.count("set-aside") ? kept.at("set-aside") : "")) {
        const std::string full = folder->second + "/" + file;
        const std::string aside = folder->second + "/" + KeptName(file);
        // If something else has taken the name meanwhile, it stays and the kept file remains under
        // its kept name, since the rename would replace it.
        if (!EntryExists(full))
            ::rename(aside.c_str(), full.c_str());
    }
}

std::vector<std::string> XdgDataDirs()
{
    const char *value = std::getenv("XDG_DATA_DIRS");
    const std::string list = value && *value ? value : "/usr/local/share:/usr/share";
    std::vector<std::string> dirs;
    std::stringstream in(list);
    std::string dir;
    while (std::getline(in, dir, ':')) {
        // A lone "/" keeps its slash. "/usr/share/:data::/opt" gives "/usr/share" and "/opt": the
        // relative and the empty entry are dropped.
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        if (!dir.empty() && dir.front() == '/')
            dirs.push_back(dir);
    }
    return dirs;
}

std::optional<std::string> DesktopSoundThemeName()
{
    if (std::optional<std::string> name = ReadXSettingsString("Net/SoundThemeName"))
        return name;
    // The variable may hold several names separated by colons, or a form such as "X-Cinnamon", so
    // it is searched for a part and not compared whole. Unset or unmatched, it leads to GNOME's
    // schema.
    const char *desktop = std::getenv("XDG_CURRENT_DESKTOP");
    const std::string current = desktop ? desktop : "";
    const char *schema = current.find("MATE") != std::string::npos ? "org.mate.sound"
                         : current.find("Cinnamon") != std::string::npos
                             ? "org.cinnamon.desktop.sound"
                             : "org.gnome.desktop.sound";
    return GSettingsString(schema, "theme-name");
}
