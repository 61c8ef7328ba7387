#include "settings/logic/loadlogic.h"

#include "core/history.h"
#include "platform/clock.h"
#include "platform/programpaths.h"
#include "settings/logic/mainlogic.h"

SettingsWindowLoad LoadSettingsWindow(Registry &registry, const Clock &clock, FileSystem &files,
                                      const ProgramPaths &paths, const ShellFolders &shellFolders,
                                      const Shortcuts &shortcuts)
{
    SettingsWindowLoad load;
    TSettings &s = load.settings;
    try {
        const std::string programFolder = paths.programFolder();
        ResetSettings(s, programFolder);
        RemoveOldMenuEntries(shellFolders, files);

        load.startup = FindStartupState(shellFolders, shortcuts, paths);
        load.reached = SettingsLoadStep::StartupFound;

        LoadWindowSettings(s, registry, paths.executablePath(), programFolder);
        CaptureSystemSounds(s, registry);
        ValidateSettings(s);
        WriteBackSettings(s, registry);
        load.reached = SettingsLoadStep::ValuesLoaded;

        const std::int64_t now = clock.now();
        load.statistics = ReadStatistics(files, clock, StatisticsHistoryPath(registry), now);
        load.reached = SettingsLoadStep::Complete;
    } catch (const std::exception &) {
        load.error = std::current_exception();
    }
    return load;
}
