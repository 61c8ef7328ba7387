#include "platform/linux/linuxservices.h"

#include "core/mode.h"

LinuxServices::LinuxServices(const std::string &errorTitle, int journalWaitMs)
    : paths(files), registry(files, HiveRegistry::defaultPath()), messages(errorTitle),
      media(kApplicationTitle, kIconName), shortcuts(files, paths, paths.launcherPath()),
      journal(kJournalFileName, journalWaitMs)
{
}
