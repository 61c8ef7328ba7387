#pragma once
// A one-pixel outline round the ink of a widget's text, for a text whose own colour shows too
// faintly on the white of a speech bubble: the text keeps its colour and gains a dark rim of the
// same hue on all eight sides.

#include <QColor>
#include <QGraphicsEffect>

// The contrast ratio of colour against white (1 for white itself, 21 for black), with colours
// weighted as the eye sees their lightness.
double ContrastOnWhite(QColor colour);
// A text in colour needs an outline on white when their contrast is below 3:1.
bool NeedsOutlineOnWhite(QColor colour);
// The outline's colour for a text in colour: its hue, dark enough for a contrast of 4.5:1 or more
// on white.
QColor OutlineColourFor(QColor colour);

class TextOutlineEffect : public QGraphicsEffect {
    Q_OBJECT

  public:
    explicit TextOutlineEffect(QColor outline, QObject *parent = nullptr);

    QColor outline() const { return m_outline; }
    QRectF boundingRectFor(const QRectF &rect) const override;

  protected:
    void draw(QPainter *painter) override;

  private:
    QColor m_outline;
};
