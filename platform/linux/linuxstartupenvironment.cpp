/*
 * Passes the font families on to the fontconfig setup and turns the session bus address off and on
 * again through the process environment.
 */
#include "platform/linux/linuxstartupenvironment.h"

#include "platform/linux/fontconfigstartup.h"
#include "platform/linux/sessionbusstartup.h"

#include <cstdlib>

void LinuxStartupEnvironment::loadFontConfiguration(const std::vector<std::string> &families)
{
    LoadFontConfiguration(families);
}

bool LinuxStartupEnvironment::turnOffFutileBusLaunch()
{
    if (!SessionBusLaunchFutile())
        return false;
    // Replaces a value already set, too.
    setenv(kSessionBusVariable, kNoSessionBus, 1);
    return true;
}

void LinuxStartupEnvironment::restoreBusLaunch()
{
    unsetenv(kSessionBusVariable);
}
