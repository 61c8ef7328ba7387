/*
 * Forwards each call to a backend obtained from a loadable module on first use. Every public
 * method goes through sounds(), which either yields the backend or nullptr, and with nullptr the
 * call does nothing.
 */
#include "platform/linux/moduledesktopsounds.h"

#include "platform/linux/desktopsoundsmodule.h"
#include "platform/linux/xdgbase.h"
#include "platform/qt/programmodule.h"

#include <utility>

ModuleDesktopSounds::ModuleDesktopSounds(FileSystem &files, std::string keptPath)
    : m_files(files), m_keptPath(std::move(keptPath))
{
}

ModuleDesktopSounds::~ModuleDesktopSounds() = default;

DesktopSounds *ModuleDesktopSounds::sounds()
{
    // Set before the attempt, so a module that failed to load is not looked for again at every
    // later call.
    if (!m_tried) {
        m_tried = true;
        const auto open = ProgramModuleEntry<DesktopSoundsModuleEntry>(kDesktopSoundsModule,
                                                                       kDesktopSoundsModuleEntry);
        if (open)
            m_sounds.reset(open(&m_files, m_keptPath.c_str(), XdgBaseFolder(XdgBase::Data).c_str(),
                                XdgBaseFolder(XdgBase::Config).c_str()));
    }
    return m_sounds.get();
}

std::optional<DesktopSoundsInUse> ModuleDesktopSounds::inUse()
{
    DesktopSounds *s = sounds();
    // A missing module and a backend with nothing to report look the same to the caller: nullopt.
    return s ? s->inUse() : std::nullopt;
}

void ModuleDesktopSounds::replace(const std::string &exitPath)
{
    if (DesktopSounds *s = sounds())
        s->replace(exitPath);
}

void ModuleDesktopSounds::setExitSound(const std::string &exitPath)
{
    if (DesktopSounds *s = sounds())
        s->setExitSound(exitPath);
}

void ModuleDesktopSounds::restore()
{
    if (DesktopSounds *s = sounds())
        s->restore();
}
