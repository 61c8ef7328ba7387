#include "platform/drives.h"

#include <algorithm>
#include <string_view>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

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
    return std::find(std::begin(kPseudo), std::end(kPseudo), type) != std::end(kPseudo);
}

bool InSystemFolder(std::string_view root)
{
    static constexpr std::string_view kSystem[] = {"/proc/", "/sys/",     "/dev/", "/boot/",
                                                   "/snap/", "/var/lib/", "/run/"};
    if (StartsWith(root, "/run/media/"))
        return false;
    return std::any_of(std::begin(kSystem), std::end(kSystem),
                       [&](std::string_view folder) { return StartsWith(root, folder); });
}

} // namespace

bool HoldsUserFiles(const Volume &volume)
{
    if (volume.root == "/" || volume.cdrom)
        return true;
    return !IsPseudoFileSystem(volume.fileSystemType) && !InSystemFolder(volume.root);
}

std::vector<Volume> VolumesForUser(std::vector<Volume> all)
{
    all.erase(
        std::remove_if(all.begin(), all.end(), [](const Volume &v) { return !HoldsUserFiles(v); }),
        all.end());
    std::stable_partition(all.begin(), all.end(), [](const Volume &v) { return v.cdrom; });
    return all;
}

std::string VolumeDisplayName(const Volume &volume)
{
    return volume.label.empty() ? volume.root : volume.label + " (" + volume.root + ")";
}
