#include "app/application.h"

#include "core/settings.h"
#include "counter/frmcount.h"
#include "platform/linux/linuxservices.h"
#include "settings/frmmain.h"

#include <QApplication>

#include <exception>
#include <optional>

namespace {

// Counter mode: the greeting window, made hidden. It shows itself at once or after its delay;
// closing it ends the event loop and with it the program. A window whose creation failed (the
// error has been shown) does not run. A counted launch is then added to the launch journal.
void runCounter(LinuxServices &services)
{
    TfrmCount frmCount({services.registry, services.clock, services.files, services.paths,
                        services.messages, services.media});
    if (!frmCount.FormCreate())
        return;
    QApplication::exec();
    // After the greeting has gone: a journal that is slow, full or damaged never delays it.
    if (const std::optional<JournalLaunch> launch = frmCount.shownLaunch())
        services.journal.record(*launch);
    // The desktops' exit sound follows this start's exit voice, out of the greeting's way too.
    if (const std::optional<std::string> &exitSound = frmCount.exitSound())
        services.sounds.setExitSound(*exitSound);
}

// Settings mode: the settings window, shown at once; closing it ends the program.
void runSettings(LinuxServices &services)
{
    TSettings settings;
    TfrmMain frmMain({services.registry, services.clock, services.files, services.paths,
                      services.messages, services.media, services.shellFolders, services.shortcuts,
                      services.shellOpen, services.drives, services.journal, services.sounds},
                     settings);
    frmMain.show();
    QApplication::exec();
}

} // namespace

int RunApplication(LaunchMode mode, LinuxServices &services)
{
    try {
        if (mode == LaunchMode::Counter)
            runCounter(services);
        else
            runSettings(services);
    } catch (const std::exception &e) {
        services.messages.showError(e.what());
    }
    return 0;
}
