#pragma once
// The decisions of the counter window, one greeting per desktop start.
//
// Flow: registry + clock → BeginCounter (settings, one clock reading, the random pair, the exit
// sound) → launch history → ComposeCounterTexts (birthday, greeting, date, launch number, line 3)
// → the window draws and shows them → PlayVoice / the voice steps → the window closes at the first
// display tick once the voices are done. The second of the minute of the one clock reading is the
// only source of variety. Everything here is plain C++; the window only applies the results.

#include "core/history.h"
#include "core/settings.h"
#include "counter/logic/selectmessage.h"
#include "platform/clock.h"
#include "platform/launchjournal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FileSystem;
class Registry;

// The two characters: right speaks (greeting, voices, exit sound), left keeps her company.
struct CharacterPair {
    int right;
    int left;
};

// The random pair at second 0..59: right = second mod 10; with waveplay exactly 1 and at least one
// voice selected for use, right steps away from characters whose usewave position holds "0"
// (forwards below second 5, backwards from it); left = (second div 6) mod 10, moved on by one when
// it equals right.
CharacterPair PickCharacters(int second, std::int32_t waveplay, const std::string &usewave);

// The exit voice of the speaker at second 0..59: her exit voice number (second mod n) among her
// n leading exit voices, composed into a path under wavedir. Nothing when her voices are not in
// use, when she has no exit voice, or when the path is too long.
std::optional<std::string> ExitVoicePath(int right, int second, const std::string &wavedir,
                                         const std::string &usewave);

// Writes ExitVoicePath as the default value of the sound scheme's exit-sound key, which is opened
// without creating it: a missing key is left alone. Nothing is written when there is no voice.
// A write the registry cannot store (a full disk) leaves the exit sound as it was, without an
// error, as a history that cannot be written: the greeting goes on. Returns the voice, which the
// desktops get as their exit sound once the greeting has been drawn (CounterStart::exitSound).
std::optional<std::string> ReplaceExitSound(Registry &registry, int right, int second,
                                            const std::string &wavedir, const std::string &usewave);

// What the counter window knows once it is constructed.
struct CounterStart {
    TSettings settings;   // loaded and validated; right/left already the random pair if chosen
    std::int64_t now = 0; // seconds since 1970 UTC, read once
    LocalTime nowTm;      // local form of now
    // This start's exit voice with replace exactly 1 (ReplaceExitSound): the desktops' exit sound
    // from now on; nothing when the exit sound is not replaced.
    std::optional<std::string> exitSound;
};

// The construction of the counter window: settings (key opened without creation), one clock
// reading, the random pair when random is exactly 1, the exit sound when replace is exactly 1.
// RegistryError for a stored setting of the wrong type.
CounterStart BeginCounter(Registry &registry, const Clock &clock, const std::string &programFolder);

// Today's birthday: the first character 0..9 born on the month and day of nowTm.
struct Birthday {
    int character;        // whose birthday it is
    CharacterPair pair;   // the pair afterwards: with random exactly 1 she speaks
    std::string name;     // the left character's word for her (her own word for herself when
                          // she is the left character)
    std::uint32_t colour; // her colour, red in the lowest byte
};

// Nothing when nobody has a birthday today. With random exactly 1 the birthday character becomes
// right (a left birthday character swaps places with right); otherwise the pair stays.
std::optional<Birthday> CheckBirthday(const LocalTime &nowTm, std::int32_t random,
                                      CharacterPair pair);

// Time since the previous launch for line 3: "%d日" (and "と%d時間" from one to ten days),
// "%d時間%d分" below a day, "%d分" below an hour. lastTime is read as FromRecordTime does, so
// that it counts on past 2038. Empty when there was no previous launch (lastTime 0, or before
// 1970), it was less than a minute ago, or the clock was set back before it.
// Exact multiples of a day count one day less ("1日" at 48 hours).
std::string ElapsedText(std::int64_t now, std::int32_t lastTime);

