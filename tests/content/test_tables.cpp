// The rules every edit of the character tables must keep: sizes, kinds, byte limits, name
// placeholders, voice entries, poses and the eligibility bound.

#include "content/cp932.h"
#include "content/spriteframes.h"
#include "content/tables.h"
#include "counter/logic/selectmessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Visits the ordinary entries only, character by character in table order. The end entry at index
// count is left out, so tests that must cover it too run their own loop with i <= count.
void ForEachEntry(const std::function<void(int, const TMessageEntry &)> &visit)
{
    for (int c = 0; c < kCharacterCount; ++c) {
        for (std::size_t i = 0; i < MessageTables[c].count; ++i) {
            visit(c, MessageTables[c][i]);
        }
    }
}

// Counts occurrences that do not overlap, because each search resumes behind the last hit. An
// empty what would never move the search forward, so callers must pass at least one character.
int CountOf(std::string_view text, std::string_view what)
{
    int count = 0;
    for (auto pos = text.find(what); pos != std::string_view::npos;
         pos = text.find(what, pos + what.size())) {
        ++count;
    }
    return count;
}

// The picture a pose code shows for the speaker, as a position of her row.
int RowPosition(int poseCode)
{
    // Three codes have fixed places in the row and the others lie two places behind their own
    // value. Position 2 is also what the pose test reads directly to learn whether a character has
    // a work picture, so the two must stay in step.
    switch (poseCode) {
    case pcWork:
        return 2;
    case pcFestival:
        return 5;
    case pcSummer:
        return 6;
    default:
        return poseCode + 2;
    }
}

// Accepts a backslash, a folder from VoiceFolders other than OPEN, a backslash and a file name of
// eight capital letters or digits followed by ".wav" in lower case. With the folder taken off,
// "AB012345.wav" passes with 8 + 4 = 12 characters. The first folder that matches decides the
// result.
bool IsVoiceEntry(std::string_view entry)
{
    for (std::string_view folder : VoiceFolders) {
        const std::string head = "\\" + std::string(folder) + "\\";
        if (folder == "OPEN" || entry.substr(0, head.size()) != head) {
            continue;
        }
        const std::string_view file = entry.substr(head.size());
        // The size is tested first because substr(8) throws on a name shorter than eight
        // characters.
        if (file.size() != 12 || file.substr(8) != ".wav") {
            return false;
        }
        for (char ch : file.substr(0, 8)) {
            if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) {
                return false;
            }
        }
        return true;
    }
    return false;
}

} // namespace

TEST(MessageTables, SizesByCharacterAndByKind)
{
    // These sizes add up to 205, and so do the four totals by kind below (184 + 4 + 16 + 1).
    // Adding or removing an entry therefore means changing one number in each group, while
    // changing an entry's kind touches the totals alone.
    const std::size_t expected[kCharacterCount] = {16, 30, 23, 21, 19, 14, 24, 20, 21, 17};
    for (int c = 0; c < kCharacterCount; ++c) {
        EXPECT_EQ(MessageTables[c].count, expected[c]) << "character " << c;
    }
    int hours = 0, dates = 0, seasons = 0, weekdays = 0;
    ForEachEntry([&](int c, const TMessageEntry &e) {
        hours += e.kind == mkHours;
        dates += e.kind == mkDate;
        seasons += e.kind == mkSeason;
        weekdays += e.kind == mkWeekday;
        EXPECT_NE(e.kind, mkEnd) << "an end entry inside the table of character " << c;
    });
    EXPECT_EQ(hours, 184);
    EXPECT_EQ(dates, 4);
    EXPECT_EQ(seasons, 16);
    EXPECT_EQ(weekdays, 1);
}

