#pragma once
// The desktop sounds as the program uses them: the backends live in the desktop sounds module
// (desktopsoundsmodule.h, programmodule.h), loaded at the first call, so that neither GIO nor a
// second X connection is on a greeting's way to its first frame. Where the module cannot be
// loaded, no desktop is present: nothing is read or changed.

#include "platform/desktopsounds.h"

#include <memory>
#include <string>

class FileSystem;

class ModuleDesktopSounds : public DesktopSounds {
  public:
    // keptPath: where the backends keep what they replaced (LinuxDesktopSounds); the user's XDG
    // data and configuration folders are read at the first call.
    ModuleDesktopSounds(FileSystem &files, std::string keptPath);
    ~ModuleDesktopSounds() override;
    ModuleDesktopSounds(const ModuleDesktopSounds &) = delete;
    ModuleDesktopSounds &operator=(const ModuleDesktopSounds &) = delete;

    std::optional<DesktopSoundsInUse> inUse() override;
    void replace(const std::string &exitPath) override;
    void setExitSound(const std::string &exitPath) override;
    void restore() override;

  private:
    DesktopSounds *sounds();

    FileSystem &m_files;
    std::string m_keptPath;
    std::unique_ptr<DesktopSounds> m_sounds;
    bool m_tried = false;
};
