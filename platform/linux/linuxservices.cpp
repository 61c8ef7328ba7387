#include "platform/linux/linuxservices.h"

LinuxServices::LinuxServices(const std::string &errorTitle, int journalWaitMs)
    : paths(files), registry(files, HiveRegistry::defaultPath()), messages(errorTitle),
      shortcuts(files, paths, paths.launcherPath(), AutostartSearchOrder()),
      journal(kJournalFileName, journalWaitMs)
{
}
