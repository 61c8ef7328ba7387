#pragma once
// A shortcut service that records its calls and keeps the desktops' answer in `starting`, apart
// from what lies on disk: a test sets there the link paths at which the desktops start an entry
// (an entry of the user's, or an all-users one below the user's folder), whatever files it
// arranges at them. Unless told to fail, createShortcut adds its link path and removeShortcut
// takes it out; neither writes a file.

#include "platform/shortcut.h"

#include <set>
#include <string>
#include <vector>

class FakeShortcuts : public Shortcuts {
  public:
    struct Call {
        std::string linkPath;
        std::string target;
        std::string arguments;
    };

    std::vector<Call> calls;    // createShortcut
    std::vector<Call> removals; // removeShortcut
    std::set<std::string> starting;
    bool fail = false;

    bool createShortcut(const std::string &linkPath, const std::string &target,
                        const std::string &arguments) override
    {
        calls.push_back({linkPath, target, arguments});
        if (fail)
            return false;
        starting.insert(linkPath);
        return true;
    }
    bool startsAtLogin(const std::string &linkPath) const override
    {
        return starting.count(linkPath) > 0;
    }
    bool removeShortcut(const std::string &linkPath, const std::string &target,
                        const std::string &arguments) override
    {
        removals.push_back({linkPath, target, arguments});
        if (fail)
            return false;
        starting.erase(linkPath);
        return true;
    }
};
