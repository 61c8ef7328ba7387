#pragma once
// The choice of the greeting at a counter start: which entry of the speaker's message table is
// said, its two lines with the player's names put in, whether it is a one-line greeting, and the
// image frames of both characters. A pure function of the tables, the names and one clock
// reading; the second of the minute is its only source of variety.

#include "content/tables.h"
#include "platform/clock.h"

#include <string>
#include <string_view>

// At most this many entries are candidates at one time; later eligible entries are ignored.
constexpr int kMaxCandidates = 24;

// Longest text, in code page 932 bytes, that ExpandNames returns.
constexpr std::size_t kMaxExpandedBytes = 127;

// The entries of a table eligible at one moment, in table order: index[0..count-1].
struct Candidates {
    int index[kMaxCandidates] = {};
    int count = 0;
};

// The entries of table eligible at now (month, day, hour and weekday), in table order; the
// first kMaxCandidates of them when more are.
Candidates CollectCandidates(const MessageTable &table, const LocalTime &now);

struct MessageChoice {
    int msgIndex = 0;     // the chosen entry; MessageTable::count when the fallback is used
    std::string line1;    // first greeting line, names put in
    std::string line2;    // second greeting line, names put in
    bool oneLine = false; // the entry's second line is empty in the table: the window centres
                          // the first line between the two line places and hides the second
    int pose = 0;         // the pose code shown, the entry's pose at (second mod 3)
    int rightImage = 0;   // image index of the speaker
    int leftImage = 0;    // image index of the companion
};

// Chooses among the candidates of table at now (CollectCandidates): the candidate at
// (second mod count), or the end entry when there is none.
// The pose is the entry's pose at (second mod 3), turned into frames from each character's row.
MessageChoice SelectMessage(const MessageTable &table, const TCharacterRow &rightRow,
                            const TCharacterRow &leftRow, const LocalTime &now,
                            std::string_view name1, std::string_view name2);

// The same for the shipped tables: right is the speaker, left the companion, both 0..9.
MessageChoice SelectMessage(int right, int left, const LocalTime &now, std::string_view name1,
                            std::string_view name2);

// Entry msgIndex (0..count, count for the end entry) of the speaker right's table as shown at
// second 0..59 of the minute beside left: its lines with the names put in and the poses of that
// second. SelectMessage shows its choice through this; a greeting replayed later shows the same.
MessageChoice ShowEntry(int right, int left, int msgIndex, int second, std::string_view name1,
                        std::string_view name2);

// text with every "%1" replaced by name1 and every "%2" by name2; any other "%" stays as it is.
// A result longer than kMaxExpandedBytes code page 932 bytes is cut at the last character
// boundary within that limit.
std::string ExpandNames(std::string_view text, std::string_view name1, std::string_view name2);
