#pragma once
// A drawn shape of the greeting window: a speech bubble (a rounded rectangle) or one circle of a
// bubble's tail, white with a black outline one pixel wide, filling the widget's rectangle. The
// corners are rounded with a radius of a quarter of the shorter side (10 pixels on a 41 pixel
// bubble, as the bubbles' shadows in the background picture); a circle takes the shorter side as
// its diameter and sits in the middle. Outside the shape the widget is transparent, and it lets
// mouse clicks through.

#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Shape shape READ shape WRITE setShape)

  public:
    enum Shape { RoundRect, Circle };
    Q_ENUM(Shape)

    explicit TShape(QWidget *parent = nullptr);

    Shape shape() const { return m_shape; }
    void setShape(Shape shape);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    Shape m_shape = RoundRect;
};
