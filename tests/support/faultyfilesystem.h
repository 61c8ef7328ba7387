#pragma once
// The real file service with switchable faults: writes that fail as on a full disk (the
// temporary file is written in part, then the write reports failure and nothing is renamed).

#include "platform/linux/posixfilesystem.h"

#include <memory>

class FaultyFileSystem : public PosixFileSystem {
  public:
    bool failWrites = false;
    bool failCopies = false;

    bool writeFileAtomic(const std::string &path, const std::string &bytes) override
    {
        if (failWrites)
            return false;
        return PosixFileSystem::writeFileAtomic(path, bytes);
    }
    bool copyFile(const std::string &from, const std::string &to, bool failIfExists) override
    {
        if (failCopies)
            return false;
        return PosixFileSystem::copyFile(from, to, failIfExists);
    }
    std::unique_ptr<FileUpdate> openForUpdate(const std::string &path,
                                              std::size_t maxBytes) override
    {
        return std::make_unique<Update>(*this, PosixFileSystem::openForUpdate(path, maxBytes));
    }

  private:
    // The real open file, whose copies and writes fail while the switches say so.
    class Update : public FileUpdate {
      public:
        Update(const FaultyFileSystem &files, std::unique_ptr<FileUpdate> real)
            : m_files(files), m_real(std::move(real))
        {
        }
        Found found() const override { return m_real->found(); }
        const std::string &bytes() const override { return m_real->bytes(); }
        bool throughLink() const override { return m_real->throughLink(); }
        bool mayReplace() const override { return m_real->mayReplace(); }
        bool copyAside(const std::string &to) override
        {
            return !m_files.failCopies && m_real->copyAside(to);
        }
        bool replace(const std::string &bytes) override
        {
            return !m_files.failWrites && m_real->replace(bytes);
        }

      private:
        const FaultyFileSystem &m_files;
        std::unique_ptr<FileUpdate> m_real;
    };
};
