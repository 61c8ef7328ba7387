/*
 * Measures how well a text colour stands out on white, derives a darker rim colour from it, and
 * paints that rim round a widget's rendered text. For painting, the rendered widget is recoloured
 * into a silhouette. That is stamped at the eight neighbouring offsets and then covered by the
 * original.
 */
#include "controls/textoutline.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QColor colour)
{
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) +
           0.0722 * Linear(colour.blue());
}

} // namespace

double ContrastOnWhite(QColor colour)
{
    return 1.05 / (Luminance(colour) + 0.05);
}

bool NeedsOutlineOnWhite(QColor colour)
{
    return ContrastOnWhite(colour) < 3.0;
}

QColor OutlineColourFor(QColor colour)
{
    QColor dark = colour;
    // Integer division lowers each channel above 0 by at least 1, so the loop ends, at black at
    // the latest. White steps through 229, 206 and so on down to 108.
    while (ContrastOnWhite(dark) < 4.5)
        dark = QColor(dark.red() * 9 / 10, dark.green() * 9 / 10, dark.blue() * 9 / 10);
    return dark;
}

TextOutlineEffect::TextOutlineEffect(QColor outline, QObject *parent)
    : QGraphicsEffect(parent), m_outline(outline)
{
}

QRectF TextOutlineEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.adjusted(-1, -1, 1, 1);
}

void TextOutlineEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    // The ink's shape in the outline colour, laid one device pixel per logical pixel around it.
    QPixmap rim(source.size());
    rim.setDevicePixelRatio(source.devicePixelRatio());
    rim.fill(Qt::transparent);
    {
        QPainter p(&rim);
        p.drawPixmap(0, 0, source);
        // SourceIn keeps the alpha already in rim and replaces only the colour, so antialiased
        // edges stay soft.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRect(QPoint(0, 0), source.size()), m_outline);
    }
    const int step = std::max(1, int(std::lround(source.devicePixelRatio())));
    const QTransform world = painter->worldTransform();
    // The offset is in device coordinates, so the painter's transform must be off while the
    // pixmaps are drawn.
    painter->setWorldTransform(QTransform());
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                painter->drawPixmap(offset + QPoint(dx * step, dy * step), rim);
    painter->drawPixmap(offset, source);
    painter->setWorldTransform(world);
}
