/*
 * Holds the fixed data of the ten characters and the rules that read it: whether a message fits a
 * given local time, which frame the right and left character show for a pose, and how many exit
 * voices a character has. The tables share one character order, and in CallNames the row speaks
 * and the column is spoken of, so the diagonal is her word for herself. Frame numbers in a row
 * must stay below that character's kSpriteFrameCount. The functions keep no state.
 */
#include "content/tables.h"

// Pose frames per row: positions 0 standing, 1 blinking, 2..4 the three work variants,
// 5 festival clothes, 6 summer clothes, 7..10 the extra frames of pcSolo1..pcSolo4. A character
// without a picture for a position points it at one she has.
const TCharacterRow CharacterRows[kCharacterCount] = {
    {RgbColour(220, 135, 115),
     {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0},
     {"\\MOVE\\YUK90001.wav", "\\MOVE\\YUK90002.wav", "\\MOVE\\YUK90003.wav",
      "\\MOVE\\YUK90004.wav", ""}},
    {RgbColour(220, 135, 115),
     {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0},
     {"\\MOVE\\KOH90001.wav", "\\MOVE\\KOH90002.wav", "\\MOVE\\KOH90003.wav",
      "\\MOVE\\KOH90004.wav", ""}},
    {RgbColour(129, 136, 223),
     {0, 1, 2, 3, 4, 0, 5, 6, 7, 8, 9},
     {"\\MOVE\\KAE90001.wav", "\\MOVE\\KAE90002.wav", "\\MOVE\\KAE90003.wav",
      "\\MOVE\\KAE90004.wav", "\\MOVE\\KAE90005.wav"}},
    {RgbColour(247, 203, 123),
     {0, 1, 2, 2, 2, 3, 4, 0, 0, 0, 0},
     {"\\MOVE\\MAS90001.wav", "\\MOVE\\MAS90002.wav", "\\MOVE\\MAS90003.wav", "", ""}},
    {RgbColour(88, 84, 148),
     {0, 1, 2, 3, 4, 0, 5, 0, 0, 0, 0},
     {"\\MOVE\\HIN90001.wav", "\\MOVE\\HIN90002.wav", "\\MOVE\\HIN90003.wav",
      "\\MOVE\\HIN90004.wav", "\\MOVE\\HIN90005.wav"}},
    {RgbColour(117, 50, 49),
     {0, 1, 2, 2, 2, 0, 3, 4, 0, 0, 0},
     {"\\MOVE\\CHI90001.wav", "\\MOVE\\CHI90002.wav", "\\MOVE\\CHI90003.wav",
      "\\MOVE\\CHI90004.wav", "\\MOVE\\CHI90005.wav"}},
    {RgbColour(88, 84, 148),
     {0, 1, 2, 2, 2, 0, 0, 3, 4, 0, 0},
     {"\\MOVE\\RYO90001.wav", "\\MOVE\\RYO90002.wav", "\\MOVE\\RYO90003.wav",
      "\\MOVE\\RYO90004.wav", ""}},
    {RgbColour(114, 168, 24),
     {0, 1, 0, 0, 0, 2, 0, 3, 0, 0, 0},
     {"\\MOVE\\YOS90001.wav", "\\MOVE\\YOS90002.wav", "\\MOVE\\YOS90003.wav",
      "\\MOVE\\YOS90004.wav", "\\MOVE\\YOS90005.wav"}},
    {RgbColour(220, 135, 115),
     {0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0},
     {"\\MOVE\\MAR90001.wav", "\\MOVE\\MAR90002.wav", "\\MOVE\\MAR90003.wav",
      "\\MOVE\\MAR90004.wav", "\\MOVE\\MAR90005.wav"}},
    {RgbColour(233, 50, 79),
     {0, 1, 0, 0, 0, 0, 0, 2, 3, 0, 0},
     {"\\MOVE\\SAY90001.wav", "\\MOVE\\SAY90002.wav", "", "", ""}},
};

// Row n is the same character as row n of CharacterRows and of CallNames; reorder them together.
const TCharacterProfile CharacterProfiles[kCharacterCount] = {
    {"白石 ゆかり", "ゆかり", 10, 3, "A型", 160, "84/58/85", "おっとり世話好き"},
    {"白石 小春", "小春", 3, 25, "O型", 150, "ひ・み・つっ！", "元気ないたずらっ子"},
    {"水城 楓", "楓", 11, 21, "AB型", 157, "…秘密", "物静かな読書家"},
    {"桐谷 雅美", "雅美", 7, 7, "B型", 165, "86/58/87", "面倒見のいい姉御肌"},
    {"朝倉 ひなた", "ひなた", 8, 10, "O型", 158, "測ってないっす", "まっすぐな熱血少女"},
    {"柊 千里", "千里", 2, 9, "A型", 155, "お答えできません", "厳しくも根は優しい"},
    {"鷹宮 遼", "遼", 1, 18, "B型", 172, "78/57/82", "クールな料理人"},
    {"藤波 良枝", "良枝", 5, 5, "O型", 163, "87/60/88", "のんびり屋の癒し系"},
    {"森川 まりん", "まりん", 6, 14, "A型", 150, "な、ないしょです…", "恥ずかしがり屋"},
    {"桜庭 沙也加", "沙也加", 12, 11, "AB型", 156, "乙女の秘密ですわ", "誇り高いお嬢様"},
};

