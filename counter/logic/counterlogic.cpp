/*
 * Turns one clock reading, the stored settings and the launch record into the greeting's
 * characters, texts and voice choices, without touching a window. BeginCounter fixes the inputs
 * first; ComposeCounterTexts then combines them with the record and may change the pair for a
 * birthday, so whatever describes the shown greeting takes its pair from CounterTexts, not from
 * the settings. The voice functions are called later, as playing proceeds. No state is kept here
 * between calls: the caller holds the current step and passes it back in.
 */
#include "counter/logic/counterlogic.h"

#include "content/tables.h"
#include "core/voicefiles.h"
#include "core/voicemask.h"
#include "journal/logic/journalstats.h"
#include "platform/filesystem.h"
#include "platform/registry.h"

#include <cstdio>

namespace {

const char kFirstLaunch[] = "初めて";
const char kFirstLaunchTail[] = "の起動です";
const char kLaunchTail[] = "回目の起動です";
const char kElapsedLead[] = "前回は";
const char kElapsedTail[] = "前に起動されました";
const char kBirthdayLead[] = "今日は";
const char kBirthdayTail[] = " の誕生日です☆";
const char kWelcome[] = "いらっしゃいませ。Melﾎﾟﾌﾟﾗへようこそ。";
const char kVoiceError[] = "ボイスファイルを再生できません。\n";

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// A position that holds "0" (the one reading that is not "not selected for files").
bool HoldsZero(const std::string &usewave, int character)
{
    return !SelectedForFiles(usewave, character);
}

bool AnySelectedForUse(const std::string &usewave)
{
    for (int i = 0; i < kCharacterCount; ++i) {
        if (SelectedForUse(usewave, i))
            return true;
    }
    return false;
}

} // namespace

CharacterPair PickCharacters(int second, std::int32_t waveplay, const std::string &usewave)
{
    // Second 37 gives right 7 and left 6; second 11 gives 1 and 1, which the last step turns into
    // right 1, left 2. The second modulo matters only at a leap second: 60 div 6 is 10, one past
    // the last character.
    CharacterPair pair{second % kCharacterCount, (second / 6) % kCharacterCount};
    // A selected position holds "1", not "0", so the walk stops within kCharacterCount steps.
    if (waveplay == 1 && AnySelectedForUse(usewave)) {
        // Adding kCharacterCount - 1 steps back by one without a negative remainder, so 0 wraps to
        // 9.
        while (HoldsZero(usewave, pair.right))
            pair.right = (pair.right + (second < 5 ? 1 : kCharacterCount - 1)) % kCharacterCount;
    }
    // Compared only after the walk, which may have moved right onto left.
    if (pair.left == pair.right)
        pair.left = (pair.left + 1) % kCharacterCount;
    return pair;
}

std::optional<std::string> ExitVoicePath(int right, int second, const std::string &wavedir,
                                         const std::string &usewave)
{
    if (!SelectedForUse(usewave, right))
        return std::nullopt;
    const TCharacterRow &row = CharacterRows[right];
    // The count is a divisor below, so a speaker without exit voices must leave before it. With 3
    // voices, second 37 picks index 1.
    const int count = ExitVoiceCount(row);
    if (count == 0)
        return std::nullopt;
    return VoicePath(wavedir, row.exitVoices[second % count]);
}

std::optional<std::string> ReplaceExitSound(Registry &registry, int right, int second,
                                            const std::string &wavedir, const std::string &usewave)
{
    std::optional<std::string> path = ExitVoicePath(right, second, wavedir, usewave);
    // The path is returned even when the key is missing, so the caller's exit sound does not
    // depend on the registry entry.
    if (!path || !registry.openKey(kExitSoundKey, false))
        return path;
    try {
        registry.writeString("", *path);
    } catch (const RegistryError &) {
        // The exit sound stays as it was; the greeting goes on.
    }
    registry.closeKey();
    return path;
}

CounterStart BeginCounter(Registry &registry, const Clock &clock, const std::string &programFolder)
{
    CounterStart start;
    TSettings &s = start.settings;
    LoadCounterSettings(s, registry, programFolder);
    start.now = clock.now();
    clock.toLocal(start.now, start.nowTm);
    const int second = start.nowTm.sec;
    // The pair is settled before the exit sound, because the exit voice belongs to whoever is
    // right at this point. Both use the same second.
    if (s.random == 1) {
        const CharacterPair pair = PickCharacters(second, s.waveplay, s.usewave);
        s.right = pair.right;
        s.left = pair.left;
    }
    if (s.replace == 1)
        start.exitSound = ReplaceExitSound(registry, s.right, second, s.wavedir, s.usewave);
    return start;
}

std::optional<Birthday> CheckBirthday(const LocalTime &nowTm, std::int32_t random,
                                      CharacterPair pair)
{
    for (int b = 0; b < kCharacterCount; ++b) {
        const TCharacterProfile &profile = CharacterProfiles[b];
        // LocalTime counts months from 0, the profiles from 1.
        if (profile.birthMonth != nowTm.mon + 1 || profile.birthDay != nowTm.mday)
            continue;
        if (random == 1) {
            // With right 3, left 5 and a birthday of 5, the pair becomes right 5, left 3. If she
            // is neither of the two, she takes the place of right and left stays. The name is
            // looked up afterwards, so it is the new companion's word for her.
            if (b == pair.left)
                pair.left = pair.right;
            pair.right = b;
        }
        return Birthday{b, pair, std::string(CallNames[pair.left][b]), CharacterRows[b].colour};
    }
    return std::nullopt;
}

