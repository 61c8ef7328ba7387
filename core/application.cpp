#include "core/application.h"

#include "core/history.h"
#include "core/mode.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/programpaths.h"
#include "platform/services.h"

#include <exception>

namespace {

// Counter mode: the launch is counted in "RUNTALLY" of the current folder.
void runCounter(Services &services)
{
    TSettings settings;
    LoadCounterSettings(settings, *services.registry, services.paths->programFolder());
    const std::int64_t now = services.clock->now();
    CountLaunch(*services.files, *services.clock, kHistoryFileName, now);
}

} // namespace

int RunApplication(const std::vector<std::string> &args, Services &services)
{
    try {
        if (DecideMode(args) == LaunchMode::Counter)
            runCounter(services);
    } catch (const std::exception &e) {
        services.messages->showError(e.what());
    }
    return 0;
}
