/*
 * Reduces the system's mounts to the volumes a user would recognise. The kernel's mount table is
 * parsed into mount points and types, from which the roots of other systems' trees are derived. A
 * volume is then dropped if its own type or folder rules it out, or if it lies below one of those
 * roots. All but the last function work on their arguments alone; only that one reads the live
 * table.
 */
#include "platform/linux/linuxmounts.h"

#include "core/text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// Kernel and desktop file systems that show system state rather than hold files. Overlay and
// squashfs are left to the folder rule: a container's files and a mounted image may be the user's,
// while snap images and container layers lie in system folders.
bool IsPseudoFileSystem(std::string_view type)
{
    static constexpr std::string_view kPseudo[] = {
        "autofs",     "binfmt_misc", "bpf",      "cgroup",   "cgroup2",         "configfs",
        "debugfs",    "devpts",      "devtmpfs", "efivarfs", "fusectl",         "hugetlbfs",
        "mqueue",     "nsfs",        "proc",     "pstore",   "ramfs",           "rpc_pipefs",
        "securityfs", "selinuxfs",   "sysfs",    "tracefs",  "fuse.gvfsd-fuse", "fuse.portal"};
    // Types are compared whole, so "fuse.portal" is left out while another "fuse." type stays.
    return std::find(std::begin(kPseudo), std::end(kPseudo), type) != std::end(kPseudo);
}

bool InSystemFolder(std::string_view root)
{
    static constexpr std::string_view kSystem[] = {"/proc/", "/sys/",     "/dev/", "/boot/",
                                                   "/snap/", "/var/lib/", "/run/"};
    // Must come before the list, whose "/run/" would also match removable media mounted here.
    if (StartsWith(root, "/run/media/"))
        return false;
    // The entries end in "/", so "/dev/" does not match a folder such as "/devices/".
    return std::any_of(std::begin(kSystem), std::end(kSystem),
                       [&](std::string_view folder) { return StartsWith(root, folder); });
}

// A field of the mount table with its octal escapes (a backslash and three octal digits) decoded.
std::string Unescaped(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
        // The length test comes first because octal reads the field without a bounds check. For
        // "\040" the sum below is 0 * 64 + 4 * 8 + 0 = 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) &&
            octal(i + 3)) {
            out +=
                char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

} // namespace

bool HoldsUserFiles(const Volume &volume)
{
    if (volume.root == "/" || volume.cdrom)
        return true;
    return !IsPseudoFileSystem(volume.fileSystemType) && !InSystemFolder(volume.root);
}

std::vector<MountEntry> ParseMountTable(std::string_view text)
{
    std::vector<MountEntry> mounts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Clamped because a last line without a line feed has end equal to the text's size, and
        // removing more than is left would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
        std::vector<std::string> fields;
        // Fields are split before their escapes are decoded, so a mount point with an escaped
        // space stays one field. Whatever follows the third field is not looked at.
        while (fields.size() < 3) {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string_view::npos)
                break;
            line.remove_prefix(start);
            const std::size_t stop = std::min(line.find_first_of(" \t"), line.size());
            fields.push_back(Unescaped(line.substr(0, stop)));
            line.remove_prefix(stop);
        }
        if (fields.size() < 3)
            continue;
        std::string point = std::move(fields[1]);
        if (point.empty() || point.back() != '/')
            point += '/';
        mounts.push_back({std::move(point), std::move(fields[2])});
    }
    return mounts;
}

std::vector<std::string> OtherSystemRoots(const std::vector<MountEntry> &mounts)
{
    static constexpr struct {
        std::string_view type;
        std::string_view folder;
    } kSystemMounts[] = {
        {"proc", "proc/"}, {"sysfs", "sys/"}, {"devtmpfs", "dev/"}, {"devpts", "dev/pts/"}};
    std::vector<std::string> roots;
    for (const MountEntry &mount : mounts) {
        for (const auto &system : kSystemMounts) {
            const std::string &point = mount.mountPoint;
            // The length test skips this system's own mounts: "/proc/" has 6 characters, no more
            // than "proc/" plus one. It also keeps the subtraction in compare from wrapping
            // around.
            if (mount.fileSystemType != system.type || point.size() <= system.folder.size() + 1 ||
                point.compare(point.size() - system.folder.size(), system.folder.size(),
                              system.folder) != 0)
                continue;
            const std::string root = point.substr(0, point.size() - system.folder.size());
            // "/srv/jail/proc/" leaves "/srv/jail/", a root. "/home/myproc/" leaves "/home/my",
            // which does not end at a folder boundary and is refused. A tree with both proc and
            // sysfs mounted is listed once.
            if (root.back() == '/' && std::find(roots.begin(), roots.end(), root) == roots.end())
                roots.push_back(root);
        }
    }
    return roots;
}

std::vector<Volume> VolumesForUser(std::vector<Volume> all, const std::vector<MountEntry> &mounts)
{
    const std::vector<std::string> otherRoots = OtherSystemRoots(mounts);
    const auto insideOther = [&](const Volume &v) {
        return std::any_of(otherRoots.begin(), otherRoots.end(), [&](const std::string &root) {
            // Strictly longer, so a volume mounted at the other root itself is not dropped by this
            // test, only those below it.
            return v.root.size() > root.size() && StartsWith(v.root, root);
        });
    };
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const Volume &v) { return !HoldsUserFiles(v) || insideOther(v); }),
              all.end());
    // Stable, since a plain partition could shuffle the order within each group.
    std::stable_partition(all.begin(), all.end(), [](const Volume &v) { return v.cdrom; });
    return all;
}

std::vector<Volume> LinuxVolumesForUser(std::vector<Volume> all)
{
    std::ifstream table("/proc/self/mounts");
    // Read to the end of the stream because files in /proc report a size of 0. A table that cannot
    // be opened gives an empty text and so no other roots; the type and folder rules still apply.
    const std::string text{std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()};
    return VolumesForUser(std::move(all), ParseMountTable(text));
}
