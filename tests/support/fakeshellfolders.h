#pragma once
// Shell folders set by the test: a folder without an entry in `paths` is not available.

#include "platform/shellfolders.h"

#include <map>

class FakeShellFolders : public ShellFolders {
  public:
    std::map<ShellFolder, std::string> paths;

    std::optional<std::string> path(ShellFolder folder) const override
    {
        auto found = paths.find(folder);
        if (found == paths.end())
            return std::nullopt;
        return found->second;
    }
};
