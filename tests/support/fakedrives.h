#pragma once
// Mounted volumes set by the test.

#include "platform/drives.h"

class FakeDrives : public Drives {
  public:
    std::vector<Volume> list;
    std::vector<Volume> volumes() const override { return list; }
};
