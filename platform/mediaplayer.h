#pragma once
// The media player service: plays one WAVE file at a time. The player is made by the factory
// only when a voice is actually going to play, so a silent start never loads the media stack.

#include <functional>
#include <memory>
#include <string>

class MediaPlayer {
  public:
    // How a play ended: Successful = the end of the media was reached; Failed = the file could not
    // be opened or decoded, or there is no audio device.
    enum class Outcome { Successful, Failed };

    virtual ~MediaPlayer() = default;
    // Starts playing the file. Returns false when the play cannot even be started; otherwise
    // onFinished is called exactly once later, on the user-interface thread, unless close() comes
    // first. onFinished may be called after play() has returned, never from inside it.
    virtual bool play(const std::string &path, std::function<void(Outcome)> onFinished) = 0;
    // Stops and forgets the current file; a pending onFinished is not called any more.
    virtual void close() = 0;
};

class MediaPlayerFactory {
  public:
    virtual ~MediaPlayerFactory() = default;
    virtual std::unique_ptr<MediaPlayer> create() = 0;
};
