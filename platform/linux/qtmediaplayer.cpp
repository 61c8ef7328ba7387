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
    : player(std::make_unique<QMediaPlayer>()), output(std::make_unique<QAudioOutput>())
{
    player->setAudioOutput(output.get());
    connect(player.get(), &QMediaPlayer::mediaStatusChanged, this,
            &QtMediaPlayer::mediaStatusChanged);
    connect(player.get(), &QMediaPlayer::playbackStateChanged, this,
            &QtMediaPlayer::playbackStateChanged);
    connect(player.get(), &QMediaPlayer::errorOccurred, this, [this] { finish(Outcome::Failed); });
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
    pending = std::move(onFinished);
    player->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    player->play();
    return true;
}

void QtMediaPlayer::close()
{
    ++generation;
    pending = nullptr;
    player->stop();
    player->setSource(QUrl());
}

void QtMediaPlayer::finish(Outcome outcome)
{
    if (!pending)
        return;
    std::function<void(Outcome)> report = std::move(pending);
    pending = nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, report = std::move(report), outcome, playNumber = generation] {
            if (playNumber == generation)
                report(outcome);
        },
        Qt::QueuedConnection);
}

void QtMediaPlayer::mediaStatusChanged()
{
    switch (player->mediaStatus()) {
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
    if (player->playbackState() != QMediaPlayer::StoppedState || !pending)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, playNumber = generation] {
            if (playNumber == generation)
                finish(player->mediaStatus() == QMediaPlayer::EndOfMedia ? Outcome::Successful
                                                                         : Outcome::Failed);
        },
        Qt::QueuedConnection);
}

MediaPlayer *dodivaza_create_media_player()
{
    static const bool available = PlayerElementsAvailable();
    return available ? new QtMediaPlayer() : nullptr;
}
