#pragma once
// The shell-open service: opens a file or a web address with the desktop's default program.

#include <string>

class ShellOpener {
  public:
    virtual ~ShellOpener() = default;
    // fileOrUrl: a local path or an http(s) address. Returns true when the desktop accepted it.
    virtual bool open(const std::string &fileOrUrl) = 0;
};
