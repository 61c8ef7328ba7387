#pragma once
// The drive service: the mounted volumes, for the voice-file copy from the game CD-ROM, and how
// a volume is shown. Which of a system's mounts a user recognises as volumes is that system's
// rule (on Linux, linuxmounts.h).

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
    // Mounted, ready volumes that may hold a user's files, CD-ROMs first.
    virtual std::vector<Volume> volumes() const = 0;
};

// How a volume is shown: its label and its mount point ("GAME (/media/cdrom/)"), or the mount
// point alone when it has no label.
std::string VolumeDisplayName(const Volume &volume);
