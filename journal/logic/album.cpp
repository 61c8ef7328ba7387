/*
 * Builds the album from the journal's first-heard records and turns a heard item back into texts
 * that can be drawn. BuildAlbum keys the records by character and entry, then walks each message
 * table and looks its entries up, so an item exists with its hint whether heard or not. For a
 * replay, ReplayedLaunch completes a birthday notice from the journal, and its result is what
 * ReplayTexts turns into the pair, greeting and third line.
 */
#include "journal/logic/album.h"

#include "content/tables.h"

#include <map>
#include <utility>

namespace {

// The parts of the day a hint names, each with its hours (inclusive). A span of hours takes the
// word of the part that holds all of it, and no word when it reaches into two parts.
struct DayPart {
    const char *word;
    int first;
    int last;
};
// The parts ascend without gaps from 0 to 23, so an hour lies in exactly one of them and at most
// one can hold a whole span.
constexpr DayPart kDayParts[] = {
    {"深夜", 0, 3}, {"早朝", 4, 5},   {"朝", 6, 8},     {"午前", 9, 11},
    {"昼", 12, 13}, {"午後", 14, 16}, {"夕方", 17, 18}, {"夜", 19, 23},
};

// Hours first..last, both inclusive, as a reader takes them: 「9時〜11時台」 runs from 9:00 to
// 11:59, 「21時台」 is one hour, 「23時〜翌1時台」 runs over midnight.
std::string HourSpan(int first, int last)
{
    if (first == last)
        return std::to_string(first) + "時台";
    return std::to_string(first) + "時〜" + (first > last ? "翌" : "") + std::to_string(last) +
           "時台";
}

// hourSpan with the part of the day in front when one part holds all of it: 「朝の6時〜8時台」.
std::string HoursHint(int first, int last)
{
    // A span over midnight must skip this test: for 23 to 1, 深夜 (0 to 3) would pass, since 0 <= 23
    // and 1 <= 3, though it does not hold 23.
    if (first <= last) {
        for (const DayPart &part : kDayParts) {
            if (part.first <= first && last <= part.last)
                return std::string(part.word) + "の" + HourSpan(first, last);
        }
    }
    return HourSpan(first, last);
}

// The hours of a time band, or nothing for a value that is no band.
std::string BandHint(int band)
{
    switch (band) {
    case tbMorning:
        return HoursHint(9, 11);
    case tbAfternoon:
        return HoursHint(12, 17);
    case tbEvening:
        return HoursHint(18, 21);
    case tbLate:
        return HoursHint(22, 23);
    default:
        return std::string();
    }
}

std::string DateText(int month, int day)
{
    return std::to_string(month) + "月" + std::to_string(day) + "日";
}

struct Heard {
    CivilDate date;
    int companion = 0;
    JournalLaunch shown;
};

// The launch at which f was first shown.
JournalLaunch ShownAt(const JournalFirstHeard &f)
{
    JournalLaunch launch;
    launch.utc = f.utc;
    launch.utcOffset = f.utcOffset;
    // In a birthday record f.character is the one celebrated and f.companion the speaker, so the
    // companion becomes right; left and entry stay -1 until ReplayedLaunch asks the journal.
    if (f.entry == kFirstHeardBirthday) {
        launch.right = f.companion;
        launch.left = -1;
        launch.entry = -1;
        launch.birthday = f.character;
    } else {
        launch.right = f.character;
        launch.left = f.companion;
        launch.entry = f.entry;
    }
    return launch;
}

AlbumItem MakeItem(int entry, std::string hint, const std::map<std::pair<int, int>, Heard> &heard,
                   int character)
{
    AlbumItem item;
    item.entry = entry;
    item.hint = std::move(hint);
    // Without a record the item keeps heard false, and its companion of 0 then names nobody.
    const auto found = heard.find({character, entry});
    if (found != heard.end()) {
        item.heard = true;
        item.firstHeard = found->second.date;
        item.companion = found->second.companion;
        item.shown = found->second.shown;
    }
    return item;
}

} // namespace

JournalLaunch ReplayedLaunch(const AlbumItem &item, LaunchJournal &journal)
{
    // Works on a copy, so the album's item keeps its -1 values and the journal is asked again at
    // each replay.
    JournalLaunch shown = item.shown;
    if (item.entry == kFirstHeardBirthday) {
        if (const std::optional<JournalBirthdayGreeting> beside =
                journal.birthdayGreeting(shown.birthday, shown.right, shown.utc)) {
            shown.left = beside->left;
            shown.entry = beside->entry;
        }
    }
    return shown;
}

