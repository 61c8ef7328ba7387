/*
 * Draws a white, black-outlined rounded rectangle or circle over the widget's rectangle; changing
 * the shape only stores it and schedules the repaint that reads it.
 */
#include "counter/tshape.h"

#include <QPainter>

#include <algorithm>

TShape::TShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The outline runs through the middle of the outermost pixels.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal side = std::min(outline.width(), outline.height());
    if (m_shape == Circle) {
        QRectF circle(0, 0, side, side);
        circle.moveCenter(outline.center());
        painter.drawEllipse(circle);
    } else {
        // The radius comes from the widget's own size, not the outline's: a shorter side of 41
        // gives 10.25.
        const qreal radius = std::min(width(), height()) / 4.0;
        painter.drawRoundedRect(outline, radius, radius);
    }
}
