#pragma once
// The greeting album: per character, every greeting of her message table in table order and her
// birthday notice, each either heard (with the first time it was shown) or still to be found,
// with a hint of when it can be heard. The fallback lines shown when nothing else is eligible
// (the characters asleep) are not part of it.

#include "counter/logic/counterlogic.h"
#include "journal/logic/journalstats.h"
#include "platform/launchjournal.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TMessageEntry;

struct AlbumItem {
    int entry = 0; // message entry number, or kFirstHeardBirthday for the birthday notice
    bool heard = false;
    CivilDate firstHeard; // local date it was first shown, when heard
    int companion = 0;    // the character beside the speaker that first time
    // The launch it was first shown at, as the journal keeps it: time, pair, greeting entry and
    // birthday character (its voice field is not kept). For a birthday notice the companion
    // beside the speaker and her greeting entry are -1 until asked of the journal
    // (LaunchJournal::birthdayGreeting), and stay -1 when it no longer holds that launch.
    JournalLaunch shown;
    std::string hint; // when it can be heard, e.g. "8月の毎日、18時〜21時台"; never the line
                      // itself and never in brackets (the album shows it in brackets)
};

struct AlbumPage {
    int character = 0;
    std::vector<AlbumItem> items; // the table's greetings in order, then the birthday notice
    int heard = 0;
};

struct Album {
    std::array<AlbumPage, 10> pages;
    int heard = 0;
    int total = 0;
};

// The album of a journal's first-heard list; entries outside a character's table are ignored.
Album BuildAlbum(const std::vector<JournalFirstHeard> &firstHeard);

// The greeting window's texts of the launch shown, as far as the album can know them: the pair,
// the greeting entry in the poses of the launch's second with the player's names put in, and a
// birthday notice in line 3 when one was shown. An entry outside the speaker's table shows her
// fallback lines; an unknown companion (-1) is taken to be the birthday character, or the next
// character when the speaker is the birthday character. The launch lines' other texts are empty.
CounterTexts ReplayTexts(const JournalLaunch &shown, std::string_view name1,
                         std::string_view name2);
// The launch to replay for a heard item: item.shown, for a birthday notice with the companion and
// the greeting beside it asked of journal (left as -1 when it cannot tell).
JournalLaunch ReplayedLaunch(const AlbumItem &item, LaunchJournal &journal);

// When an entry can be heard, in Japanese: exactly the days and hours at which it is eligible.
// Hours read "9時〜11時台" (9:00 to 11:59), "21時台" (one hour) or "23時〜翌1時台" (over midnight),
// with the part of the day in front when a single part holds them all ("朝の6時〜8時台"); days
// read "12月24日、", "8月の毎日、" or "日曜日、" before them; the festival entries name the three
// festival moments with their hours. An entry that is never eligible reads "いつか".
std::string EntryHint(const TMessageEntry &entry);
// When a character's birthday notice can be seen: all day on her birthday,
// "6月14日、まりんの誕生日".
std::string BirthdayHint(int character);
