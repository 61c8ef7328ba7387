#include "platform/linux/posixfilesystem.h"

#include "core/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace {

class FdLock : public FileLock {
  public:
    explicit FdLock(int fd) : m_fd(fd) {}
    ~FdLock() override
    {
        flock(m_fd, LOCK_UN);
        close(m_fd);
    }

  private:
    int m_fd;
};

bool WriteAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// At most maxBytes bytes from fd, read straight into the result; expected (the file's size, 0
// when not known) sizes the buffer once, so that a large file is not copied while it grows.
std::optional<std::string> ReadUpTo(int fd, std::size_t maxBytes, std::size_t expected = 0)
{
    std::string out;
    std::size_t used = 0;
    out.resize(std::min(maxBytes, expected > 0 ? expected + 1 : std::size_t(65536)));
    while (used < maxBytes) {
        if (used == out.size())
            out.resize(std::min(maxBytes, out.size() * 2));
        const ssize_t n = read(fd, &out[used], out.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    out.resize(used);
    return out;
}

// Where a name leads under the rules of links and owners: the folder that holds the file at the
// end of the chain of symbolic links that starts at the name, the file's name there and, when it
// is a regular file, the file opened for reading. Every check is made on what was opened.
class Located {
  public:
    enum class State { Missing, Open, Unusable };

    explicit Located(const std::string &path) { locate(path); }
    ~Located()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (m_dirFd >= 0)
            close(m_dirFd);
    }
    Located(const Located &) = delete;
    Located &operator=(const Located &) = delete;

    State state() const { return m_state; }
    // The folder that holds the file (also for a missing one), and the file's name in it.
    int dirFd() const { return m_dirFd; }
    const std::string &base() const { return m_base; }
    // The open file (State::Open) and its status.
    int fd() const { return m_fd; }
    const struct stat &status() const { return m_st; }
    bool throughLink() const { return m_throughLink; }
    // The open file, which the caller now closes; -1 unless State::Open.
    int takeFd()
    {
        const int fd = m_state == State::Open ? m_fd : -1;
        if (fd >= 0)
            m_fd = -1;
        m_state = State::Unusable;
        return fd;
    }
    // True when a write may change the file: missing, or a regular file of this user's whose
    // owner's write permission is set.
    bool mayWrite() const
    {
        return m_state == State::Missing ||
               (m_state == State::Open && m_st.st_uid == geteuid() && (m_st.st_mode & S_IWUSR));
    }
    // True when the name in the folder still is the file that was opened.
    bool stillThere() const
    {
        struct stat st;
        return fstatat(m_dirFd, m_base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
               st.st_dev == m_st.st_dev && st.st_ino == m_st.st_ino;
    }

  private:
    void locate(const std::string &path)
    {
        std::string at = path;
        for (int hops = 0; !at.empty() && hops < 40; ++hops) {
            m_base = LastName(at);
            if (m_base.empty() || m_base == "." || m_base == "..")
                return;
            if (m_dirFd >= 0)
                close(m_dirFd);
            m_dirFd = open(ParentFolder(at).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (m_dirFd < 0)
                return;
            struct stat st;
            if (fstatat(m_dirFd, m_base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    m_state = State::Missing;
                return;
            }
            if (S_ISLNK(st.st_mode)) {
                if (st.st_uid != geteuid())
                    return;
                std::string link(PATH_MAX, '\0');
                const ssize_t n = readlinkat(m_dirFd, m_base.c_str(), link.data(), link.size());
                if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
                    return;
                link.resize(static_cast<std::size_t>(n));
                at = link[0] == '/' ? link : JoinPath(ParentFolder(at), link);
                m_throughLink = true;
                continue;
            }
            // A named pipe or a device is never opened.
            if (!S_ISREG(st.st_mode))
                return;
            m_fd = openat(m_dirFd, m_base.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
            if (m_fd < 0 || fstat(m_fd, &m_st) != 0 || !S_ISREG(m_st.st_mode) ||
                m_st.st_dev != st.st_dev || m_st.st_ino != st.st_ino ||
                (m_throughLink && m_st.st_uid != geteuid()))
                return;
            m_state = State::Open;
            return;
        }
    }

    State m_state = State::Unusable;
    int m_dirFd = -1;
    std::string m_base;
    int m_fd = -1;
    struct stat m_st {};
    bool m_throughLink = false;
};

// The regular file at path opened for reading by the rules of links and owners; -1 otherwise.
int OpenRegularForReading(const std::string &path)
{
    return Located(path).takeFd();
}

// Temporary files are named ".<name>.tmp-" and six letters or digits.
constexpr std::size_t kTemporarySuffixLength = 6;

std::string TemporaryPrefix(const std::string &base)
{
    return "." + base + ".tmp-";
}

std::string RandomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[kTemporarySuffixLength];
    if (getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        std::uint64_t seed = static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             static_cast<std::uint64_t>(getpid()) << 32;
        for (unsigned char &c : raw) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            c = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string suffix;
    for (unsigned char c : raw)
        suffix += letters[c % (sizeof letters - 1)];
    return suffix;
}

bool IsTemporaryName(const std::string &name, const std::string &prefix)
{
    if (name.size() != prefix.size() + kTemporarySuffixLength ||
        name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files of base in the folder dirFd that a killed writer left: regular
// files of this user, untouched for a minute (a live writer finishes long before).
void RemoveStaleTemporaries(int dirFd, const std::string &base)
{
    const int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            close(listFd);
        return;
    }
    const std::string prefix = TemporaryPrefix(base);
    const time_t staleBefore = time(nullptr) - 60;
    while (const dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        struct stat st;
        if (IsTemporaryName(name, prefix) &&
            fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid() && st.st_mtime < staleBefore)
            unlinkat(dirFd, name.c_str(), 0);
    }
    closedir(dir);
}

// A file without a name in the folder, created 0666 less the umask; -1 with errno set where the
// file system has no such files or /proc, through which it gets its name, is missing.
int OpenUnnamedTemporary(int dirFd)
{
    if (access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// A new temporary file in the folder, created 0666 less the umask; its name goes to name.
int CreateTemporary(int dirFd, const std::string &base, std::string &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryPrefix(base) + RandomSuffix();
        const int fd = openat(dirFd, candidate.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the unnamed file fd a temporary name in the folder, stored in name.
bool LinkUnnamed(int fd, int dirFd, const std::string &base, std::string &name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryPrefix(base) + RandomSuffix();
        if (linkat(AT_FDCWD, self.c_str(), dirFd, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Writes all of bytes at offset 0 of fd.
bool WriteAllAtStart(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Puts the finished file fd (unnamed when tmpName is empty) in place as base in dirFd: with
// failIfExists only where no entry of that name exists (checked and done in one step), otherwise
// over any file there.
bool PlaceFile(int fd, int dirFd, const std::string &base, std::string &tmpName, bool failIfExists)
{
    if (tmpName.empty()) {
        if (failIfExists) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            return linkat(AT_FDCWD, self.c_str(), dirFd, base.c_str(), AT_SYMLINK_FOLLOW) == 0;
        }
        if (!LinkUnnamed(fd, dirFd, base, tmpName))
            return false;
    }
    if (renameat2(dirFd, tmpName.c_str(), dirFd, base.c_str(),
                  failIfExists ? RENAME_NOREPLACE : 0) == 0) {
        tmpName.clear();
        return true;
    }
    // File systems without the no-replace rename (network ones) still refuse a link over a name.
    return failIfExists && errno == EINVAL &&
           linkat(dirFd, tmpName.c_str(), dirFd, base.c_str(), 0) == 0;
}

bool RefusesNewFiles(int error)
{
    return error == EACCES || error == EROFS || error == EPERM;
}

// A new file in dirFd, unnamed where the file system allows (tmpName left empty), else with a
// temporary name stored in tmpName; created 0666 less the umask. -1 with errno set on failure.
int OpenNewFile(int dirFd, const std::string &base, std::string &tmpName)
{
    int fd = OpenUnnamedTemporary(dirFd);
    if (fd < 0 && !RefusesNewFiles(errno))
        fd = CreateTemporary(dirFd, base, tmpName);
    return fd;
}

// Overwrites the open file f with bytes, through a second open of the same file for writing,
// and cuts it to their size; nothing is cut when the bytes could not all be written.
bool WriteInPlace(const Located &f, const std::string &bytes)
{
    const int fd = openat(f.dirFd(), f.base().c_str(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && st.st_dev == f.status().st_dev &&
              st.st_ino == f.status().st_ino && WriteAllAtStart(fd, bytes) &&
              ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok;
}

// Replaces the located file with exactly bytes by the rules of the file service: a new file in
// its folder renamed over it, or, for a file with more than one hard link and in a folder that
// refuses new files, in place.
bool ReplaceLocated(const Located &f, const std::string &bytes)
{
    if (!f.mayWrite())
        return false;
    const bool had = f.state() == Located::State::Open;
    if (had && f.status().st_nlink > 1)
        return WriteInPlace(f, bytes);
    RemoveStaleTemporaries(f.dirFd(), f.base());
    std::string tmpName;
    const int fd = OpenNewFile(f.dirFd(), f.base(), tmpName);
    if (fd < 0)
        return had && RefusesNewFiles(errno) && WriteInPlace(f, bytes);
    bool ok = true;
    if (had) {
        // The group first: changing it clears the set-id bits, which the mode then restores.
        // A group this user is no member of cannot be given, and the user's own then stays.
        (void)!fchown(fd, static_cast<uid_t>(-1), f.status().st_gid);
        ok = fchmod(fd, f.status().st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    // An old file is replaced only while its name still holds it; a missing one only where
    // nothing appeared meanwhile.
    ok = ok && (!had || f.stillThere()) && PlaceFile(fd, f.dirFd(), f.base(), tmpName, !had);
    ok = close(fd) == 0 && ok;
    if (!tmpName.empty())
        unlinkat(f.dirFd(), tmpName.c_str(), 0);
    if (ok)
        fsync(f.dirFd());
    return ok;
}

// The open file in, from its current offset, into out: at most maxBytes bytes, the first
// headBytes of them shown to acceptHead first. False on a read or write error, on a longer file
// and on a refused head.
bool CopyContents(int in, int out, std::uint64_t maxBytes, std::size_t headBytes,
                  const std::function<bool(const std::string &)> &acceptHead)
{
    std::uint64_t total = 0;
    if (acceptHead) {
        const std::optional<std::string> head = ReadUpTo(in, headBytes);
        if (!head || head->size() > maxBytes || !acceptHead(*head) ||
            !WriteAll(out, head->data(), head->size()))
            return false;
        total = head->size();
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        total += static_cast<std::uint64_t>(n);
        if (total > maxBytes || !WriteAll(out, buf, static_cast<std::size_t>(n)))
            return false;
    }
}

// Gives the finished, unflushed file fd (unnamed when tmpName is empty) the temporary name that
// it keeps until a batch of copies places it, where no entry named base exists yet; the name goes
// to stagedAs.
bool StageFile(int fd, int dirFd, const std::string &base, std::string &tmpName,
               std::string &stagedAs)
{
    struct stat st;
    if (fstatat(dirFd, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
        return false;
    if (tmpName.empty() && !LinkUnnamed(fd, dirFd, base, tmpName))
        return false;
    stagedAs = tmpName;
    tmpName.clear();
    return true;
}

// Makes the new file to, whole or not at all: fill writes its contents into the open file, which
// then gets the permission bits of st narrowed to 0666 less the umask (those the new file was
// created with) and st's access and modification times. Copies of files go through an unnamed
// file (or a temporary one where the file system has no unnamed files) in to's folder, so that
// the name appears only for a whole file. With stagedAs the file is neither flushed nor named
// to: stageFile names it.
bool PlaceNewFile(const std::string &to, const struct stat &st, bool failIfExists,
                  const std::function<bool(int out)> &fill, std::string *stagedAs = nullptr)
{
    if (to.empty())
        return false;
    const std::string base = LastName(to);
    const int dirFd = open(ParentFolder(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    RemoveStaleTemporaries(dirFd, base);
    std::string tmpName;
    const int fd = OpenNewFile(dirFd, base, tmpName);
    if (fd < 0) {
        close(dirFd);
        return false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    struct stat created;
    bool ok = fill(fd) && (stagedAs || fsync(fd) == 0) && fstat(fd, &created) == 0 &&
              fchmod(fd, created.st_mode & st.st_mode & 0666) == 0 && futimens(fd, times) == 0 &&
              (stagedAs ? StageFile(fd, dirFd, base, tmpName, *stagedAs)
                        : PlaceFile(fd, dirFd, base, tmpName, failIfExists));
    close(fd);
    if (!tmpName.empty())
        unlinkat(dirFd, tmpName.c_str(), 0);
    close(dirFd);
    return ok;
}

// Copies the open regular file in (st: its status) to to, as placeNewFile.
bool CopyOpenFile(int in, const struct stat &st, const std::string &to, bool failIfExists,
                  std::uint64_t maxBytes, std::size_t headBytes,
                  const std::function<bool(const std::string &)> &acceptHead,
                  std::string *stagedAs = nullptr)
{
    return PlaceNewFile(
        to, st, failIfExists,
        [&](int out) { return CopyContents(in, out, maxBytes, headBytes, acceptHead); }, stagedAs);
}

class PosixFileUpdate : public FileUpdate {
  public:
    PosixFileUpdate(const std::string &path, std::size_t maxBytes) : m_file(path)
    {
        switch (m_file.state()) {
        case Located::State::Missing:
            m_found = Found::Missing;
            return;
        case Located::State::Unusable:
            return;
        case Located::State::Open:
            break;
        }
        const auto size = static_cast<std::uint64_t>(m_file.status().st_size);
        if (size > maxBytes) {
            m_found = Found::TooLarge;
            return;
        }
        // One byte more than allowed tells a file that grew since it was opened.
        std::optional<std::string> read =
            ReadUpTo(m_file.fd(), maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1,
                     static_cast<std::size_t>(size));
        if (!read)
            return;
        if (read->size() > maxBytes) {
            m_found = Found::TooLarge;
            return;
        }
        m_bytes = std::move(*read);
        m_found = Found::Read;
    }

    Found found() const override { return m_found; }
    const std::string &bytes() const override { return m_bytes; }
    bool throughLink() const override { return m_file.throughLink(); }
    bool mayReplace() const override
    {
        return !m_replaced && (m_found == Found::Missing || m_found == Found::Read) &&
               m_file.mayWrite();
    }
    bool copyAside(const std::string &to) override
    {
        return m_found == Found::Read && PlaceNewFile(to, m_file.status(), true, [&](int out) {
                   return WriteAll(out, m_bytes.data(), m_bytes.size());
               });
    }
    bool replace(const std::string &bytes) override
    {
        if (!mayReplace())
            return false;
        m_replaced = true;
        return ReplaceLocated(m_file, bytes);
    }

  private:
    Located m_file;
    Found m_found = Found::Unusable;
    std::string m_bytes;
    bool m_replaced = false;
};

} // namespace

bool PosixFileSystem::exists(const std::string &path) const
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::isDirectory(const std::string &path) const
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::isFile(const std::string &path) const
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> PosixFileSystem::readFile(const std::string &path,
                                                     std::size_t maxBytes) const
{
    const int fd = OpenRegularForReading(path);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> out = ReadUpTo(fd, maxBytes);
    close(fd);
    return out;
}

std::optional<std::string> PosixFileSystem::readWholeFile(const std::string &path,
                                                          std::size_t maxBytes) const
{
    const int fd = OpenRegularForReading(path);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<std::string> out;
    if (fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
        // One byte more than allowed tells a file that grew since fstat.
        out = ReadUpTo(fd, maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1,
                       static_cast<std::size_t>(st.st_size));
        if (out && out->size() > maxBytes)
            out.reset();
    }
    close(fd);
    return out;
}

bool PosixFileSystem::writeFileAtomic(const std::string &path, const std::string &bytes)
{
    return ReplaceLocated(Located(path), bytes);
}

std::unique_ptr<FileUpdate> PosixFileSystem::openForUpdate(const std::string &path,
                                                           std::size_t maxBytes)
{
    return std::make_unique<PosixFileUpdate>(path, maxBytes);
}

bool PosixFileSystem::removeFile(const std::string &path)
{
    return !path.empty() && !isDirectory(path) && unlink(path.c_str()) == 0;
}

bool PosixFileSystem::removeDirectory(const std::string &path)
{
    return !path.empty() && rmdir(path.c_str()) == 0;
}

bool PosixFileSystem::makeDirectories(const std::string &path)
{
    if (path.empty())
        return false;
    if (isDirectory(path))
        return true;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectory(partial))
            continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return isDirectory(path);
}

std::vector<std::string> PosixFileSystem::listDirectory(const std::string &path) const
{
    std::vector<std::string> names;
    DIR *dir = opendir(path.c_str());
    if (!dir)
        return names;
    while (const dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

namespace {

// The canonical path of path (links followed, "." and ".." resolved); nullopt when it does not
// exist.
std::optional<std::string> RealPath(const std::string &path)
{
    char *resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string out = resolved;
    free(resolved);
    return out;
}

} // namespace

bool PosixFileSystem::copyFile(const std::string &from, const std::string &to, bool failIfExists)
{
    const int in = OpenRegularForReading(from);
    if (in < 0)
        return false;
    struct stat st;
    const bool ok =
        fstat(in, &st) == 0 && CopyOpenFile(in, st, to, failIfExists, UINT64_MAX, 0, nullptr);
    close(in);
    return ok;
}

std::unique_ptr<FileLock> PosixFileSystem::lockExclusive(const std::string &lockPath, int timeoutMs)
{
    const int fd = isDirectory(lockPath)
                       ? open(lockPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                       : open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return std::make_unique<FdLock>(fd);
    if (errno != EWOULDBLOCK) {
        close(fd);
        return nullptr;
    }
    // Wait in a blocking call, which the kernel wakes as soon as the lock is free (polling would
    // starve behind a busy writer), on a thread of its own so that the wait can end in time.
    struct Wait {
        std::mutex mutex;
        std::condition_variable done;
        bool locked = false;
        bool abandoned = false;
    };
    auto wait = std::make_shared<Wait>();
    std::thread([wait, fd] {
        int rc;
        do
            rc = flock(fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        std::lock_guard<std::mutex> guard(wait->mutex);
        if (wait->abandoned || rc != 0) {
            close(fd);
            return;
        }
        wait->locked = true;
        wait->done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> guard(wait->mutex);
    if (wait->done.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                            [&] { return wait->locked; }))
        return std::make_unique<FdLock>(fd);
    wait->abandoned = true;
    return nullptr;
}

bool PosixFileSystem::copyFileFromOutside(const std::string &from, const std::string &to,
                                          const OutsideFileRules &rules)
{
    return copyFromOutside(from, to, rules, nullptr);
}

bool PosixFileSystem::copyFromOutside(const std::string &from, const std::string &to,
                                      const OutsideFileRules &rules, std::string *stagedAs)
{
    const std::optional<std::string> source = RealPath(from);
    std::optional<std::string> within = RealPath(rules.within);
    if (!source || !within)
        return false;
    if (within->back() != '/')
        *within += '/';
    if (source->compare(0, within->size(), *within) != 0)
        return false;
    const std::optional<std::uint64_t> size = regularFileSize(*source);
    if (!size || *size > rules.maxBytes)
        return false;
    const int in = open(source->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    const bool ok =
        fstat(in, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) <= rules.maxBytes &&
        CopyOpenFile(in, st, to, true, rules.maxBytes, rules.headBytes, rules.acceptHead, stagedAs);
    close(in);
    return ok;
}

// The copies of a batch, each under its temporary name in a folder that was opened before the
// first copy into it was written: a flush through that descriptor reports every write error on its
// file system since then.
class PosixCopyBatch : public CopyBatch {
  public:
    explicit PosixCopyBatch(PosixFileSystem &files) : m_files(files) {}
    ~PosixCopyBatch() override
    {
        for (const Staged &copy : m_staged)
            unlinkat(m_folders[copy.folder], copy.temporary.c_str(), 0);
        closeFolders();
    }

    bool add(const std::string &from, const std::string &to, const OutsideFileRules &rules) override
    {
        if (to.empty() || holds(to))
            return false;
        const std::string folder = ParentFolder(to);
        if (!m_folders.count(folder)) {
            const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return false;
            m_folders[folder] = fd;
        }
        std::string temporary;
        if (!m_files.copyFromOutside(from, to, rules, &temporary))
            return false;
        m_staged.push_back({folder, temporary, LastName(to), to});
        return true;
    }

    bool holds(const std::string &to) const override
    {
        return std::any_of(m_staged.begin(), m_staged.end(),
                           [&](const Staged &copy) { return copy.destination == to; });
    }

    bool place() override
    {
        bool ok = true;
        std::vector<dev_t> flushed;
        for (const auto &[folder, fd] : m_folders) {
            struct stat st;
            if (fstat(fd, &st) != 0) {
                ok = false;
            } else if (std::find(flushed.begin(), flushed.end(), st.st_dev) == flushed.end()) {
                flushed.push_back(st.st_dev);
                ok = syncfs(fd) == 0 && ok;
            }
        }
        std::set<std::string> renamedInto;
        for (Staged &copy : m_staged) {
            const int dirFd = m_folders[copy.folder];
            if (ok && PlaceFile(-1, dirFd, copy.base, copy.temporary, true))
                renamedInto.insert(copy.folder);
            else if (errno != EEXIST)
                ok = false;
            if (!copy.temporary.empty())
                unlinkat(dirFd, copy.temporary.c_str(), 0);
        }
        for (const std::string &folder : renamedInto)
            ok = fsync(m_folders[folder]) == 0 && ok;
        m_staged.clear();
        closeFolders();
        return ok;
    }

  private:
    struct Staged {
        std::string folder;
        std::string temporary; // its name in folder
        std::string base;      // the destination's name in folder
        std::string destination;
    };

    void closeFolders()
    {
        for (const auto &folder : m_folders)
            close(folder.second);
        m_folders.clear();
    }

    PosixFileSystem &m_files;
    std::map<std::string, int> m_folders; // folder -> its descriptor
    std::vector<Staged> m_staged;
};

std::unique_ptr<CopyBatch> PosixFileSystem::beginCopies()
{
    return std::make_unique<PosixCopyBatch>(*this);
}

std::optional<std::uint64_t> PosixFileSystem::regularFileSize(const std::string &path) const
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::uint64_t> PosixFileSystem::freeSpace(const std::string &path) const
{
    struct statvfs vfs;
    if (path.empty() || statvfs(path.c_str(), &vfs) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

int PosixFileSystem::removeFilesInFolder(const std::string &folder, const std::string &name,
                                         const std::function<bool(const std::string &)> &accept)
{
    if (folder.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return 0;
    // A trailing slash would make the system follow a symbolic link that names the folder.
    const std::string top = WithoutTrailingSlashes(folder);
    const int topFd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (topFd < 0)
        return 0;
    const int dirFd =
        name.empty() ? dup(topFd)
                     : openat(topFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR *dir = dirFd < 0 ? nullptr : fdopendir(dirFd);
    if (!dir) {
        if (dirFd >= 0)
            close(dirFd);
        close(topFd);
        return 0;
    }
    std::vector<std::string> names;
    while (const dirent *e = readdir(dir))
        names.emplace_back(e->d_name);
    int deleted = 0;
    for (const std::string &entry : names) {
        struct stat st;
        if (fstatat(dirfd(dir), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && accept(entry) && unlinkat(dirfd(dir), entry.c_str(), 0) == 0)
            ++deleted;
    }
    closedir(dir);
    if (name.empty())
        rmdir(top.c_str());
    else
        unlinkat(topFd, name.c_str(), AT_REMOVEDIR);
    close(topFd);
    return deleted;
}
