#include "platform/linux/desktopsoundsmodule.h"

#include "platform/linux/linuxdesktopsounds.h"

extern "C" DesktopSounds *dodivaza_open_desktop_sounds(FileSystem *files, const char *keptPath,
                                                       const char *dataHome, const char *configHome)
{
    return MakeLinuxDesktopSounds(*files, keptPath, dataHome, configHome).release();
}
