// The counter window's decisions: the random pair, the exit voice, the birthday notice, the
// elapsed time, the launch number, the texts of one start, the voice to play and the voice steps.

#include "content/tables.h"
#include "counter/logic/counterlogic.h"
#include "platform/linux/posixfilesystem.h"
#include "support/fakeclock.h"
#include "support/memoryregistry.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

// The first date of 2026 (month 1..12, day) on which character b was born.
LocalTime BirthdayOf(int b, int hour = 12, int sec = 0)
{
    LocalTime t;
    // The year counts from 1900 and the month from 0, so 126 is 2026, and the profile's month 1 to
    // 12 is lowered by one.
    t.year = 126;
    t.mon = CharacterProfiles[b].birthMonth - 1;
    t.mday = CharacterProfiles[b].birthDay;
    t.hour = hour;
    t.sec = sec;
    return t;
}

// A day on which nobody has a birthday.
LocalTime OrdinaryDay()
{
    // Days stop at 28 so that each date tried exists in its month. Tests of the third line need
    // such a day, because a birthday would take the place of the welcome or the elapsed time.
    for (int mon = 0; mon < 12; ++mon) {
        for (int day = 1; day <= 28; ++day) {
            bool anyone = false;
            for (const TCharacterProfile &p : CharacterProfiles)
                anyone = anyone || (p.birthMonth == mon + 1 && p.birthDay == day);
            if (!anyone) {
                LocalTime t;
                t.year = 126;
                t.mon = mon;
                t.mday = day;
                return t;
            }
        }
    }
    // Reached only if all 336 dates tried were somebody's birthday.
    return LocalTime{};
}

// A missing value reads as "(none)", so it cannot be confused with a stored sound. A value that is
// not a string makes std::get throw, which fails the test.
std::string ExitSoundValue(const MemoryRegistry &reg)
{
    const MemoryRegistry::Value *v = reg.get(kExitSoundKey, "");
    return v ? std::get<std::string>(*v) : std::string("(none)");
}

} // namespace

// One second of the clock gives both characters: right starts as second mod 10 and left as second
// div 6, each 0 to 9 for seconds 0 to 59. right is then moved by the mask, but only when waveplay
// is exactly 1, and left moves on by one if it meets right. The name becomes part of the test's
// name, so it must be unique and hold no spaces or punctuation.
struct PickCase {
    const char *name;
    int second;
    int waveplay;
    const char *usewave;
    int right;
    int left;
};

class PickCharactersTest : public testing::TestWithParam<PickCase> {};

TEST_P(PickCharactersTest, Pair)
{
    const PickCase &c = GetParam();
    const CharacterPair pair = PickCharacters(c.second, c.waveplay, c.usewave);
    EXPECT_EQ(pair.right, c.right);
    EXPECT_EQ(pair.left, c.left);
}

// Second 7 walks back 7, 6, down to 0, then 9 and 8, where the mask holds "1"; left is 7 div 6 =
// 1. Second 2 walks forwards 2, 3, 4, 5. Second 59 gives 9 for both, and left wraps to 0. An
// all-zero mask must leave right where it was, since the walk could find no place to stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickCharactersTest,
    testing::Values(
        // right starts at 7 and steps back through 6, 5, 4, 3 to 2; left = 37 div 6 = 6.
        PickCase{"StepsBackToTheLastSelected", 37, 1, "1110000000", 2, 6},
        PickCase{"SecondZeroMovesLeftOffRight", 0, 0, "1111111111", 0, 1},
        PickCase{"BelowFiveStepsForwards", 2, 1, "0000011111", 5, 0},
        PickCase{"BackwardsWrapsPastZero", 7, 1, "0000000010", 8, 1},
        PickCase{"AllZeroMaskNoStepping", 37, 1, "0000000000", 7, 6},
        PickCase{"VoicesOffNoStepping", 37, 0, "0100000000", 7, 6},
        PickCase{"WaveplayTwoNoStepping", 37, 2, "0100000000", 7, 6},
        // A short mask's missing positions hold neither "0" nor "1": the walk stops there.
        PickCase{"ShortMaskStopsBeyondItsEnd", 37, 1, "1", 7, 6},
        PickCase{"LetterStopsTheWalk", 37, 1, "1000000x00", 7, 6},
        PickCase{"LeftMovesOffTheSteppedRight", 37, 1, "0000001000", 6, 7},
        PickCase{"LastSecondWrapsLeft", 59, 0, "1111111111", 9, 0}),
    [](const testing::TestParamInfo<PickCase> &info) { return info.param.name; });

