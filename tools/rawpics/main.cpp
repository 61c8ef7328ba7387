// Writes each PNG picture given in the stored form of sprites/logic/rawpicture.h, decoded exactly
// as the toolkit's PNG reader decodes it: <output folder>/<name>.pix for <name>.png. Exit status 1
// when a picture cannot be read or written.
// Usage: dodivaza_rawpics <output folder> <picture.png>...

#include "sprites/logic/rawpicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

bool WriteRaw(const QString &png, const QString &folder)
{
    QImageReader reader(png, "png");
    // Detection is off so that only the PNG decoder is used: other content under a .png name fails
    // to read instead of going through another image plugin.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "rawpics: cannot read %s: %s\n", qPrintable(png),
                     qPrintable(reader.errorString()));
        return false;
    }
    // The table and the pixels follow without separators, so a reader needs these counts to find
    // them: colorCount entries of 4 bytes, then height rows of bytesPerLine bytes. Rows include
    // padding: 3 pixels of 8 bits take 4 bytes.
    const RawPictureHeader header{kRawPictureMagic,
                                  std::uint32_t(image.width()),
                                  std::uint32_t(image.height()),
                                  std::uint32_t(image.format()),
                                  std::uint32_t(image.bytesPerLine()),
                                  std::uint32_t(image.colorCount())};
    const QList<QRgb> table = image.colorTable();
    QFile out(QDir(folder).filePath(QFileInfo(png).completeBaseName() + QStringLiteral(".pix")));
    // The chain stops at the first failure. A picture without a colour table writes 0 bytes, which
    // compares equal and passes. The flush brings out a write error still held back by buffering,
    // while it can still change the result.
    const bool written =
        out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        out.write(reinterpret_cast<const char *>(&header), sizeof header) == sizeof header &&
        out.write(reinterpret_cast<const char *>(table.constData()),
                  qint64(table.size() * sizeof(QRgb))) == qint64(table.size() * sizeof(QRgb)) &&
        out.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) ==
            image.sizeInBytes() &&
        out.flush();
    if (!written)
        std::fprintf(stderr, "rawpics: cannot write %s\n", qPrintable(out.fileName()));
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> <picture.png>...\n", argv[0]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = true;
    // WriteRaw stands left of && so that later pictures are still written after one has failed.
    for (int i = 2; i < argc; ++i)
        ok = WriteRaw(QString::fromLocal8Bit(argv[i]), folder) && ok;
    return ok ? 0 : 1;
}
