#pragma once
// The file service: the file and folder operations of the program, paths in UTF-8 with "/".
// Every operation reports failure through its result and never throws.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An exclusive lock between processes; released when the object is destroyed.
class FileLock {
public:
    virtual ~FileLock() = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True when a file or folder exists at path.
    virtual bool exists(const std::string &path) const = 0;
    virtual bool isDirectory(const std::string &path) const = 0;
    // The first maxBytes bytes of the file (all of it when shorter); nullopt when it cannot be read.
    virtual std::optional<std::string> readFile(const std::string &path, std::size_t maxBytes) const = 0;
    // Replaces the file with exactly bytes: written to a temporary file in the same folder,
    // flushed to disk and renamed over the old one, so the old file stays whole on any failure.
    virtual bool writeFileAtomic(const std::string &path, const std::string &bytes) = 0;
    // Deletes a file, also a read-only one.
    virtual bool removeFile(const std::string &path) = 0;
    // Removes an empty folder; fails (and keeps it) when it holds anything.
    virtual bool removeDirectory(const std::string &path) = 0;
    // Creates the folder and its missing parents.
    virtual bool makeDirectories(const std::string &path) = 0;
    // Names (not paths) of the entries of a folder, without "." and ".."; empty when unreadable.
    virtual std::vector<std::string> listDirectory(const std::string &path) const = 0;
    // Copies a file; with failIfExists an existing target is kept and the copy fails.
    virtual bool copyFile(const std::string &from, const std::string &to, bool failIfExists) = 0;
    // Takes an exclusive advisory lock on a folder (or on a file, created when missing), waiting
    // at most timeoutMs. Locking the folder of the files it guards leaves no lock file behind.
    // nullptr when the lock cannot be had (no such folder, or the wait ran out).
    virtual std::unique_ptr<FileLock> lockExclusive(const std::string &lockPath, int timeoutMs) = 0;
};