TEST(ExitVoice, OneOfTheLeadingExitVoicesBySecond)
{
    // Character 9 has two exit voices, character 3 three.
    const TCharacterRow &row9 = CharacterRows[9];
    // The expected index depends on these counts: 37 leaves remainder 1 when divided by 2 and by
    // 3, so both characters are expected to use exitVoices[1]. A change to the table should stop
    // the test here.
    ASSERT_EQ(ExitVoiceCount(row9), 2);
    const auto path = ExitVoicePath(9, 37, "/opt/voices", "1111111111");
    ASSERT_TRUE(path);
    std::string expected = "/opt/voices" + std::string(row9.exitVoices[1]);
    // The folder holds no backslash, so converting the whole string changes only the table entry.
    for (char &c : expected)
        c = c == '\\' ? '/' : c;
    EXPECT_EQ(*path, expected);
    ASSERT_EQ(ExitVoiceCount(CharacterRows[3]), 3);
    const auto path3 = ExitVoicePath(3, 37, "/w", "1111111111");
    ASSERT_TRUE(path3);
    // Six bytes is the length of a folder part such as \NOON\. Searching for the rest avoids
    // converting its backslashes.
    EXPECT_NE(path3->find(std::string(CharacterRows[3].exitVoices[1]).substr(6)),
              std::string::npos);
}

TEST(ExitVoice, NoneWhenTheSpeakersVoicesAreNotInUseOrThePathIsTooLong)
{
    // Position 4 holds "0" here and is missing altogether in the next mask; the exit voice follows
    // the reading for use, which needs a "1". In the third call the folder alone takes 251 bytes,
    // so the whole path passes the limit.
    EXPECT_FALSE(ExitVoicePath(4, 10, "/w", "1111011111"));
    EXPECT_FALSE(ExitVoicePath(4, 10, "/w", "1111"));
    EXPECT_FALSE(ExitVoicePath(4, 10, "/" + std::string(250, 'a'), "1111111111"));
}

TEST(ExitVoice, WrittenIntoAnExistingExitSoundKeyOnly)
{
    MemoryRegistry reg;
    ReplaceExitSound(reg, 9, 36, "/w", "1111111111");
    EXPECT_EQ(reg.keys.count(kExitSoundKey), 0u) << "the key must not be created";

    reg.keys[kExitSoundKey][""] = std::string("/usr/share/sounds/old.wav");
    ReplaceExitSound(reg, 9, 36, "/w", "1111111110");
    EXPECT_EQ(ExitSoundValue(reg), "/usr/share/sounds/old.wav") << "character 9 not in use";

    // The same call as before with position 9 switched on: only the mask decided that the old
    // sound stayed.
    ReplaceExitSound(reg, 9, 36, "/w", "1111111111");
    EXPECT_EQ(ExitSoundValue(reg), *ExitVoicePath(9, 36, "/w", "1111111111"));

    // A registry that cannot store it (a full disk): the counter goes on with the old sound.
    reg.keys[kExitSoundKey][""] = std::string("/usr/share/sounds/old.wav");
    // replace has to be 1 here, otherwise BeginCounter would not try to store an exit voice and
    // the refused write would go untested.
    reg.keys[kProgramKey]["replace"] = 1;
    reg.refuseWrites = true;
    FakeClock clock;
    clock.set(clock.at(2026, 12, 16, 8, 0, 36));
    EXPECT_NO_THROW(BeginCounter(reg, clock, "/prog/"));
    EXPECT_EQ(ExitSoundValue(reg), "/usr/share/sounds/old.wav");
}

