#pragma once
// The file service on POSIX systems.

#include "platform/filesystem.h"

class PosixFileSystem : public FileSystem {
  public:
    bool exists(const std::string &path) const override;
    bool isDirectory(const std::string &path) const override;
    bool isFile(const std::string &path) const override;
    std::optional<std::string> readFile(const std::string &path,
                                        std::size_t maxBytes) const override;
    std::optional<std::string> readWholeFile(const std::string &path,
                                             std::size_t maxBytes) const override;
    bool writeFileAtomic(const std::string &path, const std::string &bytes) override;
    std::unique_ptr<FileUpdate> openForUpdate(const std::string &path,
                                              std::size_t maxBytes) override;
    bool removeFile(const std::string &path) override;
    bool removeDirectory(const std::string &path) override;
    bool makeDirectories(const std::string &path) override;
    std::vector<std::string> listDirectory(const std::string &path) const override;
    bool copyFile(const std::string &from, const std::string &to, bool failIfExists) override;
    std::unique_ptr<FileLock> lockExclusive(const std::string &lockPath, int timeoutMs) override;
    bool copyFileFromOutside(const std::string &from, const std::string &to,
                             const OutsideFileRules &rules) override;
    std::unique_ptr<CopyBatch> beginCopies() override;
    std::optional<std::uint64_t> regularFileSize(const std::string &path) const override;
    std::optional<std::uint64_t> freeSpace(const std::string &path) const override;
    int removeFilesInFolder(const std::string &folder, const std::string &name,
                            const std::function<bool(const std::string &)> &accept) override;

  private:
    friend class PosixCopyBatch;
    // copyFileFromOutside; with stagedAs, the copy is not flushed and stays under a temporary name
    // in to's folder, stored in stagedAs.
    bool copyFromOutside(const std::string &from, const std::string &to,
                         const OutsideFileRules &rules, std::string *stagedAs);
};
