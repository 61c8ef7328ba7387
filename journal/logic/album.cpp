/*
 * Joins two sources: the message tables decide which items exist, and the journal's first-heard
 * rows only mark them. BuildAlbum first indexes the rows by character and entry, then walks each
 * character's table, turning every entry into a hint and looking up its row through makeItem.
 * Because the tables drive the walk, a row whose entry has no item is never looked up.
 */
#include "journal/logic/album.h"

#include "content/tables.h"

#include <map>
#include <utility>

namespace {

std::string hourRange(int first, int last)
{
    return "（" + std::to_string(first) + "〜" + std::to_string(last) + "時）";
}

// The part of the day around the middle of an hour range; a range over midnight is the small
// hours.
std::string hoursHint(int first, int last)
{
    // A range with first above last runs past midnight and must be caught before middle counts: 22
    // to 2 gives 12, which would read as noon. 5 to 8 gives 6, the morning word.
    const int middle = (first + last) / 2;
    const char *word;
    if (first > last || middle <= 4)
        word = "深夜";
    else if (middle <= 8)
        word = "朝";
    else if (middle <= 10)
        word = "午前中";
    else if (middle <= 13)
        word = "お昼";
    else if (middle <= 17)
        word = "午後";
    else if (middle <= 21)
        word = "夜";
    else
        word = "夜ふけ";
    return word + hourRange(first, last);
}

std::string bandHint(int band)
{
    switch (band) {
    case tbMorning:
        return "午前中" + hourRange(9, 11);
    case tbAfternoon:
        return "午後" + hourRange(12, 17);
    case tbEvening:
        return "夜" + hourRange(18, 21);
    case tbLate:
        return "夜ふけ" + hourRange(22, 23);
    default:
        return "いつか";
    }
}

std::string dateText(int month, int day)
{
    return std::to_string(month) + "月" + std::to_string(day) + "日";
}

struct Heard {
    CivilDate date;
    int companion = 0;
};

AlbumItem makeItem(int entry, std::string hint, const std::map<std::pair<int, int>, Heard> &heard,
                   int character)
{
    AlbumItem item;
    item.entry = entry;
    item.hint = std::move(hint);
    // Without a row the defaults stay. Companion 0 is also a valid character index, so it means
    // something only when heard is set.
    const auto found = heard.find({character, entry});
    if (found != heard.end()) {
        item.heard = true;
        item.firstHeard = found->second.date;
        item.companion = found->second.companion;
    }
    return item;
}

} // namespace

std::string EntryHint(const TMessageEntry &entry)
{
    static const char *const weekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};
    switch (entry.kind) {
    case mkHours:
        return hoursHint(entry.param1, entry.param2);
    case mkDate:
        // param1 holds month times 100 plus day: 815 gives 815 / 100 % 100 = 8 and 815 % 100 = 15.
        return dateText(entry.param1 / 100 % 100, entry.param1 % 100) + "の" +
               bandHint(entry.param2);
    case mkSeason:
        if (entry.param1 == 0)
            return "夏（8月）の" + bandHint(entry.param2);
        // This text names its own times of day, so param2 is not used here.
        return "お祭りの日（8月15日の夜、大みそかの夜ふけ、元日の午前中）";
    case mkWeekday:
        if (entry.param1 >= 0 && entry.param1 < 7)
            return std::string(weekdays[entry.param1]) + "曜日の" + bandHint(entry.param2);
        return "いつか";
    default:
        return "いつか";
    }
}

std::string BirthdayHint(int character)
{
    const TCharacterProfile &p = CharacterProfiles[character];
    return dateText(p.birthMonth, p.birthDay) + "（" + std::string(p.hintName) + "の誕生日）";
}

Album BuildAlbum(const std::vector<JournalFirstHeard> &firstHeard)
{
    std::map<std::pair<int, int>, Heard> heard;
    for (const JournalFirstHeard &f : firstHeard) {
        if (f.character < 0 || f.character >= kCharacterCount || f.companion < 0 ||
            f.companion >= kCharacterCount)
            continue;
        // The row's own offset is added before the day is cut, which gives the local date of that
        // launch. A later row with the same key replaces an earlier one.
        heard[{f.character, f.entry}] = {DateOfDay(LocalDay(f.utc + f.utcOffset)), f.companion};
    }
    Album album;
    for (int c = 0; c < kCharacterCount; ++c) {
        AlbumPage &page = album.pages[std::size_t(c)];
        page.character = c;
        const MessageTable &table = MessageTables[c];
        for (std::size_t i = 0; i < table.count; ++i)
            page.items.push_back(makeItem(int(i), EntryHint(table[i]), heard, c));
        // The birthday's key is -1, so it cannot collide with a table index.
        page.items.push_back(makeItem(kFirstHeardBirthday, BirthdayHint(c), heard, c));
        for (const AlbumItem &item : page.items)
            page.heard += item.heard ? 1 : 0;
        album.heard += page.heard;
        album.total += int(page.items.size());
    }
    return album;
}
