/*
 * Looks up the media module's entry function once, then calls it for each player requested.
 */
#include "platform/linux/qtmediaplayerfactory.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

std::unique_ptr<MediaPlayer> QtMediaPlayerFactory::create()
{
    // A failed search is remembered too, so later calls return nullptr without searching again.
    if (!m_tried) {
        m_tried = true;
        // DODIVAZA_MEDIA_DIR: the installed module folder relative to the installed executable.
        const QString exeDir = QCoreApplication::applicationDirPath();
        for (const QString &dir : {exeDir, exeDir + QString::fromUtf8("/" DODIVAZA_MEDIA_DIR)}) {
            QLibrary module(dir + QStringLiteral("/dodivaza_media"));
            // Destroying the QLibrary does not unload the module, so m_entry outlives this loop.
            m_entry = reinterpret_cast<Entry>(module.resolve("dodivaza_create_media_player"));
            if (m_entry)
                break;
        }
    }
    return std::unique_ptr<MediaPlayer>(m_entry ? m_entry() : nullptr);
}