TEST(MessageTables, EndEntryHoldsTwoLineFallbackWithoutVoice)
{
    for (int c = 0; c < kCharacterCount; ++c) {
        const TMessageEntry &end = MessageTables[c].endEntry();
        EXPECT_EQ(end.kind, mkEnd) << "character " << c;
        EXPECT_EQ(end.param1, 0);
        EXPECT_EQ(end.param2, 0);
        // The OR of the three codes is 0 only if each of them is 0, so one check covers the whole
        // pose array.
        EXPECT_EQ(end.pose[0] | end.pose[1] | end.pose[2], 0);
        EXPECT_FALSE(end.line1.empty()) << "character " << c;
        EXPECT_FALSE(end.line2.empty()) << "character " << c;
        EXPECT_TRUE(end.voice1.empty());
        EXPECT_TRUE(end.voice2.empty());
    }
}

TEST(MessageTables, VoicesSecondLinesAndNamePlaceholders)
{
    int secondVoices = 0, emptySecondLines = 0, surnames = 0, givenNames = 0;
    ForEachEntry([&](int c, const TMessageEntry &e) {
        EXPECT_FALSE(e.voice1.empty()) << "character " << c << ": " << e.line1;
        secondVoices += !e.voice2.empty();
        emptySecondLines += e.line2.empty();
        for (std::string_view line : {e.line1, e.line2}) {
            surnames += CountOf(line, "%1");
            givenNames += CountOf(line, "%2");
            // Every "%" has to belong to a "%1" or a "%2". A line with "50%" would count one sign
            // against no placeholder and fail, as would a "%3".
            EXPECT_EQ(CountOf(line, "%"), CountOf(line, "%1") + CountOf(line, "%2")) << line;
        }
    });
    // These totals are exact over all tables, so an edit that adds a name to a line, fills an
    // empty second line or drops a second voice has to change the matching number here.
    EXPECT_EQ(secondVoices, 38);
    EXPECT_EQ(emptySecondLines, 86);
    EXPECT_EQ(surnames, 25);
    EXPECT_EQ(givenNames, 38);
    for (int c = 0; c < kCharacterCount; ++c) {
        const TMessageEntry &end = MessageTables[c].endEntry();
        EXPECT_EQ(CountOf(end.line1, "%") + CountOf(end.line2, "%"), 0) << "character " << c;
    }
}

TEST(MessageTables, LinesFitTheirCodePage932Limits)
{
    for (int c = 0; c < kCharacterCount; ++c) {
        // The bound includes index count, so the fallback lines of the end entry must keep the
        // same limits as the ordinary ones.
        for (std::size_t i = 0; i <= MessageTables[c].count; ++i) {
            const TMessageEntry &e = MessageTables[c][i];
            // The length alone would not reveal a character that the code page lacks, since it
            // counts such a character as one byte. Encoding the line proves that each character
            // has a code.
            EXPECT_TRUE(EncodeCp932(e.line1).has_value()) << e.line1;
            EXPECT_TRUE(EncodeCp932(e.line2).has_value()) << e.line2;
            // In full-width characters of two bytes each, the limits are 23 for the first line and
            // 20 for the second. ASCII and half-width kana take one byte each and leave room for
            // more.
            EXPECT_LE(Cp932Length(e.line1), 46u) << e.line1;
            EXPECT_LE(Cp932Length(e.line2), 40u) << e.line2;
        }
    }
}

TEST(MessageTables, NoCharacterRepeatsHerself)
{
    for (int c = 0; c < kCharacterCount; ++c) {
        // The set starts anew for each character, so two characters may share a line. Within one
        // character it spans first lines, second lines and the fallback together. Empty lines are
        // skipped because many entries have no second line and would otherwise count as repeats.
        std::set<std::string_view> seen;
        for (std::size_t i = 0; i <= MessageTables[c].count; ++i) {
            for (std::string_view line : {MessageTables[c][i].line1, MessageTables[c][i].line2}) {
                if (!line.empty()) {
                    EXPECT_TRUE(seen.insert(line).second) << "character " << c << ": " << line;
                }
            }
        }
    }
}

