/*
 * Builds the platform backends in one constructor and hands them out as a single bundle of
 * interfaces.
 */
#include "platform/linux/linuxservices.h"

#include "core/mode.h"
#include "platform/linux/linuxmounts.h"
#include "platform/linux/xdgbase.h"

// Members are built in the order the struct declares them: files and paths must stay above
// shortcuts, which takes both and calls launcherPath() here.
LinuxServices::LinuxServices(const std::string &errorTitle, int journalWaitMs)
    : paths(files), registry(files, HiveRegistry::defaultPath()), messages(errorTitle),
      media(kApplicationTitle, kIconName),
      shortcuts(files, paths, paths.launcherPath(), AutostartSearchOrder()),
      drives(LinuxVolumesForUser), journal(kJournalFileName, journalWaitMs),
      sounds(files, XdgBaseFolder(XdgBase::Config) + "/Vanto/desktop-sounds.kept")
{
}

PlatformServices LinuxServices::services()
{
    return {files,     clock,     paths,  registry, messages, media, shellFolders,
            shortcuts, shellOpen, drives, journal,  windows,  sounds};
}
