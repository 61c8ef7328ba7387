/*
 * Paints the window backgrounds, icons and button glyphs with QPainter and returns them paired
 * with their file names. SceneryPictures runs one function per picture. The window backgrounds
 * start from a gradient ground with faint bells and add panels, shadows and sprigs on top; the
 * coordinates match where each window places its own items, so a change of layout there needs one
 * here. The glyphs are drawn without smoothing on a key colour, while the icons with smooth edges
 * use real transparency.
 */
#include "scenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The shared palette.
const QColor kNavyTop(24, 32, 58);
const QColor kNavyBottom(38, 54, 86);
const QColor kSilverTop(226, 229, 236);
const QColor kSilverBottom(186, 192, 204);
const QColor kLeaf(92, 150, 104);
const QColor kStem(110, 160, 110);
const QColor kBell(250, 250, 246);
// Button glyphs: the control draws every pixel of the bottom-left pixel's colour transparent.
const QColor kGlyphKey(255, 0, 255);

QImage Blank(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    // A new QImage holds undefined pixels, so it must be filled before painting: transparent where
    // the format has alpha, black otherwise.
    image.fill(format == QImage::Format_ARGB32 ? QColor(Qt::transparent) : QColor(Qt::black));
    return image;
}

// One sprig of lily of the valley: an arched stem rising from base and bending to the right
// (or left when mirrored), bells hanging along it, two long leaves at the foot.
void Sprig(QPainter &p, QPointF base, double size, QColor stem, QColor bell, QColor leaf,
           bool mirrored, bool leaves, int bells = 5)
{
    // Paired with the restore at the end, so the move, mirroring and scaling do not leak into the
    // caller's painter.
    p.save();
    p.translate(base);
    if (mirrored)
        p.scale(-1, 1);
    // The shapes below are in units where size = 100, with negative y pointing up. Size 42 draws
    // them at 0.42, pen widths included. The move to base came first, so mirroring turns the sprig
    // about its own foot.
    p.scale(size / 100.0, size / 100.0);
    if (leaves) {
        QPainterPath l1;
        l1.moveTo(0, 0);
        l1.cubicTo(-30, -30, -26, -80, -6, -104);
        l1.cubicTo(4, -70, 8, -30, 0, 0);
        QPainterPath l2;
        l2.moveTo(4, 0);
        l2.cubicTo(40, -24, 46, -60, 34, -92);
        l2.cubicTo(18, -60, 10, -30, 4, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(leaf);
        p.drawPath(l1);
        p.setBrush(leaf.darker(115));
        p.drawPath(l2);
    }
    // The stem follows the leaves so that it lies over them.
    QPainterPath s;
    s.moveTo(2, 0);
    s.cubicTo(4, -60, 20, -96, 62, -90);
    p.setPen(QPen(stem, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
    // Fewer bells are drawn larger, for the small icon sizes.
    const double t5[] = {0.45, 0.62, 0.77, 0.9, 1.0};
    const double r5[] = {9.5, 8.5, 7.5, 6.0, 4.5};
    const double t3[] = {0.5, 0.76, 0.98};
    const double r3[] = {15.0, 13.0, 10.5};
    // Any count other than 3 reads the five-entry tables, so bells must not exceed 5.
    const double *t = bells == 3 ? t3 : t5;
    const double *r = bells == 3 ? r3 : r5;
    for (int i = 0; i < bells; ++i) {
        // The table value is a fraction of the stem's length; 1.0 is its tip.
        const QPointF at = s.pointAtPercent(t[i]);
        // hang is the middle of the bell's open end. With r = 9.5 it lies 16.5 below the stem, and
        // the stalk covers the first 7 of that.
        const QPointF hang = at + QPointF(0, 7 + r[i]);
        p.setPen(QPen(stem, 1.8));
        p.drawLine(at, hang - QPointF(0, r[i]));
        QPainterPath cup;
        cup.moveTo(hang + QPointF(-r[i], 0));
        // Both control points are 1.3 r up, which lifts the curve to 0.75 * 1.3 r, about 0.98 r,
        // so the top of the bell meets the end of the stalk.
        cup.cubicTo(hang + QPointF(-r[i], -r[i] * 1.3), hang + QPointF(r[i], -r[i] * 1.3),
                    hang + QPointF(r[i], 0));
        const double rim = r[i] / 3;
        // Three scallops from right to left: k = 2, 0, -2 end at r/3, -r/3 and -r, the last being
        // the point where the bell began.
        for (int k = 2; k >= -2; k -= 2)
            cup.quadTo(hang + QPointF(k * rim * 0.9 + rim * 0.5, rim * 1.3),
                       hang + QPointF((k - 1) * rim, 0));
        cup.closeSubpath();
        p.setPen(QPen(bell.darker(125), 1.0));
        p.setBrush(bell);
        p.drawPath(cup);
    }
    p.restore();
}

// A soft shadow for a rounded rectangle, built from concentric translucent layers.
void SoftShadow(QPainter &p, QRectF rect, double radius, QColor colour, int spread)
{
    p.setPen(Qt::NoPen);
    // Each layer has 1/spread of the alpha. Where all overlap they add up to nearly the full
    // shadow, while the outermost ring gets a single layer: alpha 70 with spread 3 fades in steps
    // of about 23. A spread of 0 draws nothing.
    for (int i = spread; i >= 1; --i) {
        QColor c = colour;
        c.setAlphaF(colour.alphaF() / spread);
        p.setBrush(c);
        // The corner radius grows with the rectangle, which keeps the rings evenly spaced around
        // the corners.
        p.drawRoundedRect(rect.adjusted(-i, -i, i, i), radius + i, radius + i);
    }
}

void SoftCircleShadow(QPainter &p, QRectF rect, QColor colour, int spread)
{
    p.setPen(Qt::NoPen);
    // The same layering as SoftShadow, with ellipses.
    for (int i = spread; i >= 1; --i) {
        QColor c = colour;
        c.setAlphaF(colour.alphaF() / spread);
        p.setBrush(c);
        p.drawEllipse(rect.adjusted(-i, -i, i, i));
    }
}

// A field of small bells scattered on a lattice, in a colour close to the ground.
void BellField(QPainter &p, QSize size, QColor colour, int step)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Odd rows shift by half a step: with step 28 they start at x = 14 and even rows at 0. Both
    // loops run up to a step past the image so that bells cut by the right and bottom borders are
    // drawn too.
    for (int y = step / 2, row = 0; y < size.height() + step; y += step, ++row)
        for (int x = (row % 2) * step / 2; x < size.width() + step; x += step) {
            QPainterPath bell;
            bell.moveTo(x - 3, y);
            bell.cubicTo(x - 3, y - 4.5, x + 3, y - 4.5, x + 3, y);
            bell.quadTo(x + 2, y + 1.6, x + 1, y);
            bell.quadTo(x, y + 1.6, x - 1, y);
            bell.quadTo(x - 2, y + 1.6, x - 3, y);
            p.drawPath(bell);
        }
}

QImage DarkGround(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, kNavyTop);
    g.setColorAt(1, kNavyBottom);
    p.fillRect(image.rect(), g);
    BellField(p, image.size(), QColor(255, 255, 255, 9), 28);
    // The glow sits at the upper right; for 280 x 352 its centre is (238, 35.2) and its radius
    // 246.4. Past the radius the gradient keeps its last colour, which has alpha 0, so filling the
    // whole image leaves the rest unchanged.
    QRadialGradient glow(w * 0.85, h * 0.1, std::max(w, h) * 0.7);
    glow.setColorAt(0, QColor(120, 150, 200, 36));
    glow.setColorAt(1, QColor(120, 150, 200, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

// Counter window: 416 x 96 of gentle silver; the window draws its two bubbles at (52, 4) and
// (60, 52), 305 x 41 each, with circle tails; the characters stand at x 0..53 and 364..415.
QImage CounterBack()
{
    QImage image = Blank(416, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 96);
    g.setColorAt(0, kSilverTop);
    g.setColorAt(1, kSilverBottom);
    p.fillRect(image.rect(), g);
    BellField(p, image.size(), QColor(255, 255, 255, 46), 22);
    // The sprigs are translucent and come before the shadows, which therefore darken them where
    // they overlap.
    Sprig(p, QPointF(58, 96), 42, QColor(120, 160, 124, 150), QColor(255, 255, 255, 170),
          QColor(110, 160, 120, 110), false, true);
    Sprig(p, QPointF(360, 96), 42, QColor(120, 160, 124, 150), QColor(255, 255, 255, 170),
          QColor(110, 160, 120, 110), true, true);
    const QColor shadow(60, 70, 96, 70);
    // Both shadows lie two pixels right of and below their bubbles at (52, 4) and (60, 52), so a
    // soft rim stays visible once the window has drawn over them.
    SoftShadow(p, QRectF(54, 6, 305, 41), 10, shadow, 3);
    SoftShadow(p, QRectF(62, 54, 305, 41), 10, shadow, 3);
    // Two shrinking circles at each side shade the tails of the bubbles.
    SoftCircleShadow(p, QRectF(362, 57, 13, 13), shadow, 2);
    SoftCircleShadow(p, QRectF(370, 57, 9, 9), shadow, 2);
    SoftCircleShadow(p, QRectF(46, 32, 13, 13), shadow, 2);
    SoftCircleShadow(p, QRectF(42, 36, 9, 9), shadow, 2);
    p.setPen(QColor(255, 255, 255, 120));
    // The half-pixel coordinates centre the line on row 0. At y = 0 smoothing would spread it over
    // two rows.
    p.drawLine(QPointF(0.5, 0.5), QPointF(415.5, 0.5));
    p.setPen(QColor(120, 126, 140, 120));
    p.drawLine(QPointF(0.5, 95.5), QPointF(415.5, 95.5));
    return image;
}

void Panel(QPainter &p, QRectF rect)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 12));
    p.drawRoundedRect(rect, 4, 4);
}

// Settings window: 280 x 352, dark calm blue under white, yellow and aqua labels; the bevels of
// the chooser (4, 4), the values (4, 132) and the statistics (4, 248) get a faint panel.
QImage SettingsBack()
{
    QImage image = DarkGround(280, 352);
    QPainter p(&image);
    // DarkGround used a painter of its own, and render hints belong to the painter, so smoothing
    // has to be switched on again.
    p.setRenderHint(QPainter::Antialiasing);
    Panel(p, QRectF(4, 4, 273, 125));
    Panel(p, QRectF(4, 132, 273, 113));
    Panel(p, QRectF(4, 248, 273, 69));
    // The feet stand 14 pixels from either side of the 280-pixel width, the right one mirrored, so
    // the pair is symmetrical.
    Sprig(p, QPointF(14, 124), 60, QColor(120, 170, 130, 90), QColor(255, 255, 255, 70),
          QColor(100, 150, 110, 60), false, true);
    Sprig(p, QPointF(266, 124), 60, QColor(120, 170, 130, 90), QColor(255, 255, 255, 70),
          QColor(100, 150, 110, 60), true, true);
    return image;
}

// Profile viewer: 288 x 192, the same ground; the profile frame is at (4, 4), 281 x 153.
QImage ProfileBack()
{
    QImage image = DarkGround(288, 192);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Panel(p, QRectF(4, 4, 281, 153));
    // Drawn after the panel because the leaf tips rise about 46 pixels from y = 190 and so reach
    // over its lower edge at 157.
    Sprig(p, QPointF(12, 190), 44, QColor(120, 170, 130, 110), QColor(255, 255, 255, 90),
          QColor(100, 150, 110, 80), false, true);
    return image;
}

// WAVE copy dialog: 368 x 96; the window draws a light panel at (52, 4), 313 x 45, and the icon
// at (12, 12); the drive label and box sit on the lower dark band.
QImage WaveBack()
{
    QImage image = DarkGround(368, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    SoftShadow(p, QRectF(53, 5, 313, 45), 8, QColor(0, 0, 0, 90), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 16));
    // The disc's centre is (28, 28), the same as that of the 32 x 32 icon placed at (12, 12), so
    // it forms an even halo.
    p.drawEllipse(QRectF(6, 6, 44, 44));
    return image;
}

// Draws the program icon on a square of the given size: a rounded tile of deep blue with a sprig
// of lily of the valley.
QImage ProgramIcon(int size)
{
    // The alpha format keeps the area outside the rounded tile transparent.
    QImage image = Blank(size, size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All shapes are given on a 64 x 64 grid; at size 32 the factor is 0.5 and the 1.5 outline
    // becomes 0.75 wide.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, QColor(70, 104, 168));
    g.setColorAt(1, QColor(30, 44, 84));
    p.setPen(QPen(QColor(20, 28, 54), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
    QRadialGradient shine(22, 14, 40);
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // One unit inside the tile on all sides, so the shine leaves most of the dark outline alone.
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
    // Sizes 32 and 48 get three large bells, since five would be too small to make out.
    Sprig(p, QPointF(16, 58), 48, QColor(150, 216, 140), kBell, QColor(90, 170, 100), false, true,
          size < 64 ? 3 : 5);
    return image;
}

// The WAVE dialog's icon: a disc with a note, 32 x 32.
QImage WaveIcon()
{
    QImage image = Blank(32, 32, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(16, 16, 15);
    disc.setColorAt(0.0, QColor(250, 250, 252));
    disc.setColorAt(0.5, QColor(200, 214, 236));
    disc.setColorAt(0.75, QColor(236, 210, 236));
    disc.setColorAt(1.0, QColor(190, 200, 220));
    p.setPen(QPen(QColor(110, 120, 150), 1));
    p.setBrush(disc);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    // The pen from the disc is still set, so the hub gets the same thin outline. The pale dot
    // after it makes the hole.
    p.setBrush(QColor(60, 70, 100));
    p.drawEllipse(QRectF(13, 13, 6, 6));
    p.setBrush(QColor(250, 250, 252));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(14.5, 14.5, 3, 3));
    // The flat cap ends the lines exactly at their end points; Qt's default square cap would add
    // 1.1, half the pen width, at each end.
    p.setPen(QPen(QColor(40, 50, 110), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(25, 17), QPointF(25, 29));
    p.drawLine(QPointF(25, 17), QPointF(29.5, 19.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 50, 110));
    p.drawEllipse(QRectF(19.5, 26, 6.5, 5));
    return image;
}

// The maker's logo, 73 x 33 on the black panel of the version box: "Vanto" in drawn letters.
QImage Logo()
{
    QImage image = Blank(73, 33);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All letters go into one path, so a single gradient and a single outline serve the whole
    // word.
    QPainterPath word;
    // V
    word.moveTo(1, 5);
    word.lineTo(7, 5);
    word.lineTo(12, 20);
    word.lineTo(17, 5);
    word.lineTo(23, 5);
    word.lineTo(15, 27);
    word.lineTo(9, 27);
    word.closeSubpath();
    // a
    word.addEllipse(QRectF(21.5, 13, 11, 14));
    word.addRect(QRectF(30.5, 13, 3.5, 14));
    // n
    word.addRect(QRectF(36, 13, 4, 14));
    word.moveTo(40, 16);
    word.cubicTo(42, 12, 49, 11, 49.5, 17);
    word.lineTo(49.5, 27);
    word.lineTo(45.5, 27);
    word.lineTo(45.5, 18);
    word.cubicTo(44.5, 15, 41, 17, 40, 20);
    word.closeSubpath();
    // t
    word.addRect(QRectF(53, 7, 3.5, 20));
    word.addRect(QRectF(50.8, 12, 8, 3.5));
    // o
    word.addEllipse(QRectF(60.5, 13, 12, 14));
    // The openings of "a" and "o" are kept apart from the letters: under the winding fill set
    // below, ellipses added to word would be filled in rather than cut out.
    QPainterPath holes;
    holes.addEllipse(QRectF(24.5, 16.5, 5, 7));
    holes.addEllipse(QRectF(64, 16.5, 5, 7));
    // Qt's default odd-even rule would leave gaps where parts overlap, such as the bowl and stem
    // of "a" or the two bars of "t". simplified then merges the parts, so no outline runs through
    // a letter.
    word.setFillRule(Qt::WindingFill);
    word = word.simplified().subtracted(holes);
    // The gradient spans y = 5 to 27, from the top of the "V" to the foot of the letters.
    QLinearGradient g(0, 5, 0, 27);
    g.setColorAt(0, QColor(140, 230, 250));
    g.setColorAt(0.55, QColor(60, 140, 230));
    g.setColorAt(1, QColor(40, 70, 170));
    p.setPen(QPen(QColor(200, 240, 255), 0.8));
    p.setBrush(g);
    p.drawPath(word);
    p.setPen(QPen(QColor(250, 220, 90), 1.2));
    p.drawLine(QPointF(2, 30.5), QPointF(71, 30.5));
    return image;
}

QImage GlyphBase()
{
    QImage image = Blank(18, 18);
    // The bottom-left pixel has to keep this colour, so no glyph may paint at (0, 17). The glyph
    // painters also leave smoothing off: blended border pixels would no longer equal the key and
    // would show as a pink fringe.
    image.fill(kGlyphKey);
    return image;
}

QImage GlyphOk()
{
    QImage image = GlyphBase();
    QPainter p(&image);
    QPainterPath tick;
    tick.moveTo(2, 9);
    tick.lineTo(5, 6);
    tick.lineTo(8, 9);
    tick.lineTo(14, 3);
    tick.lineTo(17, 6);
    tick.lineTo(8, 15);
    tick.closeSubpath();
    p.setPen(QColor(20, 90, 40));
    p.setBrush(QColor(60, 180, 80));
    p.drawPath(tick);
    p.setPen(QColor(150, 230, 150));
    // The highlight runs one pixel below the upper edge of the tick, from (5, 7) by (8, 10) to
    // (14, 4), so the dark outline stays visible above it.
    p.drawLine(5, 7, 8, 10);
    p.drawLine(8, 10, 14, 4);
    return image;
}

QImage GlyphCancel()
{
    QImage image = GlyphBase();
    QPainter p(&image);
    QPainterPath cross;
    // The twelve corners are symmetrical about (9, 9); move them in pairs to keep the cross even.
    cross.moveTo(3, 5);
    cross.lineTo(5, 3);
    cross.lineTo(9, 7);
    cross.lineTo(13, 3);
    cross.lineTo(15, 5);
    cross.lineTo(11, 9);
    cross.lineTo(15, 13);
    cross.lineTo(13, 15);
    cross.lineTo(9, 11);
    cross.lineTo(5, 15);
    cross.lineTo(3, 13);
    cross.lineTo(7, 9);
    cross.closeSubpath();
    p.setPen(QColor(130, 20, 30));
    p.setBrush(QColor(220, 60, 70));
    p.drawPath(cross);
    p.setPen(QColor(250, 160, 160));
    // Only the upper left arm is lit, just inside its outline.
    p.drawLine(5, 4, 8, 7);
    return image;
}

// "Close": a door standing open with an arrow leaving it.
QImage GlyphClose()
{
    QImage image = GlyphBase();
    QPainter p(&image);
    p.setPen(QColor(90, 60, 30));
    p.setBrush(QColor(200, 150, 90));
    p.drawRect(2, 1, 9, 15);
    p.setBrush(QColor(150, 100, 50));
    // The door leaf covers the left part of the frame. Its free side runs from y = 3 to 17 against
    // 1 to 16 at the hinge, which makes it look swung open.
    p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(7, 3), QPoint(7, 17), QPoint(2, 16)}));
    p.setPen(QColor(250, 220, 90));
    p.drawPoint(6, 9);
    // Drawn last so that it starts inside the doorway at x = 9 and crosses the frame on its way
    // out to x = 17, the last column.
    QPainterPath arrow;
    arrow.moveTo(9, 8);
    arrow.lineTo(13, 8);
    arrow.lineTo(13, 5);
    arrow.lineTo(17, 9);
    arrow.lineTo(13, 13);
    arrow.lineTo(13, 10);
    arrow.lineTo(9, 10);
    arrow.closeSubpath();
    p.setPen(QColor(20, 60, 140));
    p.setBrush(QColor(70, 140, 230));
    p.drawPath(arrow);
    return image;
}

} // namespace

std::vector<Picture> SceneryPictures()
{
    // The names are used as file names as they stand, so two entries with the same name would
    // overwrite one another in the output folder.
    std::vector<Picture> pictures = {
        {QStringLiteral("counter_back.png"), CounterBack()},
        {QStringLiteral("settings_back.png"), SettingsBack()},
        {QStringLiteral("profile_back.png"), ProfileBack()},
        {QStringLiteral("wave_back.png"), WaveBack()},
        {QStringLiteral("wave_icon.png"), WaveIcon()},
        {QStringLiteral("logo_vanto.png"), Logo()},
        {QStringLiteral("glyph_ok.png"), GlyphOk()},
        {QStringLiteral("glyph_cancel.png"), GlyphCancel()},
        {QStringLiteral("glyph_close.png"), GlyphClose()},
    };
    // Each size is drawn anew instead of being scaled from a large picture, which lets ProgramIcon
    // choose the number of bells to suit. Size 32 becomes icon_32.png.
    for (int size : {32, 48, 64, 128, 256})
        pictures.push_back({QStringLiteral("icon_%1.png").arg(size), ProgramIcon(size)});
    return pictures;
}
