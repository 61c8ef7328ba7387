#pragma once
// The launch journal service: one row per counted launch, kept beside the launch history so that
// the history view can draw a year of desktop starts and the album can tell which greetings the
// player has heard. RUNTALLY stays the program's record of launches; the journal only adds to it
// and may be missing, damaged or cleared without any effect on the counting.
//
// Every operation reports failure through its result and never throws. Each operation waits a
// bounded time for a journal that another process holds; a journal that cannot be used now (held,
// unreadable, not ours) is tried again at the next operation.

#include <cstdint>
#include <optional>
#include <vector>

// The journal's file in the program folder, beside the launch history.
inline constexpr char kJournalFileName[] = "launch-journal.sqlite3";

// One counted launch as the greeting window showed it.
struct JournalLaunch {
    std::int64_t utc = 0;       // seconds since 1970-01-01 00:00:00 UTC
    std::int32_t utcOffset = 0; // seconds east of UTC of the local time at that launch
    int right = 0;              // the speaker, character index 0..9
    int left = 0;               // the companion, character index 0..9
    int entry = 0;      // number of the speaker's message entry shown; her end entry's number
                        // when the fallback line was shown
    int birthday = -1;  // the character whose birthday notice was shown, -1 for none
    bool voice = false; // a voice of the greeting was played
};

// Launches within one local clock hour: the hour as a count of hours since 1970-01-01 00:00 local
// time (negative before), the number of launches in it, and the earliest and latest of them in
// local seconds since 1970-01-01 00:00.
struct JournalHour {
    std::int64_t hour = 0;
    std::int64_t launches = 0;
    std::int64_t firstLocal = 0;
    std::int64_t lastLocal = 0;
};

// The first time one greeting was shown, and the companion beside the speaker then: entry
// kFirstHeardBirthday stands for the character's birthday notice.
struct JournalFirstHeard {
    int character = 0;
    int entry = 0;
    std::int64_t utc = 0;
    std::int32_t utcOffset = 0;
    int companion = 0;
};
// What the greeting showed beside a birthday notice: the companion beside the speaker and the
// speaker's greeting entry; -1 each when the journal no longer holds that launch.
struct JournalBirthdayGreeting {
    int left = -1;
    int entry = -1;
};
constexpr int kFirstHeardBirthday = -1;

class LaunchJournal {
  public:
    virtual ~LaunchJournal() = default;
    // Adds one launch; false when it could not be stored (the launch is then simply not in the
    // journal).
    virtual bool record(const JournalLaunch &launch) = 0;
    // Marks the launch this object recorded last as one whose voice played; false when it has
    // recorded none or the mark could not be stored.
    virtual bool markVoicePlayed() = 0;
    // Every local hour that holds a launch, in ascending order; nothing when the journal cannot be
    // read now (an empty journal gives an empty list).
    virtual std::optional<std::vector<JournalHour>> launchesByHour() = 0;
    // For every greeting shown at least once (per speaker and entry) and every birthday notice
    // shown, the first time it was shown; nothing when the journal cannot be read now.
    virtual std::optional<std::vector<JournalFirstHeard>> firstHeard() = 0;
    // The greeting beside the first showing of character's birthday notice, said by speaker at
    // utc (as firstHeard gives it); nothing when the journal cannot be read now. It looks among
    // the launches themselves, so a window asks it for the one notice it shows, never for all.
    virtual std::optional<JournalBirthdayGreeting> birthdayGreeting(int character, int speaker,
                                                                    std::int64_t utc) = 0;
    // Empties the journal; false when it could not be emptied (it is then left as it was).
    virtual bool clear() = 0;
    // May be called from any thread: from now on no operation waits for another process's hold
    // on the journal; one that is waiting fails at once.
    virtual void giveUp() = 0;
};
