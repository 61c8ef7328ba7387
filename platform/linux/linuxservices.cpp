#include "platform/linux/linuxservices.h"

#include "core/mode.h"
#include "platform/linux/xdgbase.h"

LinuxServices::LinuxServices(const std::string &errorTitle, int journalWaitMs)
    : paths(files), registry(files, HiveRegistry::defaultPath()), messages(errorTitle),
      media(kApplicationTitle, kIconName),
      shortcuts(files, paths, paths.launcherPath(), AutostartSearchOrder()),
      journal(kJournalFileName, journalWaitMs),
      sounds(files, XdgBaseFolder(XdgBase::Config) + "/Vanto/desktop-sounds.kept")
{
}
