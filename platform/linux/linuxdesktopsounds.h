#pragma once
// The desktop sounds of a Linux user: the XDG sound theme's override, KDE Plasma's notifyrc and
// Cinnamon's GSettings, each changed where its desktop is present. What each backend had before
// its first change is kept in a file of the program's own (kept path, KConfig-style text: one
// group per backend), so that restore puts it back in a later run, and removed by restore.

#include "platform/desktopsounds.h"
#include "platform/linux/desktopsoundbackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FileSystem;

class LinuxDesktopSounds : public DesktopSounds {
  public:
    // backends in the order of preference for inUse when the running desktop is none of them;
    // runningDesktop: the name() of the backend of the running desktop, "" for none.
    LinuxDesktopSounds(FileSystem &files, std::string keptPath,
                       std::vector<std::unique_ptr<DesktopSoundBackend>> backends,
                       std::string runningDesktop);

    std::optional<DesktopSoundsInUse> inUse() override;
    void replace(const std::string &exitPath) override;
    void setExitSound(const std::string &exitPath) override;
    void restore() override;

  private:
    using Kept = std::map<std::string, SoundKept>;
    Kept readKept() const;
    void writeKept(const Kept &kept);
    void change(const std::vector<std::pair<SoundEvent, std::string>> &sounds);

    FileSystem &m_files;
    std::string m_keptPath;
    std::vector<std::unique_ptr<DesktopSoundBackend>> m_backends;
    std::string m_runningDesktop;
};

// The record's text and back; a text that is not one yields what could be read of it.
std::string FormatKeptSounds(const std::map<std::string, SoundKept> &kept);
std::map<std::string, SoundKept> ParseKeptSounds(std::string_view text);

// The three backends of this user's desktops: dataHome and configHome are the user's XDG base
// folders; $XDG_DATA_DIRS and $XDG_CURRENT_DESKTOP are read from the environment. Their record
// is kept at keptPath.
std::unique_ptr<DesktopSounds> MakeLinuxDesktopSounds(FileSystem &files,
                                                      const std::string &keptPath,
                                                      const std::string &dataHome,
                                                      const std::string &configHome);
