#pragma once
// Linux's rules for the volumes a user recognises among the system's mounts: kernel and pseudo
// file systems, system folders and the trees of other systems (a chroot, a container) are left
// out.

#include "platform/drives.h"

#include <string>
#include <string_view>
#include <vector>

// Whether a user could keep files on volume: not a kernel or pseudo file system (proc, sysfs,
// cgroup, devpts, ...) and not mounted in a system folder (/proc, /sys, /dev, /run outside
// /run/media, /boot, /snap, /var/lib). A tmpfs counts by its folder: /tmp or a RAM disk may hold
// files, /dev/shm and /run do not. The root folder always counts, whatever
// its type (a container's root is an overlay), and so does every CD-ROM.
bool HoldsUserFiles(const Volume &volume);

// One mount of the system's mount table.
struct MountEntry {
    std::string mountPoint; // ending in "/"
    std::string fileSystemType;
};

// The mounts of a table in the format of /proc/self/mounts (device, mount point, type, options,
// two numbers, separated by blanks; the octal escapes \040, \011, \012 and \134 stand for a
// space, a tab, a line feed and a backslash). Lines with fewer than three fields are skipped.
std::vector<MountEntry> ParseMountTable(std::string_view text);

// The folders, other than "/", that are the root of another system's tree (a chroot or a
// container): those with a proc or sysfs file system mounted at their "proc" or "sys" folder, or
// a devtmpfs or devpts at their "dev" or "dev/pts" folder. Each ends in "/".
std::vector<std::string> OtherSystemRoots(const std::vector<MountEntry> &mounts);

// The volumes of all that hold user files and do not lie inside another system's tree (one of
// the OtherSystemRoots of mounts, whose volumes are that system's), CD-ROMs first, each group in
// the order of all.
std::vector<Volume> VolumesForUser(std::vector<Volume> all, const std::vector<MountEntry> &mounts);

// VolumesForUser of all, by the mounts of the kernel's table of this process (/proc/self/mounts;
// none when it cannot be read).
std::vector<Volume> LinuxVolumesForUser(std::vector<Volume> all);
