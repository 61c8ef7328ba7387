// The volumes a user is offered for the voice copy on Linux: the mount list filtered and ordered.

#include "platform/linux/linuxmounts.h"

#include <gtest/gtest.h>

namespace {

// The file system type comes second here but last in Volume, so that most rows need only a root
// and a type.
Volume Mount(const char *root, const char *type, bool cdrom = false, const char *label = "")
{
    return Volume{root, label, cdrom, type};
}

TEST(LinuxMounts, OnlyVolumesThatHoldUserFiles)
{
    // Neither the type nor the place decides alone. A tmpfs is offered at /tmp/ but not at /run/,
    // and a squashfs under /media/ but not under /snap/, while binfmt_misc is refused even under
    // /media/. /run/media/ must stay offered although /run/ and /run/user/ are not, so a plain
    // test for the prefix /run/ would lose USB sticks.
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

TEST(LinuxMounts, CdRomsFirstThenTheOthersInMountOrder)
{
    // The discs move ahead of "/" and "/home/", and each group keeps its given order: /media/b/
    // stays before /media/a/, which a sort by name would swap. The empty mount table names no
    // other system's root, so only the filter on /proc/ drops anything.
    const std::vector<Volume> offered =
        VolumesForUser({Mount("/", "ext4"), Mount("/proc/", "proc"), Mount("/home/", "ext4"),
                        Mount("/media/b/", "iso9660", true, "B"), Mount("/media/a/", "udf", true)},
                       {});
    std::vector<std::string> roots;
    for (const Volume &v : offered)
        roots.push_back(v.root);
    EXPECT_EQ(roots, (std::vector<std::string>{"/media/b/", "/media/a/", "/", "/home/"}));
}

// A host with a build chroot under /srv (its proc, sys and dev mounted, the host's home bound
// into it) and one in a home folder whose name holds a space; a disc mounted by the desktop.
const char kMountTable[] = "/dev/sda1 / ext4 rw,relatime 0 0\n"
                           "proc /proc proc rw,nosuid 0 0\n"
                           "sysfs /sys sysfs rw 0 0\n"
                           "udev /dev devtmpfs rw 0 0\n"
                           "devpts /dev/pts devpts rw 0 0\n"
                           "/dev/sda2 /home ext4 rw 0 0\n"
                           "/dev/sr0 /media/taro/MEL2POPLAR iso9660 ro 0 0\n"
                           "proc /srv/chroot/bookworm/proc proc rw 0 0\n"
                           "sysfs /srv/chroot/bookworm/sys sysfs rw 0 0\n"
                           "udev /srv/chroot/bookworm/dev devtmpfs rw 0 0\n"
                           "/dev/sda2 /srv/chroot/bookworm/home ext4 rw 0 0\n"
                           "/dev/sr0 /srv/chroot/bookworm/media/cdrom iso9660 ro 0 0\n"
                           "devpts /home/taro/my\\040root/dev/pts devpts rw 0 0\n"
                           "tmpfs /home/taro/my\\040root/tmp tmpfs rw 0 0\n"
                           "/dev/sdb1 /srv/chroot/bookworm-data ext4 rw 0 0\n"
                           "short line\n"
                           "\n";

TEST(LinuxMounts, MountTableParsedWithItsEscapes)
{
    const std::vector<MountEntry> mounts = ParseMountTable(kMountTable);
    // The table has 17 lines. The one with two fields and the empty one are dropped, which leaves
    // 15.
    ASSERT_EQ(mounts.size(), 15u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[6].mountPoint, "/media/taro/MEL2POPLAR/");
    EXPECT_EQ(mounts[6].fileSystemType, "iso9660");
    // The table's text holds a backslash and the octal digits 040, which is 32, a space. The
    // parser also ends each mount point in a slash.
    EXPECT_EQ(mounts[12].mountPoint, "/home/taro/my root/dev/pts/");
    // Octal 134 is a backslash and 011 a tab. "\12" has only two digits before the field ends, so
    // it is no escape and stays as written.
    EXPECT_EQ(ParseMountTable("a /x\\134y\\011z\\12 t\n")[0].mountPoint, "/x\\y\tz\\12/");
}

TEST(LinuxMounts, MountsInsideAChrootAreNotOffered)
{
    const std::vector<MountEntry> mounts = ParseMountTable(kMountTable);
    // A proc, sysfs or dev mount below some folder marks that folder as another system's root.
    // Three such mounts name bookworm, yet it is listed once; for the second root the one on
    // dev/pts is enough. The host's own /proc, /sys and /dev do not make "/" such a root.
    EXPECT_EQ(OtherSystemRoots(mounts),
              (std::vector<std::string>{"/srv/chroot/bookworm/", "/home/taro/my root/"}));
    std::vector<Volume> all;
    for (const MountEntry &m : mounts)
        all.push_back(
            Mount(m.mountPoint.c_str(), m.fileSystemType.c_str(), m.fileSystemType == "iso9660"));
    std::vector<std::string> roots;
    for (const Volume &v : VolumesForUser(all, mounts))
        roots.push_back(v.root);
    // The disc and the home folder seen again inside bookworm are gone, and only their host mounts
    // remain. bookworm-data stays because the roots end in a slash: "/srv/chroot/bookworm/" is no
    // prefix of "/srv/chroot/bookworm-data/".
    EXPECT_EQ(roots, (std::vector<std::string>{"/media/taro/MEL2POPLAR/", "/", "/home/",
                                               "/srv/chroot/bookworm-data/"}));
}

} // namespace
