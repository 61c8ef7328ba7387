#pragma once
// The real file service with switchable faults: writes that fail as on a full disk (the
// temporary file is written in part, then the write reports failure and nothing is renamed),
// and a hook that runs before each copy into a batch (a slow disc sleeps there; it runs on the
// copying thread).

#include "platform/linux/posixfilesystem.h"

#include <functional>
#include <memory>
#include <utility>

class FaultyFileSystem : public PosixFileSystem {
  public:
    bool failWrites = false;
    bool failCopies = false;
    std::function<void(const std::string &to)> beforeBatchCopy;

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
    std::unique_ptr<CopyBatch> beginCopies() override
    {
        return std::make_unique<HookedBatch>(PosixFileSystem::beginCopies(), beforeBatchCopy);
    }
    std::unique_ptr<FileUpdate> openForUpdate(const std::string &path,
                                              std::size_t maxBytes) override
    {
        return std::make_unique<Update>(*this, PosixFileSystem::openForUpdate(path, maxBytes));
    }

  private:
    class HookedBatch : public CopyBatch {
      public:
        HookedBatch(std::unique_ptr<CopyBatch> batch, std::function<void(const std::string &)> hook)
            : m_batch(std::move(batch)), m_hook(std::move(hook))
        {
        }
        bool add(const std::string &from, const std::string &to,
                 const OutsideFileRules &rules) override
        {
            if (m_hook)
                m_hook(to);
            return m_batch->add(from, to, rules);
        }
        bool holds(const std::string &to) const override { return m_batch->holds(to); }
        bool place() override { return m_batch->place(); }

      private:
        std::unique_ptr<CopyBatch> m_batch;
        std::function<void(const std::string &)> m_hook;
    };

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
