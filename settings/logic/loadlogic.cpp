/*
 * Runs the load as one sequence of stages that fills a single result, and chooses the source for
 * sound fields still empty. Each stage works on the settings left by the one before, and reached
 * moves on only once a stage has finished. A std::exception ends the sequence and travels back in
 * the result, so callers must check error.
 */
#include "settings/logic/loadlogic.h"

#include "core/history.h"
#include "platform/clock.h"
#include "platform/desktopsounds.h"
#include "platform/programpaths.h"
#include "platform/registry.h"
#include "settings/logic/oldmenuentries.h"

void CaptureDesktopSounds(TSettings &s, Registry &registry, DesktopSounds &sounds)
{
    // With both sounds held, the desktops are not even asked; with one held, only the other is
    // filled below.
    if (!s.systemstart.empty() && !s.systemexit.empty())
        return;
    const std::optional<DesktopSoundsInUse> inUse = sounds.inUse();
    if (!inUse) {
        CaptureSystemSounds(s, registry);
        return;
    }
    if (s.systemstart.empty())
        s.systemstart = inUse->start;
    if (s.systemexit.empty())
        s.systemexit = inUse->exit;
}

SettingsWindowLoad LoadSettingsWindow(Registry &registry, const Clock &clock, FileSystem &files,
                                      const ProgramPaths &paths, const ShellFolders &shellFolders,
                                      const Shortcuts &shortcuts, DesktopSounds &sounds)
{
    SettingsWindowLoad load;
    TSettings &s = load.settings;
    try {
        const std::string programFolder = paths.programFolder();
        ResetSettings(s, programFolder);
        RemoveOldMenuEntries(shellFolders, files);

        load.startup = FindStartupState(shellFolders, shortcuts, paths);
        load.reached = SettingsLoadStep::StartupFound;

        // Begun before LoadWindowSettings, so that the paths published there join the group.
        RegistryWriteGroup writes(registry);
        LoadWindowSettings(s, registry, paths.executablePath(), programFolder);
        // Must follow the read: the test for empty fields is what keeps stored sounds.
        CaptureDesktopSounds(s, registry, sounds);
        ValidateSettings(s);
        WriteBackSettings(s, registry);
        writes.commitIfStorable();
        load.reached = SettingsLoadStep::ValuesLoaded;

        const std::int64_t now = clock.now();
        load.statistics = ReadStatistics(files, clock, StatisticsHistoryPath(registry), now);
        load.reached = SettingsLoadStep::Complete;
    } catch (const std::exception &) {
        load.error = std::current_exception();
    }
    return load;
}
