#pragma once
// Desktop sounds in memory: one desktop whose login and logout sounds a test sets and reads, or
// none at all (present false). Each change is counted, and what the desktop had before its first
// change is kept, as the real backends keep it, for restore.

#include "platform/desktopsounds.h"

#include <optional>
#include <string>

class FakeDesktopSounds : public DesktopSounds {
  public:
    bool present = false;   // a desktop that plays login and logout sounds is there
    DesktopSoundsInUse now; // what it plays
    int replaced = 0;       // calls of replace
    int exitsSet = 0;       // calls of setExitSound
    int restored = 0;       // calls of restore

    std::optional<DesktopSoundsInUse> inUse() override
    {
        return present ? std::optional<DesktopSoundsInUse>(now) : std::nullopt;
    }
    void replace(const std::string &exitPath) override
    {
        ++replaced;
        keep();
        now = {"", exitPath};
    }
    void setExitSound(const std::string &exitPath) override
    {
        ++exitsSet;
        keep();
        now.exit = exitPath;
    }
    void restore() override
    {
        ++restored;
        if (m_before)
            now = *m_before;
        m_before.reset();
    }

  private:
    void keep()
    {
        if (present && !m_before)
            m_before = now;
    }
    std::optional<DesktopSoundsInUse> m_before;
};
