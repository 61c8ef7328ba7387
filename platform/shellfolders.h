#pragma once
// The shell-folder service: where menu entries and autostart entries of the desktop live.

#include <optional>
#include <string>

enum class ShellFolder { CommonPrograms, Programs, CommonStartup, Startup };

class ShellFolders {
public:
    virtual ~ShellFolders() = default;
    // The folder's path without trailing "/", or nullopt when it is not available
    // (an all-users folder counts as available only when the user may create files in it).
    virtual std::optional<std::string> path(ShellFolder folder) const = 0;
};
