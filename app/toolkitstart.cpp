#include "app/toolkitstart.h"

#include "controls/formsupport.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QGuiApplication>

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

// The families the windows ask for, for the font configuration.
std::vector<std::string> WindowFamilies()
{
    std::vector<std::string> families;
    for (const QString &family : FamiliesInUse())
        families.push_back(family.toStdString());
    return families;
}

} // namespace

ToolkitStart::ToolkitStart(LaunchMode mode, StartupEnvironment &environment)
    : m_environment(environment)
{
    if (mode == LaunchMode::Counter) {
        if (const char *module = std::getenv(kInputModule))
            m_inputModule = module;
        setenv(kInputModule, "none", 1);
        m_inputMethodOff = true;
    }
    m_busLaunchOff = m_environment.turnOffFutileBusLaunch();
    // The toolkit's start then leaves the environment and the locale as they are now.
    if (ApplyEnvironmentLocale() && !StartupTokenSet()) {
        m_alongside = true;
        m_fonts = std::thread(&ToolkitStart::loadFonts, this);
    }
}

ToolkitStart::~ToolkitStart()
{
    finished();
}

void ToolkitStart::loadFonts()
{
    m_environment.loadFontConfiguration(WindowFamilies());
    std::unique_lock<std::mutex> lock(m_mutex);
    m_configured = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_released; });
    if (m_fillDatabase) {
        lock.unlock();
        QFontDatabase::families();
    }
}

void ToolkitStart::release(bool fillDatabase)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_released)
        return;
    m_released = true;
    m_fillDatabase = fillDatabase;
    m_changed.notify_all();
}

void ToolkitStart::finished()
{
    if (!m_fonts.joinable())
        return;
    release(false);
    m_fonts.join();
}

void ToolkitStart::started()
{
    // The font configuration reads the environment: it is loaded before the environment changes.
    if (m_alongside) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_configured; });
        m_alongside = false;
    } else {
        m_environment.loadFontConfiguration(WindowFamilies());
    }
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
        m_environment.restoreBusLaunch();
        m_busLaunchOff = false;
    }
    // The environment stays as it is from here on.
    if (m_fonts.joinable())
        release(QGuiApplication::instance() != nullptr);
}
