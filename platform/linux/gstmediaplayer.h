#pragma once
// The media player through GStreamer: each play is a playbin of its own, audio only, that plays
// to the desktop's default audio output. The end of the stream is a successful play; an error (no
// decoder, an unreadable file, no audio device) is a failed play; a path that is no regular file
// (a folder, a named pipe, a device) is not played at all. Reports always arrive later through
// the event loop of the thread that made the player, never from inside play().
//
// The toolkit's own media player is not used: when it is given a new file while its last one is
// still linked, its start-up seek and the linking of the audio output on GStreamer's streaming
// thread can wait for each other for good, and the greeting window then never closes.
//
// It is built as a module of its own (dodivaza_media), which ModuleMediaPlayerFactory loads when
// the first voice is going to play, so that a silent start never loads the media libraries. Its
// messages are logged in the category "dodivaza.media" (debug): "starting GStreamer" when the
// module makes its first player, "playing <file>" when a play reaches the audio output.
//
// Mixers list the voices under the application's name and icon: each play's audio output, when it
// takes stream properties (the sound servers' sinks do), gets application.name and
// application.icon_name, and the sound server's client is named after the application (PulseAudio's
// sink names its client after GLib's application name, which the module sets at its first player,
// and connects before it joins the pipeline).
// The stream has no media.role: its volume is the application's own, which the server remembers
// by the application's name, not a shared one such as the desktop's event sounds.

#include "platform/mediaplayer.h"
#include "platform/qt/mediamodule.h"

#include <QObject>

#include <gst/gst.h>

class GstMediaPlayer : public QObject, public MediaPlayer {
    Q_OBJECT

  public:
    // applicationName, iconName: UTF-8; how mixers name the player's sound stream and the icon
    // they show beside it (a name in the desktop's icon theme).
    GstMediaPlayer(const char *applicationName, const char *iconName);
    ~GstMediaPlayer() override;

    bool play(const std::string &path, std::function<void(Outcome)> onFinished) override;
    void close() override;

  private:
    // Gives an audio output added anywhere in a play's pipeline the stream's properties (a
    // GstStructure, the player's, which outlives its pipelines); called on whichever thread adds
    // it.
    static void elementAdded(GstBin *pipeline, GstBin *bin, GstElement *element,
                             gpointer properties);
    // Called on the thread that posts each message of the pipeline (any of GStreamer's).
    static GstBusSyncReply busMessage(GstBus *bus, GstMessage *message, gpointer play);
    // Queues finish() to the player's thread; safe from any thread while the player exists.
    static void postFinish(GstMediaPlayer *player, unsigned playNumber, Outcome outcome);
    // Reports the outcome of play number playNumber once, unless a later play or close came first.
    void finish(unsigned playNumber, Outcome outcome);

    GstStructure *m_streamProperties;       // the sound stream's name and icon; owned
    GstElement *m_pipeline = nullptr;       // the current play's playbin; null when none
    std::function<void(Outcome)> m_pending; // empty when no play awaits its report
    unsigned m_generation = 0;              // counts plays and closes; stale reports are dropped
};

// The module's entry (mediamodule.h) makes GstMediaPlayers: nullptr when GStreamer cannot start
// or lacks its player element; GLib's application name is set from the first call's
// applicationName.
