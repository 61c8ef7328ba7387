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
// A missing or short (< 64 bytes) file starts a fresh history, which the launch writes. Of a
// longer file only the first 64 bytes count, and it is rewritten as 64 bytes only once a copy of
// it as it was is set aside beside it ("RUNTALLY.damaged-<date>"). Errors are never reported: a
// launch that cannot be written is simply not counted. Writes follow the file service's rules
// (filesystem.h): the file is replaced atomically, so it is never torn or emptied; a symbolic link
// stays a link to the updated file; a file with a second hard link, and a file in a folder that
// refuses new files, is written in place. Shown as a fresh history and not written, so that the
// launch is not counted: a file over 64 KiB (no history), a longer file reached through a link, a
// named pipe or device, a file that cannot be read or a link not to be followed. Read but not
// written: a file marked read-only and another user's file.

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
// The launch history's file name (not a path), in the program folder unless the sibling product
// names another file.
extern const char kHistoryFileName[];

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

// Counts the launch at now in the history file at path: read, update, write, serialised with the
// program's other processes by a lock on its folder (waiting at most a few seconds, then going
// on without it, so a start never hangs). The file is opened once: read and updated in the
// constructor, and written through that same open file (with the copy set aside first, when
// one is due) on a thread of its own, which waits for the disk while the greeting appears; the
// lock is held until it is done. The destructor waits for the write.
// The file service must allow calls from that thread (the POSIX one keeps no state).
class LaunchCounter {
  public:
    LaunchCounter(FileSystem &files, const Clock &clock, const std::string &path, std::int64_t now);
    ~LaunchCounter();
    LaunchCounter(const LaunchCounter &) = delete;
    LaunchCounter &operator=(const LaunchCounter &) = delete;

    const TLaunchRecord &previous() const { return m_previous; }
    // Waits for the write; true when the file now holds the updated record.
    bool waitWritten();

  private:
    TLaunchRecord m_previous;
    std::future<bool> m_written;
    bool m_writtenResult = false;
};

// The history file the statistics show: the sibling launch counter's file when it integrates this
// program and names one, else "RUNTALLY".
std::string StatisticsHistoryPath(Registry &reg);
