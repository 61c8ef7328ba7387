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

bool writeAll(int fd, const char *data, std::size_t size)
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

// Opens a regular file for reading; -1 for anything else. The type is checked before the open,
// so that no device is ever opened, and again on the open file, which cannot block either.
int openRegularForReading(const std::string &path)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// At most maxBytes bytes from fd, read straight into the result; expected (the file's size, 0
// when not known) sizes the buffer once, so that a large file is not copied while it grows.
std::optional<std::string> readUpTo(int fd, std::size_t maxBytes, std::size_t expected = 0)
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

// The path a write to path lands on: path itself, or the end of the chain of symbolic links
// that starts there (which need not exist yet). nullopt for a chain that loops or is too long.
std::optional<std::string> resolveLinks(const std::string &path)
{
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(at.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(n));
        at = link[0] == '/' ? link : JoinPath(ParentFolder(at), link);
    }
    return std::nullopt;
}

// Temporary files are named ".<name>.tmp-" and six letters or digits.
constexpr std::size_t kTemporarySuffixLength = 6;

std::string temporaryPrefix(const std::string &base)
{
    return "." + base + ".tmp-";
}

std::string randomSuffix()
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

bool isTemporaryName(const std::string &name, const std::string &prefix)
{
    if (name.size() != prefix.size() + kTemporarySuffixLength ||
        name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files of base in folder that a killed writer left: regular files of
// this user, untouched for a minute (a live writer finishes long before).
void removeStaleTemporaries(const std::string &folder, const std::string &base)
{
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = temporaryPrefix(base);
    const time_t staleBefore = time(nullptr) - 60;
    while (const dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        struct stat st;
        if (isTemporaryName(name, prefix) &&
            fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_mtime < staleBefore)
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

// A file without a name in the folder, created 0666 less the umask; -1 with errno set where the
// file system has no such files or /proc, through which it gets its name, is missing.
int openUnnamedTemporary(int dirFd)
{
    if (access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// A new temporary file in the folder, created 0666 less the umask; its name goes to name.
int createTemporary(int dirFd, const std::string &base, std::string &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = temporaryPrefix(base) + randomSuffix();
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
bool linkUnnamed(int fd, int dirFd, const std::string &base, std::string &name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = temporaryPrefix(base) + randomSuffix();
        if (linkat(AT_FDCWD, self.c_str(), dirFd, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Overwrites the regular file at path with bytes and cuts it to their size.
bool writeInPlace(const std::string &path, const std::string &bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              writeAll(fd, bytes.data(), bytes.size()) &&
              ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok;
}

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
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> out = readUpTo(fd, maxBytes);
    close(fd);
    return out;
}

std::optional<std::string> PosixFileSystem::readWholeFile(const std::string &path,
                                                          std::size_t maxBytes) const
{
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<std::string> out;
    if (fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
        // One byte more than allowed tells a file that grew since fstat.
        out = readUpTo(fd, maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1,
                       static_cast<std::size_t>(st.st_size));
        if (out && out->size() > maxBytes)
            out.reset();
    }
    close(fd);
    return out;
}

bool PosixFileSystem::writeFileAtomic(const std::string &path, const std::string &bytes)
{
    if (path.empty())
        return false;
    const std::optional<std::string> target = resolveLinks(path);
    if (!target)
        return false;
    struct stat old;
    const bool hadFile = stat(target->c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode))
        return false;
    const std::string folder = ParentFolder(*target);
    const std::string base = LastName(*target);
    removeStaleTemporaries(folder, base);

    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    const mode_t mode = hadFile ? (old.st_mode & 07777) | S_IRUSR | S_IWUSR : 0666;
    std::string tmpName;
    int fd = openUnnamedTemporary(dirFd);
    if (fd < 0 && errno != EACCES && errno != EROFS && errno != EPERM)
        fd = createTemporary(dirFd, base, tmpName);
    if (fd < 0) {
        const int why = errno;
        close(dirFd);
        return hadFile && (why == EACCES || why == EROFS || why == EPERM) &&
               writeInPlace(*target, bytes);
    }
    bool ok = (!hadFile || fchmod(fd, mode) == 0) && writeAll(fd, bytes.data(), bytes.size()) &&
              fsync(fd) == 0;
    if (ok && tmpName.empty())
        ok = linkUnnamed(fd, dirFd, base, tmpName);
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = renameat(dirFd, tmpName.c_str(), dirFd, base.c_str()) == 0;
    if (!ok) {
        if (!tmpName.empty())
            unlinkat(dirFd, tmpName.c_str(), 0);
        close(dirFd);
        return false;
    }
    fsync(dirFd);
    close(dirFd);
    return true;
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

// Copies of files go through an unnamed file (or a temporary one where the file system has no
// unnamed files) in the target's folder, so that the target's name appears only for a whole file.

// The open file in, from its current offset, into out: at most maxBytes bytes, the first
// headBytes of them shown to acceptHead first. False on a read or write error, on a longer file
// and on a refused head.
bool copyContents(int in, int out, std::uint64_t maxBytes, std::size_t headBytes,
                  const std::function<bool(const std::string &)> &acceptHead)
{
    std::uint64_t total = 0;
    if (acceptHead) {
        const std::optional<std::string> head = readUpTo(in, headBytes);
        if (!head || head->size() > maxBytes || !acceptHead(*head) ||
            !writeAll(out, head->data(), head->size()))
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
        if (total > maxBytes || !writeAll(out, buf, static_cast<std::size_t>(n)))
            return false;
    }
}

// Puts the finished file fd (unnamed when tmpName is empty) in place as base in dirFd: with
// failIfExists only where no entry of that name exists (checked and done in one step), otherwise
// over any file there.
bool placeFile(int fd, int dirFd, const std::string &base, std::string &tmpName, bool failIfExists)
{
    if (tmpName.empty()) {
        if (failIfExists) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            return linkat(AT_FDCWD, self.c_str(), dirFd, base.c_str(), AT_SYMLINK_FOLLOW) == 0;
        }
        if (!linkUnnamed(fd, dirFd, base, tmpName))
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

// Gives the finished, unflushed file fd (unnamed when tmpName is empty) the temporary name that
// it keeps until a batch of copies places it, where no entry named base exists yet; the name goes
// to stagedAs.
bool stageFile(int fd, int dirFd, const std::string &base, std::string &tmpName,
               std::string &stagedAs)
{
    struct stat st;
    if (fstatat(dirFd, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
        return false;
    if (tmpName.empty() && !linkUnnamed(fd, dirFd, base, tmpName))
        return false;
    stagedAs = tmpName;
    tmpName.clear();
    return true;
}

// Copies the open regular file in (st: its status) to to, whole or not at all. The copy gets
// the source's permission bits (never the set-id bits) and its access and modification times.
// With stagedAs the copy is neither flushed nor named to: stageFile names it.
bool copyOpenFile(int in, const struct stat &st, const std::string &to, bool failIfExists,
                  std::uint64_t maxBytes, std::size_t headBytes,
                  const std::function<bool(const std::string &)> &acceptHead,
                  std::string *stagedAs = nullptr)
{
    if (to.empty())
        return false;
    const std::string folder = ParentFolder(to);
    const std::string base = LastName(to);
    removeStaleTemporaries(folder, base);
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    std::string tmpName;
    int fd = openUnnamedTemporary(dirFd);
    if (fd < 0 && errno != EACCES && errno != EROFS && errno != EPERM)
        fd = createTemporary(dirFd, base, tmpName);
    if (fd < 0) {
        close(dirFd);
        return false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = copyContents(in, fd, maxBytes, headBytes, acceptHead) &&
              (stagedAs || fsync(fd) == 0) && fchmod(fd, st.st_mode & 0777) == 0 &&
              futimens(fd, times) == 0 &&
              (stagedAs ? stageFile(fd, dirFd, base, tmpName, *stagedAs)
                        : placeFile(fd, dirFd, base, tmpName, failIfExists));
    close(fd);
    if (!tmpName.empty())
        unlinkat(dirFd, tmpName.c_str(), 0);
    close(dirFd);
    return ok;
}

// The canonical path of path (links followed, "." and ".." resolved); nullopt when it does not
// exist.
std::optional<std::string> realPath(const std::string &path)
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
    const int in = openRegularForReading(from);
    if (in < 0)
        return false;
    struct stat st;
    const bool ok =
        fstat(in, &st) == 0 && copyOpenFile(in, st, to, failIfExists, UINT64_MAX, 0, nullptr);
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
    const std::optional<std::string> source = realPath(from);
    std::optional<std::string> within = realPath(rules.within);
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
        copyOpenFile(in, st, to, true, rules.maxBytes, rules.headBytes, rules.acceptHead, stagedAs);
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
            if (ok && placeFile(-1, dirFd, copy.base, copy.temporary, true))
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
