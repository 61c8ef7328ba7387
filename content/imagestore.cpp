/*
 * Loads the characters' picture strips from the program's resources, cuts them into separate
 * frames and supplies the application icon. CreateDataForm builds the form behind the global
 * frmData, whose constructor makes a picture list and a mask list per character as named children.
 * CreateDataForm has to run before code that uses frmData, and FreeDataForm ends the form's life.
 */
#include "content/imagestore.h"

#include "content/spriteframes.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

TfrmData *frmData = nullptr;

namespace {

constexpr int kFramesPerRow = 4;
const QSize kSpriteSize(54, 86);

QImage LoadStrip(const QString &name)
{
    return QImage(QStringLiteral(":/images/%1.png").arg(name))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

TImageList::TImageList(const QString &name, const QImage &strip, int count, QSize frameSize,
                       QObject *parent)
    : QObject(parent), frameSize_(frameSize)
{
    setObjectName(name);
    frames_.reserve(count);
    for (int i = 0; i < count; ++i) {
        QImage frame(frameSize, QImage::Format_RGB32);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Strips run left to right, four frames to a row: with 54 x 86 frames, frame 6 is at
        // column 2, row 1, so its rectangle starts at (108, 86).
        painter.drawImage(QPoint(0, 0), strip,
                          QRect(QPoint((i % kFramesPerRow) * frameSize.width(),
                                       (i / kFramesPerRow) * frameSize.height()),
                                frameSize));
        painter.end();
        frames_.push_back(frame);
    }
}

QImage TImageList::frame(int i) const
{
    if (i < 0 || i >= count())
        return QImage();
    return frames_[i];
}

TfrmData::TfrmData(QWidget *owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("データ管理フォーム"));
    setFixedSize(448, 112);
    for (int n = 0; n < 10; ++n) {
        const QString index = QString::number(n);
        // No pointer is kept: the form owns the lists as their parent, and the object name tells
        // them apart.
        new TImageList(QStringLiteral("imlData") + index,
                       LoadStrip(QStringLiteral("chara%1_data").arg(n)), kSpriteFrameCount[n],
                       kSpriteSize, this);
        new TImageList(QStringLiteral("imlMask") + index,
                       LoadStrip(QStringLiteral("chara%1_mask").arg(n)), kSpriteFrameCount[n],
                       kSpriteSize, this);
    }
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setGeometry(8, 8, 32, 32);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/icon_32.png")));
}

TfrmData::~TfrmData()
{
    // The owner window may delete the form too; clearing the pointer here keeps a later
    // FreeDataForm from deleting it twice.
    if (frmData == this)
        frmData = nullptr;
}

QIcon TfrmData::programIcon() const
{
    QIcon icon;
    icon.addPixmap(findChild<QLabel *>(QStringLiteral("imgIcon"))->pixmap());
    for (int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/images/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

void CreateDataForm(QWidget *window)
{
    frmData = new TfrmData(window);
    QApplication::setWindowIcon(frmData->programIcon());
}

void FreeDataForm()
{
    delete frmData;
    frmData = nullptr;
}
