#pragma once
// The launch history: one 64-byte record in the file "RUNTALLY" (little-endian, no header).
//
//   offset 0  int32  firstTime  seconds since 1970 UTC of the first counted launch
//          4  uint32 count      number the next launch gets (launches counted + 1)
//          8  int32  lastTime   seconds since 1970 UTC of the latest launch, 0 = none
//         12  uint32 dayCount   launches on the local day of lastTime
//         16  uint32 dayMax     highest dayCount ever
//         20  44 bytes reserved, carried over unchanged
//
// A missing, unreadable or short (< 64 bytes) file starts a fresh history; of a longer file only
// the first 64 bytes count. Errors are never reported: a launch that cannot be written is simply
// not counted. Writes replace the file atomically, so it is never torn or emptied, and follow the
// file service's rules: a symbolic link stays a link to the updated file, an unreadable file is
// rewritten readable, a folder that refuses new files gets the record written in place. A named
// pipe or device in the file's place is neither read nor written over: the launch then shows a
// fresh history and is not counted.

#include <array>
#include <cstdint>
#include <future>
#include <optional>
#include <string>

class Clock;
class FileSystem;
class Registry;

struct TLaunchRecord {
    std::int32_t firstTime = 0;
    std::uint32_t count = 1;
    std::int32_t lastTime = 0;
    std::uint32_t dayCount = 0;
    std::uint32_t dayMax = 0;
    std::array<std::uint8_t, 44> reserved{};

    bool operator==(const TLaunchRecord &o) const;
};

constexpr std::size_t kLaunchRecordSize = 64;
extern const char kHistoryFileName[]; // "RUNTALLY"

// The 32-bit form of a clock reading as the record stores it (wraps after 2038-01-19 03:14:07 UTC).
std::int32_t ToRecordTime(std::int64_t now);
// The clock reading a stored time stands for, seen from now: of the readings whose 32-bit form is
// stored, the one nearest to now. Times stored after 2038-01-19 03:14:07 UTC (negative once
// wrapped) so read as the years after 2038, and times of a clock set before 1970 stay there; right
// while the stored time lies within 68 years of now.
std::int64_t FromRecordTime(std::int32_t stored, std::int64_t now);
TLaunchRecord NewLaunchRecord(std::int64_t now);
// nullopt when bytes is shorter than 64; otherwise the record of its first 64 bytes.
std::optional<TLaunchRecord> DecodeLaunchRecord(const std::string &bytes);
std::string EncodeLaunchRecord(const TLaunchRecord &r);
// One counted launch at now: count + 1, lastTime = now, dayCount + 1 on the same local date as
// the previous lastTime else 1, dayMax raised to dayCount.
TLaunchRecord UpdateLaunchRecord(const TLaunchRecord &previous, std::int64_t now,
                                 const Clock &clock);

// The record of the file at path, or a new record when there is no usable file.
TLaunchRecord ReadLaunchHistory(const FileSystem &files, const std::string &path, std::int64_t now);
// Replaces the file with the 64 bytes of r; false when it could not be written.
bool WriteLaunchHistory(FileSystem &files, const std::string &path, const TLaunchRecord &r);

// Counts the launch at now in the history file at path: read, update, write, serialised with the
// program's other processes by a lock on its folder (waiting at most a few seconds, then going
// on without it, so a start never hangs). The record is read and updated in the constructor; the
// write, which waits for the disk, runs on a thread of its own so that the greeting can appear
// meanwhile, and the lock is held until it is done. The destructor waits for the write.
// The file service must allow calls from that thread (the POSIX one keeps no state).
class LaunchCounter {
  public:
    LaunchCounter(FileSystem &files, const Clock &clock, const std::string &path, std::int64_t now);
    ~LaunchCounter();
    LaunchCounter(const LaunchCounter &) = delete;
    LaunchCounter &operator=(const LaunchCounter &) = delete;

    const TLaunchRecord &previous() const { return m_previous; }
    const TLaunchRecord &updated() const { return m_updated; }
    // Waits for the write; true when the file now holds the updated record.
    bool waitWritten();

  private:
    TLaunchRecord m_previous;
    TLaunchRecord m_updated;
    std::future<bool> m_written;
    bool m_writtenResult = false;
};

// The history file the statistics show: the sibling launch counter's file when it integrates this
// program and names one, else "RUNTALLY".
std::string StatisticsHistoryPath(Registry &reg);
