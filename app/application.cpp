#include "app/application.h"

#include "app/boundedwork.h"
#include "app/sessionend.h"
#include "core/settings.h"
#include "counter/frmcount.h"
#include "journal/logic/journalrow.h"
#include "settings/frmmain.h"

#include <QApplication>

#include <chrono>
#include <exception>
#include <optional>
#include <string>

namespace {

// How long the end of a greeting waits for its journal row and for the desktops' exit sound (ms):
// the process ends within a second of the greeting, whatever the journal and the desktops do.
constexpr int kEndGraceMs = 500;

// Counter mode: the greeting window, made hidden. It shows itself at once or after its delay;
// closing it ends the event loop and with it the program. A window whose creation failed (the
// error has been shown) does not run. The launch it counted gets its journal row however the
// greeting ends: closed at its last tick, by the session's end signals (as at its last tick), or
// by the toolkit's exit when the display server goes away.
void RunCounter(const PlatformServices &services)
{
    TfrmCount frmCount({services.registry, services.clock, services.files, services.paths,
                        services.messages, services.media, services.windows});
    if (!frmCount.FormCreate())
        return;
    JournalRowWriter row(services.journal);
    const auto beginRow = [&] {
        if (!row.begun())
            if (const std::optional<JournalLaunch> launch = frmCount.shownLaunch())
                row.begin(*launch);
    };
    // Off the way to the first frame: written once that frame is on the screen, or at once
    // while the greeting waits hidden for its delay.
    if (frmCount.isVisible())
        QObject::connect(&frmCount, &TfrmCount::firstFrameShown, beginRow);
    else
        beginRow();
    const auto endRow = [&] {
        beginRow();
        const std::optional<JournalLaunch> launch = frmCount.shownLaunch();
        row.finish(launch && launch->voice,
                   std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndGraceMs));
    };
    EndOnSignal(frmCount, [&frmCount] {
        frmCount.close();
        QCoreApplication::exit(0);
    });
    {
        const ExitGuard displayLost(endRow);
        QApplication::exec();
    }
    const auto ended = std::chrono::steady_clock::now();
    // The desktops' exit sound follows this start's exit voice, out of the greeting's way too,
    // beside the journal row's end.
    std::optional<BoundedWork> exitSound;
    if (const std::optional<std::string> &path = frmCount.exitSound())
        exitSound.emplace([&services, path = *path] { services.sounds.setExitSound(path); });
    endRow();
    // A desktop's configuration that has not taken the sound in time keeps what it had (each
    // change replaces a file or a key whole): the process ends without waiting for it.
    if (exitSound && !exitSound->finish(ended + std::chrono::milliseconds(kEndGraceMs)))
        EndProcessNow();
}

// Settings mode: the settings window, shown at once; closing it ends the program.
void RunSettings(const PlatformServices &services)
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

int RunApplication(LaunchMode mode, const PlatformServices &services)
{
    try {
        if (mode == LaunchMode::Counter)
            RunCounter(services);
        else
            RunSettings(services);
    } catch (const std::exception &e) {
        services.messages.showError(e.what());
    }
    return 0;
}
