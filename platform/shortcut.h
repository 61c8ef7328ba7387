#pragma once
// The shortcut service: the program's entry in a Startup (autostart) folder.

#include <string>

class Shortcuts {
  public:
    virtual ~Shortcuts() = default;
    // Writes an entry at linkPath that starts target with the given arguments, with the program
    // folder as working folder. The entry is written whole or not at all. Returns success.
    virtual bool createShortcut(const std::string &linkPath, const std::string &target,
                                const std::string &arguments) = 0;
};
