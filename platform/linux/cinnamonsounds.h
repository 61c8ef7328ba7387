#pragma once
// Cinnamon's login and logout sounds: the GSettings schema "org.cinnamon.sounds", keys
// "login-enabled" and "login-file", "logout-enabled" and "logout-file". Present when that schema
// is installed with those four keys. A sound is its file while its key is enabled; "no sound"
// turns the key off. restore puts back the user's own value of each key this program changed,
// or the key's default where the user had set none.

#include "platform/linux/desktopsoundbackend.h"

class CinnamonSounds : public DesktopSoundBackend {
  public:
    const char *name() const override { return "cinnamon"; }
    bool present() override;
    DesktopSoundsInUse inUse() override;
    void set(SoundEvent event, const std::string &path, SoundKept &kept) override;
    void restore(const SoundKept &kept) override;
};
