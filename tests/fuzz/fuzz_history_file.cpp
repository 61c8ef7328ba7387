// Fuzz target: any file (up to 1 MiB) as RUNTALLY goes through the real read, update and write
// of one counted launch. A file of at most 64 KiB then holds exactly the 64 bytes of the updated
// record, the record read was the file's first 64 bytes (a fresh history for a shorter file), and
// a longer file was first set aside whole as the one damaged copy; a larger file is no history:
// it shows a fresh one, stays as it was and the launch is not counted.

#include "core/history.h"
#include "platform/linux/posixfilesystem.h"
#include "support/countlaunch.h"
#include "support/fakeclock.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxInput = 1 << 20;
constexpr std::size_t kMaxHistoryFile = 64 * 1024; // larger files are no history
constexpr std::int64_t kNow = 1'800'000'000;       // 2027-01-15, within the 32-bit times

// A folder of this process's own, removed at exit.
class FuzzFolder {
  public:
    FuzzFolder()
    {
        const char *base = std::getenv("TMPDIR");
        m_path = std::string(base && base[0] ? base : "/tmp") + "/dodivaza-fuzz-history-XXXXXX";
        if (!mkdtemp(m_path.data()))
            std::abort();
    }
    ~FuzzFolder()
    {
        removeCopies();
        unlink((m_path + "/RUNTALLY").c_str());
        rmdir(m_path.c_str());
    }
    // The damaged copies set aside in the folder, removed; how many there were.
    int removeCopies() const
    {
        int removed = 0;
        for (const std::string &name : PosixFileSystem().listDirectory(m_path))
            if (name.rfind("RUNTALLY.damaged-", 0) == 0)
                removed += unlink((m_path + "/" + name).c_str()) == 0;
        return removed;
    }
    const std::string &path() const { return m_path; }

  private:
    std::string m_path;
};

void WriteFile(const std::string &path, const std::uint8_t *data, std::size_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    static const FuzzFolder folder;
    const std::string path = folder.path() + "/RUNTALLY";
    WriteFile(path, data, size);

    PosixFileSystem files;
    const FakeClock clock(kNow);
    const CountedLaunch launch = CountLaunch(files, clock, path, kNow);

    const std::string input(reinterpret_cast<const char *>(data), size);
    const bool history = size <= kMaxHistoryFile;
    const TLaunchRecord expectedPrevious =
        history ? DecodeLaunchRecord(input).value_or(NewLaunchRecord(kNow)) : NewLaunchRecord(kNow);
    const std::optional<std::string> after = files.readWholeFile(path, kMaxInput);
    const int copies = folder.removeCopies();
    if (launch.written != history || !(launch.previous == expectedPrevious) || !after ||
        copies != (history && size > kLaunchRecordSize ? 1 : 0))
        std::abort();
    if (history
            ? after->size() != kLaunchRecordSize || !(DecodeLaunchRecord(*after) == launch.updated)
            : *after != input)
        std::abort();
    return 0;
}
