#pragma once
// A shortcut service that records its calls and, unless told to fail, leaves a file at the link
// path (the program counts as registered exactly when a file exists there).

#include "platform/shortcut.h"

#include <fstream>
#include <string>
#include <vector>

class FakeShortcuts : public Shortcuts {
  public:
    struct Call {
        std::string linkPath;
        std::string target;
        std::string arguments;
    };

    std::vector<Call> calls;
    bool fail = false;

    bool createShortcut(const std::string &linkPath, const std::string &target,
                        const std::string &arguments) override
    {
        calls.push_back({linkPath, target, arguments});
        if (fail)
            return false;
        return static_cast<bool>(std::ofstream(linkPath) << "[Desktop Entry]\n");
    }
};
