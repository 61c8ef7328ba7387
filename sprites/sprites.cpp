/*
 * Draws the two characters into a picture and prepares pictures for the screen. DrawCharacters
 * gets mask and data frames from GetFrame, mirrors those of the right character and lets
 * BlitSprite combine them with the background. A frame that cannot be found travels on as a null
 * image and ends in BlitSprite drawing nothing, so no step reports an error.
 */
#include "sprites/sprites.h"

#include "content/tables.h"

#include "sprites/imagestore.h"

#include <QPainter>

QImage GetFrame(FrameKind kind, int n, int i)
{
    if (!frmData || n < 0 || n >= kCharacterCount)
        return QImage();
    const QString name =
        (kind == FrameKind::Data ? QStringLiteral("imlData") : QStringLiteral("imlMask")) +
        QString::number(n);
    const auto *list = frmData->findChild<TImageList *>(name);
    return list ? list->frame(i) : QImage();
}

QImage MirrorFrame(const QImage &source)
{
    if (source.isNull())
        return QImage();
    QImage target(source.size(), QImage::Format_RGB32);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int w = source.width();
    // Copies one-pixel columns in reverse order: at width 54, column 0 lands at 53 and column 53
    // at 0.
    for (int i = 0; i < w; ++i)
        painter.drawImage(QPoint(w - 1 - i, 0), source, QRect(i, 0, 1, source.height()));
    return target;
}

void BlitSprite(QImage &target, int x, int y, const QImage &mask, const QImage &data)
{
    if (mask.isNull() || data.isNull())
        return;
    QPainter painter(&target);
    // The raster operations work on the 32-bit pixel values and keep the alpha byte opaque.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
    painter.drawImage(QPoint(x, y), mask.convertToFormat(QImage::Format_RGB32));
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(QPoint(x, y), data.convertToFormat(QImage::Format_RGB32));
}

void DrawCharacters(QImage &back, QPoint rightPlace, QPoint leftPlace, int right, int left,
                    int rightImage, int leftImage)
{
    // Replaces the caller's picture with a 32-bit one, which the raster operations need.
    if (back.format() != QImage::Format_RGB32)
        back = back.convertToFormat(QImage::Format_RGB32);
    // The left character goes first, so the right one covers it where they overlap.
    BlitSprite(back, leftPlace.x(), leftPlace.y(), GetFrame(FrameKind::Mask, left, leftImage),
               GetFrame(FrameKind::Data, left, leftImage));
    BlitSprite(back, rightPlace.x(), rightPlace.y(),
               MirrorFrame(GetFrame(FrameKind::Mask, right, rightImage)),
               MirrorFrame(GetFrame(FrameKind::Data, right, rightImage)));
}

QPixmap ScreenPixmap(const QImage &picture, qreal ratio)
{
    if (picture.isNull())
        return QPixmap();
    // A 54 x 86 picture at ratio 1.5 becomes 81 x 129 device pixels; the ratio set on the pixmap
    // afterwards makes it take up 54 x 86 again in window coordinates.
    const QSize device(qRound(picture.width() * ratio), qRound(picture.height() * ratio));
    QPixmap pixmap =
        QPixmap::fromImage(picture.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
