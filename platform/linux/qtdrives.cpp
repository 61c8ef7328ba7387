#include "platform/linux/qtdrives.h"

#include <QFile>
#include <QStorageInfo>

std::vector<Volume> QtDrives::volumes() const
{
    std::vector<Volume> out;
    for (const QStorageInfo &info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || !info.isReady())
            continue;
        Volume v;
        v.root = info.rootPath().toStdString();
        if (v.root.empty() || v.root.back() != '/')
            v.root += '/';
        v.label = info.name().toStdString();
        const QByteArray type = info.fileSystemType().toLower();
        v.cdrom = type == "iso9660" || type == "udf" || info.device().startsWith("/dev/sr");
        v.fileSystemType = type.toStdString();
        out.push_back(std::move(v));
    }
    // The kernel's table names the mounts QStorageInfo leaves out (proc, sysfs), which tell
    // where another system's tree begins.
    QFile table(QStringLiteral("/proc/self/mounts"));
    const QByteArray text = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
    return VolumesForUser(std::move(out),
                          ParseMountTable(std::string_view(text.constData(), text.size())));
}
