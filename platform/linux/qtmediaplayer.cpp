#include "platform/linux/qtmediaplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <gst/gst.h>
#include <sys/stat.h>

namespace {

// Whether GStreamer can make the elements that the toolkit's player builds as soon as it is
// created: without them (no GStreamer plugins installed or found) that player crashes the
// process instead of reporting an error.
bool PlayerElementsAvailable()
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return false;
    for (const char *name : {"input-selector", "decodebin", "uridecodebin"}) {
        GstElementFactory *factory = gst_element_factory_find(name);
        if (!factory)
            return false;
        gst_object_unref(factory);
    }
    return true;
}

// Only a regular file is handed to the player: it opens the file on this thread, and a named
// pipe or a device there would block it, and with it the window, for good.
bool RegularFile(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

QtMediaPlayer::QtMediaPlayer()
    : m_player(std::make_unique<QMediaPlayer>()), m_output(std::make_unique<QAudioOutput>())
{
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
            &QtMediaPlayer::mediaStatusChanged);
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this,
            &QtMediaPlayer::playbackStateChanged);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this,
            [this] { finish(Outcome::Failed); });
}

QtMediaPlayer::~QtMediaPlayer()
{
    close();
}

bool QtMediaPlayer::play(const std::string &path, std::function<void(Outcome)> onFinished)
{
    close();
    if (!RegularFile(path))
        return false;
    m_pending = std::move(onFinished);
    m_player->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    m_player->play();
    return true;
}

void QtMediaPlayer::close()
{
    ++m_generation;
    m_pending = nullptr;
    m_player->stop();
    m_player->setSource(QUrl());
}

void QtMediaPlayer::finish(Outcome outcome)
{
    if (!m_pending)
        return;
    std::function<void(Outcome)> report = std::move(m_pending);
    m_pending = nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, report = std::move(report), outcome, playNumber = m_generation] {
            if (playNumber == m_generation)
                report(outcome);
        },
        Qt::QueuedConnection);
}

void QtMediaPlayer::mediaStatusChanged()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::EndOfMedia:
        finish(Outcome::Successful);
        break;
    case QMediaPlayer::InvalidMedia:
        finish(Outcome::Failed);
        break;
    default:
        break;
    }
}

// The player reports the stop before the end of the media, so the stop is judged once the
// reports of the same moment are through: a stop without the end of the media is a failed play.
void QtMediaPlayer::playbackStateChanged()
{
    if (m_player->playbackState() != QMediaPlayer::StoppedState || !m_pending)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, playNumber = m_generation] {
            if (playNumber == m_generation)
                finish(m_player->mediaStatus() == QMediaPlayer::EndOfMedia ? Outcome::Successful
                                                                           : Outcome::Failed);
        },
        Qt::QueuedConnection);
}

MediaPlayer *dodivaza_create_media_player()
{
    static const bool available = PlayerElementsAvailable();
    return available ? new QtMediaPlayer() : nullptr;
}
