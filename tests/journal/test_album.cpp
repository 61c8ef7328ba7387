// The album's hints, read back as a reader reads them and held against the selection: the days
// and hours a hint names are exactly those at which its greeting is a candidate (for the birthday
// notices, exactly the days on which it is shown), over every date of a leap year with every
// weekday and every hour.

#include "content/tables.h"
#include "counter/logic/counterlogic.h"
#include "counter/logic/selectmessage.h"
#include "journal/logic/album.h"

#include <gtest/gtest.h>

#include <bitset>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int kDaysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The parts of the day as a Japanese reader takes them, hours inclusive.
struct DayPart {
    std::string word;
    int first, last;
};
const DayPart kDayParts[] = {{"深夜", 0, 3}, {"早朝", 4, 5},   {"朝", 6, 8},     {"午前", 9, 11},
                             {"昼", 12, 13}, {"午後", 14, 16}, {"夕方", 17, 18}, {"夜", 19, 23}};

// A set of moments a hint names: on the days it names (month and day of month 0 for any, weekday
// -1 for any), the hours set in hours.
struct Moments {
    int month = 0, day = 0, weekday = -1;
    std::bitset<24> hours;
};

bool Holds(const std::vector<Moments> &when, int month, int day, int weekday, int hour)
{
    for (const Moments &m : when) {
        if ((m.month == 0 || m.month == month) && (m.day == 0 || m.day == day) &&
            (m.weekday < 0 || m.weekday == weekday) && m.hours[std::size_t(hour)])
            return true;
    }
    return false;
}

std::vector<std::string> Split(const std::string &text, const std::string &separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// "9時台", "9時〜11時台", "23時〜翌1時台", each optionally after a part of the day and "の"
// whose hours must hold all of the span. Nothing for any other text. A span over midnight is read
// as the same hours on every day, so it is only allowed where every day is meant.
std::optional<std::bitset<24>> ParseHours(const std::string &text, bool everyDay)
{
    static const std::regex span(
        "^(?:(深夜|早朝|朝|午前|昼|午後|夕方|夜)の)?([0-9]+)時(?:〜(翌)?([0-9]+)時)?台$");
    std::smatch m;
    if (!std::regex_match(text, m, span))
        return std::nullopt;
    const int first = std::stoi(m[2]);
    const int last = m[4].matched ? std::stoi(m[4]) : first;
    const bool nextDay = m[3].matched;
    if (first > 23 || last > 23 || (m[4].matched && first == last) || nextDay != (first > last) ||
        (nextDay && !everyDay))
        return std::nullopt;
    std::bitset<24> hours;
    for (int h = first;; h = (h + 1) % 24) {
        hours.set(std::size_t(h));
        if (h == last)
            break;
    }
    if (m[1].matched) {
        for (const DayPart &part : kDayParts) {
            if (part.word != m[1].str())
                continue;
            for (int h = 0; h < 24; ++h) {
                if (hours[std::size_t(h)] && (h < part.first || h > part.last))
                    return std::nullopt;
            }
        }
    }
    return hours;
}

// "12月24日", "大みそか" (31 December), "元日" (1 January), "8月の毎日" or "日曜日".
std::optional<Moments> ParseDays(const std::string &text)
{
    static const std::regex date("^([0-9]+)月([0-9]+)日$");
    static const std::regex month("^([0-9]+)月の毎日$");
    static const std::regex weekday("^(日|月|火|水|木|金|土)曜日$");
    static const std::string weekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};
    Moments days;
    std::smatch m;
    if (text == "大みそか") {
        days.month = 12;
        days.day = 31;
    } else if (text == "元日") {
        days.month = 1;
        days.day = 1;
    } else if (std::regex_match(text, m, date)) {
        days.month = std::stoi(m[1]);
        days.day = std::stoi(m[2]);
        if (days.month < 1 || days.month > 12 || days.day < 1 || days.day > kDaysIn[days.month - 1])
            return std::nullopt;
    } else if (std::regex_match(text, m, month)) {
        days.month = std::stoi(m[1]);
        if (days.month < 1 || days.month > 12)
            return std::nullopt;
    } else if (std::regex_match(text, m, weekday)) {
        for (int w = 0; w < 7; ++w)
            days.weekday = weekdays[w] == m[1].str() ? w : days.weekday;
    } else {
        return std::nullopt;
    }
    return days;
}

