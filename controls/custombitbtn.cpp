/*
 * Makes a glyph's background transparent once, when it is assigned, and draws a bevelled button
 * around the cached result at every repaint. setGlyph keeps the raw image, which sizeHint
 * measures, beside the keyed pixmap, which paintEvent centres. Being down or checked sinks the
 * bevel and shifts the glyph with it.
 */
#include "controls/custombitbtn.h"

#include "sprites/sprites.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

QPixmap TransparentGlyph(const QImage &glyph)
{
    if (glyph.isNull())
        return QPixmap();
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, which clears this very pixel too; alpha is masked off so that only the
    // colour counts.
    const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
        }
    }
    return ScreenPixmap(image, qGuiApp->devicePixelRatio());
}

TCustomBitBtn::TCustomBitBtn(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background first, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCustomBitBtn::setGlyph(const QImage &glyph)
{
    m_glyph = glyph.copy();
    m_shown = TransparentGlyph(m_glyph);
    update();
}

QSize TCustomBitBtn::sizeHint() const
{
    return m_glyph.isNull() ? QSize(58, 90) : m_glyph.size() + QSize(4, 4);
}

void TCustomBitBtn::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: at ratio 1.5 a 58 by 90 button gets an 87 by 135 buffer.
    QPixmap buffer(size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter p(&buffer);
        const bool sunken = isDown() || isChecked();
        qDrawWinButton(&p, rect(), palette(), sunken, &palette().brush(QPalette::Button));
        if (!m_shown.isNull()) {
            const QSize glyphSize = m_shown.deviceIndependentSize().toSize();
            QPoint at((width() - glyphSize.width()) / 2, (height() - glyphSize.height()) / 2);
            if (sunken)
                at += QPoint(1, 1);
            p.drawPixmap(at, m_shown);
        }
        if (hasFocus()) {
            // A dotted frame on the bevel's inner edge, around the glyph and never over it: a
            // style's focus fill would fade the character.
            p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // The one-pixel pen reaches one pixel past the rectangle's width, so a 58-pixel button
            // is framed from 1 to 56.
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void TCustomBitBtn::keyPressEvent(QKeyEvent *event)
{
    // A focused button takes Enter for itself, as the classic buttons do.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
