/*
 * Steps an integer by arrow clicks, held arrows and the edit's arrow keys, all of which go through
 * step. It first announces the change, then takes the current number from the edit, and writes a
 * clamped result back through setPosition. m_pressed is shared by painting and repeating: it
 * selects the sunken half and gives the direction of each repeated step.
 */
#include "controls/updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr int kRepeatDelayMs = 400;    // before a held arrow starts repeating
constexpr int kRepeatIntervalMs = 100; // between repeated steps

} // namespace

TUpDown::TUpDown(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(&m_repeat, &QTimer::timeout, this, &TUpDown::repeatStep);
}

void TUpDown::setAssociate(QLineEdit *edit)
{
    // The former edit must lose the filter, or its arrow keys would still reach this control.
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = edit;
    if (m_associate) {
        m_associate->installEventFilter(this);
        m_associate->setText(QString::number(m_position));
    }
}

void TUpDown::setRange(int min, int max)
{
    m_min = min;
    // A max below min is raised to min, because std::clamp requires ordered bounds. With position
    // 50, a new range of 0..30 then moves the position to 30.
    m_max = std::max(min, max);
    setPosition(m_position);
}

int TUpDown::position()
{
    if (m_associate) {
        bool ok = false;
        const int typed = m_associate->text().toInt(&ok);
        // With range 0..100 and last position 20, the text "35" gives 35, while "250" or "abc"
        // leaves 20.
        if (ok && typed >= m_min && typed <= m_max)
            m_position = typed;
    }
    return m_position;
}

void TUpDown::setPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
    if (m_associate)
        m_associate->setText(QString::number(m_position));
}

void TUpDown::step(int delta)
{
    // Emitted before the edit is read, and also when the position is already at its limit.
    emit changing();
    const int from = position();
    const int to = std::clamp(from + delta, m_min, m_max);
    if (to != from)
        setPosition(to);
}

void TUpDown::repeatStep()
{
    // The first timeout comes after the longer delay; from then on the timer runs at the short
    // interval.
    m_repeat.setInterval(kRepeatIntervalMs);
    if (m_pressed)
        step(m_pressed);
}

void TUpDown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 21 splits into 10 and 11. mousePressEvent
    // divides at the same height / 2, so the arrow hit is the arrow drawn.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const bool sunken = m_pressed == (i == 0 ? 1 : -1);
        qDrawWinButton(&p, halves[i], palette(), sunken, &palette().brush(QPalette::Button));
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2).translated(sunken ? QPoint(1, 1) : QPoint());
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = event->position().y() < height() / 2 ? 1 : -1;
    update();
    // The first step happens at once, so a short click moves by exactly one before the repeat
    // delay has passed.
    step(m_pressed);
    m_repeat.start(kRepeatDelayMs);
}

void TUpDown::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = 0;
    m_repeat.stop();
    update();
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_associate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
