// The executable: builds this operating system's services (the Linux set) and runs the program
// over them.

#include "app/application.h"
#include "app/sessionend.h"
#include "app/toolkitstart.h"
#include "core/mode.h"
#include "platform/linux/linuxservices.h"
#include "platform/linux/linuxstartupenvironment.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool g_startingGui = false;
std::string g_startReason; // the toolkit's first message while it starts: why it failed, if it does

// Where no desktop can be had, the toolkit ends the process with a fatal message while it
// starts; the program instead says so in one line, with the toolkit's first reason, and ends
// normally.
void MessageHandler(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (g_startingGui) {
        if (g_startReason.empty())
            g_startReason = msg.section(QLatin1Char('\n'), 0, 0).toStdString();
        if (type != QtFatalMsg)
            return;
        std::fprintf(stderr, "dodivaza: no display available (%s), nothing to show\n",
                     g_startReason.c_str());
        std::fflush(stderr);
        _exit(0);
    }
    std::fprintf(stderr, "%s\n", qPrintable(msg));
}

bool EnvSet(const char *name)
{
    const char *v = std::getenv(name);
    return v && v[0];
}

} // namespace

int main(int argc, char **argv)
{
    const LaunchMode mode =
        DecideMode(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!EnvSet("QT_QPA_PLATFORM")) {
        if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
            std::fprintf(stderr, "dodivaza: no display available (neither X11 nor Wayland), "
                                 "nothing to show\n");
            return 0;
        }
        // The counter window must stay on top, which Wayland does not allow: use XWayland.
        if (mode == LaunchMode::Counter && EnvSet("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    // A session that ends while the greeting starts ends it as at its last tick.
    if (mode == LaunchMode::Counter)
        CatchSessionEndSignals();
    qInstallMessageHandler(MessageHandler);
    LinuxStartupEnvironment startupEnvironment;
    ToolkitStart toolkitStart(mode, startupEnvironment);
    g_startingGui = true;
    QApplication app(argc, argv);
    g_startingGui = false;
    toolkitStart.started();
    QApplication::setApplicationName(QStringLiteral("dodivaza"));
    QApplication::setOrganizationName(QStringLiteral("Vanto"));
    // Task bars and compositors tie the windows to the menu entry, its name and its icon, by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.vanto.dodivaza"));
    // The windows speak Japanese whatever the locale: so do the toolkit's standard buttons.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    LinuxServices linuxServices(kApplicationTitle, mode == LaunchMode::Counter
                                                       ? kGreetingJournalWaitMs
                                                       : LinuxServices::kWindowJournalWaitMs);
    const PlatformServices services = linuxServices.services();
    const int result = RunApplication(mode, services);
    toolkitStart.finished();
    return result;
}
