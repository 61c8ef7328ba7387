/*
 * Draws the objects and small decorations of a pose onto a shared canvas in three passes:
 * PropsBehind before the figure, PropsUnderHands before the arms, PropsInHands over the hands.
 * Each pass opens a PartScope and picks its helpers by pose, so pixels are recorded as Prop unless
 * a helper switches to Sparkle; a pose without a case draws nothing. One pose may span passes: Tea
 * puts the saucer under the hands and the cup over them. Positions are fixed frame coordinates
 * with l added to the rows. Later calls paint over earlier ones, so the order inside a helper runs
 * from back to front.
 */
#include "props.h"

#include <cmath>

namespace {

// Every region here is built on this one size, so the set operations combine pixel sets of the
// same canvas.
const QSize kSize(kFrameWidth, kFrameHeight);
const QColor kPaper(246, 242, 228);
const QColor kChina(244, 244, 246);
const QColor kSilver(200, 204, 214);

// The tray rests on the raised right hand (frame columns 34..50): when the speaker is drawn
// mirrored at the greeting window's left-hand place it stands on the open side, clear of her
// speech bubble and its tail.
void Tray(Canvas &c, int l)
{
    // The tray takes rows 29..31, so once its edge is outlined only row 30 keeps the silver. The
    // light line drawn next replaces the top outline between the two corners.
    const Region tray = Region::rect(kSize, 34, 29 + l, 17, 3);
    c.draw(tray, kSilver, OutlineOf(kSilver));
    c.line(QPoint(35, 29 + l), QPoint(49, 29 + l), QColor(232, 234, 240));
    // Nine pattern rows from row 20 end at row 28, directly on top of the tray.
    c.stamp(
        43, 20 + l,
        {"...s..", ".g.sg.", "gJJJJg", "gjjjjg", "gjjjjg", "gjjjjg", "gjjjjg", "gggggg", ".gggg."},
        {{'g', QColor(150, 190, 220)},
         {'j', QColor(248, 170, 60)},
         {'J', QColor(250, 200, 110)},
         {'s', QColor(120, 200, 90)}});
    // Reflected, this pattern fills columns 35..42, right beside the first stamp, which starts at
    // 43. Its rows 24..30 overlap tray rows 29 and 30, so it has to come after the tray.
    c.stampMirrored(
        35, 24 + l,
        {".h.h....", "ooooooo.", "okkkkoo.", "occcco.o", "ocvvco.o", ".cccc.o.", ".oooo..."},
        {{'h', QColor(214, 214, 222)},
         {'o', QColor(140, 140, 160)},
         {'k', QColor(110, 64, 40)},
         {'c', kChina},
         {'v', QColor(120, 150, 210)}});
}

void Pad(Canvas &c, int l)
{
    const Region pad = Region::rect(kSize, 21, 29 + l, 9, 10);
    c.draw(pad, kPaper, QColor(150, 130, 110));
    // fill adds no outline, so this band also covers the pad's outline in its top two rows.
    c.fill(Region::rect(kSize, 21, 29 + l, 9, 2), QColor(120, 90, 70));
    // Rules at rows 32, 34 and 36; columns 22..28 stay inside the outline at columns 21 and 29.
    for (int y = 32; y <= 36; y += 2)
        c.line(QPoint(22, y + l), QPoint(28, y + l), QColor(170, 190, 220));
}

void Pen(Canvas &c, QPoint tip, QPoint end)
{
    c.line(tip, end, QColor(40, 50, 110));
    // Painted after the line, because it recolours the line's last pixel.
    c.pixel(end.x(), end.y(), QColor(200, 60, 60));
}

void Book(Canvas &c, int l)
{
    const QColor cover(70, 100, 150);
    // The two middle points lie 1.2 lower than the outer corners, so both covers sag towards the
    // spine.
    const Region book = Region::polygon(kSize, {{15.5, 33.0 + l},
                                                {26.5, 34.2 + l},
                                                {27.5, 34.2 + l},
                                                {38.5, 33.0 + l},
                                                {38.5, 43.0 + l},
                                                {27.5, 44.2 + l},
                                                {26.5, 44.2 + l},
                                                {15.5, 43.0 + l}});
    c.draw(book, cover, OutlineOf(cover));
    const Region pages =
        Region::polygon(kSize,
                        {{16.5, 33.2 + l}, {26.5, 34.4 + l}, {26.5, 42.6 + l}, {16.5, 41.6 + l}}) |
        Region::polygon(kSize,
                        {{27.5, 34.4 + l}, {37.5, 33.2 + l}, {37.5, 41.6 + l}, {27.5, 42.6 + l}});
    c.draw(pages, kPaper, QColor(176, 160, 140));
    // The left lines drop one row towards the spine and the right ones rise away from it,
    // following the slope of the pages.
    for (int y = 36; y <= 40; y += 2) {
        c.line(QPoint(18, y + l), QPoint(24, y + l + 1), QColor(186, 180, 172));
        c.line(QPoint(29, y + l + 1), QPoint(35, y + l), QColor(186, 180, 172));
    }
}

void Keyboard(Canvas &c, int l)
{
    const Region keys = Region::rect(kSize, 12, 39 + l, 30, 5);
    c.draw(keys, QColor(246, 244, 238), QColor(60, 50, 60));
    // Nine marks at columns 14, 17, ... 38, each two pixels high with one more pixel at its upper
    // right, all inside the outline.
    for (int x = 14; x < 41; x += 3) {
        c.line(QPoint(x, 40 + l), QPoint(x, 41 + l), QColor(40, 36, 44));
        c.pixel(x + 1, 40 + l, QColor(40, 36, 44));
    }
    // The keys end at row 43, so this line lies just beneath them.
    c.line(QPoint(12, 44 + l), QPoint(41, 44 + l), QColor(70, 50, 50));
}

void Notes(Canvas &c, int l)
{
    // Overrides the caller's Prop for these pixels only; when the scope ends the canvas goes back
    // to Prop.
    const PartScope part(c, Part::Sparkle);
    const Palette p = {{'n', QColor(90, 80, 170)}};
    const Pattern note = {"..nn", "..nn", "..n.", "..n.", "nnn.", "nnn."};
    const Pattern pair = {".nnnnn", ".n...n", ".n...n", ".n...n", "nn..nn", "nn..nn"};
    c.stamp(3, 4 + l, note, p);
    c.stamp(44, 2 + l, pair, p);
    c.stamp(47, 18 + l, note, p);
}

void Cat(Canvas &c, int l)
{
    const QColor fur(238, 170, 96);
    const QColor stripe(200, 120, 60);
    const QColor line = OutlineOf(fur);
    const Region tail = Region::capsule(kSize, {20.5, 44.0 + l}, {17.5, 52.0 + l}, 1.5);
    c.draw(tail, fur, line);
    const Region body = Region::ellipse(kSize, 27.5, 42.5 + l, 8.6, 5.4);
    c.draw(body, fur, line);
    for (int x = 23; x <= 32; x += 3)
        c.line(QPoint(x, 39 + l), QPoint(x + 1, 41 + l), stripe);
    const Region ears =
        Region::polygon(kSize, {{25.2, 33.0 + l}, {25.8, 27.2 + l}, {29.0, 30.5 + l}}) |
        Region::polygon(kSize, {{31.0, 30.5 + l}, {34.2, 27.2 + l}, {34.8, 33.0 + l}});
    // The ears go before the head, which then hides their lower ends.
    c.draw(ears, fur, line);
    // These two pixels survive the head drawn below: at row 30 it spans x 26.7 to 33.3, while
    // their centres are at 26.5 and 33.5. A wider head would cover them.
    c.pixel(26, 30 + l, QColor(236, 140, 140));
    c.pixel(33, 30 + l, QColor(236, 140, 140));
    const Region head = Region::ellipse(kSize, 30.0, 34.0 + l, 5.4, 4.4);
    c.draw(head, fur, line);
    c.fill(Region::ellipse(kSize, 30.0, 36.0 + l, 2.6, 1.6), QColor(250, 236, 214));
    c.stamp(27, 33 + l, {"k...k", "k...k", "..p..", ".w.w."},
            {{'k', QColor(50, 40, 40)}, {'p', QColor(220, 110, 120)}, {'w', QColor(120, 80, 60)}});
    c.line(QPoint(29, 30 + l), QPoint(29, 31 + l), stripe);
    c.line(QPoint(31, 30 + l), QPoint(31, 31 + l), stripe);
}

void Star(Canvas &c, int x, int y, bool big)
{
    const QColor gold(250, 222, 90);
    const QColor edge(214, 160, 40);
    if (big) {
        c.stamp(x, y, {"..e..", "..g..", "egggg", "..g..", "..e.."}, {{'g', gold}, {'e', edge}});
        // The pattern leaves the right end of the middle row gold; this gives it the edge tone, so
        // all four tips match.
        c.pixel(x + 4, y + 2, edge);
    } else {
        c.stamp(x, y, {".e.", "ege", ".e."}, {{'g', gold}, {'e', edge}});
    }
}

void Stars(Canvas &c, int l)
{
    const PartScope part(c, Part::Sparkle);
    Star(c, 3, 3 + l, true);
    Star(c, 45, 1 + l, true);
    Star(c, 46, 15 + l, false);
    Star(c, 8, 12 + l, false);
    c.pixel(41, 10 + l, QColor(250, 222, 90));
    c.pixel(12, 1 + l, QColor(250, 222, 90));
}

// An open notebook held up in front of the chest, lined pages, a pencil-mark of writing.
void StudyBook(Canvas &c, int l)
{
    const QColor cover(60, 120, 90);
    c.draw(Region::rect(kSize, 15, 31 + l, 13, 10), cover, OutlineOf(cover));
    // The paper starts on the cover's top row and is one pixel narrower on the left, right and
    // bottom. Only the cover's outline stays visible, so the cover colour shows through OutlineOf
    // alone.
    c.draw(Region::rect(kSize, 16, 31 + l, 11, 9), kPaper, QColor(176, 160, 140));
    c.line(QPoint(21, 32 + l), QPoint(21, 39 + l), QColor(186, 180, 172));
    for (int y = 33; y <= 37; y += 2) {
        c.line(QPoint(17, y + l), QPoint(20, y + l), QColor(170, 190, 220));
        c.line(QPoint(22, y + l), QPoint(25, y + l), QColor(170, 190, 220));
    }
    // Writing laid over the first two ruled lines of the left page; the first stops one pixel
    // short of the rule's end.
    c.line(QPoint(17, 33 + l), QPoint(19, 33 + l), QColor(70, 70, 90));
    c.line(QPoint(17, 35 + l), QPoint(20, 35 + l), QColor(70, 70, 90));
}

void Helmet(Canvas &c, int l)
{
    const QColor shell(70, 66, 130);
    const Region helmet =
        Region::ellipse(kSize, 42.0, 44.5 + l, 6.4, 6.2) - Region::rect(kSize, 0, 50 + l, 54, 10);
    // Shell and lower band are joined before drawing, so one outline runs round both and none
    // separates them.
    c.draw(helmet | Region::rect(kSize, 36, 49 + l, 12, 2), shell, OutlineOf(shell));
    const Region visor = Region::ellipse(kSize, 43.5, 45.5 + l, 3.8, 2.6);
    c.draw(visor, QColor(170, 196, 220), QColor(60, 70, 100));
    c.pixel(42, 44 + l, QColor(236, 244, 250));
    c.line(QPoint(38, 40 + l), QPoint(41, 38 + l), QColor(236, 232, 240));
}

// The frying pan is held out on the right hand (frame columns 40..50), on the open side of the
// greeting window when the speaker is drawn mirrored.
void Pan(Canvas &c, int l)
{
    const QColor iron(70, 70, 80);
    // Two parallel lines one column apart make a handle two pixels thick.
    c.line(QPoint(43, 38 + l), QPoint(41, 35 + l), QColor(120, 80, 50));
    c.line(QPoint(42, 38 + l), QPoint(40, 35 + l), QColor(120, 80, 50));
    const Region pan = Region::ellipse(kSize, 45.5, 32.5 + l, 5.8, 2.8);
    c.draw(pan, iron, QColor(36, 36, 44));
    // The white covers rows 31 and 32, columns 43..48, and the yolk sits on it at columns 45 and
    // 46.
    c.fill(Region::ellipse(kSize, 46.0, 32.0 + l, 3.2, 1.3), kChina);
    c.fill(Region::rect(kSize, 45, 31 + l, 2, 2), QColor(250, 190, 40));
    const QColor steam(196, 200, 212);
    c.line(QPoint(48, 28 + l), QPoint(47, 25 + l), steam);
    c.line(QPoint(44, 28 + l), QPoint(45, 24 + l), steam);
    c.line(QPoint(41, 27 + l), QPoint(40, 25 + l), steam);
}

void Bouquet(Canvas &c, int l)
{
    const QColor wrap(250, 206, 214);
    const Region cone = Region::polygon(
        kSize, {{19.5, 36.0 + l}, {28.5, 36.0 + l}, {24.5, 45.0 + l}, {23.5, 45.0 + l}});
    const Palette p = {{'g', QColor(90, 160, 70)},   {'G', QColor(50, 110, 50)},
                       {'r', QColor(236, 90, 110)},  {'y', QColor(250, 210, 70)},
                       {'v', QColor(170, 130, 220)}, {'w', QColor(248, 244, 236)},
                       {'o', QColor(190, 80, 60)}};
    // Seven rows from row 29 end at row 35; the wrapping cone begins at row 36, so neither hides
    // the other.
    c.stamp(
        18, 29 + l,
        {"..rr.yy..", ".rrrgyyy.", "GrrgvvywG", ".gwwvvvg.", "gwwwgrrgg", ".gwgrrrg.", "..g.rr.g."},
        p);
    c.draw(cone, wrap, OutlineOf(wrap));
    c.line(QPoint(21, 38 + l), QPoint(27, 38 + l), QColor(226, 80, 100));
}

void WateringCan(Canvas &c, int l)
{
    const QColor tin(120, 170, 200);
    const Region body = Region::rect(kSize, 37, 46 + l, 8, 7);
    c.draw(body, tin, OutlineOf(tin));
    // The spout is two diagonals one row apart, the upper in the outline tone and the lower in the
    // body colour.
    c.line(QPoint(44, 48 + l), QPoint(49, 43 + l), OutlineOf(tin));
    c.line(QPoint(44, 49 + l), QPoint(49, 44 + l), tin);
    // In a 3 x 2 block every pixel has a neighbour outside, so draw paints all of it in the line
    // colour.
    c.draw(Region::rect(kSize, 48, 42 + l, 3, 2), tin, OutlineOf(tin));
    c.line(QPoint(38, 45 + l), QPoint(43, 45 + l), Lighter(tin, 30));
}

void Saucer(Canvas &c, int l)
{
    const Region saucer = Region::ellipse(kSize, 26.0, 42.0 + l, 6.4, 1.8);
    c.draw(saucer, kChina, QColor(80, 100, 170));
}

void TeaCup(Canvas &c, int l)
{
    const QColor rim(130, 140, 180);
    // The intersection drops the ellipse above row 35, leaving a bowl with a flat top. Its lowest
    // row, 40, meets the top row of the saucer.
    const Region cup =
        Region::ellipse(kSize, 26.0, 36.0 + l, 4.6, 5.2) & Region::rect(kSize, 0, 35 + l, 54, 7);
    c.draw(cup, kChina, rim);
    c.line(QPoint(23, 35 + l), QPoint(28, 35 + l), QColor(170, 96, 50));
    c.line(QPoint(23, 38 + l), QPoint(28, 38 + l), QColor(110, 140, 210));
    c.pixel(25, 38 + l, QColor(230, 190, 80));
    c.pixel(27, 38 + l, QColor(230, 190, 80));
    // The small ellipse is a 3 x 3 block; taking out its centre pixel (31, 37) leaves a ring
    // through which the background shows. Every pixel of the ring is an edge pixel, so it appears
    // wholly in the rim colour.
    c.draw(Region::ellipse(kSize, 31.5, 37.5 + l, 1.8, 1.8) - Region::rect(kSize, 31, 37 + l, 1, 1),
           kChina, rim);
    const QColor steam(206, 210, 220);
    c.line(QPoint(24, 33 + l), QPoint(25, 31 + l), steam);
    c.line(QPoint(27, 33 + l), QPoint(28, 30 + l), steam);
}

// The parasol rests against the right shoulder: its shaft runs from the right hand (the palm at
// 35.2, 35.6 below the crown) up through the middle of the canopy, which leans with it behind
// the right side of her head, on the open side of the greeting window and clear of the bubble
// tails.
const QPointF kParasolHand(35.2, 35.6);
const QPointF kParasolRim(38.8, 3.5); // the middle of the canopy's rim
// Radius and height are measured along the tilted rim and shaft, not along columns and rows.
constexpr double kCanopyRadius = 12.9;
constexpr double kCanopyHeight = 9.5;

// The unit vector along the shaft, pointing up from the hand to the canopy.
QPointF ParasolAxis()
{
    // The lift moves both points equally, so it does not enter here. The difference (3.6, -32.1)
    // has length 32.3, giving about (0.11, -0.99); y is negative because rows count downwards.
    const QPointF d = kParasolRim - kParasolHand;
    return d / std::hypot(d.x(), d.y());
}

void Canopy(Canvas &c, int l)
{
    const QColor cloth(246, 176, 190);
    const QColor lace(250, 240, 242);
    const QPointF up = ParasolAxis();
    // The axis turned by a right angle: about (0.99, 0.11), along the rim to the right and
    // slightly down.
    const QPointF across(-up.y(), up.x());
    const QPointF rim = kParasolRim + QPointF(0, l);
    std::vector<QPointF> dome;
    // Half an ellipse in 25 points, from the right end of the rim (k = 0) over the apex (k = 12)
    // to the left end (k = 24). The polygon's closing side is the rim itself.
    for (int k = 0; k <= 24; ++k) {
        const double phi = M_PI * k / 24;
        dome.push_back(rim + across * (kCanopyRadius * std::cos(phi)) +
                       up * (kCanopyHeight * std::sin(phi)));
    }
    const Region canopy = Region::polygon(kSize, dome);
    c.draw(canopy, cloth, OutlineOf(cloth));
    const QPointF apex = rim + up * kCanopyHeight;
    // Ribs from just below the apex to points one pixel above the rim, at these fractions of the
    // radius on either side of the middle.
    for (double t : {-0.72, -0.3, 0.3, 0.72}) {
        const QPointF end = rim + across * (kCanopyRadius * t) + up * 1.0;
        c.line(QPoint(int(apex.x()), int(apex.y()) + 1), QPoint(int(end.x()), int(end.y())),
               ShadeOf(cloth));
    }
    // the lace along the rim, every other pixel
    for (int k = -12; k <= 12; ++k) {
        // Dividing by 12.5 keeps the outermost pixels half a pixel inside the rim's ends; one step
        // of k is about one column.
        const QPointF at = rim + across * (kCanopyRadius * k / 12.5) - up * 0.6;
        if (k % 2 == 0)
            c.pixel(int(std::floor(at.x())), int(std::floor(at.y())), lace);
    }
    const QPointF tip = apex + up * 1.2;
    // The tip's row is -7.1 + l before rounding. floor gives -8 for l = 0, so the tip reaches the
    // canvas only from l = 8.
    c.pixel(int(std::floor(tip.x())), int(std::floor(tip.y())), QColor(214, 170, 60));
}

// The shaft from the canopy's rim down through the hand, its handle's end showing below the fist.
void ParasolShaft(Canvas &c, int l)
{
    const QPointF up = ParasolAxis();
    // With l = 0 the line runs from (38, 3), just under the rim, to (34, 39), below the hand at
    // row 35.
    const QPointF top = kParasolRim + QPointF(0, l) - up * 0.5;
    const QPointF end = kParasolHand + QPointF(0, l) - up * 3.6;
    c.line(QPoint(int(std::floor(top.x())), int(std::floor(top.y()))),
           QPoint(int(std::floor(end.x())), int(std::floor(end.y()))), QColor(120, 80, 60));
}

} // namespace

