/*
 * Keeps a launch tally in a fixed-size record. Decoding, updating and encoding work on plain
 * values; LaunchCounter strings them together around a lock and one open file. Its constructor
 * reads the old record and computes the new one on the calling thread, then hands the lock, the
 * file and a copy of the new record to a worker that writes it. The worker uses the file service
 * by reference, so that service must outlive the counter.
 */
#include "core/history.h"

#include "core/paths.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/filesystem.h"

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this source file.
const char kHistoryFileName[] = "RUNTALLY";

namespace {

constexpr int kHistoryLockTimeoutMs = 3000;
// A file larger than this is no history: neither read nor written.
constexpr std::size_t kMaxHistoryFileBytes = 64 * 1024;
// Copies of one history set aside in the same second before the launch is given up.
constexpr int kMaxDamagedCopies = 100;

std::uint32_t GetU32(const std::string &b, std::size_t at)
{
    // Each byte goes through unsigned char first, since a signed char of 0x80 or more would spread
    // its sign over the higher bits. Bytes 01 02 00 00 give 513.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

void PutU32(std::string &b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

bool SameLocalDate(const Clock &clock, std::int64_t a, std::int64_t b)
{
    LocalTime ta, tb;
    // A time that cannot be converted counts as another day, so the day's tally restarts at 1.
    if (!clock.toLocal(a, ta) || !clock.toLocal(b, tb))
        return false;
    return ta.year == tb.year && ta.mon == tb.mon && ta.mday == tb.mday;
}

} // namespace

bool TLaunchRecord::operator==(const TLaunchRecord &o) const
{
    return firstTime == o.firstTime && count == o.count && lastTime == o.lastTime &&
           dayCount == o.dayCount && dayMax == o.dayMax && reserved == o.reserved;
}

std::int32_t ToRecordTime(std::int64_t now)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now));
}

std::int64_t FromRecordTime(std::int32_t stored, std::int64_t now)
{
    // The unsigned subtraction wraps, and its result read as signed is the shortest distance from
    // now. With now 2147483647 and stored -2147483648 it is 1, giving 2147483648.
    const std::uint32_t ahead =
        static_cast<std::uint32_t>(stored) - static_cast<std::uint32_t>(now);
    return now + static_cast<std::int32_t>(ahead);
}

TLaunchRecord NewLaunchRecord(std::int64_t now)
{
    TLaunchRecord r;
    r.firstTime = ToRecordTime(now);
    return r;
}

std::optional<TLaunchRecord> DecodeLaunchRecord(const std::string &bytes)
{
    if (bytes.size() < kLaunchRecordSize)
        return std::nullopt;
    TLaunchRecord r;
    r.firstTime = static_cast<std::int32_t>(GetU32(bytes, 0));
    r.count = GetU32(bytes, 4);
    r.lastTime = static_cast<std::int32_t>(GetU32(bytes, 8));
    r.dayCount = GetU32(bytes, 12);
    r.dayMax = GetU32(bytes, 16);
    for (std::size_t i = 0; i < r.reserved.size(); ++i)
        r.reserved[i] = static_cast<std::uint8_t>(bytes[20 + i]);
    return r;
}

std::string EncodeLaunchRecord(const TLaunchRecord &r)
{
    std::string b(kLaunchRecordSize, '\0');
    PutU32(b, 0, static_cast<std::uint32_t>(r.firstTime));
    PutU32(b, 4, r.count);
    PutU32(b, 8, static_cast<std::uint32_t>(r.lastTime));
    PutU32(b, 12, r.dayCount);
    PutU32(b, 16, r.dayMax);
    for (std::size_t i = 0; i < r.reserved.size(); ++i)
        b[20 + i] = static_cast<char>(r.reserved[i]);
    return b;
}

TLaunchRecord UpdateLaunchRecord(const TLaunchRecord &previous, std::int64_t now,
                                 const Clock &clock)
{
    TLaunchRecord r = previous;
    r.count += 1;
    r.lastTime = ToRecordTime(now);
    // A lastTime of 0 (no launch yet) stands for 1970-01-01 00:00:00 UTC.
    const std::int64_t last = previous.lastTime == 0 ? 0 : FromRecordTime(previous.lastTime, now);
    r.dayCount = SameLocalDate(clock, last, now) ? previous.dayCount + 1 : 1;
    if (r.dayCount > r.dayMax)
        r.dayMax = r.dayCount;
    return r;
}

namespace {

// Sets the history file aside beside path as it was read, under the first free damaged-copy name.
bool SetAside(FileSystem &files, FileUpdate &file, const std::string &path, const LocalTime &when)
{
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string copy = DamagedCopyPath(path, when, n);
        if (file.copyAside(copy))
            return true;
        // If the copy failed and its name exists, the name was taken and the next number is tried.
        // If the name does not exist, the failure has another cause and the search stops.
        if (!files.exists(copy))
            return false;
    }
    return false;
}

} // namespace

LaunchCounter::LaunchCounter(FileSystem &files, const Clock &clock, const std::string &path,
                             std::int64_t now)
{
    std::unique_ptr<FileLock> lock = files.lockExclusive(ParentFolder(path), kHistoryLockTimeoutMs);
    std::unique_ptr<FileUpdate> file = files.openForUpdate(path, kMaxHistoryFileBytes);
    const std::string &bytes = file->bytes();
    const bool read = file->found() == FileUpdate::Found::Read;
    // Through a link, only a file of a history's size is taken for one.
    const bool history = read && (bytes.size() <= kLaunchRecordSize || !file->throughLink());
    m_previous =
        history ? DecodeLaunchRecord(bytes).value_or(NewLaunchRecord(now)) : NewLaunchRecord(now);
    const TLaunchRecord updated = UpdateLaunchRecord(m_previous, now, clock);
    // A file shorter than a record still counts as history here: it decodes to a fresh record and
    // is overwritten without a copy. Both flags are settled before file moves into the worker,
    // which leaves the pointer here null.
    const bool writable =
        file->mayReplace() && (history || file->found() == FileUpdate::Found::Missing);
    const bool setAside = history && bytes.size() > kLaunchRecordSize;
    LocalTime when;
    clock.toLocal(now, when);
    m_written = std::async(std::launch::async, [&files, path, record = updated,
                                                file = std::move(file), writable, setAside, when,
                                                lock = std::move(lock)]() mutable {
        // The && chain fixes the order: a copy that is due must succeed before the file is
        // replaced.
        const bool written = writable && (!setAside || SetAside(files, *file, path, when)) &&
                             file->replace(EncodeLaunchRecord(record));
        lock.reset(); // the next process may go on at once
        return written;
    });
}

LaunchCounter::~LaunchCounter()
{
    if (m_written.valid())
        m_written.wait();
}

bool LaunchCounter::waitWritten()
{
    // get() empties the future, so the result is kept in a member for later calls, and the
    // destructor checks valid() before it waits.
    if (m_written.valid())
        m_writtenResult = m_written.get();
    return m_writtenResult;
}

std::string StatisticsHistoryPath(Registry &reg)
{
    return SiblingHistoryFile(reg).value_or(kHistoryFileName);
}
