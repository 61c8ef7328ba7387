#pragma once
// Startup entries as freedesktop.org autostart desktop entries (platform/linux/desktopentry.h). The
// entry's Name is the link file's name without ".desktop", Icon "dodivaza", and the arguments are
// blank-separated words, each one argument. An installed program is started through its
// launcher, which enters the program folder of whoever logs in, so the entry carries no Path and
// serves an all-users autostart folder too; any other target is started directly with Path the
// program folder. TryExec names what Exec starts. The entry's folder is created when missing; the
// file is written whole or not at all.
//
// The desktops take the first entry of a name in their autostart folders (searchOrder, as
// AutostartSearchOrder gives it): a regular file there is that entry, and it is started unless it
// is switched off with Hidden=true (read whole, at most kMaxEntryBytes; a file that cannot be
// read so is taken as started); anything else of that name (a folder, a named pipe) is passed
// over. An entry switched off is the entry createShortcut writes, with Hidden=true, so that the
// desktop's own autostart settings list it and can switch it on again.

#include "platform/shortcut.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class FileSystem;
class ProgramPaths;

class DesktopShortcuts : public Shortcuts {
  public:
    static constexpr std::size_t kMaxEntryBytes = 64 * 1024;

    // launcher: the installed launcher that starts paths.executablePath(); empty for none.
    // searchOrder: the autostart folders in the desktops' order, without trailing "/"; a link
    // path in none of them is looked at alone.
    DesktopShortcuts(FileSystem &files, const ProgramPaths &paths, std::string launcher,
                     std::vector<std::string> searchOrder);
    bool createShortcut(const std::string &linkPath, const std::string &target,
                        const std::string &arguments) override;
    bool startsAtLogin(const std::string &linkPath) const override;
    bool removeShortcut(const std::string &linkPath, const std::string &target,
                        const std::string &arguments) override;

  private:
    enum class Found { Nothing, Started, SwitchedOff };
    Found entryAt(const std::string &path) const;
    // What the desktops find for linkPath's name from linkPath's folder on, skipping the first
    // `skip` folders of that list.
    Found firstFrom(const std::string &linkPath, std::size_t skip) const;
    std::optional<std::string> entryFor(const std::string &linkPath, const std::string &target,
                                        const std::string &arguments, bool hidden) const;
    bool write(const std::string &linkPath, const std::optional<std::string> &entry);

    FileSystem &m_files;
    const ProgramPaths &m_paths;
    std::string m_launcher;
    std::vector<std::string> m_searchOrder;
};
