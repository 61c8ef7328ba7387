// dodivaza_picgen: draws every picture of the program and writes the PNG files into the given
// folder (resources/images). The pictures are a pure function of this program: running it again
// writes the same bytes.
//
// Usage: dodivaza_picgen <output folder>

#include "cast.h"
#include "scenery.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTextStream>

namespace {

constexpr int kFramesPerRow = 4;

bool Save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

// The picture with a palette of exactly its colours, in the order they first appear; a null
// image when it has more than 256. A strip stored this way decodes to a quarter of its
// true-colour size.
QImage ExactPalette(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    QHash<QRgb, int> index;
    for (int y = 0; y < rgb.height(); ++y) {
        uchar *line = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = rgb.pixel(x, y);
            auto found = index.constFind(colour);
            if (found == index.constEnd()) {
                if (colours.size() == 256)
                    return QImage();
                found = index.insert(colour, int(colours.size()));
                colours.append(colour);
            }
            line[x] = uchar(*found);
        }
    }
    indexed.setColorTable(colours);
    return indexed;
}

// Writes chara<n>_data.png and chara<n>_mask.png: frame i at column i % 4, row i / 4. The data
// strip is white outside the figure, the mask strip black inside it and white outside. A frame
// whose iris touches the skin is refused, as is a strip of more than 256 colours.
bool WriteStrips(const QDir &dir, int character, const std::vector<Frame> &frames)
{
    const int rows = (int(frames.size()) + kFramesPerRow - 1) / kFramesPerRow;
    QImage data(kFramesPerRow * kFrameWidth, rows * kFrameHeight, QImage::Format_RGB32);
    QImage mask(data.size(), QImage::Format_RGB32);
    data.fill(Qt::white);
    mask.fill(Qt::white);
    for (int i = 0; i < int(frames.size()); ++i) {
        const QImage figure = DrawFrame(frames[i]).image();
        if (!IrisInsideEyes(frames[i], figure)) {
            QTextStream(stderr) << "chara" << character << " frame " << i
                                << ": the iris touches the skin\n";
            return false;
        }
        const int ox = (i % kFramesPerRow) * kFrameWidth;
        const int oy = (i / kFramesPerRow) * kFrameHeight;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                const QRgb p = figure.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                // Pure white marks the outside of the figure; inside it becomes a near white.
                const QRgb colour = (p & 0xffffffu) == 0xffffffu ? qRgb(250, 250, 250) : p;
                data.setPixel(ox + x, oy + y, colour | 0xff000000u);
                mask.setPixel(ox + x, oy + y, qRgb(0, 0, 0));
            }
    }
    const QString base = QStringLiteral("chara%1_").arg(character);
    const QImage palette = ExactPalette(data);
    if (palette.isNull()) {
        QTextStream(stderr) << base << "data has more than 256 colours\n";
        return false;
    }
    return Save(palette, dir, base + "data.png") &&
           Save(mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), dir,
                base + "mask.png");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: dodivaza_picgen <output folder>\n";
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << dir.path() << "\n";
        return 1;
    }
    const auto cast = CastFrames();
    bool ok = true;
    for (int n = 0; n < int(cast.size()); ++n)
        ok = WriteStrips(dir, n, cast[n]) && ok;
    for (const Picture &picture : SceneryPictures())
        ok = Save(picture.image, dir, picture.name) && ok;
    return ok ? 0 : 1;
}
