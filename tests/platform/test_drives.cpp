// How the volumes are shown for the voice copy.

#include "platform/drives.h"

#include <gtest/gtest.h>

namespace {

// The parameters are ordered for short calls, not as in Volume, where the label and the CD flag
// come before the file system type.
Volume Mount(const char *root, const char *type, bool cdrom = false, const char *label = "")
{
    return Volume{root, label, cdrom, type};
}

TEST(Drives, ShownByLabelAndMountPoint)
{
    // The mount point goes in parentheses after the label. Without a label it stands alone, with
    // no empty label or parentheses around it.
    EXPECT_EQ(VolumeDisplayName(Mount("/media/taro/GAME/", "iso9660", true, "GAME")),
              "GAME (/media/taro/GAME/)");
    EXPECT_EQ(VolumeDisplayName(Mount("/", "ext4")), "/");
}

} // namespace
