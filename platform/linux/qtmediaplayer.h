#pragma once
// The media player through Qt Multimedia: one QMediaPlayer with its audio output, made when the
// first voice is going to play. The end of the media is a successful play; an error (no decoder,
// an unreadable file, no audio device), invalid media and a play that stops short are failed
// plays. Reports always arrive later through the event loop, never from inside play().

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

    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> output;
    std::function<void(Outcome)> pending; // empty when no play awaits its report
    unsigned generation = 0;              // counts plays and closes; stale reports are dropped
};

class QtMediaPlayerFactory : public MediaPlayerFactory {
  public:
    std::unique_ptr<MediaPlayer> create() override;
};