// A hint read as a reader reads it: hours alone (every day); days, "、" and hours; days, "、" and
// "〇〇の誕生日" (all day); or a list of days each directly followed by its hours, parted by
// "、". Nothing for a text of any other form.
std::optional<std::vector<Moments>> ParseHint(const std::string &hint, std::string *birthdayOf)
{
    const std::vector<std::string> parts = Split(hint, "、");
    if (parts.size() == 1) {
        const std::optional<std::bitset<24>> hours = ParseHours(parts[0], true);
        if (!hours)
            return std::nullopt;
        Moments every;
        every.hours = *hours;
        return std::vector<Moments>{every};
    }
    if (parts.size() == 2) {
        std::optional<Moments> days = ParseDays(parts[0]);
        static const std::regex birthday("^(.+)の誕生日$");
        std::smatch m;
        if (days && std::regex_match(parts[1], m, birthday)) {
            if (birthdayOf)
                *birthdayOf = m[1];
            days->hours.set();
            return std::vector<Moments>{*days};
        }
        if (days) {
            const std::optional<std::bitset<24>> hours =
                ParseHours(parts[1], days->month == 0 && days->weekday < 0);
            if (!hours)
                return std::nullopt;
            days->hours = *hours;
            return std::vector<Moments>{*days};
        }
    }
    static const std::regex dayThenHours("^([0-9]+月[0-9]+日|大みそか|元日)([0-9].*)$");
    std::vector<Moments> moments;
    for (const std::string &part : parts) {
        std::smatch m;
        if (!std::regex_match(part, m, dayThenHours))
            return std::nullopt;
        std::optional<Moments> days = ParseDays(m[1]);
        const std::optional<std::bitset<24>> hours = ParseHours(m[2], false);
        if (!days || !hours)
            return std::nullopt;
        days->hours = *hours;
        moments.push_back(*days);
    }
    return moments;
}

LocalTime At(int month, int day, int weekday, int hour)
{
    LocalTime tm;
    tm.mon = month - 1;
    tm.mday = day;
    tm.wday = weekday;
    tm.hour = hour;
    return tm;
}

// Calls visit(month, day, weekday, hour) for every date of a leap year with every weekday.
template <typename Visit> void ForEveryMoment(Visit visit)
{
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= kDaysIn[month - 1]; ++day)
            for (int weekday = 0; weekday < 7; ++weekday)
                for (int hour = 0; hour < 24; ++hour)
                    visit(month, day, weekday, hour);
}

} // namespace

