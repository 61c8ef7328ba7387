// The choice of the greeting: candidates in table order, the second of the minute choosing the
// entry, the pose and the work variant, the fallback, and the name substitution.

#include "content/cp932.h"
#include "counter/logic/selectmessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two texts are not empty, so a fallback to this entry gives a two-line greeting, and its
// three poses are 0, which is frame position 0 in both rows.
constexpr TMessageEntry kEnd = {mkEnd, 0, 0, {0, 0, 0}, "zzz", "asleep", "", ""};

// A message table built in the test: the given entries, then the end entry.
struct Table {
    std::vector<TMessageEntry> entries;

    explicit Table(std::vector<TMessageEntry> list) : entries(std::move(list))
    {
        entries.push_back(kEnd);
    }
    // The count leaves out the end entry, so an index equal to the count means the fallback. The
    // view points into the vector, so the Table must outlive it.
    MessageTable view() const { return {entries.data(), entries.size() - 1}; }
};

// Both hours are inclusive: Hours(10, 10) is a candidate during the whole of hour 10.
TMessageEntry Hours(int first, int last, std::string_view line1, std::string_view line2 = "",
                    int pose0 = 0, int pose1 = 0, int pose2 = 0)
{
    return {mkHours, first, last, {pose0, pose1, pose2}, line1, line2, "\\NOON\\TEST0001.wav", ""};
}

// Rows whose frame at position i is 10 + i (speaker) and 30 + i (companion).
TCharacterRow Row(int base)
{
    TCharacterRow row{};
    for (int i = 0; i < 11; ++i) {
        row.frames[i] = base + i;
    }
    return row;
}

// Month is given as 1 to 12 and stored as 0 to 11, as in struct tm.
LocalTime At(int hour, int second, int month = 5, int day = 12, int weekday = 2)
{
    LocalTime t;
    t.hour = hour;
    t.sec = second;
    t.mon = month - 1;
    t.mday = day;
    t.wday = weekday;
    return t;
}

// Different bases let one frame number tell both the row and the position: 15 is the speaker at
// position 5, 35 the companion at position 5.
const TCharacterRow kRight = Row(10);
const TCharacterRow kLeft = Row(30);

} // namespace

TEST(SelectMessage, NoCandidateFallsBackToTheEndEntry)
{
    // Hour 3 lies in neither 9 to 11 nor 18 to 21, so the index becomes the count, 2.
    const Table table({Hours(9, 11, "morning", "line"), Hours(18, 21, "evening")});
    const MessageChoice choice =
        SelectMessage(table.view(), kRight, kLeft, At(3, 0), "山田", "太郎");
    EXPECT_EQ(choice.msgIndex, 2);
    EXPECT_EQ(choice.line1, "zzz");
    EXPECT_EQ(choice.line2, "asleep");
    EXPECT_FALSE(choice.oneLine);
    EXPECT_EQ(choice.rightImage, 10);
    EXPECT_EQ(choice.leftImage, 30);
}

TEST(SelectMessage, SingleCandidateIsChosenAtEverySecond)
{
    const Table table({Hours(0, 5, "night"), Hours(9, 11, "morning"), Hours(12, 13, "noon")});
    // With one candidate the second is taken mod 1, which is 0 throughout.
    for (int second = 0; second < 60; ++second) {
        EXPECT_EQ(SelectMessage(table.view(), kRight, kLeft, At(10, second), "", "").msgIndex, 1)
            << "second " << second;
    }
}

TEST(SelectMessage, SecondPicksAmongCandidatesInTableOrderAndPicksThePose)
{
    // Entry 1 is out of its hours on purpose: a position among the candidates then differs from
    // the table index. With four candidates, 37 mod 4 = 1 and 38 mod 4 = 2.
    const Table table({Hours(9, 11, "a"), Hours(12, 13, "not now"), Hours(8, 10, "b"),
                       Hours(10, 10, "c", "", pcStandard, pcSummer, pcFestival),
                       Hours(10, 12, "d")});
    // Candidates at 10:00 are entries 0, 2, 3 and 4; second 37 takes position 1, entry 2 ...
    EXPECT_EQ(SelectMessage(table.view(), kRight, kLeft, At(10, 37), "", "").msgIndex, 2);
    // ... and second 38 position 2, entry 3, whose pose at position 38 mod 3 = 2 is pcFestival.
    const MessageChoice choice = SelectMessage(table.view(), kRight, kLeft, At(10, 38), "", "");
    EXPECT_EQ(choice.msgIndex, 3);
    EXPECT_EQ(choice.rightImage, 15);
    EXPECT_EQ(choice.leftImage, 35);
}

TEST(SelectMessage, ThreeCandidatesAtSecond37TakeTheSecondWithItsSecondPose)
{
    // 37 mod 3 = 1 picks both the entry and its pose. The neighbouring poses differ from pcWork,
    // so a wrong pick would show in the frames.
    const Table table({Hours(9, 11, "a", "", pcStandard, pcStandard, pcStandard),
                       Hours(10, 10, "b", "", pcStandard, pcWork, pcSummer),
                       Hours(10, 12, "c", "", pcStandard, pcStandard, pcStandard)});
    const MessageChoice choice = SelectMessage(table.view(), kRight, kLeft, At(10, 37), "", "");
    EXPECT_EQ(choice.msgIndex, 1);
    // pcWork at second 37: variant (37 div 2) mod 3 = 0, position 2 in both rows.
    EXPECT_EQ(choice.rightImage, 12);
    EXPECT_EQ(choice.leftImage, 32);
}