TEST(MessageTables, ParametersAreInRange)
{
    ForEachEntry([](int c, const TMessageEntry &e) {
        SCOPED_TRACE(std::string(e.line1));
        switch (e.kind) {
        case mkHours:
            // Both hours lie within 0 to 23, and no order between them is required: 22 and 4 pass
            // as well as 4 and 22.
            EXPECT_TRUE(e.param1 >= 0 && e.param1 <= 23 && e.param2 >= 0 && e.param2 <= 23);
            break;
        case mkDate:
            // A date is packed as month * 100 + day, so 1231 splits into 1231 / 100 = 12 and 1231
            // % 100 = 31. The second parameter is a time of day from tbMorning to tbLate.
            EXPECT_TRUE(e.param1 / 100 >= 1 && e.param1 / 100 <= 12 && e.param1 % 100 >= 1 &&
                        e.param1 % 100 <= 31);
            EXPECT_TRUE(e.param2 >= tbMorning && e.param2 <= tbLate);
            break;
        case mkSeason:
            EXPECT_TRUE(e.param1 == 0 || e.param1 == 1);
            // The second parameter is held to a time of day only when the first is 0. The pose
            // test ties that value to the summer pose, and the value 1 to the festival pose.
            if (e.param1 == 0) {
                EXPECT_TRUE(e.param2 >= tbMorning && e.param2 <= tbLate);
            }
            break;
        case mkWeekday:
            EXPECT_TRUE(e.param1 >= 0 && e.param1 <= 6);
            EXPECT_TRUE(e.param2 >= tbMorning && e.param2 <= tbLate);
            break;
        default:
            ADD_FAILURE() << "character " << c << " has an entry of kind " << e.kind;
        }
    });
}

TEST(MessageTables, AtMostNineEligibleAtAnyMoment)
{
    // February has 29 days here, so that the leap day is tried too. Each date is combined with all
    // seven weekdays instead of those of one year, which makes the result hold for any year: 366 x
    // 24 x 7 = 61,488 moments for each character.
    const int daysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int c = 0; c < kCharacterCount; ++c) {
        int most = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysIn[month - 1]; ++day) {
                for (int hour = 0; hour < 24; ++hour) {
                    for (int weekday = 0; weekday < 7; ++weekday) {
                        int eligible = 0;
                        for (std::size_t i = 0; i < MessageTables[c].count; ++i) {
                            eligible += IsEligible(MessageTables[c][i], month, day, hour, weekday);
                        }
                        most = std::max(most, eligible);
                    }
                }
            }
        }
        EXPECT_LE(most, 9) << "character " << c;
    }
}

TEST(MessageTables, PoseCodesShowPicturesTheCharacterHas)
{
    std::set<int> workers;
    ForEachEntry([&](int c, const TMessageEntry &e) {
        SCOPED_TRACE(std::string(e.line1));
        for (int code : e.pose) {
            EXPECT_TRUE(code >= pcStandard && code <= pcSolo4);
            EXPECT_NE(code, pcAlternate);
            // The range above would let pcAlternate through, so it is excluded by itself: no entry
            // may list it.
            if (code >= pcWork) {
                // Frame 0 at one of these positions means that the character has no such picture.
                // Codes below pcWork are not looked up in the row.
                EXPECT_NE(CharacterRows[c].frames[RowPosition(code)], 0)
                    << "character " << c << " has no picture for pose " << code;
            }
            if (e.kind == mkSeason) {
                EXPECT_EQ(code, e.param1 == 0 ? pcSummer : pcFestival);
            }
            if (code == pcWork) {
                workers.insert(c);
            }
        }
    });
    // The reverse of the check above: a character whose row has a work picture must list pcWork in
    // at least one entry, or the picture would stay unused by her greetings.
    for (int c = 0; c < kCharacterCount; ++c) {
        if (CharacterRows[c].frames[2] != 0) {
            EXPECT_EQ(workers.count(c), 1u) << "character " << c << " never shows her work";
        }
    }
}

TEST(MessageTables, VoiceEntriesNameDistinctFilesInTheVoiceFolders)
{
    std::set<std::string_view> stems;
    auto check = [&](std::string_view entry) {
        EXPECT_TRUE(IsVoiceEntry(entry)) << entry;
        // The last 12 characters are the file name without its folder, so equal names in two
        // different folders still count as a repeat. One set serves the greetings and the exit
        // voices of all characters, which makes a file name unique over the whole program's
        // tables.
        EXPECT_TRUE(stems.insert(entry.substr(entry.size() - 12)).second) << entry;
    };
    ForEachEntry([&](int, const TMessageEntry &e) {
        check(e.voice1);
        if (!e.voice2.empty()) {
            check(e.voice2);
        }
    });
    for (const TCharacterRow &row : CharacterRows) {
        for (int i = 0; i < ExitVoiceCount(row); ++i) {
            check(row.exitVoices[i]);
        }
    }
}

