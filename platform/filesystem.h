#pragma once
// The file service: the file and folder operations of the program, paths in UTF-8 with "/".
// Every operation reports failure through its result and never throws. The service keeps no
// state between calls: it may be used from any thread (a copy runs on a thread of its own).
//
// Files that may have been put there by someone else are read and written by these rules:
// - Only regular files are read or written; a named pipe or a device is refused unopened.
// - A symbolic link (or a chain of them) at a file's name is followed only when every link of
//   the chain and the file it leads to belong to the user the program runs as; otherwise the
//   file is unusable. A file is written through such a link to its target; the link stays.
// - A file that belongs to another user is never written, whoever runs the program (root too).
// - A file whose owner's write permission is off (marked read-only) is not written: the write
//   fails as on a full disk. A file that cannot be read is not written either.
// - Permission bits, group, symbolic and hard links stay as the user set them: a file with more
//   than one hard link is written in place, so that every name shows the new contents.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An exclusive lock between processes; released when the object is destroyed.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

// What a file put there by someone else (a file on a disc) must be to be copied by
// copyFileFromOutside.
struct OutsideFileRules {
    // The source, its symbolic links followed, must lie inside this folder.
    std::string within;
    // A longer source is refused (bytes).
    std::uint64_t maxBytes = 0;
    // The source's first headBytes bytes (all of it when shorter) go to acceptHead, which may
    // refuse the file; an empty acceptHead takes any.
    std::size_t headBytes = 0;
    std::function<bool(const std::string &head)> acceptHead;
};

// Copies from outside that reach the disk together, with one flush for all of them instead of
// one for each file (a flush costs far more than writing a voice file). Each copy is written
// whole under a temporary name beside its destination; place() then names them all. Used from
// one thread at a time.
class CopyBatch {
  public:
    // Deletes the copies added and not placed.
    virtual ~CopyBatch() = default;
    // Copies as copyFileFromOutside does, but leaves the copy under a temporary name in to's
    // folder (removed as a stale temporary when a killed process leaves it) until place(). False,
    // leaving nothing, when the copy fails, when an entry exists at to or when to was added
    // already.
    virtual bool add(const std::string &from, const std::string &to,
                     const OutsideFileRules &rules) = 0;
    // True when to was added and not yet placed.
    virtual bool holds(const std::string &to) const = 0;
    // Flushes the file systems of the copies once, then names each copy to where no entry of
    // that name has appeared meanwhile (else the copy is deleted and that entry kept), then
    // flushes the folders renamed into. True when every copy is on the disk under its name or
    // gave way to an entry; false when a flush or a rename failed (a copy not yet named then is
    // deleted). The batch is empty afterwards.
    virtual bool place() = 0;
};