TEST(SelectMessage, SoloPoseKeepsTheCompanionStanding)
{
    // All three poses are the same, so the second has no influence. The speaker takes position 7
    // (10 + 7), the companion stays at position 0.
    const Table table({Hours(0, 23, "solo", "", pcSolo1, pcSolo1, pcSolo1)});
    const MessageChoice choice = SelectMessage(table.view(), kRight, kLeft, At(14, 20), "", "");
    EXPECT_EQ(choice.rightImage, 17);
    EXPECT_EQ(choice.leftImage, 30);
}

TEST(SelectMessage, OneLineLayoutFollowsTheTableTextNotTheExpandedText)
{
    // Both entries are candidates, so second 0 takes the first and second 1 the other. The other
    // has a second line in the table which becomes empty once the empty name is put in, yet the
    // layout stays two-line.
    const Table table({Hours(0, 23, "%2さん", ""), Hours(0, 23, "%1", "%1")});
    const MessageChoice single = SelectMessage(table.view(), kRight, kLeft, At(8, 0), "", "太郎");
    EXPECT_EQ(single.line1, "太郎さん");
    EXPECT_TRUE(single.oneLine);
    const MessageChoice emptied = SelectMessage(table.view(), kRight, kLeft, At(8, 1), "", "太郎");
    EXPECT_EQ(emptied.line2, "");
    EXPECT_FALSE(emptied.oneLine);
}

TEST(SelectMessage, CandidatesBeyondTheTwentyFourthAreIgnored)
{
    std::vector<TMessageEntry> entries(30, Hours(0, 23, "always"));
    const Table table(entries);
    // 59 tells the limit apart: 59 mod 24 is 11, while all 30 entries would give 59 mod 30 = 29.
    EXPECT_EQ(SelectMessage(table.view(), kRight, kLeft, At(12, 59), "", "").msgIndex, 59 % 24);
    for (int second = 0; second < 60; ++second) {
        EXPECT_LT(SelectMessage(table.view(), kRight, kLeft, At(12, second), "", "").msgIndex, 24);
    }
}

TEST(SelectMessage, ShippedTablesGreetWithTheNamesOrShowTheSleeper)
{
    // ゆかり at 5 o'clock has exactly one greeting; まりん at 3 o'clock is asleep.
    const MessageChoice early = SelectMessage(0, 1, At(5, 42), "山田", "太郎");
    EXPECT_EQ(early.msgIndex, 0);
    EXPECT_EQ(early.line1, "おはようございます、太郎さん");
    const MessageChoice night = SelectMessage(8, 0, At(3, 42), "山田", "太郎");
    EXPECT_EQ(night.msgIndex, static_cast<int>(MessageTables[8].count));
    EXPECT_EQ(night.line1, MessageTables[8].endEntry().line1);
    EXPECT_EQ(night.line2, MessageTables[8].endEntry().line2);
    EXPECT_EQ(night.rightImage, 0);
}

TEST(ExpandNames, ReplacesOnlyPercentOneAndTwo)
{
    struct Case {
        std::string_view text, expected;
    };
    // A percent sign not followed by 1 or 2 is copied and scanning goes on at the next character,
    // so "%%1" still replaces its tail. Only one digit is read, so "%12" is the first name and
    // then a 2.
    const Case cases[] = {
        {"%1%2", "山田太郎"}, {"%2さん、%1くん", "太郎さん、山田くん"},
        {"100%", "100%"},     {"%", "%"},
        {"%3と%a", "%3と%a"}, {"%%1", "%山田"},
        {"%12", "山田2"},     {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ExpandNames(c.text, "山田", "太郎"), c.expected) << c.text;
    }
    EXPECT_EQ(ExpandNames("%1さん", "", ""), "さん");
}

TEST(ExpandNames, LongResultIsCutAtACharacterBoundaryWithin127Bytes)
{
    // Each kana takes 3 bytes in UTF-8 but 2 in CP932, and the limit counts CP932 bytes. 1 + 63 *
    // 2 = 127 fills it exactly; substr counts UTF-8 bytes, hence 63 * 3.
    std::string seventyKana;
    for (int i = 0; i < 70; ++i) {
        seventyKana += "あ";
    }
    const std::string cut = ExpandNames("x%1", seventyKana, "");
    EXPECT_EQ(Cp932Length(cut), 127u);
    EXPECT_EQ(cut, "x" + seventyKana.substr(0, 63 * 3));

    // Without the leading x, 63 kana make 126 bytes and a 64th would make 128, so one byte stays
    // unused rather than holding half a character.
    const std::string even = ExpandNames("%1", seventyKana, "");
    EXPECT_EQ(Cp932Length(even), 126u);
    EXPECT_TRUE(EncodeCp932(even).has_value());

    // The limit applies to the whole result, not to each name: 100 + 27 = 127.
    EXPECT_EQ(ExpandNames("%1%2", std::string(100, 'a'), std::string(100, 'b')),
              std::string(100, 'a') + std::string(27, 'b'));
}
