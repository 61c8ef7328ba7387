#pragma once
// The drive service: the mounted volumes, for the voice-file copy from the game CD-ROM.

#include <string>
#include <vector>

struct Volume {
    std::string root;  // mount point, ending in "/"
    std::string label; // the volume's name, may be empty
    bool cdrom = false;
};

class Drives {
public:
    virtual ~Drives() = default;
    // Mounted, ready volumes in a stable order.
    virtual std::vector<Volume> volumes() const = 0;
};