// clang-format off
const std::string_view CallNames[kCharacterCount][kCharacterCount] = {
    {"私", "小春", "楓ちゃん", "雅美さん", "ひなたちゃん", "千里ちゃん", "遼さん", "良枝さん",
     "まりんちゃん", "沙也加ちゃん"},
    {"お姉ちゃん", "あたし", "楓ちゃん", "雅美さん", "ひなたちゃん", "千里さん", "遼さん",
     "良枝さん", "まりん", "沙也加ちゃん"},
    {"ゆかりさん", "小春ちゃん", "私", "雅美さん", "朝倉さん", "柊さん", "鷹宮さん", "藤波さん",
     "まりんちゃん", "桜庭さん"},
    {"ゆかり", "小春", "楓", "うち", "ひなた", "千里", "遼", "良枝姉さん", "まりん", "お嬢"},
    {"ゆかり先輩", "小春", "楓先輩", "雅美さん", "自分", "千里先輩", "遼さん", "良枝さん",
     "まりん", "沙也加先輩"},
    {"ゆかりさん", "小春さん", "水城さん", "桐谷さん", "朝倉さん", "私", "鷹宮さん", "藤波さん",
     "森川さん", "桜庭さん"},
    {"ゆかり", "小春ちゃん", "楓ちゃん", "雅美", "ひなた", "千里", "僕", "良枝さん", "まりん",
     "沙也加"},
    {"ゆかりちゃん", "小春ちゃん", "楓ちゃん", "雅美ちゃん", "ひなたちゃん", "千里ちゃん",
     "遼ちゃん", "私", "まりんちゃん", "沙也加ちゃん"},
    {"ゆかりさん", "小春ちゃん", "楓さん", "雅美さん", "ひなたさん", "千里さん", "遼さん",
     "良枝さん", "わたし", "沙也加さん"},
    {"ゆかりさん", "小春さん", "楓さん", "雅美さん", "ひなたさん", "千里さん", "遼さん",
     "良枝さん", "まりんさん", "わたくし"},
};
// clang-format on

namespace {

bool InTimeBand(std::int32_t band, int hour)
{
    // Both ends of a band count, so tbMorning lasts until 11:59. Hours 0 to 8 belong to no band,
    // and an unknown band matches no hour.
    switch (band) {
    case tbMorning:
        return hour >= 9 && hour <= 11;
    case tbAfternoon:
        return hour >= 12 && hour <= 17;
    case tbEvening:
        return hour >= 18 && hour <= 21;
    case tbLate:
        return hour >= 22 && hour <= 23;
    default:
        return false;
    }
}

// The three festival moments: the summer festival evening, the last hours of the year and the
// first morning of the new one.
bool IsFestivalMoment(int month, int day, int hour)
{
    return (month == 8 && day == 15 && hour >= 18 && hour <= 21) ||
           (month == 12 && day == 31 && hour >= 22 && hour <= 23) ||
           (month == 1 && day == 1 && hour >= 9 && hour <= 11);
}

} // namespace

bool IsEligible(const TMessageEntry &entry, int month, int day, int hour, int weekday)
{
    switch (entry.kind) {
    case mkHours:
        // A range whose start is after its end runs over midnight: 22 to 3 takes 22, 23 and 0 to
        // 3. Equal ends give that single hour.
        if (entry.param1 <= entry.param2) {
            return entry.param1 <= hour && hour <= entry.param2;
        }
        return hour >= entry.param1 || hour <= entry.param2;
    case mkDate:
        // param1 holds the date as month * 100 + day: 1231 gives month 12 and day 31. The % 100 on
        // the month drops any digits in front, so 20231231 matches the same day in any year.
        return month == (entry.param1 / 100) % 100 && day == entry.param1 % 100 &&
               InTimeBand(entry.param2, hour);
    case mkSeason:
        if (entry.param1 == 0) {
            return month == 8 && InTimeBand(entry.param2, hour);
        }
        // For festival moments param2 is not read, since the hours are part of the moment. A
        // param1 other than 0 or 1 matches nothing.
        return entry.param1 == 1 && IsFestivalMoment(month, day, hour);
    case mkWeekday:
        return weekday == entry.param1 && InTimeBand(entry.param2, hour);
    default:
        return false;
    }
}

PoseFrames FramesForPose(int poseCode, int second, const TCharacterRow &right,
                         const TCharacterRow &left)
{
    switch (poseCode) {
    case pcStandard:
    case pcAlternate:
        // The pose code itself is the position in frames, so renumbering these two codes would
        // change the picture.
        return {right.frames[poseCode], left.frames[poseCode]};
    case pcWork: {
        // The work pose changes every two seconds: seconds 0 and 1 give position 2, 2 and 3 give
        // 3, 4 and 5 give 4, then it starts over. Adding 3 before the last % 3 keeps a negative
        // second within positions 2 to 4.
        const int position = 2 + (second / 2 % 3 + 3) % 3;
        return {right.frames[position], left.frames[position]};
    }
    case pcFestival:
        return {right.frames[5], left.frames[5]};
    case pcSummer:
        return {right.frames[6], left.frames[6]};
    case pcSolo1:
    case pcSolo2:
    case pcSolo3:
    case pcSolo4:
        // The solo codes must run from 5 to 8 for poseCode + 2 to reach positions 7 to 10. The
        // left character stays in her standing frame.
        return {right.frames[poseCode + 2], left.frames[0]};
    default:
        return {right.frames[0], left.frames[0]};
    }
}

int ExitVoiceCount(const TCharacterRow &row)
{
    int count = 0;
    // Counting stops at the first empty name, so voices must fill a row from the front without
    // gaps. The bound is tested first, which keeps a row with five voices from being read past its
    // end.
    while (count < 5 && !row.exitVoices[count].empty()) {
        ++count;
    }
    return count;
}