// Greetings said on a school holiday (New Year's Day, New Year's Eve, any day of the summer
// holidays in August) stay true on it: they do not speak of a school day's lessons, exams or
// duties. Homework and a book from the school library are not bound to a school day.
TEST(MessageTables, HolidayGreetingsNameNoSchoolDay)
{
    // The words are searched as plain substrings, so a longer word that contains one of them fails
    // as well. A new line that may be said on a holiday has to avoid all of them in both its
    // lines.
    const std::string_view schoolDay[] = {"学校", "授業",   "講義",   "登校", "下校",   "通学",
                                          "遅刻", "朝練",   "部活",   "予習", "テスト", "試験",
                                          "給食", "放課後", "生徒会", "先生", "教室",   "休み時間"};
    struct Date {
        int month, day;
    };
    // With the 31 days of August added below, this makes 33 dates. Each is tried at every hour and
    // on every weekday, since the year that decides the weekday is not known.
    std::vector<Date> holidays = {{1, 1}, {12, 31}};
    for (int day = 1; day <= 31; ++day) {
        holidays.push_back({8, day});
    }
    auto saidOnAHoliday = [&](const TMessageEntry &e) {
        for (const Date &date : holidays) {
            for (int hour = 0; hour < 24; ++hour) {
                for (int weekday = 0; weekday < 7; ++weekday) {
                    if (IsEligible(e, date.month, date.day, hour, weekday)) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    ForEachEntry([&](int c, const TMessageEntry &e) {
        // An entry that cannot come up on any of these dates may speak of school freely. Widening
        // an entry's hours or dates can therefore make a line fail that passed before.
        if (!saidOnAHoliday(e)) {
            return;
        }
        for (std::string_view line : {e.line1, e.line2}) {
            for (std::string_view word : schoolDay) {
                EXPECT_EQ(line.find(word), std::string_view::npos)
                    << "character " << c << " speaks of " << word << " on a holiday: " << line;
            }
        }
    });
}

// Lines said at the end of New Year's Eve (22:00 to 23:59) leave the player to see the year out:
// none sends anyone to bed or warns against staying up.
TEST(MessageTables, NewYearsEveGreetingsLetThePlayerSeeTheYearOut)
{
    const std::string_view scolding[] = {"早く寝", "はよ寝", "寝なさい", "夜ふかしは", "夜更かしは",
                                         "体に毒", "成績",   "ダメだよ", "だめですよ"};
    ForEachEntry([&](int c, const TMessageEntry &e) {
        bool said = false;
        for (int weekday = 0; weekday < 7; ++weekday) {
            // 31 December can fall on any weekday, so all seven are tried. One eligible moment in
            // the last two hours is enough to put both lines under the rule.
            said = said || IsEligible(e, 12, 31, 22, weekday) || IsEligible(e, 12, 31, 23, weekday);
        }
        if (!said) {
            return;
        }
        for (std::string_view line : {e.line1, e.line2}) {
            for (std::string_view word : scolding) {
                EXPECT_EQ(line.find(word), std::string_view::npos)
                    << "character " << c << " on New Year's Eve: " << line;
            }
        }
    });
}

// The markets are closed on Sundays and on New Year's Day: a line that can be said then does not
// speak of coming from one.
TEST(MessageTables, NoMarketOnSundaysOrNewYearsDay)
{
    ForEachEntry([&](int c, const TMessageEntry &e) {
        bool said = false;
        for (int hour = 0; hour < 24; ++hour) {
            for (int weekday = 0; weekday < 7; ++weekday) {
                said = said || IsEligible(e, 1, 1, hour, weekday);
            }
            for (int day = 1; day <= 7; ++day) {
                // Weekday 0 is Sunday. Sundays are sampled at every hour on 1 to 7 March, while
                // New Year's Day is tried on all weekdays.
                said = said || IsEligible(e, 3, day, hour, 0);
            }
        }
        for (std::string_view line : {e.line1, e.line2}) {
            EXPECT_FALSE(said && line.find("市場") != std::string_view::npos)
                << "character " << c << ": " << line;
        }
    });
}

namespace {

// The code points of a UTF-8 text that the tables hold (always valid UTF-8).
std::vector<char32_t> CodePoints(std::string_view utf8)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for sequences of
        // 2, 3 and 4 bytes. For 、 (E3 80 81) the lead gives 3, the next byte makes it 0xC0 and the
        // last 0x3001.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            point = point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Full-width punctuation: the CJK symbols (、。「」〜), the full-width forms of the ASCII
// punctuation (！？（）：), the ellipses and the middle dot.
bool IsFullWidthPunctuation(char32_t point)
{
    // From the block FF01 to FF65 the digits, capitals and small letters are cut out, which leaves
    // the punctuation. The end at FF65 lies just before the half-width katakana letters, so the
    // half-width marks ｡ and ､ count here too.
    const bool fullWidthForm =
        point >= 0xFF01 && point <= 0xFF65 && !(point >= 0xFF10 && point <= 0xFF19) &&
        !(point >= 0xFF21 && point <= 0xFF3A) && !(point >= 0xFF41 && point <= 0xFF5A);
    return (point >= 0x3000 && point <= 0x303F) || fullWidthForm || point == 0x2025 ||
           point == 0x2026 || point == 0x30FB;
}

} // namespace

TEST(MessageTables, NoAsciiSpaceBesideFullWidthPunctuation)
{
    // The checker is tried on known texts first, with a space after a mark, a space before one, no
    // space, and a space between the two parts of a name, which is allowed.
    const struct {
        std::string_view text;
        bool stray;
    } cases[] = {
        {"夜ふかしか？ しゃあないなあ", true},
        {"あら 。", true},
        {"おはよう！", false},
        {"白石 ゆかり", false},
    };
    auto hasStraySpace = [](std::string_view text) {
        const std::vector<char32_t> points = CodePoints(text);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Only the ASCII space is looked for. The index tests keep a space at the start or end
            // of the line from reading a neighbour that does not exist.
            if (points[i] == U' ' &&
                ((i > 0 && IsFullWidthPunctuation(points[i - 1])) ||
                 (i + 1 < points.size() && IsFullWidthPunctuation(points[i + 1])))) {
                return true;
            }
        }
        return false;
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hasStraySpace(c.text), c.stray) << c.text;
    }
    for (int c = 0; c < kCharacterCount; ++c) {
        for (std::size_t i = 0; i <= MessageTables[c].count; ++i) {
            for (std::string_view line : {MessageTables[c][i].line1, MessageTables[c][i].line2}) {
                EXPECT_FALSE(hasStraySpace(line)) << "character " << c << ": " << line;
            }
        }
    }
}

// A speaker's prop frame goes with a line that names the prop, so that the picture never
// contradicts the words (a teacup with a party, a watering can where the joke is the scissors in
// her hand).
TEST(MessageTables, PropFramesShowWhatTheLineSpeaksOf)
{
    // A prop is identified by character and pose code together, because the same code stands for a
    // different picture with another character: pcSolo1 is the helmet for character 6 and the
    // bouquet for character 7.
    struct Prop {
        int character;
        int poseCode;
        std::vector<std::string_view> words;
    };
    const Prop props[] = {
        {2, pcSolo2, {"ピアノ", "ノクターン"}},               // 楓 at the keyboard
        {2, pcSolo3, {"猫", "この子"}},                       // 楓 holding the cat
        {2, pcSolo4, {"星", "夜空", "月"}},                   // 楓 under the night sky
        {6, pcSolo1, {"バイク", "ツーリング", "走", "流す"}}, // 遼 with her helmet
        {6,
         pcSolo2,
         {"作", "スープ", "オムライス", "デザート", "ディナー", "夜食"}}, // 遼 at the pan
        {7, pcSolo1, {"花", "水やり", "お店"}}, // 良枝 with bouquet and watering can
        {9, pcSolo1, {"紅茶", "ティータイム"}}, // 沙也加 with her teacup
        {9, pcSolo2, {"日傘", "散歩"}},         // 沙也加 under her parasol
    };
    for (const Prop &prop : props) {
        const MessageTable &table = MessageTables[prop.character];
        for (std::size_t i = 0; i < table.count; ++i) {
            const TMessageEntry &e = table[i];
            // One use of the code among the three poses is enough for the rule to apply, since
            // that pose may be the one drawn with the line.
            if (std::find(std::begin(e.pose), std::end(e.pose), prop.poseCode) ==
                std::end(e.pose)) {
                continue;
            }
            // The prop may be named in either line, and one word of its list suffices.
            const std::string text = std::string(e.line1) + std::string(e.line2);
            const bool named =
                std::any_of(prop.words.begin(), prop.words.end(),
                            [&](std::string_view w) { return text.find(w) != std::string::npos; });
            EXPECT_TRUE(named) << "character " << prop.character << " pose " << prop.poseCode
                               << ": " << text;
        }
    }
}

// Every pose code an entry lists is drawn at some start: the second that picks the entry among
// its candidates also picks the pose, so an entry that always has a multiple of three candidates
// and the same place among them shows one of its three poses only.
TEST(MessageTables, EveryListedPoseIsShownAtSomeStart)
{
    const int daysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int c = 0; c < kCharacterCount; ++c) {
        const MessageTable &table = MessageTables[c];
        // One moment for each distinct candidate list of the year: the choice depends on nothing
        // else but the second.
        std::map<std::vector<int>, LocalTime> moments;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysIn[month - 1]; ++day) {
                for (int weekday = 0; weekday < 7; ++weekday) {
                    for (int hour = 0; hour < 24; ++hour) {
                        LocalTime tm;
                        // LocalTime counts months from 0, so January is stored as 0, while the day
                        // of the month starts at 1.
                        tm.mon = month - 1;
                        tm.mday = day;
                        tm.wday = weekday;
                        tm.hour = hour;
                        const Candidates k = CollectCandidates(table, tm);
                        // emplace keeps the first moment found for a candidate list and ignores
                        // later ones with the same list. That cuts the year's moments down to the
                        // distinct lists before the sixty seconds of each are tried.
                        moments.emplace(std::vector<int>(k.index, k.index + k.count), tm);
                    }
                }
            }
        }
        std::vector<std::set<int>> shown(table.count);
        for (const auto &[candidates, moment] : moments) {
            for (int second = 0; second < 60; ++second) {
                LocalTime tm = moment;
                tm.sec = second;
                const MessageChoice choice =
                    SelectMessage(c, (c + 1) % kCharacterCount, tm, "", "");
                // An index of count or more is no ordinary entry and has no set in shown, so such
                // a choice is passed over.
                if (choice.msgIndex < int(table.count)) {
                    shown[std::size_t(choice.msgIndex)].insert(choice.pose);
                }
            }
        }
        for (std::size_t i = 0; i < table.count; ++i) {
            for (int code : table[i].pose) {
                // An entry that lists the same code more than once needs it shown only once.
                EXPECT_EQ(shown[i].count(code), 1u)
                    << "character " << c << " entry " << i << " never shows pose " << code << ": "
                    << table[i].line1;
            }
        }
    }
}

