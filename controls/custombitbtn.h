#pragma once
// Picture buttons of the windows.
//
// TCustomBitBtn carries a character's picture: the two chooser buttons of the settings window and
// the character button of the profile viewer. It has no caption. Its glyph is replaced every
// 400 ms by the windows' animation timers; the whole button (face, border, glyph) is composed off
// screen and copied in one piece, so the screen never shows a half-painted button. As on the
// classic bitmap button, every glyph pixel of the colour of the glyph's bottom-left pixel is
// transparent and shows the button face.

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

// The glyph with every pixel of its bottom-left pixel's colour made fully transparent, as every
// bitmap button of the program draws its glyph (also the captioned ones); null for a null glyph.
// It comes scaled by nearest neighbour for the densest screen (QGuiApplication::devicePixelRatio,
// see ScreenPixmap), so that button icons stay sharp on high-density screens.
QPixmap TransparentGlyph(const QImage &glyph);

class TCustomBitBtn : public QAbstractButton {
    Q_OBJECT

  public:
    explicit TCustomBitBtn(QWidget *parent = nullptr);

    // Copies glyph (the caller keeps its own); a null image removes the glyph.
    void setGlyph(const QImage &glyph);
    // The glyph as assigned, with its transparent colour not yet applied.
    QImage glyph() const { return m_glyph; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QImage m_glyph;
    QPixmap m_shown; // m_glyph with its bottom-left colour made transparent
};
