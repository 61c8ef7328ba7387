#pragma once
// The drive service: the mounted volumes, for the voice-file copy from the game CD-ROM, and the
// plain rules that turn the system's mount list into the volumes a user recognises.

#include <string>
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

// The volumes of all that hold user files, CD-ROMs first, each group in the order of all.
std::vector<Volume> VolumesForUser(std::vector<Volume> all);

// How a volume is shown: its label and its mount point ("GAME (/media/cdrom/)"), or the mount
// point alone when it has no label.
std::string VolumeDisplayName(const Volume &volume);
