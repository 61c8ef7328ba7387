#pragma once
// A shell-open service that records what it was asked to open and reports success.

#include "platform/shellopen.h"

#include <string>
#include <vector>

class FakeShellOpener : public ShellOpener {
  public:
    std::vector<std::string> opened;

    bool open(const std::string &fileOrUrl) override
    {
        opened.push_back(fileOrUrl);
        return true;
    }
};