TEST(BeginCounter, EmptyRegistryGivesTheDefaults)
{
    MemoryRegistry reg;
    FakeClock clock;
    clock.set(clock.at(2026, 12, 16, 8, 0, 37));
    const CounterStart start = BeginCounter(reg, clock, "/prog/");
    EXPECT_EQ(start.settings.right, 0);
    EXPECT_EQ(start.settings.left, 1);
    EXPECT_EQ(start.settings.closetimer, 5);
    EXPECT_EQ(start.settings.wavedir, "/prog/WAVE");
    // now and nowTm describe the same moment, so the texts made later match the second that picked
    // the pair.
    EXPECT_EQ(start.now, clock.now());
    EXPECT_EQ(start.nowTm.hour, 8);
    EXPECT_EQ(start.nowTm.sec, 37);
    EXPECT_TRUE(reg.writes.empty());
}

TEST(BeginCounter, RandomPairAndItsExitVoice)
{
    MemoryRegistry reg;
    auto &key = reg.keys[kProgramKey];
    key["random"] = 1;
    key["replace"] = 1;
    key["waveplay"] = 1;
    key["usewave"] = std::string("1110000000");
    key["wavedir"] = std::string("/v");
    // A stored right of 8 shows that the random pick replaces the configured character in the
    // settings returned.
    key["right"] = 8;
    reg.keys[kExitSoundKey][""] = std::string("old");
    FakeClock clock;
    clock.set(clock.at(2026, 12, 16, 8, 0, 37));
    const CounterStart start = BeginCounter(reg, clock, "/prog/");
    // 37 mod 10 is 7, and the mask walks that back to 2; left is 37 div 6 = 6. The exit voice
    // below is then chosen for 2, not for 7 or the stored 8.
    EXPECT_EQ(start.settings.right, 2);
    EXPECT_EQ(start.settings.left, 6);
    EXPECT_EQ(ExitSoundValue(reg), *ExitVoicePath(2, 37, "/v", "1110000000"));
    // Six values were put in above, so a seventh would mean that the load or the pick had stored
    // something.
    EXPECT_EQ(reg.keys[kProgramKey].size(), 6u) << "the settings are not written";
}

TEST(BeginCounter, ReplaceOnlyWhenExactlyOne)
{
    MemoryRegistry reg;
    reg.keys[kProgramKey]["replace"] = 2;
    reg.keys[kExitSoundKey][""] = std::string("old");
    FakeClock clock(1'800'000'000);
    BeginCounter(reg, clock, "/prog/");
    EXPECT_EQ(ExitSoundValue(reg), "old");
}

TEST(BeginCounter, WrongTypeRaises)
{
    MemoryRegistry reg;
    reg.keys[kProgramKey]["right"] = std::string("3");
    FakeClock clock(1'800'000'000);
    // A wrong type passes out of BeginCounter, unlike a refused write of the exit sound, which it
    // absorbs.
    EXPECT_THROW(BeginCounter(reg, clock, "/prog/"), RegistryError);
}

TEST(Birthday, NobodyOnAnOrdinaryDay)
{
    EXPECT_FALSE(CheckBirthday(OrdinaryDay(), 1, {0, 1}));
}

TEST(Birthday, FixedPairStaysAndTheLeftCharacterNamesHer)
{
    for (int b = 0; b < kCharacterCount; ++b) {
        // With random at 0 the pair comes back as given, even when b is 3 and both places hold the
        // same character. CallNames is indexed by the left character first and the birthday
        // character second; here both are b.
        const auto birthday = CheckBirthday(BirthdayOf(b), 0, {3, b});
        ASSERT_TRUE(birthday) << b;
        EXPECT_EQ(birthday->character, b);
        EXPECT_EQ(birthday->pair.right, 3);
        EXPECT_EQ(birthday->pair.left, b);
        EXPECT_EQ(birthday->name, CallNames[b][b]) << "her own word for herself";
        EXPECT_EQ(birthday->colour, CharacterRows[b].colour);
    }
}

TEST(Birthday, WithRandomTheBirthdayCharacterSpeaks)
{
    const int b = 5;
    const LocalTime day = BirthdayOf(b);

    // She already stands on the left, so the two change places: {2, 5} becomes {5, 2}. The name is
    // the one used by the new left character, 2.
    const auto swapped = CheckBirthday(day, 1, {2, b});
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->pair.right, b);
    EXPECT_EQ(swapped->pair.left, 2);
    EXPECT_EQ(swapped->name, CallNames[2][b]);

    // She is in neither place, so she takes the right one and 2 drops out: {2, 7} becomes {5, 7},
    // and 7 names her.
    const auto moved = CheckBirthday(day, 1, {2, 7});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->pair.right, b);
    EXPECT_EQ(moved->pair.left, 7);
    EXPECT_EQ(moved->name, CallNames[7][b]);

    const auto already = CheckBirthday(day, 1, {b, 7});
    ASSERT_TRUE(already);
    EXPECT_EQ(already->pair.right, b);
    EXPECT_EQ(already->pair.left, 7);

    // Only a random of exactly 1 lets the pair change; with 2 the notice still appears, but {2, 7}
    // stays.
    const auto notExactlyOne = CheckBirthday(day, 2, {2, 7});
    ASSERT_TRUE(notExactlyOne);
    EXPECT_EQ(notExactlyOne->pair.right, 2);
}

