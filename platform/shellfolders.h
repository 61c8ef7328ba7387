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

// The all-users folder when it is available, else the user's.
inline std::optional<std::string> AllUsersOrUserFolder(const ShellFolders &folders,
                                                       ShellFolder allUsers, ShellFolder user)
{
    std::optional<std::string> folder = folders.path(allUsers);
    return folder ? folder : folders.path(user);
}