TEST(CharacterRows, ShippedColoursFramesAndExitVoices)
{
    struct Row {
        std::uint32_t red, green, blue;
        std::vector<int> frames;
        int exitVoices;
    };
    // Each row holds the colour, the eleven frame positions and the number of exit voices. A
    // repeated frame number means that several positions share a picture: character 3 uses frame 2
    // at positions 2, 3 and 4.
    const Row expected[kCharacterCount] = {
        {220, 135, 115, {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0}, 4},
        {220, 135, 115, {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0}, 4},
        {129, 136, 223, {0, 1, 2, 3, 4, 0, 5, 6, 7, 8, 9}, 5},
        {247, 203, 123, {0, 1, 2, 2, 2, 3, 4, 0, 0, 0, 0}, 3},
        {88, 84, 148, {0, 1, 2, 3, 4, 0, 5, 0, 0, 0, 0}, 5},
        {117, 50, 49, {0, 1, 2, 2, 2, 0, 3, 4, 0, 0, 0}, 5},
        {88, 84, 148, {0, 1, 2, 2, 2, 0, 0, 3, 4, 0, 0}, 4},
        {114, 168, 24, {0, 1, 0, 0, 0, 2, 0, 3, 0, 0, 0}, 5},
        {220, 135, 115, {0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 5},
        {233, 50, 79, {0, 1, 0, 0, 0, 0, 0, 2, 3, 0, 0}, 2},
    };
    for (int c = 0; c < kCharacterCount; ++c) {
        const TCharacterRow &row = CharacterRows[c];
        // The colour is packed with red in the lowest byte, then green, then blue: 220, 135 and
        // 115 give 0x7387DC.
        EXPECT_EQ(row.colour, expected[c].red | expected[c].green << 8 | expected[c].blue << 16);
        EXPECT_EQ(std::vector<int>(std::begin(row.frames), std::end(row.frames)),
                  expected[c].frames)
            << "character " << c;
        for (int frame : row.frames) {
            // Frames are numbered from 0, so character 2, whose highest frame is 9, needs at least
            // ten pictures.
            EXPECT_LT(frame, kSpriteFrameCount[c]) << "character " << c;
        }
        EXPECT_EQ(ExitVoiceCount(row), expected[c].exitVoices) << "character " << c;
        // The slots from the count up to the fifth must be empty. The voice test checks those
        // below the count, so together they rule out a gap between two exit voices.
        for (int i = ExitVoiceCount(row); i < 5; ++i) {
            EXPECT_TRUE(row.exitVoices[i].empty()) << "character " << c << " exit voice " << i;
        }
    }
}

TEST(CharacterProfiles, NamesBirthdaysAndCallNames)
{
    const std::string_view fullNames[kCharacterCount] = {
        "白石 ゆかり", "白石 小春", "水城 楓",   "桐谷 雅美",   "朝倉 ひなた",
        "柊 千里",     "鷹宮 遼",   "藤波 良枝", "森川 まりん", "桜庭 沙也加"};
    const int daysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::set<int> birthdays;
    for (int c = 0; c < kCharacterCount; ++c) {
        const TCharacterProfile &p = CharacterProfiles[c];
        EXPECT_EQ(p.fullName, fullNames[c]);
        // The hint name is whatever follows the space in the full name, so "白石 ゆかり" gives "ゆかり".
        EXPECT_EQ(p.hintName, p.fullName.substr(p.fullName.find(' ') + 1));
        // This has to stop the test instead of only recording a failure, because the next line
        // uses birthMonth - 1 as an index into daysIn.
        ASSERT_TRUE(p.birthMonth >= 1 && p.birthMonth <= 12) << "character " << c;
        EXPECT_TRUE(p.birthDay >= 1 && p.birthDay <= daysIn[p.birthMonth - 1]);
        // Month and day form one number, 307 for 7 March, so that two characters clash only when
        // both parts agree.
        EXPECT_TRUE(birthdays.insert(p.birthMonth * 100 + p.birthDay).second)
            << "character " << c << " shares a birthday";
        EXPECT_TRUE(p.heightCm >= 130 && p.heightCm <= 190);
        for (std::string_view text :
             {p.fullName, p.hintName, p.bloodType, p.measurements, p.personality}) {
            EXPECT_FALSE(text.empty()) << "character " << c;
            EXPECT_TRUE(EncodeCp932(text).has_value()) << text;
        }
        // The table of names is full: each character has a name for every subject, herself
        // included.
        for (int subject = 0; subject < kCharacterCount; ++subject) {
            EXPECT_FALSE(CallNames[c][subject].empty()) << c << " names " << subject;
            EXPECT_TRUE(EncodeCp932(CallNames[c][subject]).has_value()) << CallNames[c][subject];
        }
    }
}