struct ElapsedCase {
    const char *name;
    std::int64_t seconds;
    const char *text;
};

class ElapsedTest : public testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTest, Text)
{
    const std::int64_t now = 1'800'000'000;
    const ElapsedCase &c = GetParam();
    // The previous launch is passed as the record's 32-bit time. now is below 2147483648, so the
    // cast loses nothing for these rows; a negative seconds puts the last launch in the future.
    EXPECT_EQ(ElapsedText(now, static_cast<std::int32_t>(now - c.seconds)), c.text);
}

// The text grows coarser with the span: nothing below a minute, minutes below an hour, hours and
// minutes below a day, then days with hours, and from ten days on days alone. In the rows of a day
// or more the day count equals (seconds - 1) div 86400, so 864000 gives 9 and 864001 gives 10.
// 863999 is 9 days and 86399 seconds, which hold 23 whole hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElapsedTest,
    testing::Values(ElapsedCase{"FiftyNineSeconds", 59, ""}, ElapsedCase{"OneMinute", 60, "1分"},
                    ElapsedCase{"JustUnderAnHour", 3599, "59分"},
                    ElapsedCase{"OneHour", 3600, "1時間0分"},
                    ElapsedCase{"JustUnderADay", 86399, "23時間59分"},
                    // Exact multiples of a day count one day less.
                    ElapsedCase{"ExactlyOneDay", 86400, "0日"},
                    ElapsedCase{"OneDayOneHour", 90000, "1日と1時間"},
                    ElapsedCase{"ExactlyTwoDays", 172800, "1日"},
                    ElapsedCase{"NineDaysTwentyThreeHours", 863999, "9日と23時間"},
                    ElapsedCase{"ExactlyTenDays", 864000, "9日"},
                    ElapsedCase{"JustOverTenDays", 864001, "10日"},
                    ElapsedCase{"TenDaysNoHours", 864001 + 5 * 3600, "10日"},
                    ElapsedCase{"ClockSetBack", -3600, ""}, ElapsedCase{"SameSecond", 0, ""}),
    [](const testing::TestParamInfo<ElapsedCase> &info) { return info.param.name; });

