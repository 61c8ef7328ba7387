#include "platform/linux/qtmediaplayerfactory.h"

#include "platform/linux/programmodule.h"

std::unique_ptr<MediaPlayer> QtMediaPlayerFactory::create()
{
    if (!m_tried) {
        m_tried = true;
        m_entry = reinterpret_cast<Entry>(
            ResolveInProgramModule("dodivaza_media", "dodivaza_create_media_player"));
    }
    return std::unique_ptr<MediaPlayer>(m_entry ? m_entry() : nullptr);
}
