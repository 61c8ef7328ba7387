/*
 * Supplies the sprite frames and the program icon from pictures bundled in raw form. LoadPicture
 * finds the resource bytes and MapPicture checks them and lays a QImage over them; each TImageList
 * maps its strip and cuts frames on demand. TfrmData owns the lists as Qt children, found by
 * object name. CreateDataForm publishes the store in frmData, which goes back to null when the
 * store is deleted. The frame caches are filled without a lock, so frames must be requested from
 * one thread.
 */
#include "sprites/imagestore.h"

#include "content/spriteframes.h"
#include "content/tables.h"
#include "sprites/logic/rawpicture.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <cstring>

TfrmData *frmData = nullptr;

namespace {

constexpr int kFramesPerRow = 4;
const QSize kSpriteSize(54, 86);

// The picture over the resource bytes of its stored form; a null image when they are not a
// whole picture of that form.
QImage MapPicture(const uchar *data, qint64 size)
{
    RawPictureHeader header;
    if (size < qint64(sizeof header))
        return QImage();
    std::memcpy(&header, data, sizeof header);
    // Widened before multiplying: 65536 bytes per line by 65536 rows would wrap to 0 in 32 bits.
    const qint64 tableBytes = qint64(header.colours) * qint64(sizeof(QRgb));
    const qint64 pixelBytes = qint64(header.bytesPerLine) * qint64(header.height);
    // The size must match exactly, so cut-off and overlong data are both refused. A 54 x 86
    // picture with 216 bytes per line and no colour table needs 24 + 0 + 18576 = 18600 bytes.
    if (header.magic != kRawPictureMagic || header.format == QImage::Format_Invalid ||
        header.format >= QImage::NImageFormats || header.width == 0 || header.height == 0 ||
        header.bytesPerLine % 4 != 0 || header.colours > 256 ||
        size != qint64(sizeof header) + tableBytes + pixelBytes)
        return QImage();
    // With 256 colours the table takes 1024 bytes and the pixels start at offset 24 + 1024 = 1048.
    const uchar *table = data + sizeof header;
    const uchar *pixels = table + tableBytes;
    const auto format = QImage::Format(header.format);
    // The rows are used where they lie: read-only, the first change to the picture copies it.
    QImage picture(pixels, int(header.width), int(header.height), qsizetype(header.bytesPerLine),
                   format);
    // QImage refuses what was not compared above, such as rows too short for the width.
    if (picture.isNull())
        return QImage();
    // Rows of 32-bit pixels need an address divisible by 4; otherwise the copy moves them into
    // memory of the image's own.
    if (reinterpret_cast<quintptr>(pixels) % alignof(QRgb) != 0)
        picture = picture.copy();
    if (header.colours > 0) {
        QList<QRgb> colours(qsizetype(header.colours));
        std::memcpy(colours.data(), table, std::size_t(tableBytes));
        picture.setColorTable(colours);
    }
    return picture;
}

} // namespace

QImage LoadPicture(const QString &name)
{
    const QResource stored(QStringLiteral(":/images/%1.pix").arg(name));
    // The bytes of a compressed resource are not pixel rows and could not be used in place.
    if (!stored.isValid() || stored.compressionAlgorithm() != QResource::NoCompression)
        return QImage();
    return MapPicture(stored.data(), stored.size());
}

TImageList::TImageList(const QString &name, const QString &strip, int count, QSize frameSize,
                       QObject *parent)
    : QObject(parent), m_stripName(strip), m_count(count), m_frameSize(frameSize)
{
    setObjectName(name);
}

QImage TImageList::frame(int i) const
{
    if (i < 0 || i >= m_count)
        return QImage();
    // If the strip cannot be loaded it stays null and is tried again at the next call; the resize
    // then changes nothing, and frames already made are kept, white.
    if (m_strip.isNull()) {
        m_strip = LoadPicture(m_stripName);
        m_frames.resize(static_cast<std::size_t>(m_count));
    }
    QImage &frame = m_frames[static_cast<std::size_t>(i)];
    if (frame.isNull()) {
        frame = QImage(m_frameSize, QImage::Format_RGB32);
        frame.fill(Qt::white);
        // For 54 x 86 frames, frame 6 is column 2, row 1, so its corner is at (108, 86).
        const QRect place(QPoint((i % kFramesPerRow) * m_frameSize.width(),
                                 (i / kFramesPerRow) * m_frameSize.height()),
                          m_frameSize);
        // Only the frame's own pixels are converted from the strip's stored form.
        const QRect inStrip = place & m_strip.rect();
        QPainter painter(&frame);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // A frame partly beyond the strip gets only the overlap. For one wholly beyond it inStrip
        // is null and copy returns the whole strip, but the negative offset puts that outside the
        // frame, which stays white.
        painter.drawImage(inStrip.topLeft() - place.topLeft(),
                          m_strip.copy(inStrip).convertToFormat(QImage::Format_RGB32));
    }
    return frame;
}

TfrmData::TfrmData(QWidget *owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("データ管理フォーム"));
    setFixedSize(448, 112);
    for (int n = 0; n < kCharacterCount; ++n) {
        const QString index = QString::number(n);
        // Passing this as parent hands ownership to the form. No picture is read here; the object
        // name is the key GetFrame searches by.
        new TImageList(QStringLiteral("imlData") + index, QStringLiteral("chara%1_data").arg(n),
                       kSpriteFrameCount[n], kSpriteSize, this);
        new TImageList(QStringLiteral("imlMask") + index, QStringLiteral("chara%1_mask").arg(n),
                       kSpriteFrameCount[n], kSpriteSize, this);
    }
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setGeometry(8, 8, 32, 32);
    icon->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("icon_32"))));
}

TfrmData::~TfrmData()
{
    // Also covers deletion by the owner window. The comparison keeps the pointer intact if another
    // store has been published since.
    if (frmData == this)
        frmData = nullptr;
}

QIcon TfrmData::programIcon() const
{
    QIcon icon;
    // Relies on the constructor having made the imgIcon label; the lookup result is used without a
    // test.
    icon.addPixmap(findChild<QLabel *>(QStringLiteral("imgIcon"))->pixmap());
    // Window icons up to 64 pixels; the desktop's menu and launchers take the larger sizes from
    // the installed icon theme, and every size here is decoded and handed to each window.
    for (int size : {48, 64})
        icon.addPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("icon_%1").arg(size))));
    return icon;
}

void CreateDataForm(QWidget *window)
{
    frmData = new TfrmData(window);
    QApplication::setWindowIcon(frmData->programIcon());
}

void FreeDataForm()
{
    // Deleting a null pointer does nothing, and deleting the form takes it out of its owner's
    // children, so the owner does not delete it again.
    delete frmData;
    frmData = nullptr;
}