TEST(AlbumHints, ReadBackTheyNameExactlyTheMomentsOfTheirGreeting)
{
    int hints = 0;
    for (int c = 0; c < kCharacterCount; ++c) {
        const MessageTable &table = MessageTables[c];
        std::vector<std::optional<std::vector<Moments>>> read;
        for (std::size_t i = 0; i < table.count; ++i) {
            const std::string hint = EntryHint(table[i]);
            read.push_back(ParseHint(hint, nullptr));
            EXPECT_TRUE(read.back().has_value())
                << "character " << c << " entry " << i << ": a hint of no known form: " << hint;
        }
        std::vector<int> wrong(table.count, 0);
        std::vector<std::string> firstWrong(table.count);
        ForEveryMoment([&](int month, int day, int weekday, int hour) {
            const Candidates candidates = CollectCandidates(table, At(month, day, weekday, hour));
            std::vector<bool> candidate(table.count, false);
            for (int k = 0; k < candidates.count; ++k)
                candidate[std::size_t(candidates.index[k])] = true;
            for (std::size_t i = 0; i < table.count; ++i) {
                if (!read[i] || Holds(*read[i], month, day, weekday, hour) == candidate[i])
                    continue;
                if (wrong[i]++ == 0)
                    firstWrong[i] =
                        std::to_string(month) + "/" + std::to_string(day) + " weekday " +
                        std::to_string(weekday) + " " + std::to_string(hour) +
                        (candidate[i] ? "h: heard, not in the hint" : "h: in the hint, not heard");
            }
        });
        for (std::size_t i = 0; i < table.count; ++i) {
            EXPECT_EQ(wrong[i], 0)
                << "character " << c << " entry " << i << " \"" << EntryHint(table[i])
                << "\": " << wrong[i] << " moments wrong, first " << firstWrong[i];
            ++hints;
        }
    }
    for (int c = 0; c < kCharacterCount; ++c) {
        const std::string hint = BirthdayHint(c);
        std::string name;
        const std::optional<std::vector<Moments>> read = ParseHint(hint, &name);
        ASSERT_TRUE(read.has_value()) << "a hint of no known form: " << hint;
        EXPECT_EQ(name, CharacterProfiles[c].hintName);
        int wrong = 0;
        ForEveryMoment([&](int month, int day, int weekday, int hour) {
            const std::optional<Birthday> birthday =
                CheckBirthday(At(month, day, weekday, hour), 0, CharacterPair{0, 1});
            wrong +=
                Holds(*read, month, day, weekday, hour) != (birthday && birthday->character == c);
        });
        EXPECT_EQ(wrong, 0) << hint;
        ++hints;
    }
    EXPECT_EQ(hints, 215);
}

// The reading itself: each form of hint names the moments a reader takes from it, and a text
// that says less than it should, or says it loosely, is not read at all.
TEST(AlbumHints, TheReadingTakesEachFormAsAReaderDoes)
{
    const auto hoursOf = [](const std::string &hint, int month, int day, int weekday) {
        std::bitset<24> hours;
        const std::optional<std::vector<Moments>> read = ParseHint(hint, nullptr);
        for (int h = 0; read && h < 24; ++h)
            hours[std::size_t(h)] = Holds(*read, month, day, weekday, h);
        return hours.to_string();
    };
    // Hour 23 is the leftmost digit, hour 0 the rightmost.
    EXPECT_EQ(hoursOf("朝の6時〜8時台", 3, 3, 2), "000000000000000111000000");
    EXPECT_EQ(hoursOf("21時台", 3, 3, 2), "001000000000000000000000");
    EXPECT_EQ(hoursOf("23時〜翌1時台", 3, 3, 2), "100000000000000000000011");
    EXPECT_EQ(hoursOf("12月24日、18時〜21時台", 12, 24, 2), "001111000000000000000000");
    EXPECT_EQ(hoursOf("12月24日、18時〜21時台", 12, 25, 3), std::string(24, '0'));
    EXPECT_EQ(hoursOf("日曜日、午前の9時〜11時台", 5, 4, 0), "000000000000111000000000");
    EXPECT_EQ(hoursOf("日曜日、午前の9時〜11時台", 5, 5, 1), std::string(24, '0'));
    EXPECT_EQ(hoursOf("8月15日18時〜21時台、大みそか22時〜23時台、元日9時〜11時台", 1, 1, 4),
              "000000000000111000000000");
    EXPECT_EQ(hoursOf("6月14日、まりんの誕生日", 6, 14, 5), std::string(24, '1'));
    for (const char *loose :
         {"夜（21〜21時）", "朝（6〜9時）", "9〜11時", "夜の17時〜19時台", "朝の6時〜9時台",
          "23時〜0時台", "21時〜21時台", "12月31日、22時〜翌1時台", "お祭りの日",
          "8月15日の夜、大みそかの夜ふけ、元日の午前中", "2月30日、9時台"}) {
        EXPECT_FALSE(ParseHint(loose, nullptr).has_value()) << loose;
    }
}
