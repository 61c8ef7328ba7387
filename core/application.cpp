#include "core/application.h"

#include "core/mode.h"
#include "core/settings.h"
#include "counter/frmcount.h"
#include "platform/messageboxes.h"
#include "platform/services.h"
#include "settings/frmmain.h"

#include <QApplication>

#include <exception>

namespace {

// Counter mode: the greeting window, made hidden. It shows itself at once or after its delay;
// closing it ends the event loop and with it the program. A window whose creation failed (the
// error has been shown) does not run.
void runCounter(Services &services)
{
    TfrmCount frmCount(services);
    if (frmCount.FormCreate())
        QApplication::exec();
}

// Settings mode: the settings window, shown at once; closing it ends the program.
void runSettings(Services &services)
{
    TSettings settings;
    TfrmMain frmMain(services, settings);
    frmMain.show();
    QApplication::exec();
}

} // namespace

int RunApplication(const std::vector<std::string> &args, Services &services)
{
    try {
        if (DecideMode(args) == LaunchMode::Counter)
            runCounter(services);
        else
            runSettings(services);
    } catch (const std::exception &e) {
        services.messages->showError(e.what());
    }
    return 0;
}
