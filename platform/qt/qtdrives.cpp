/*
 * Turns the mounted volumes Qt reports into Volume records and passes them through the selection
 * given at construction.
 */
#include "platform/qt/qtdrives.h"

#include <QStorageInfo>

#include <utility>

QtDrives::QtDrives(Selection forUser) : m_forUser(std::move(forUser)) {}

std::vector<Volume> QtDrives::volumes() const
{
    std::vector<Volume> out;
    for (const QStorageInfo &info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || !info.isReady())
            continue;
        Volume v;
        v.root = info.rootPath().toStdString();
        // Each root ends in a slash: "/media/usb" becomes "/media/usb/", while "/" stays as it is.
        if (v.root.empty() || v.root.back() != '/')
            v.root += '/';
        v.label = info.name().toStdString();
        const QByteArray type = info.fileSystemType().toLower();
        v.cdrom = type == "iso9660" || type == "udf" || info.device().startsWith("/dev/sr");
        v.fileSystemType = type.toStdString();
        out.push_back(std::move(v));
    }
    return m_forUser(std::move(out));
}
