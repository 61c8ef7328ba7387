#pragma once
// The drive service: the mounted volumes, for the voice-file copy from the game CD-ROM, and the
// plain rules that turn the system's mount list into the volumes a user recognises.

#include <string>
#include <string_view>
#include <vector>

struct Volume {
    std::string root;  // mount point, ending in "/"
    std::string label; // the volume's name, may be empty
    bool cdrom = false;
    std::string fileSystemType; // as the system names it ("ext4", "iso9660"); may be empty
};

class Drives {
  public:
    virtual ~Drives() = default;
    // Mounted, ready volumes that may hold a user's files (VolumesForUser), CD-ROMs first.
    virtual std::vector<Volume> volumes() const = 0;
};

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

// How a volume is shown: its label and its mount point ("GAME (/media/cdrom/)"), or the mount
// point alone when it has no label.
std::string VolumeDisplayName(const Volume &volume);
