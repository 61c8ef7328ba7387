#pragma once
// The media player through Qt Multimedia: one QMediaPlayer with its audio output. The end of the
// media is a successful play; an error (no decoder, an unreadable file, no audio device), invalid
// media and a play that stops short are failed plays; a path that is no regular file (a folder, a
// named pipe, a device) is not played at all. Reports always arrive later through the
// event loop, never from inside play().
//
// It is built as a module of its own (dodivaza_media), which QtMediaPlayerFactory loads when the
// first voice is going to play, so that a silent start never loads the media libraries.

#include "platform/mediaplayer.h"

#include <QObject>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

class QtMediaPlayer : public QObject, public MediaPlayer {
    Q_OBJECT

  public:
    QtMediaPlayer();
    ~QtMediaPlayer() override;

    bool play(const std::string &path, std::function<void(Outcome)> onFinished) override;
    void close() override;

  private:
    // Reports outcome for the current play once, through the event loop.
    void finish(Outcome outcome);
    void mediaStatusChanged();
    void playbackStateChanged();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    std::function<void(Outcome)> m_pending; // empty when no play awaits its report
    unsigned m_generation = 0;              // counts plays and closes; stale reports are dropped
};

// The module's entry point: a new player, owned by the caller; nullptr when GStreamer lacks the
// elements the player needs (no voice can play then).
extern "C" Q_DECL_EXPORT MediaPlayer *dodivaza_create_media_player();
