#include "sprites/imagestore.h"

#include "content/spriteframes.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <mutex>

TfrmData *frmData = nullptr;

namespace {

constexpr int kFramesPerRow = 4;
const QSize kSpriteSize(54, 86);

std::mutex g_prefetchMutex;
PicturePrefetch *g_prefetch = nullptr; // the active prefetch, guarded by g_prefetchMutex

QImage DecodePicture(const QString &name)
{
    QImageReader reader(QStringLiteral(":/images/%1.png").arg(name), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage LoadPicture(const QString &name)
{
    {
        const std::lock_guard<std::mutex> lock(g_prefetchMutex);
        if (g_prefetch) {
            if (std::optional<QImage> picture = g_prefetch->take(name))
                return *picture;
        }
    }
    return DecodePicture(name);
}

PicturePrefetch::PicturePrefetch(const QStringList &names)
{
    std::vector<std::promise<QImage>> promises(static_cast<std::size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        pictures_.emplace(names[i], promises[static_cast<std::size_t>(i)].get_future());
    worker_ = std::thread([names, promises = std::move(promises)]() mutable {
        for (qsizetype i = 0; i < names.size(); ++i)
            promises[static_cast<std::size_t>(i)].set_value(DecodePicture(names[i]));
    });
    const std::lock_guard<std::mutex> lock(g_prefetchMutex);
    if (!g_prefetch)
        g_prefetch = this;
}

PicturePrefetch::~PicturePrefetch()
{
    {
        const std::lock_guard<std::mutex> lock(g_prefetchMutex);
        if (g_prefetch == this)
            g_prefetch = nullptr;
    }
    worker_.join();
}

std::optional<QImage> PicturePrefetch::take(const QString &name)
{
    const auto found = pictures_.find(name);
    if (found == pictures_.end())
        return std::nullopt;
    QImage picture = found->second.get();
    pictures_.erase(found);
    return picture;
}

TImageList::TImageList(const QString &name, const QString &strip, int count, QSize frameSize,
                       QObject *parent)
    : QObject(parent), stripName_(strip), count_(count), frameSize_(frameSize)
{
    setObjectName(name);
}

QImage TImageList::frame(int i) const
{
    if (i < 0 || i >= count_)
        return QImage();
    if (strip_.isNull()) {
        strip_ = LoadPicture(stripName_);
        frames_.resize(static_cast<std::size_t>(count_));
    }
    QImage &frame = frames_[static_cast<std::size_t>(i)];
    if (frame.isNull()) {
        frame = QImage(frameSize_, QImage::Format_RGB32);
        frame.fill(Qt::white);
        const QRect place(QPoint((i % kFramesPerRow) * frameSize_.width(),
                                 (i / kFramesPerRow) * frameSize_.height()),
                          frameSize_);
        // Only the frame's own pixels are converted from the strip's stored form.
        const QRect inStrip = place & strip_.rect();
        QPainter painter(&frame);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(inStrip.topLeft() - place.topLeft(),
                          strip_.copy(inStrip).convertToFormat(QImage::Format_RGB32));
    }
    return frame;
}

TfrmData::TfrmData(QWidget *owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("データ管理フォーム"));
    setFixedSize(448, 112);
    for (int n = 0; n < 10; ++n) {
        const QString index = QString::number(n);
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
    if (frmData == this)
        frmData = nullptr;
}

QIcon TfrmData::programIcon() const
{
    QIcon icon;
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
    delete frmData;
    frmData = nullptr;
}
