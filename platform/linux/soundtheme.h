#pragma once
// The XDG sound theme's login and logout sounds ("desktop-login", "desktop-logout"), as
// libcanberra finds them for MATE, GNOME with its login-sound package, Budgie and the other
// sessions that play them through it: in the folder "stereo" of the current theme, looked up
// in the user's data folder first, then in the system's, each name with the endings
// ".disabled" (no sound), ".oga", ".ogg", ".wav", in this order.
//
// This program changes only the user's override folder <data home>/sounds/<theme>/stereo/, and
// only for a theme that is installed (its index.theme found in one of the data folders): the
// exit sound is "desktop-logout.wav", a symbolic link to the sound file; no sound is
// "desktop-<login|logout>.disabled", an empty file. A file of the user's at a name it needs is
// set aside under ".<name>.dodivaza-kept" beside it and put back by restore; restore removes only
// the files this program made.

#include "platform/linux/desktopsoundbackend.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class FileSystem;

class SoundThemeSounds : public DesktopSoundBackend {
  public:
    // dataHome: the user's data folder; dataDirs: the system's, in their order; themeName gives
    // the current theme's name (nothing when no desktop names one: "freedesktop").
    SoundThemeSounds(FileSystem &files, std::string dataHome, std::vector<std::string> dataDirs,
                     std::function<std::optional<std::string>()> themeName);

    const char *name() const override { return "sound-theme"; }
    bool present() override;
    DesktopSoundsInUse inUse() override;
    void set(SoundEvent event, const std::string &path, SoundKept &kept) override;
    void restore(const SoundKept &kept) override;

    // The theme's name as the desktops publish it, "freedesktop" when none does; a name that is
    // not a plain folder name counts as none.
    const std::string &theme();
    // The override folder of theme().
    std::string overrideFolder();

  private:
    std::string lookUp(const std::string &sound);

    FileSystem &m_files;
    std::string m_dataHome;
    std::vector<std::string> m_dataDirs;
    std::function<std::optional<std::string>()> m_themeName;
    std::optional<std::string> m_theme;
};

// The data folders of $XDG_DATA_DIRS (default /usr/local/share, /usr/share), absolute ones only.
std::vector<std::string> XdgDataDirs();
// The sound theme's name the desktop publishes: XSETTINGS "Net/SoundThemeName", else the
// GSettings key "theme-name" of the running desktop's sound schema (MATE's, Cinnamon's or
// GNOME's) where that schema is installed.
std::optional<std::string> DesktopSoundThemeName();
