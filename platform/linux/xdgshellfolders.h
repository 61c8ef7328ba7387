#pragma once
// Shell folders of the freedesktop.org desktop.
//   Programs       $XDG_DATA_HOME/applications (default ~/.local/share/applications)
//   Startup        $XDG_CONFIG_HOME/autostart (default ~/.config/autostart)
//   CommonPrograms /usr/share/applications
//   CommonStartup  the first folder of $XDG_CONFIG_DIRS (default /etc/xdg) + /autostart
// An all-users folder is available only when the user may create files in it. A per-user folder
// is always available (its base is found as platform/linux/xdgbase.h says), even before it
// exists: whoever writes into it creates it.

#include "platform/shellfolders.h"

#include <string>
#include <vector>

class XdgShellFolders : public ShellFolders {
  public:
    std::optional<std::string> path(ShellFolder folder) const override;
};

// The autostart folders in the order the desktops look for an entry's name (the first entry of a
// name found decides for it): $XDG_CONFIG_HOME/autostart (found as platform/linux/xdgbase.h
// says), then the absolute folders of $XDG_CONFIG_DIRS (default /etc/xdg), each + "/autostart";
// without trailing "/", whether they exist or not.
std::vector<std::string> AutostartSearchOrder();
