#pragma once
// One desktop's login and logout sounds, as LinuxDesktopSounds combines them. Each backend keeps
// in a SoundKept record what its first change found, so that restore puts exactly that back; the
// record is plain text names and values, stored between runs by LinuxDesktopSounds.

#include "platform/desktopsounds.h"

#include <map>
#include <string>

enum class SoundEvent { Start, Exit };

// Names and values a backend keeps for its restore; empty when it has changed nothing.
using SoundKept = std::map<std::string, std::string>;

class DesktopSoundBackend {
  public:
    virtual ~DesktopSoundBackend() = default;
    // Its group in the kept record's file: letters and "-" only.
    virtual const char *name() const = 0;
    // The desktop is there to be changed (its configuration, schema or theme found).
    virtual bool present() = 0;
    // The sounds it plays now, "" for none.
    virtual DesktopSoundsInUse inUse() = 0;
    // Makes path ("" for none) the sound of event. kept gets what the desktop had, at the first
    // change of each setting, and whatever later changes need to know; a setting kept already
    // keeps its first value.
    virtual void set(SoundEvent event, const std::string &path, SoundKept &kept) = 0;
    // Puts back exactly what kept holds.
    virtual void restore(const SoundKept &kept) = 0;
};
