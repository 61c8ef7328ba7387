// The volumes a user is offered for the voice copy: the mount list filtered and ordered.

#include "platform/drives.h"

#include <gtest/gtest.h>

namespace {

// The parameters are ordered for short calls, not as in Volume, where the label and the CD flag
// come before the file system type.
Volume Mount(const char *root, const char *type, bool cdrom = false, const char *label = "")
{
    return Volume{root, label, cdrom, type};
}

TEST(Drives, OnlyVolumesThatHoldUserFiles)
{
    // Neither type nor place decides alone. An overlay is offered at "/" but not below
    // /var/lib/docker, and tmpfs at /tmp/ but not at /run/. /run/media/ is offered although /run/
    // itself is not, while binfmt_misc is refused even below /media/.
    const struct {
        Volume volume;
        bool offered;
    } cases[] = {
        {Mount("/", "ext4"), true},
        {Mount("/", "overlay"), true}, // a container's root
        {Mount("/home/", "btrfs"), true},
        {Mount("/media/taro/GAME/", "iso9660", true, "GAME"), true},
        {Mount("/run/media/taro/USB/", "vfat"), true},
        {Mount("/mnt/cd/", "udf", true), true},
        {Mount("/tmp/", "tmpfs"), true},
        {Mount("/media/taro/image/", "squashfs"), true},
        {Mount("/proc/", "proc"), false},
        {Mount("/sys/", "sysfs"), false},
        {Mount("/sys/fs/cgroup/cpu/", "cgroup"), false},
        {Mount("/sys/fs/cgroup/unified/", "cgroup2"), false},
        {Mount("/dev/", "devtmpfs"), false},
        {Mount("/dev/pts/", "devpts"), false},
        {Mount("/dev/shm/", "tmpfs"), false},
        {Mount("/run/", "tmpfs"), false},
        {Mount("/run/user/1000/", "tmpfs"), false},
        {Mount("/run/user/1000/gvfs/", "fuse.gvfsd-fuse"), false},
        {Mount("/boot/", "ext4"), false},
        {Mount("/boot/efi/", "vfat"), false},
        {Mount("/snap/core22/1122/", "squashfs"), false},
        {Mount("/var/lib/docker/overlay2/abc/merged/", "overlay"), false},
        {Mount("/media/taro/x/", "binfmt_misc"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HoldsUserFiles(c.volume), c.offered)
            << c.volume.root << " " << c.volume.fileSystemType;
}

TEST(Drives, CdRomsFirstThenTheOthersInMountOrder)
{
    // The proc mount is dropped and the two CDs move to the front. "/media/b/" is mounted before
    // "/media/a/" and must stay ahead of it, so sorting by name, or an unstable partition, would
    // fail here.
    const std::vector<Volume> offered =
        VolumesForUser({Mount("/", "ext4"), Mount("/proc/", "proc"), Mount("/home/", "ext4"),
                        Mount("/media/b/", "iso9660", true, "B"), Mount("/media/a/", "udf", true)});
    std::vector<std::string> roots;
    for (const Volume &v : offered)
        roots.push_back(v.root);
    EXPECT_EQ(roots, (std::vector<std::string>{"/media/b/", "/media/a/", "/", "/home/"}));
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
