#pragma once
// The shortcut service: the program's entry in a Startup (autostart) folder.
//
// The desktops look for an entry of a given name in several Startup folders, in an order of
// their own, and the first they find decides: an entry can switch off one of the same name
// further down. Both questions below look at the folders from linkPath's folder on.

#include <string>

class Shortcuts {
  public:
    virtual ~Shortcuts() = default;
    // Writes an entry at linkPath that starts target with the given arguments, with the program
    // folder as working folder. The entry is written whole or not at all. Returns success.
    virtual bool createShortcut(const std::string &linkPath, const std::string &target,
                                const std::string &arguments) = 0;
    // True when the desktops will start an entry of linkPath's name at login: the first entry of
    // that name from linkPath's folder on is one they start (not one switched off).
    virtual bool startsAtLogin(const std::string &linkPath) const = 0;
    // Makes the desktops start no entry of linkPath's name from linkPath's folder on: deletes the
    // entry at linkPath, or, where that would uncover one further down that they start, writes at
    // linkPath the entry createShortcut writes, switched off. Returns success.
    virtual bool removeShortcut(const std::string &linkPath, const std::string &target,
                                const std::string &arguments) = 0;
};
