#pragma once
// KDE Plasma's login and logout sounds: the groups [Event/startkde] and [Event/exitkde] of the
// user's $XDG_CONFIG_HOME/plasma_workspace.notifyrc, a KConfig file. A sound is "Action=Sound"
// (the action list, "|"-separated, holds Sound) with "Sound=<path>"; an action list without
// Sound plays none. Where the user's file does not set them, the system's default file
// (knotifications5 or knotifications6 in the data folders) applies.
//
// Present when the user has a Plasma configuration: that file, or plasmashellrc. Only the keys
// Action and Sound of the two groups are changed, in place on their lines (a key the group lacks
// is added at its end, a group the file lacks at the file's end); every other line keeps its
// bytes. The file is replaced atomically. restore puts back each changed value's bytes, and
// takes away what was added.

#include "platform/linux/desktopsoundbackend.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileSystem;

// The raw value of key in group of a KConfig text: the bytes after "=", still escaped and with
// the blanks around it; nothing when it has none. The last of several lines of a key counts, as
// in KConfig.
std::optional<std::string> KConfigRawValue(std::string_view text, std::string_view group,
                                           std::string_view key);
// value as KConfig writes it: backslash, tab, line feed and carriage return escaped, and a
// leading or trailing blank as "\s".
std::string KConfigEscape(std::string_view value);
// The value a raw KConfig value stands for.
std::string KConfigUnescape(std::string_view raw);
// text with key of group set to raw (nothing: the key's line removed). The key's last line is
// changed in place; a missing key goes after the group's last non-blank line, a missing group
// at the end of text (after a line feed of its own when text does not end with one).
std::string KConfigWithRawValue(std::string_view text, std::string_view group, std::string_view key,
                                const std::optional<std::string> &raw);
// text without group when the group has no line but blank ones left.
std::string KConfigWithoutEmptyGroup(std::string_view text, std::string_view group);

class PlasmaNotifyrc : public DesktopSoundBackend {
  public:
    // configHome: $XDG_CONFIG_HOME; dataDirs: the system's data folders, for the default file.
    PlasmaNotifyrc(FileSystem &files, std::string configHome, std::vector<std::string> dataDirs);

    const char *name() const override { return "plasma"; }
    bool present() override;
    DesktopSoundsInUse inUse() override;
    void set(SoundEvent event, const std::string &path, SoundKept &kept) override;
    void restore(const SoundKept &kept) override;

    std::string path() const;

  private:
    std::optional<std::string> read() const;
    std::string playedBy(std::string_view user, const char *group) const;

    FileSystem &m_files;
    std::string m_configHome;
    std::vector<std::string> m_dataDirs;
};
