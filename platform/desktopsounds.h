#pragma once
// The desktop sounds service: the sounds the user's desktops play at login (the start-up sound)
// and at logout (the exit sound), in every desktop of this user that plays them. A sound is the
// path of a sound file, or "" for none.
//
// Every operation reports nothing and never throws: a desktop whose configuration cannot be
// read or written keeps its sounds, as a sound-scheme key that does not open.

#include <optional>
#include <string>

struct DesktopSoundsInUse {
    std::string start; // the login sound, "" for none
    std::string exit;  // the logout sound, "" for none
};

class DesktopSounds {
  public:
    virtual ~DesktopSounds() = default;
    // The sounds the user's desktop plays now (the running desktop's when it is one of them, else
    // the first present). Nothing when no desktop that plays them is present.
    virtual std::optional<DesktopSoundsInUse> inUse() = 0;
    // No start-up sound, and exitPath ("" for none) as the exit sound, on every desktop present.
    // Before a desktop is first changed, what it had is kept, for restore.
    virtual void replace(const std::string &exitPath) = 0;
    // exitPath as the exit sound on every desktop present; the start-up sound stays. What a
    // desktop had is kept before its first change, as by replace.
    virtual void setExitSound(const std::string &exitPath) = 0;
    // Every desktop that was changed gets back exactly what it had before its first change, and
    // what was kept for it is forgotten. A desktop never changed is not touched.
    virtual void restore() = 0;
};
