#pragma once
// The greeting window of counter mode: a small always-on-top tool window, 416 x 96, centred with
// its frame on the primary screen, with only a close box, listed by no task bar or pager. It never
// takes the keyboard focus from the window the user is typing into. It counts the launch, shows the
// speaker's greeting over the two characters, the first launch date and this launch's number, then
// the time since the previous launch, a birthday notice or a welcome line. It becomes visible at
// once or after the configured delay, plays up to two of the speaker's voices 500 ms apart, and
// closes at the first tick of its display timer (every closetimer seconds) once the voices are
// done. The first voice starts once the window's first frame is on the screen: starting the media
// player takes a while, and the window must not be seen empty meanwhile.
// Closing it ends the program. The decisions come from counterlogic.h; this window applies them.

#include "core/history.h"
#include "counter/greetingview.h"
#include "counter/logic/counterlogic.h"
#include "platform/launchjournal.h"
#include "platform/mediaplayer.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Clock;
class FileSystem;
class MessageBoxes;
class ProgramPaths;
class QTimer;
class Registry;
class WindowManager;

namespace Ui {
class TfrmCount;
}

class TfrmCount : public QWidget {
    Q_OBJECT

  public:
    // The services the window works with; each must outlive it.
    struct Services {
        Registry &registry;
        const Clock &clock;
        FileSystem &files;
        const ProgramPaths &paths;
        MessageBoxes &messages;
        MediaPlayerFactory &media; // asked for a player only when the first voice plays
        WindowManager &windows;    // the window's place off the panels and its frame
    };

    // Constructed hidden: loads the settings, reads the clock once, picks the characters at
    // random and replaces the exit sound when so set. RegistryError for a stored setting of the
    // wrong type. A voice file that the media player cannot play (or that finds no player) ends
    // the voices and is reported in the error box beside the window, which closes by itself and
    // may outlast the window.
    explicit TfrmCount(const Services &services);
    // Hides the window, frees the image store, then closes the media player.
    ~TfrmCount() override;

    // The creation handler, run once right after construction: the image store, the launch
    // count, the texts, the drawing, the timers; then the window shows at once (and the first
    // voice starts) or waits for its delay. False when an error stopped it; the error has been
    // shown and the window must not run.
    bool FormCreate();

    // Shows the window after the delay and starts the voices.
    void timDelayTimer();
    // The display tick: closes the window once the voices are done.
    void timCloseTimer();
    // The end of the pause after the first voice: the second voice.
    void timNextTimer();
    // The media player's report on the voice it was playing.
    void mplPlayNotify(MediaPlayer::Outcome outcome);

    // What this start shows, for the launch journal (its voice field: a voice has played to its
    // end so far); nothing when the launch could not be counted in the history. Waits for the
    // history's write.
    std::optional<JournalLaunch> shownLaunch();
    // This start's exit voice when the exit sound is replaced (CounterStart::exitSound).
    const std::optional<std::string> &exitSound() const { return m_start.exitSound; }

  signals:
    // The window's first frame is on the screen (or it was shown and not drawn for a while): the
    // greeting needs the machine no more.
    void firstFrameShown();

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void FormDestroy();
    // Shows the window, centred with its frame, without taking the focus.
    void ShowCentred();
    void StartVoicesAfterFirstFrame();
    void StartVoices();
    void PlayVoice(std::string_view entry);
    void VoiceFailed();
    void ApplyVoiceStep(const VoiceStep &step);
    const TMessageEntry &ChosenEntry() const;
    // Plays the chosen entry's voice1 or voice2 under the windows' error guard; an error ends the
    // voices before its box shows, so that the window still closes at its next display tick.
    void PlayVoiceGuarded(std::string_view TMessageEntry::*voice);

    Services m_services;
    std::unique_ptr<Ui::TfrmCount> ui;
    std::unique_ptr<GreetingView> m_view;
    QTimer *timClose;
    QTimer *timNext;
    QTimer *timDelay;
    QTimer *m_firstFrameWait; // starts the voices of a window that is shown but not drawn
    std::unique_ptr<MediaPlayer> mplPlay;     // made at the first voice that plays
    std::unique_ptr<LaunchCounter> m_history; // its write finishes while the window appears

    CounterStart m_start; // settings as stored (right/left the random pair if chosen), now, nowTm
    CounterTexts m_texts; // what the window shows, the pair shown among them
    int playStep = 0;
    bool m_voicesAwaitFrame = false; // shown; the first voice waits for the first frame
    std::string m_voicePath;         // the file of the voice last started
    bool m_voicePlayed = false;      // a voice of the greeting played to its end

    friend class CounterProbe; // the tests' view of the voice sequence
};
