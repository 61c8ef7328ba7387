#include "controls/formsupport.h"

#include "core/placement.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QRawFont>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kMildStretch = 85;     // percent of the designed width: glyphs keep their shapes
constexpr int kReadableStretch = 60; // percent of the designed width
// Where the OS/2 table holds the typographic ascender (a signed 16-bit number in font units).
constexpr qsizetype kTypoAscenderOffset = 68;
// Pixels that hinting and the rounding to whole pixels can move a text's ink on either side.
constexpr int kInkRoundingPixels = 2;

class CheckedMarksOnlyStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuItem && item &&
            item->checkType != QStyleOptionMenuItem::NotCheckable && !item->checked) {
            // The option is const, so a copy is altered; the base style then draws an unchecked
            // item as a plain one. Checked items and other elements pass through unchanged.
            QStyleOptionMenuItem plain = *item;
            plain.checkType = QStyleOptionMenuItem::NotCheckable;
            QProxyStyle::drawControl(element, &plain, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QStringList ProportionalFamilies()
{
    return {QStringLiteral("IPAPGothic"), QStringLiteral("ＭＳ Ｐゴシック"),
            QStringLiteral("Noto Sans CJK JP")};
}

QStringList FixedFamilies()
{
    return {QStringLiteral("IPAGothic"), QStringLiteral("ＭＳ ゴシック"),
            QStringLiteral("Noto Sans Mono CJK JP")};
}

// DrawnWidth of text in the font of metrics, whose advance is advance pixels.
int DrawnWidth(const QFontMetrics &metrics, const QString &text, int advance)
{
    const QRect ink = metrics.tightBoundingRect(text);
    return std::max(advance, ink.right() + 1) + std::max(0, -ink.left());
}

// Pixels that the ink of a text in font (of metrics) can reach beyond its advance, on both sides
// together, when none of its glyphs moves the pen backwards: the bounds the font itself gives for
// its glyphs' bearings, the widening of a bold face drawn from a regular one (at most a sixth of an
// em), and two pixels on either side for hinting and for the rounding of the ink to whole pixels.
// -1 for a slanted font, whose ink only a measurement tells.
int InkReach(const QFont &font, const QFontMetrics &metrics)
{
    if (font.italic())
        return -1;
    const int bearings =
        std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    const int emboldening = font.bold() ? (QFontInfo(font).pixelSize() + 5) / 6 : 0;
    return bearings + emboldening + 2 * kInkRoundingPixels;
}

} // namespace

QFont FormFont(int pixelSize)
{
    QFont font;
    font.setFamilies(ProportionalFamilies());
    font.setPixelSize(pixelSize);
    return font;
}

QFont FixedFormFont(int pixelSize)
{
    QFont font;
    font.setFamilies(FixedFamilies());
    font.setPixelSize(pixelSize);
    return font;
}

QStringList FamiliesInUse()
{
    return ProportionalFamilies() + FixedFamilies() +
           QStringList{QStringLiteral("Sans Serif"), QStringLiteral("Monospace")};
}

void KeepFormFont(QWidget &form, const QFont &font)
{
    // The search is recursive, so labels inside nested panels are included. Weight and slant must
    // be read before setFont replaces the label's font.
    for (QLabel *label : form.findChildren<QLabel *>()) {
        QFont own = font;
        own.setWeight(label->font().weight());
        own.setItalic(label->font().italic());
        label->setFont(own);
    }
}

int DrawnWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return DrawnWidth(metrics, text, metrics.horizontalAdvance(text));
}

bool TextFits(const QFont &font, const QString &text, int room)
{
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(text);
    if (advance > room)
        return false;
    const int reach = InkReach(font, metrics);
    if (reach >= 0 && advance + reach <= room)
        return true;
    return DrawnWidth(metrics, text, advance) <= room;
}

int RightOverhang(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return std::max(0,
                    metrics.tightBoundingRect(text).right() + 1 - metrics.horizontalAdvance(text));
}

QFont FontToFit(QFont font, const QString &text, int room, int smallestPixels)
{
    if (TextFits(font, text, room))
        return font;
    int stretch = 100;
    // Condenses down to floor per cent: straight to the stretch the width calls for, then a step
    // at a time, as every stretch tried loads a font of its own.
    const auto condense = [&](int floor) {
        const int wide = DrawnWidth(font, text);
        if (wide <= room || stretch <= floor)
            return;
        stretch = std::clamp(stretch * room / std::max(1, wide), floor, stretch - 1);
        font.setStretch(stretch);
        while (stretch > floor && !TextFits(font, text, room))
            font.setStretch(--stretch);
    };
    // Condensed a little, then smaller, then condensed further: a narrow glyph at a small size
    // is harder to read than a small one of its own width.
    condense(kMildStretch);
    while (font.pixelSize() > smallestPixels && !TextFits(font, text, room))
        font.setPixelSize(font.pixelSize() - 1);
    condense(kReadableStretch);
    condense(1);
    return font;
}

int EmAscent(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    if (raw.isValid() && raw.unitsPerEm() > 0 && os2.size() >= kTypoAscenderOffset + 2) {
        const qint16 ascender = qFromBigEndian<qint16>(os2.constData() + kTypoAscenderOffset);
        if (ascender > 0)
            return qRound(ascender * raw.pixelSize() / raw.unitsPerEm());
    }
    return QFontMetrics(font).ascent();
}

void PlaceLine(QLabel &label, const QRect &box)
{
    const QFontMetrics metrics(label.font());
    const int baseline = box.top() + EmAscent(label.font());
    label.setAlignment((label.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    const int top = baseline - metrics.ascent();
    const int bottom = std::max(box.bottom() + 1, baseline + metrics.descent());
    label.setGeometry(box.left(), top, box.width(), bottom - top);
}

void MarkCheckedItemsOnly(QMenu &menu)
{
    auto *style = new CheckedMarksOnlyStyle;
    // setStyle does not take ownership; as a child of the menu, the style is deleted with it.
    style->setParent(&menu);
    menu.setStyle(style);
}

void PlaceDialogOverOwner(QWidget &dialog, const QWidget &owner)
{
    const QRect screen = owner.screen()->geometry();
    const QRect frame = owner.frameGeometry();
    const QSize decoration = frame.size() - owner.geometry().size();
    const QSize size = dialog.size() + decoration;
    // PlaceOverOwner gets positions counted from the screen's corner: on a screen starting at x =
    // 1920, an owner at 2000 is passed as 80. The corner is added back for move, which positions
    // the frame, not the client area.
    const PlacePoint at = PlaceOverOwner(
        {frame.left() - screen.left(), frame.top() - screen.top(), frame.width(), frame.height()},
        {size.width(), size.height()}, {screen.width(), screen.height()});
    dialog.move(screen.left() + at.left, screen.top() + at.top);
}
