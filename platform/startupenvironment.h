#pragma once
// What the toolkit's start asks of the system (app/toolkitstart.h): the font configuration the
// toolkit is to find loaded, and a way around a session bus that asking for could only fail.

#include <string>
#include <vector>

class StartupEnvironment {
  public:
    virtual ~StartupEnvironment() = default;

    // Loads the system's font configuration for the families the windows ask for (in their
    // order) before the toolkit first asks for a font. Runs on any thread, while no other thread
    // changes the environment or the locale.
    virtual void loadFontConfiguration(const std::vector<std::string> &families) = 0;

    // Where asking for the session bus could only end in a failed launch of one, changes the
    // environment so that the toolkit gives up on the bus at once; true when it did. Reads and
    // changes the environment: call it while no other thread uses it.
    virtual bool turnOffFutileBusLaunch() = 0;
    // Puts back what turnOffFutileBusLaunch changed, once the toolkit has asked for the bus.
    virtual void restoreBusLaunch() = 0;
};