// A file of this user's opened once to be read whole and later replaced through that same open
// file (FileSystem::openForUpdate): what was checked at the open (type, owner, links, read-only
// mark, size) is what the write changes, whatever happens to the name meanwhile.
class FileUpdate {
  public:
    enum class Found {
        Missing,  // nothing there yet; replace creates the file (0666 less the umask)
        Read,     // a regular file, read whole into bytes()
        TooLarge, // a regular file larger than the limit of the open: not read
        Unusable, // anything else: not a regular file, unreadable, a link not to be followed
    };
    virtual ~FileUpdate() = default;
    virtual Found found() const = 0;
    // The file as read (Found::Read); empty otherwise.
    virtual const std::string &bytes() const = 0;
    // True when the name was a symbolic link (or a chain of them) to the file.
    virtual bool throughLink() const = 0;
    // True when replace may write the file: missing, or a regular file of this user's that its
    // owner has not marked read-only (the owner's write permission is set).
    virtual bool mayReplace() const = 0;
    // Writes bytes() (Found::Read) to the new file to, whole or not at all, with the file's
    // permission bits narrowed to 0666 less the umask; fails, keeping it, when to exists.
    virtual bool copyAside(const std::string &to) = 0;
    // Replaces the file's contents with exactly bytes when mayReplace, as
    // FileSystem::writeFileAtomic does; false when it may not or could not.
    virtual bool replace(const std::string &bytes) = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True when a file or folder exists at path.
    virtual bool exists(const std::string &path) const = 0;
    virtual bool isDirectory(const std::string &path) const = 0;
    // True when a regular file exists at path (symbolic links followed): not a folder, named
    // pipe or device.
    virtual bool isFile(const std::string &path) const = 0;
    // The first maxBytes bytes of the file (all of it when shorter); nullopt when it is missing,
    // unreadable, not a regular file or reached through a link that the rules above do not
    // follow. Never blocks: a named pipe or a device in the file's place is refused unopened.
    virtual std::optional<std::string> readFile(const std::string &path,
                                                std::size_t maxBytes) const = 0;
    // The whole file when it is a regular file of at most maxBytes bytes; nullopt when it is
    // missing, unreadable, not a regular file or larger. Never blocks, as readFile.
    virtual std::optional<std::string> readWholeFile(const std::string &path,
                                                     std::size_t maxBytes) const = 0;
    // Replaces the file with exactly bytes, so that the old file stays whole on any failure:
    // written to a temporary file in the file's folder, flushed to disk and renamed over it.
    // Fails, leaving everything as it was, where the rules above forbid the write.
    // - A symbolic link at path stays a link; the file it leads to is replaced (its own folder
    //   holds the temporary file).
    // - The new file keeps the old one's permission bits and group; a file that did not exist
    //   gets 0666 less the umask (and is created only where nothing appeared meanwhile).
    // - A file with more than one hard link, and a file in a folder that refuses new files (no
    //   write permission, read-only), is written in place: the bytes over the start of the
    //   file, then the file cut to their size and flushed (a failed write cuts nothing).
    // - A temporary file left by a process killed mid-write is removed by the next write of the
    //   same file once it is a minute old.
    virtual bool writeFileAtomic(const std::string &path, const std::string &bytes) = 0;
    // Opens the file at path to be read and replaced (see FileUpdate), by the rules above: a
    // regular file of at most maxBytes bytes is read whole. Never blocks; never nullptr.
    virtual std::unique_ptr<FileUpdate> openForUpdate(const std::string &path,
                                                      std::size_t maxBytes) = 0;
    // Deletes a file, also a read-only one.
    virtual bool removeFile(const std::string &path) = 0;
    // Removes an empty folder; fails (and keeps it) when it holds anything.
    virtual bool removeDirectory(const std::string &path) = 0;
    // Creates the folder and its missing parents.
    virtual bool makeDirectories(const std::string &path) = 0;
    // Names (not paths) of the entries of a folder, without "." and ".."; empty when unreadable.
    virtual std::vector<std::string> listDirectory(const std::string &path) const = 0;
    // Copies the regular file from (symbolic links followed by the rules above) to to, whole or
    // not at all: the name to appears only once the copy is complete and flushed to disk, so a
    // copy cut short (a killed process, a full disk) leaves no part of it. With failIfExists an
    // existing entry at to is kept and the copy fails; without, an existing file is replaced.
    // The copy's permission bits are the source's narrowed to 0666 less the umask (never wider
    // than either); it gets the source's access and modification times. A named pipe or device
    // at from fails at once, unopened.
    virtual bool copyFile(const std::string &from, const std::string &to, bool failIfExists) = 0;
    // Takes an exclusive advisory lock on a folder (or on a file, created when missing), waiting
    // at most timeoutMs. Locking the folder of the files it guards leaves no lock file behind.
    // nullptr when the lock cannot be had (no such folder, or the wait ran out).
    virtual std::unique_ptr<FileLock> lockExclusive(const std::string &lockPath, int timeoutMs) = 0;
    // Copies a file that someone else put there into the new file to, as copyFile with
    // failIfExists does, when it keeps to rules; fails, writing nothing, otherwise.
    virtual bool copyFileFromOutside(const std::string &from, const std::string &to,
                                     const OutsideFileRules &rules) = 0;
    // A new, empty batch of copies from outside.
    virtual std::unique_ptr<CopyBatch> beginCopies() = 0;
    // Size in bytes of the regular file at path (symbolic links followed), found without opening
    // it; nullopt when nothing or anything but a regular file is there.
    virtual std::optional<std::uint64_t> regularFileSize(const std::string &path) const = 0;
    // Bytes this user may still write on the file system that holds path (a file or folder that
    // exists); nullopt when that cannot be told.
    virtual std::optional<std::uint64_t> freeSpace(const std::string &path) const = 0;
    // Deletes the regular files directly in the folder folder + "/" + name (name empty: folder
    // itself) whose names accept takes, read-only ones too, then removes that folder when this
    // left it empty. Follows no symbolic link from folder on: when folder or name is a link
    // nothing is entered or deleted, and links inside are neither followed nor deleted. A missing
    // folder is no error. Returns the number of files deleted.
    virtual int removeFilesInFolder(const std::string &folder, const std::string &name,
                                    const std::function<bool(const std::string &)> &accept) = 0;
};
