#pragma once
// The real file service with switchable faults: writes that fail as on a full disk (the
// temporary file is written in part, then the write reports failure and nothing is renamed).

#include "platform/linux/posixfilesystem.h"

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
};
