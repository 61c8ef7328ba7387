#pragma once
// The toolkit's start on a Linux desktop: fontconfig's configuration with only the windows'
// families listed (fontconfigstartup.h), and the session bus's address "disabled:" where the bus
// library could only fork its launch helper to fail (sessionbusstartup.h).

#include "platform/startupenvironment.h"

class LinuxStartupEnvironment : public StartupEnvironment {
  public:
    void loadFontConfiguration(const std::vector<std::string> &families) override;
    // Sets DBUS_SESSION_BUS_ADDRESS to "disabled:" where SessionBusLaunchFutile().
    bool turnOffFutileBusLaunch() override;
    // Unsets DBUS_SESSION_BUS_ADDRESS again, so that programs started later find a bus started
    // meanwhile.
    void restoreBusLaunch() override;
};