// Line 2's launch number: this launch is number `count` of the record as read.
struct LaunchNumber {
    std::string count;     // "初めて" for the first launch, else the number in decimal
    std::string tail;      // "の起動です" or "回目の起動です"
    bool bold = true;      // six digits and more are drawn regular
    int pointsSmaller = 0; // 1 from 100,000, 2 from 1,000,000
    int moveDown = 0;      // pixels; 1 from 1,000,000
};
LaunchNumber LaunchNumberText(std::uint32_t count);

// The first launch's local date, "%4d/%02d/%02d".
std::string LaunchDateText(const LocalTime &firstTm);

// Line 3 of the window, one of three sentences.
struct ThirdLine {
    enum class Kind { Elapsed, Birthday, Welcome };
    Kind kind;
    std::string lead;   // "前回は", "今日は" or the welcome sentence
    std::string middle; // the elapsed time or the birthday name; empty for the welcome
    std::string tail; // "前に起動されました" or " の誕生日です☆"; empty for the welcome
    std::uint32_t colour = 0; // the birthday name's colour
};

// Line 3's birthday notice of character 0..9 as the companion left 0..9 names her.
ThirdLine BirthdayLine(int character, int left);

// Everything the greeting window shows, from the start and the history record as it was before
// this launch.
struct CounterTexts {
    CharacterPair pair; // the pair shown: after the birthday check
    int birthday = -1;  // the character whose birthday notice line 3 holds, -1 for none
    MessageChoice message;
    std::string date;
    LaunchNumber number;
    ThirdLine line3;
};

// The birthday check, the greeting (with start.settings' names) and the texts of lines 2 and 3.
// clock converts the record's first launch time to a local date.
CounterTexts ComposeCounterTexts(const CounterStart &start, const TLaunchRecord &previous,
                                 const Clock &clock);

// The launch journal's row of a start: its one clock reading with the local UTC offset, the pair
// shown, the greeting entry chosen, the birthday notice if one was shown, and voice: whether a
// voice of the greeting played to its end.
JournalLaunch JournalRowOf(const CounterStart &start, const CounterTexts &texts, bool voice);

// The voice sequence: 0 nothing started, 1 the first voice playing (or the pause after it),
// 2 the second voice playing, 3 done (the window may close).
constexpr int kVoicesDone = 3;

// The installed voice file of entry in wavedir: the composed path (VoicePath) when a regular file
// is there. Nothing for an empty entry, a path too long, or no file: a folder, a named pipe or a
// device in the file's place (a link followed to one included) is no file, since opening it could
// block for good.
std::optional<std::string> InstalledVoiceFile(const std::string &wavedir, std::string_view entry,
                                              const FileSystem &files);

// The file to play for speaker's voice entry: InstalledVoiceFile in settings.wavedir when
// waveplay is nonzero and the voices of speaker (0..9) are in use. Nothing otherwise, and the
// voices end in silence as for a missing file.
std::optional<std::string> VoiceToPlay(const TSettings &settings, int speaker,
                                       std::string_view entry, const FileSystem &files);

// Milliseconds between the end of a greeting's first voice and the start of its second.
constexpr int kVoicePauseMs = 500;

enum class VoiceEvent {
    Started,       // PlayVoice started a file
    NothingToPlay, // PlayVoice had nothing to play
    Completed,     // the player reached the end of the voice
    Failed,        // the player could not open, decode or play it, or stopped short
};

struct VoiceStep {
    int playStep;
    bool startPause = false; // start the 500 ms pause before the second voice
    bool stopPause = false;  // the pause must not run (any more)
};

// The error box's text for a voice file that exists but cannot be played (no decoder, an
// unreadable file, no audio device): it names the file by its full path.
std::string VoiceErrorText(const std::string &path);

// Seconds after which that box closes by itself. The greeting runs at a desktop start, often
// before anyone looks at the screen: a box that waited for an answer would keep it, always on
// top, on the screen for good. Ten seconds leave time to read one line.
constexpr int kVoiceErrorSeconds = 10;

// The step after event at playStep. A failed play ends the sequence as a missing file does, so
// the window still closes at its next display tick and nothing repeats.
VoiceStep NextVoiceStep(int playStep, VoiceEvent event);
