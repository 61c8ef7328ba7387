#pragma once
// The greeting album: per character, every greeting of her message table in table order and her
// birthday notice, each either heard (with the first time it was shown) or still to be found,
// with a hint of when it can be heard. The fallback lines shown when nothing else is eligible
// (the characters asleep) are not part of it.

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
    std::string hint;     // when it can be heard, e.g. "8月の夜"; never the line itself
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

// When an entry can be heard, in Japanese: its time of day, month, date or weekday.
std::string EntryHint(const TMessageEntry &entry);
// When a character's birthday notice can be seen: her birthday.
std::string BirthdayHint(int character);