TEST(Elapsed, NoPreviousLaunch)
{
    // A last time of 0 stands for no launch yet; without that rule the span would be counted from
    // 1970.
    EXPECT_EQ(ElapsedText(1'800'000'000, 0), "");
    EXPECT_EQ(ElapsedText(1'800'000'000, -5), "");
}

TEST(Elapsed, CountsOnAcrossThe2038Wrap)
{
    const std::int64_t wrap = std::int64_t(1) << 31; // 2038-01-19 03:14:08 UTC
    // Times from 2^31 on must still be told apart after passing through the 32-bit record. The
    // spans are 90000 seconds, then 120 + 1 = 121 with both sides of the wrap involved, then 7200
    // + 3600 = 10800, which is three hours.
    EXPECT_EQ(ElapsedText(wrap + 90000, ToRecordTime(wrap)), "1日と1時間");
    EXPECT_EQ(ElapsedText(wrap + 120, ToRecordTime(wrap - 1)), "2分");
    EXPECT_EQ(ElapsedText(wrap + 7200, ToRecordTime(wrap - 3600)), "3時間0分");
    EXPECT_EQ(ElapsedText(wrap + 100, 0), "") << "no previous launch";
}

// The span is 2147483648 + 5000 - 5001 = 2147483647 seconds; 24855 days take 2147472000 of them,
// and the rest is less than a day.
TEST(Elapsed, LongerThanThe32BitRange)
{
    // The longest span a 32-bit lastTime reaches, read after 2038 against early 1970: no
    // overflow, a plain day count.
    EXPECT_EQ(ElapsedText((std::int64_t(1) << 31) + 5000, 5001), "24855日");
}

TEST(LaunchNumber, TextsAndStyles)
{
    // The rows stand on both sides of each change of style. Up to five digits the number is bold
    // at full size; six digits lose the bold and one point; seven or more lose two points and move
    // down by one. A count of 0 reads as the first launch, just like 1.
    struct Row {
        std::uint32_t count;
        const char *text;
        const char *tail;
        bool bold;
        int smaller;
        int down;
    } rows[] = {
        {0, "初めて", "の起動です", true, 0, 0},
        {1, "初めて", "の起動です", true, 0, 0},
        {2, "2", "回目の起動です", true, 0, 0},
        {99999, "99999", "回目の起動です", true, 0, 0},
        {100000, "100000", "回目の起動です", false, 1, 0},
        {999999, "999999", "回目の起動です", false, 1, 0},
        {1000000, "1000000", "回目の起動です", false, 2, 1},
        {4294967295u, "4294967295", "回目の起動です", false, 2, 1},
    };
    for (const Row &r : rows) {
        const LaunchNumber n = LaunchNumberText(r.count);
        EXPECT_EQ(n.count, r.text) << r.count;
        EXPECT_EQ(n.tail, r.tail) << r.count;
        EXPECT_EQ(n.bold, r.bold) << r.count;
        EXPECT_EQ(n.pointsSmaller, r.smaller) << r.count;
        EXPECT_EQ(n.moveDown, r.down) << r.count;
    }
}

TEST(LaunchDate, Format)
{
    LocalTime t;
    t.year = 126;
    t.mon = 0;
    t.mday = 5;
    // The expected text shows the conversions: 1900 + 126, month 0 as 01, and the day padded to
    // two digits.
    EXPECT_EQ(LaunchDateText(t), "2026/01/05");
}

// The tests fill start by hand instead of calling BeginCounter, so settings they leave alone keep
// the TSettings defaults. at sets now and nowTm together; setting one without the other would let
// the texts mix two moments.
class ComposeTest : public testing::Test {
  protected:
    FakeClock clock;
    CounterStart start;

    void at(int y, int m, int d, int h, int mi, int s)
    {
        start.now = clock.at(y, m, d, h, mi, s);
        clock.toLocal(start.now, start.nowTm);
    }
};

TEST_F(ComposeTest, FirstLaunchShowsTheWelcome)
{
    // On a birthday the third line would carry the notice instead of the welcome, so the date is
    // searched for in the profiles.
    const LocalTime ordinary = OrdinaryDay();
    at(2026, ordinary.mon + 1, ordinary.mday, 12, 0, 7);
    const TLaunchRecord record = NewLaunchRecord(start.now);
    const CounterTexts texts = ComposeCounterTexts(start, record, clock);
    EXPECT_EQ(texts.number.count, "初めて");
    EXPECT_EQ(texts.number.tail, "の起動です");
    EXPECT_EQ(texts.line3.kind, ThirdLine::Kind::Welcome);
    EXPECT_EQ(texts.line3.lead, "いらっしゃいませ。Melﾎﾟﾌﾟﾗへようこそ。");
    // Only the year is compared, since the month and day depend on the birthday table.
    EXPECT_EQ(texts.date.substr(0, 5), "2026/");
    EXPECT_EQ(texts.pair.right, 0);
    EXPECT_EQ(texts.pair.left, 1);
}

TEST_F(ComposeTest, LaterLaunchShowsDateNumberAndElapsedTime)
{
    const LocalTime ordinary = OrdinaryDay();
    at(2026, ordinary.mon + 1, ordinary.mday, 21, 30, 0);
    TLaunchRecord record;
    // One second before local midnight: a date taken in another time zone, or rounded up, could
    // show a different day.
    record.firstTime = static_cast<std::int32_t>(clock.at(2025, 3, 4, 23, 59, 59));
    record.count = 42;
    // 90000 seconds are 86400 + 3600, hence one day and one hour in the third line.
    record.lastTime = static_cast<std::int32_t>(start.now - 90000);
    start.settings.right = 4;
    start.settings.left = 7;
    const CounterTexts texts = ComposeCounterTexts(start, record, clock);
    EXPECT_EQ(texts.date, "2025/03/04");
    EXPECT_EQ(texts.number.count, "42");
    EXPECT_EQ(texts.line3.kind, ThirdLine::Kind::Elapsed);
    EXPECT_EQ(texts.line3.lead, "前回は");
    EXPECT_EQ(texts.line3.middle, "1日と1時間");
    EXPECT_EQ(texts.line3.tail, "前に起動されました");
    // The expected message comes from SelectMessage itself, so what is tested is that the right
    // pair, time and names are handed on, not the wording.
    const MessageChoice expected =
        SelectMessage(4, 7, start.nowTm, start.settings.name1, start.settings.name2);
    EXPECT_EQ(texts.message.msgIndex, expected.msgIndex);
    EXPECT_EQ(texts.message.line1, expected.line1);
}

// The clock at its ends, on days without a birthday: local midnight of 1970-01-01 (before 0 in
// Tokyo), and past the last second the record's 32-bit times hold.
TEST_F(ComposeTest, DateAndElapsedLinesAtTheClocksEnds)
{
    const std::int64_t wrap = std::int64_t(1) << 31;
    // In the fifth row the span is 3 * 86400 - 3600 = 255600 seconds, two days and 23 hours, with
    // both times past the wrap. In the last it is 3600 + 7200 = 10800 seconds, three hours across
    // it.
    struct Row {
        std::int64_t now;
        std::int64_t first;
        std::int64_t last; // 0: no launch yet
        const char *date;
        const char *elapsed; // "" for the welcome line
    } rows[] = {
        {clock.at(1970, 1, 1, 0, 0, 0), clock.at(1970, 1, 1, 0, 0, 0), 0, "1970/01/01", ""},
        {0, 0, 0, "1970/01/01", ""},
        {wrap, wrap, 0, "2038/01/19", ""},
        {wrap, wrap - 1, wrap - 1, "2038/01/19", ""},
        {wrap + 3 * 86400, wrap, wrap + 3600, "2038/01/19", "2日と23時間"},
        {wrap + 3600, clock.at(2026, 12, 16, 8, 0, 0), wrap - 7200, "2026/12/16", "3時間0分"},
    };
    for (const Row &r : rows) {
        start.now = r.now;
        clock.toLocal(start.now, start.nowTm);
        TLaunchRecord record = NewLaunchRecord(r.first);
        // The fourth row has a count of 9 and a previous launch one second ago, yet expects the
        // welcome: an empty elapsed text leads to that line, not only a first launch.
        record.count = r.last ? 9 : 1;
        record.lastTime = ToRecordTime(r.last);
        const CounterTexts texts = ComposeCounterTexts(start, record, clock);
        EXPECT_EQ(texts.date, r.date) << r.now;
        EXPECT_EQ(texts.line3.middle, r.elapsed) << r.now;
        EXPECT_EQ(texts.line3.kind,
                  *r.elapsed ? ThirdLine::Kind::Elapsed : ThirdLine::Kind::Welcome)
            << r.now;
    }
}

TEST_F(ComposeTest, BirthdayReplacesTheElapsedTimeAndPicksTheSpeaker)
{
    const int b = 8;
    const LocalTime day = BirthdayOf(b);
    at(2026, day.mon + 1, day.mday, 19, 0, 3);
    TLaunchRecord record = NewLaunchRecord(start.now - 1000);
    record.count = 3;
    // Ten minutes since the last launch would normally give an elapsed text, so the birthday line
    // below has really replaced one.
    record.lastTime = static_cast<std::int32_t>(start.now - 600);
    start.settings.random = 1;
    start.settings.right = 1;
    start.settings.left = b;
    // The pair {1, 8} is swapped to {8, 1}, so 1 is now on the left and her word for 8 appears in
    // the notice.
    const CounterTexts texts = ComposeCounterTexts(start, record, clock);
    EXPECT_EQ(texts.line3.kind, ThirdLine::Kind::Birthday);
    EXPECT_EQ(texts.line3.lead, "今日は");
    EXPECT_EQ(texts.line3.middle, CallNames[1][b]);
    EXPECT_EQ(texts.line3.tail, " の誕生日です☆");
    EXPECT_EQ(texts.line3.colour, CharacterRows[b].colour);
    EXPECT_EQ(texts.pair.right, b);
    EXPECT_EQ(texts.pair.left, 1);
    // The message must be chosen for the pair after the birthday change, with 8 on the right, not
    // for the pair in the settings.
    const MessageChoice expected =
        SelectMessage(b, 1, start.nowTm, start.settings.name1, start.settings.name2);
    EXPECT_EQ(texts.message.msgIndex, expected.msgIndex);
}

TEST(BirthdayAndExitVoice, TheExitVoiceStaysWithThePickedSpeaker)
{
    const int b = 8;
    MemoryRegistry reg;
    auto &key = reg.keys[kProgramKey];
    key["random"] = 1;
    key["replace"] = 1;
    key["wavedir"] = std::string("/v");
    reg.keys[kExitSoundKey][""] = std::string("old");
    FakeClock clock;
    const LocalTime day = BirthdayOf(b);
    clock.set(clock.at(2026, day.mon + 1, day.mday, 19, 0, 43)); // picks right 3, left 7
    // The order matters: BeginCounter stores the exit voice for the picked 3, and only afterwards
    // does ComposeCounterTexts put 8 on the right. It changes the pair in the texts, not the
    // stored sound. usewave is absent, so the default mask of ten ones applies, as in the expected
    // path.
    const CounterStart start = BeginCounter(reg, clock, "/prog/");
    ASSERT_EQ(start.settings.right, 3);
    const CounterTexts texts = ComposeCounterTexts(start, NewLaunchRecord(start.now), clock);
    EXPECT_EQ(texts.pair.right, b);
    EXPECT_EQ(ExitSoundValue(reg), *ExitVoicePath(3, 43, "/v", "1111111111"));
}

// One real file on disk serves as the installed voice. waveplay is set to 1 because its default of
// 0 would keep each voice silent; usewave keeps its default, with all characters in use.
class VoiceToPlayTest : public testing::Test {
  protected:
    TempDir dir;
    PosixFileSystem files;
    TSettings settings;
    static constexpr int kSpeaker = 2;

    void SetUp() override
    {
        std::filesystem::create_directories(dir.file("WAVE/NOON"));
        dir.write("WAVE/NOON/TEST0001.wav", "RIFF");
        settings.wavedir = dir.file("WAVE");
        settings.waveplay = 1;
    }
};

TEST_F(VoiceToPlayTest, AnInstalledVoiceOfTheSpeakerPlays)
{
    EXPECT_EQ(VoiceToPlay(settings, kSpeaker, "\\NOON\\TEST0001.wav", files),
              dir.file("WAVE/NOON/TEST0001.wav"));
    settings.waveplay = 7;
    EXPECT_TRUE(VoiceToPlay(settings, kSpeaker, "\\NOON\\TEST0001.wav", files))
        << "any nonzero waveplay";
}

TEST_F(VoiceToPlayTest, NothingToPlay)
{
    EXPECT_FALSE(VoiceToPlay(settings, kSpeaker, "", files));
    EXPECT_FALSE(VoiceToPlay(settings, kSpeaker, "\\NOON\\MISSING1.wav", files));
    // Each case changes a copy in one respect only, so the refusal can be traced to that one
    // setting.
    TSettings off = settings;
    off.waveplay = 0;
    EXPECT_FALSE(VoiceToPlay(off, kSpeaker, "\\NOON\\TEST0001.wav", files));
    TSettings notInUse = settings;
    // Position 2, the speaker's, holds "0". The same mask and file work for speaker 3 below, so
    // the refusal comes from the speaker passed in.
    notInUse.usewave = "1101111111";
    EXPECT_FALSE(VoiceToPlay(notInUse, kSpeaker, "\\NOON\\TEST0001.wav", files));
    EXPECT_TRUE(VoiceToPlay(notInUse, 3, "\\NOON\\TEST0001.wav", files))
        << "the speaker's position decides, not the configured right character's";
}

TEST_F(VoiceToPlayTest, AnythingButARegularFileIsNoFile)
{
    std::filesystem::create_directories(dir.file("WAVE/NOON/FOLDER01.wav"));
    // A pipe exists as a path, but opening one for reading can wait for a writer, so a plain
    // existence check is not enough here. The missing-voice check is looser: there, a folder in a
    // file's place counts as present.
    ASSERT_EQ(mkfifo(dir.file("WAVE/NOON/PIPE0001.wav").c_str(), 0600), 0);
    // The link is followed to what it points at, a character device, so a .wav name does not make
    // it a regular file.
    std::filesystem::create_symlink("/dev/null", dir.file("WAVE/NOON/DEVICE01.wav"));
    for (const char *entry :
         {"\\NOON\\FOLDER01.wav", "\\NOON\\PIPE0001.wav", "\\NOON\\DEVICE01.wav"})
        EXPECT_FALSE(VoiceToPlay(settings, kSpeaker, entry, files)) << entry;
}

TEST_F(VoiceToPlayTest, APathOverTheLimitCountsAsMissing)
{
    // An existing file whose full path takes 260 code page 932 bytes.
    std::string folder = dir.path() + "/";
    const std::size_t tail = std::string("/NOON/TEST0001.wav").size();
    // The folder name is padded so that folder and tail make exactly 260 bytes; the tail takes 18.
    // This needs a temporary path short enough to leave room for at least two letters.
    folder += std::string(260 - folder.size() - tail, 'd');
    std::filesystem::create_directories(folder + "/NOON");
    std::ofstream(folder + "/NOON/TEST0001.wav") << "RIFF";
    settings.wavedir = folder;
    EXPECT_FALSE(VoiceToPlay(settings, kSpeaker, "\\NOON\\TEST0001.wav", files));
    settings.wavedir = folder.substr(0, folder.size() - 1);
    // Renaming the folder keeps the same file and takes one byte off the path, so its length is
    // all that differs between the two results.
    std::filesystem::rename(folder, settings.wavedir);
    EXPECT_TRUE(VoiceToPlay(settings, kSpeaker, "\\NOON\\TEST0001.wav", files))
        << "259 bytes still play";
}

TEST(VoiceSteps, TheSequenceTable)
{
    // Steps run from 0, nothing played yet, through 1 and 2 for the two voices, to 3 for done. A
    // normal run goes 0 to 1 on Started, stays at 1 on Completed while the pause begins, goes to 2
    // on the next Started and to 3 on the last Completed. A failure during a voice, or nothing to
    // play at step 0 or 1, goes straight to 3.
    struct Row {
        const char *name;
        int step;
        VoiceEvent event;
        int next;
        bool startPause;
        // Set when the sequence ends early, by a failure or with nothing to play, so that no pause
        // can bring on another voice; the regular end after the second voice leaves it false.
        bool stopPause;
    } rows[] = {
        {"first voice started", 0, VoiceEvent::Started, 1, false, false},
        {"nothing to play first", 0, VoiceEvent::NothingToPlay, 3, false, true},
        {"first voice done", 1, VoiceEvent::Completed, 1, true, false},
        {"second voice started", 1, VoiceEvent::Started, 2, false, false},
        {"nothing to play second", 1, VoiceEvent::NothingToPlay, 3, false, true},
        {"second voice done", 2, VoiceEvent::Completed, 3, false, false},
        {"first voice failed", 1, VoiceEvent::Failed, 3, false, true},
        {"second voice failed", 2, VoiceEvent::Failed, 3, false, true},
        {"completion when done", 3, VoiceEvent::Completed, 3, false, false},
        {"completion before any play", 0, VoiceEvent::Completed, 0, false, false},
    };
    for (const Row &r : rows) {
        // The result depends only on the step and event passed in, so the rows can run in any
        // order. A completion at step 0 or 3 changes nothing, which lets a late or stray one be
        // ignored.
        const VoiceStep s = NextVoiceStep(r.step, r.event);
        EXPECT_EQ(s.playStep, r.next) << r.name;
        EXPECT_EQ(s.startPause, r.startPause) << r.name;
        EXPECT_EQ(s.stopPause, r.stopPause) << r.name;
    }
}