std::string ElapsedText(std::int64_t now, std::int32_t lastTime)
{
    if (lastTime == 0)
        return {};
    const std::int64_t last = FromRecordTime(lastTime, now);
    if (last <= 0)
        return {};
    const std::int64_t x = now - last;
    // A negative difference, from a clock set back, ends here too.
    if (x < kMinute)
        return {};
    if (x < kHour)
        return std::to_string(x / kMinute) + "分";
    if (x < kDay)
        return std::to_string(x / kHour) + "時間" + std::to_string(x / kMinute % 60) + "分";
    // Rounds up to whole days and takes one off: 50 hours (180000 s) round up to 3, giving 2日, and
    // the remainder adds と2時間. A remainder under an hour adds nothing.
    std::string text = std::to_string((x + kDay - 1) / kDay - 1) + "日";
    const std::int64_t hours = x % kDay / kHour;
    if (x < 10 * kDay && hours > 0)
        text += "と" + std::to_string(hours) + "時間";
    return text;
}

LaunchNumber LaunchNumberText(std::uint32_t count)
{
    LaunchNumber number;
    if (count <= 1) {
        number.count = kFirstLaunch;
        number.tail = kFirstLaunchTail;
        return number;
    }
    number.count = std::to_string(count);
    number.tail = kLaunchTail;
    // The larger limit is tested first, since seven digits also pass the second test. GreetingView
    // turns the reductions into 13 pixels here and 15 pixels for six digits.
    if (count >= 1000000) {
        number.bold = false;
        number.pointsSmaller = 2;
        number.moveDown = 1;
    } else if (count >= 100000) {
        number.bold = false;
        number.pointsSmaller = 1;
    }
    return number;
}

std::string LaunchDateText(const LocalTime &firstTm)
{
    char text[64];
    // Years count from 1900 and months from 0: year 124, month 0, day 5 gives 2024/01/05.
    std::snprintf(text, sizeof text, "%4d/%02d/%02d", firstTm.year + 1900, firstTm.mon + 1,
                  firstTm.mday);
    return text;
}

ThirdLine BirthdayLine(int character, int left)
{
    return ThirdLine{ThirdLine::Kind::Birthday, kBirthdayLead,
                     std::string(CallNames[left][character]), kBirthdayTail,
                     CharacterRows[character].colour};
}

CounterTexts ComposeCounterTexts(const CounterStart &start, const TLaunchRecord &previous,
                                 const Clock &clock)
{
    const TSettings &s = start.settings;
    CounterTexts texts;
    texts.pair = CharacterPair{s.right, s.left};
    const std::optional<Birthday> birthday = CheckBirthday(start.nowTm, s.random, texts.pair);
    // Must precede SelectMessage, so that the greeting is chosen for the pair really shown.
    if (birthday)
        texts.pair = birthday->pair;

    texts.message = SelectMessage(texts.pair.right, texts.pair.left, start.nowTm, s.name1, s.name2);

    LocalTime firstTm;
    clock.toLocal(FromRecordTime(previous.firstTime, start.now), firstTm);
    texts.date = LaunchDateText(firstTm);
    texts.number = LaunchNumberText(previous.count);

    // A birthday notice takes the place of both the elapsed time and the welcome.
    if (birthday) {
        texts.birthday = birthday->character;
        texts.line3 = BirthdayLine(birthday->character, texts.pair.left);
        return texts;
    }
    const std::string elapsed = ElapsedText(start.now, previous.lastTime);
    if (elapsed.empty())
        texts.line3 = ThirdLine{ThirdLine::Kind::Welcome, kWelcome, {}, {}};
    else
        texts.line3 = ThirdLine{ThirdLine::Kind::Elapsed, kElapsedLead, elapsed, kElapsedTail};
    return texts;
}

std::optional<std::string> InstalledVoiceFile(const std::string &wavedir, std::string_view entry,
                                              const FileSystem &files)
{
    std::optional<std::string> path = VoicePath(wavedir, entry);
    if (!path || !files.isFile(*path))
        return std::nullopt;
    return path;
}

JournalLaunch JournalRowOf(const CounterStart &start, const CounterTexts &texts, bool voice)
{
    JournalLaunch launch;
    launch.utc = start.now;
    launch.utcOffset = UtcOffsetOf(start.now, start.nowTm);
    // The pair comes from the texts because a birthday may have changed the one in the settings.
    launch.right = texts.pair.right;
    launch.left = texts.pair.left;
    launch.entry = texts.message.msgIndex;
    launch.birthday = texts.birthday;
    launch.voice = voice;
    return launch;
}

std::optional<std::string> VoiceToPlay(const TSettings &settings, int speaker,
                                       std::string_view entry, const FileSystem &files)
{
    // Any nonzero waveplay plays voices, while PickCharacters steers the speaker only at exactly
    // 1.
    if (settings.waveplay == 0 || !SelectedForUse(settings.usewave, speaker))
        return std::nullopt;
    return InstalledVoiceFile(settings.wavedir, entry, files);
}

std::string VoiceErrorText(const std::string &path)
{
    return kVoiceError + path;
}

// A full run goes 0, 1 at the first start, still 1 through the pause, 2 at the second start, then
// 3. Started adds one without a limit, so no voice may be started once the sequence is done.
VoiceStep NextVoiceStep(int playStep, VoiceEvent event)
{
    switch (event) {
    case VoiceEvent::Started:
        return VoiceStep{playStep + 1};
    case VoiceEvent::NothingToPlay:
    case VoiceEvent::Failed:
        // Stops the pause as well, so that a pending second voice cannot restart a finished
        // sequence.
        return VoiceStep{kVoicesDone, false, true};
    case VoiceEvent::Completed:
        if (playStep == 1)
            return VoiceStep{1, true, false};
        if (playStep == 2)
            return VoiceStep{kVoicesDone};
        // A completion at any other step, such as one arriving after the end, leaves the step
        // unchanged.
        break;
    }
    return VoiceStep{playStep};
}
