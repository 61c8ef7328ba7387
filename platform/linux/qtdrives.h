#pragma once
// Mounted volumes through QStorageInfo: those that may hold a user's files (VolumesForUser),
// CD-ROMs first, each group in the system's mount order, without those inside another system's tree
// (a chroot's mounts, told by the kernel's mount table). A volume is a CD-ROM when its file system
// is iso9660 or udf or its device is /dev/sr*. Volumes that are not ready are left out.

#include "platform/drives.h"

class QtDrives : public Drives {
  public:
    std::vector<Volume> volumes() const override;
};
