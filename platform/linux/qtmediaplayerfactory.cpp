/*
 * Looks up the media module's entry point at the first request and calls it for each player asked
 * for.
 */
#include "platform/linux/qtmediaplayerfactory.h"

#include "platform/linux/programmodule.h"

#include <utility>

QtMediaPlayerFactory::QtMediaPlayerFactory(std::string applicationName, std::string iconName)
    : m_applicationName(std::move(applicationName)), m_iconName(std::move(iconName))
{
}

std::unique_ptr<MediaPlayer> QtMediaPlayerFactory::create()
{
    if (!m_tried) {
        // Set before the attempt, so that a module that failed to load is not looked for again.
        m_tried = true;
        m_entry = reinterpret_cast<Entry>(
            ResolveInProgramModule("dodivaza_media", "dodivaza_create_media_player"));
    }
    return std::unique_ptr<MediaPlayer>(
        m_entry ? m_entry(m_applicationName.c_str(), m_iconName.c_str()) : nullptr);
}
