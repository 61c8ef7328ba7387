#pragma once
// The desktop sounds module's entry (dodivaza_sounds.so, loaded by ModuleDesktopSounds). It holds
// the backends that need GIO (GSettings), so that a greeting loads GIO only after its window.

#include "platform/desktopsounds.h"

class FileSystem;

inline constexpr char kDesktopSoundsModule[] = "dodivaza_sounds";
inline constexpr char kDesktopSoundsModuleEntry[] = "dodivaza_open_desktop_sounds";

// The Linux desktop sounds (MakeLinuxDesktopSounds) working through files, which must outlive
// them; the caller owns them. Never nullptr.
extern "C" DesktopSounds *dodivaza_open_desktop_sounds(FileSystem *files, const char *keptPath,
                                                       const char *dataHome,
                                                       const char *configHome);
using DesktopSoundsModuleEntry = decltype(&dodivaza_open_desktop_sounds);