CounterTexts ReplayTexts(const JournalLaunch &shown, std::string_view name1, std::string_view name2)
{
    const auto valid = [](int c) { return c >= 0 && c < kCharacterCount; };
    CounterTexts texts;
    const int right = valid(shown.right) ? shown.right : 0;
    int left = shown.left;
    // The substitute always differs from right: a birthday character equal to right is passed
    // over, and the next number wraps from the last character to 0.
    if (!valid(left))
        left = valid(shown.birthday) && shown.birthday != right ? shown.birthday
                                                                : (right + 1) % kCharacterCount;
    texts.pair = CharacterPair{right, left};
    const int count = int(MessageTables[right].count);
    // An entry outside the table, -1 included, becomes count, one past the last entry, which
    // ShowEntry takes as the request for the fallback lines.
    const int entry = shown.entry >= 0 && shown.entry < count ? shown.entry : count;
    const int second = SecondOfDay(shown.utc + shown.utcOffset) % 60;
    texts.message = ShowEntry(right, left, entry, second, name1, name2);
    texts.number = LaunchNumberText(0);
    if (valid(shown.birthday)) {
        texts.birthday = shown.birthday;
        texts.line3 = BirthdayLine(shown.birthday, left);
    } else {
        texts.line3 = ThirdLine{ThirdLine::Kind::Welcome, {}, {}, {}};
    }
    return texts;
}

std::string EntryHint(const TMessageEntry &entry)
{
    static const char *const weekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};
    // For mkHours param2 is the closing hour and not a band, so that case leaves band unused.
    const std::string band = BandHint(entry.param2);
    switch (entry.kind) {
    case mkHours:
        if (entry.param1 >= 0 && entry.param1 <= 23 && entry.param2 >= 0 && entry.param2 <= 23)
            return HoursHint(entry.param1, entry.param2);
        break;
    case mkDate:
        // param1 holds month and day in one number: 1224 gives 1224 / 100 % 100 = 12 and 1224 %
        // 100 = 24.
        if (!band.empty())
            return DateText(entry.param1 / 100 % 100, entry.param1 % 100) + "、" + band;
        break;
    case mkSeason:
        if (entry.param1 == 0 && !band.empty())
            return "8月の毎日、" + band;
        // HourSpan, not HoursHint, keeps 夜の and 午前の out of this list; param2 plays no part here.
        if (entry.param1 == 1)
            return "8月15日" + HourSpan(18, 21) + "、大みそか" + HourSpan(22, 23) + "、元日" +
                   HourSpan(9, 11);
        break;
    case mkWeekday:
        if (entry.param1 >= 0 && entry.param1 < 7 && !band.empty())
            return std::string(weekdays[entry.param1]) + "曜日、" + band;
        break;
    default:
        break;
    }
    return "いつか";
}

// character must lie in 0 to kCharacterCount - 1, as it indexes CharacterProfiles unchecked.
std::string BirthdayHint(int character)
{
    const TCharacterProfile &p = CharacterProfiles[character];
    return DateText(p.birthMonth, p.birthDay) + "、" + std::string(p.hintName) + "の誕生日";
}

Album BuildAlbum(const std::vector<JournalFirstHeard> &firstHeard)
{
    std::map<std::pair<int, int>, Heard> heard;
    for (const JournalFirstHeard &f : firstHeard) {
        if (f.character < 0 || f.character >= kCharacterCount || f.companion < 0 ||
            f.companion >= kCharacterCount)
            continue;
        // The launch's own offset fixes the local date, so a later change of time zone does not
        // move it. A second record with the same key replaces the first.
        heard[{f.character, f.entry}] = {DateOfDay(LocalDay(f.utc + f.utcOffset)), f.companion,
                                         ShownAt(f)};
    }
    Album album;
    for (int c = 0; c < kCharacterCount; ++c) {
        AlbumPage &page = album.pages[std::size_t(c)];
        page.character = c;
        const MessageTable &table = MessageTables[c];
        for (std::size_t i = 0; i < table.count; ++i)
            page.items.push_back(MakeItem(int(i), EntryHint(table[i]), heard, c));
        page.items.push_back(MakeItem(kFirstHeardBirthday, BirthdayHint(c), heard, c));
        for (const AlbumItem &item : page.items)
            page.heard += item.heard ? 1 : 0;
        album.heard += page.heard;
        album.total += int(page.items.size());
    }
    return album;
}
