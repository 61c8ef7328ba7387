/*
 * Looks up the media module's entry function once and calls it for each player requested, handing
 * ownership of the result to the caller.
 */
#include "platform/qt/modulemediaplayerfactory.h"

#include "platform/qt/programmodule.h"

#include <utility>

ModuleMediaPlayerFactory::ModuleMediaPlayerFactory(std::string applicationName,
                                                   std::string iconName)
    : m_applicationName(std::move(applicationName)), m_iconName(std::move(iconName))
{
}

std::unique_ptr<MediaPlayer> ModuleMediaPlayerFactory::create()
{
    // A failed lookup counts as tried too, so later calls return nullptr without searching again.
    if (!m_tried) {
        m_tried = true;
        m_entry = ProgramModuleEntry<MediaModuleEntry>(kMediaModule, kMediaModuleEntry);
    }
    return std::unique_ptr<MediaPlayer>(
        m_entry ? m_entry(m_applicationName.c_str(), m_iconName.c_str()) : nullptr);
}
