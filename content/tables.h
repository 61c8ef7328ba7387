#pragma once
// The characters' fixed tables (kCharacterCount of them), read-only and shared by the whole
// program: per character a message table (greeting lines, voice entries and pose codes, each with a
// date or time condition), a row of pose frame numbers with her colour and exit voices, a profile,
// and the words with which each character names the others. Every table is indexed by the character
// index 0..kCharacterCount - 1; callers bring an index into that range first.
//
// In: a character index and the local time. Out: the eligible messages, the image frame for a
// pose, the voices, the profile texts. Texts are UTF-8 and always encodable in code page 932; an
// absent text is the empty string.

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int kCharacterCount = 10;

// What makes a message entry eligible (the entry's kind field).
enum MessageKind : std::int32_t {
    mkEnd = -1,   // never eligible; ends a table and holds the fallback message
    mkHours = 0,  // param1 first hour, param2 last hour, both inclusive; param1 > param2 wraps
    mkDate = 1,   // param1 month * 100 + day, param2 time band
    mkSeason = 2, // param1 0: any day of August, param2 time band; 1: the festival moments
    mkWeekday = 3 // param1 weekday 0 = Sunday .. 6, param2 time band
};

// Time bands of param2: 9..11, 12..17, 18..21 and 22..23 o'clock. Hours 0..8 are in no band.
enum TimeBand : std::int32_t { tbMorning = 0, tbAfternoon = 1, tbEvening = 2, tbLate = 3 };

// Pose codes: which frame of the character's row a message shows.
enum PoseCode : std::int32_t {
    pcStandard = 0,
    pcAlternate = 1,
    pcWork = 2, // one of three work frames, changing every two seconds of the clock
    pcFestival = 3,
    pcSummer = 4,
    pcSolo1 = 5, // pcSolo1..pcSolo4: the speaker's own extra frames; the companion stands
    pcSolo2 = 6,
    pcSolo3 = 7,
    pcSolo4 = 8
};

struct TMessageEntry {
    std::int32_t kind;   // a MessageKind; any other value is never eligible
    std::int32_t param1; // meaning by kind, see MessageKind
    std::int32_t param2;
    std::int32_t pose[3];   // PoseCode values; the one at (second of the clock) mod 3 is used
    std::string_view line1; // first greeting line; "%1" stands for the surname, "%2" the given name
    std::string_view line2; // second line; empty for a one-line greeting
    std::string_view voice1; // voice entry played first, e.g. "\NOON\YUK00101.wav"; may be empty
    std::string_view voice2; // voice entry played after the first; empty = none
};

// One character's messages: entries[0..count-1] in table order, then entries[count], the mkEnd
// entry whose lines are the fallback shown when nothing else is eligible.
struct MessageTable {
    const TMessageEntry *entries;
    std::size_t count;

    const TMessageEntry &operator[](std::size_t index) const { return entries[index]; }
    const TMessageEntry &endEntry() const { return entries[count]; }
};

struct TCharacterRow {
    std::uint32_t colour;           // red in the lowest byte, then green, then blue; top byte 0
    std::int32_t frames[11];        // image index per pose position (see FramesForPose)
    std::string_view exitVoices[5]; // used entries first; the first empty one ends the list
};

struct TCharacterProfile {
    std::string_view fullName; // family name, a blank, given name
    std::string_view hintName; // the short name
    std::int32_t birthMonth;   // 1..12
    std::int32_t birthDay;     // 1..31
    std::string_view bloodType;
    std::int32_t heightCm;
    std::string_view measurements;
    std::string_view personality;
};

extern const MessageTable MessageTables[kCharacterCount];
extern const TCharacterRow CharacterRows[kCharacterCount];
extern const TCharacterProfile CharacterProfiles[kCharacterCount];
// CallNames[speaker][subject]: the word with which speaker names subject; the diagonal holds each
// speaker's word for herself.
extern const std::string_view CallNames[kCharacterCount][kCharacterCount];

// The voice sub-folders, in this order. Installing and removing voices creates and empties
// exactly these; no shipped entry points into OPEN.
constexpr std::string_view VoiceFolders[8] = {"EVENT", "MOVE",  "NIGHT", "NOON",
                                              "OPEN",  "SBEVT", "TEL",   "WORK"};

constexpr std::uint32_t RgbColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red | (green << 8) | (blue << 16);
}

// Whether entry is eligible at the local time given by month 1..12, day of month 1..31, hour
// 0..23 and weekday 0 = Sunday .. 6. The mkEnd entry and unknown kinds never are.
bool IsEligible(const TMessageEntry &entry, int month, int day, int hour, int weekday);

// Image indices of the speaker (right) and the companion (left) for one pose.
struct PoseFrames {
    int right;
    int left;
};

// The frames a pose code selects at second 0..60 of the clock, each character from her own row.
// pcWork picks work variant (second / 2) mod 3 for both; pcSolo1..pcSolo4 show the speaker's
// extra frame and the companion's standard frame. A code outside 0..8 shows both standing.
PoseFrames FramesForPose(int poseCode, int second, const TCharacterRow &right,
                         const TCharacterRow &left);

// Number of leading non-empty exit voices of row, 0..5.
int ExitVoiceCount(const TCharacterRow &row);
