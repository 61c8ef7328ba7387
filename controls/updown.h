#pragma once
// An up-down control attached to a one-line edit (its associate), as on the classic platform:
// two arrows that step an integer position within min..max without wrapping, and show it as
// the edit's text. The position is read back from the edit at every use, so a digit the user
// typed counts; text that is not a whole number within the range leaves the last position.
// The Up and Down keys in the edit step the position as the arrows do. The control itself never
// takes the focus.

#include <QTimer>
#include <QWidget>

class QLineEdit;

class TUpDown : public QWidget {
    Q_OBJECT

  public:
    explicit TUpDown(QWidget *parent = nullptr);

    void setAssociate(QLineEdit *edit);
    QLineEdit *associate() const { return m_associate; }
    void setRange(int min, int max);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    // The edit's number when it is a whole number within the range, else the last position.
    int position();
    // Clamps to the range and writes the number into the edit.
    void setPosition(int position);
    // One step up (+1) or down (-1): changing() first, then the new position, kept in the range.
    void step(int delta);

    QSize sizeHint() const override { return QSize(15, 20); }

  signals:
    // The position is about to change by an arrow or an arrow key.
    void changing();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void repeatStep();

    QLineEdit *m_associate = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_pressed = 0; // +1 while the up arrow is held, -1 for the down arrow, 0 when none
    QTimer m_repeat;   // steps again while an arrow is held
};
