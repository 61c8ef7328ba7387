#include "app/toolkitstart.h"

#include "platform/linux/fontconfigstartup.h"
#include "platform/linux/sessionbusstartup.h"

#include <QAccessible>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <strings.h>

namespace {

const char kInputModule[] = "QT_IM_MODULE";

// Applies the environment's locale, as the toolkit's start does; true when its characters are
// UTF-8, the one encoding the toolkit keeps (it switches the character type to UTF-8 otherwise).
bool ApplyEnvironmentLocale()
{
    std::setlocale(LC_ALL, "");
    const char *codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// Whether the toolkit's start takes a launcher's startup token out of the environment.
bool StartupTokenSet()
{
    return std::getenv("DESKTOP_STARTUP_ID") || std::getenv("XDG_ACTIVATION_TOKEN");
}

} // namespace

ToolkitStart::ToolkitStart(LaunchMode mode)
{
    if (mode == LaunchMode::Counter) {
        if (const char *module = std::getenv(kInputModule))
            m_inputModule = module;
        setenv(kInputModule, "none", 1);
        m_inputMethodOff = true;
        if (SessionBusLaunchFutile()) {
            setenv(kSessionBusVariable, kNoSessionBus, 1);
            m_busLaunchOff = true;
        }
    }
    // The toolkit's start then leaves the environment and the locale as they are now.
    if (ApplyEnvironmentLocale() && !StartupTokenSet())
        m_fonts = std::thread(LoadFontConfiguration);
}

ToolkitStart::~ToolkitStart()
{
    if (m_fonts.joinable())
        m_fonts.join();
}

void ToolkitStart::started()
{
    // The loading thread reads the environment: it ends before the environment changes.
    if (m_fonts.joinable())
        m_fonts.join();
    else
        LoadFontConfiguration();
    if (m_inputMethodOff) {
        if (m_inputModule)
            setenv(kInputModule, m_inputModule->c_str(), 1);
        else
            unsetenv(kInputModule);
        m_inputMethodOff = false;
    }
    if (m_busLaunchOff) {
        // The accessibility bridge, made by this first question, asks for the bus once.
        QAccessible::isActive();
        unsetenv(kSessionBusVariable);
        m_busLaunchOff = false;
    }
}
