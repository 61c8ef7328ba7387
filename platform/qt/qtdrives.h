#pragma once
// Mounted volumes through QStorageInfo, those that are not ready left out, then picked and ordered
// by the system's rule for the volumes a user recognises (on Linux LinuxVolumesForUser). A volume
// is a CD-ROM when its file system is iso9660 or udf or its device is /dev/sr* (Linux's optical
// drives).

#include "platform/drives.h"

#include <functional>
#include <vector>

class QtDrives : public Drives {
  public:
    // forUser: the volumes a user recognises among all mounted ones (in the system's mount
    // order), CD-ROMs first.
    using Selection = std::function<std::vector<Volume>(std::vector<Volume> all)>;
    explicit QtDrives(Selection forUser);

    std::vector<Volume> volumes() const override;

  private:
    Selection m_forUser;
};