void StampBow(Canvas &c, int x, int y, QColor colour)
{
    // Only the main colour is passed in; the border follows from it. No part is set here, so the
    // pixels count for whichever part the canvas holds at the call.
    c.stamp(x, y, {"oo..oo", "orooro", "orrrro", ".orro.", ".o..o."},
            {{'r', colour}, {'o', OutlineOf(colour)}});
}

void PropsBehind(Canvas &c, Pose pose, int l)
{
    const PartScope part(c, Part::Prop);
    if (pose == Pose::Parasol)
        Canopy(c, l);
}

void PropsUnderHands(Canvas &c, Pose pose, int l)
{
    const PartScope part(c, Part::Prop);
    switch (pose) {
    case Pose::Tray:
        Tray(c, l);
        break;
    case Pose::Pad:
        Pad(c, l);
        break;
    case Pose::Book:
        Book(c, l);
        break;
    case Pose::Piano:
        Keyboard(c, l);
        break;
    case Pose::Cat:
        Cat(c, l);
        break;
    case Pose::Study:
        StudyBook(c, l);
        break;
    case Pose::Helmet:
        Helmet(c, l);
        break;
    case Pose::Pan:
        Pan(c, l);
        break;
    case Pose::Bouquet:
        Bouquet(c, l);
        WateringCan(c, l);
        break;
    case Pose::Tea:
        Saucer(c, l);
        break;
    case Pose::Parasol:
        // The canopy was already drawn by PropsBehind; both use ParasolAxis, so shaft and canopy
        // stay in line if the hand or rim point moves.
        ParasolShaft(c, l);
        break;
    default:
        break;
    }
}

void PropsInHands(Canvas &c, Pose pose, int l)
{
    const PartScope part(c, Part::Prop);
    switch (pose) {
    case Pose::Pad:
        // The tip touches the right end of the pad's first ruled line, at row 32.
        Pen(c, QPoint(28, 32 + l), QPoint(32, 35 + l));
        break;
    case Pose::Study:
        // the pen's tip on the right-hand page, held between the fingers of the right hand
        Pen(c, QPoint(23, 37 + l), QPoint(29, 31 + l));
        break;
    case Pose::Piano:
        Notes(c, l);
        break;
    case Pose::Stars:
        Stars(c, l);
        break;
    case Pose::Tea:
        TeaCup(c, l);
        break;
    default:
        break;
    }
}
