/*
 * Paints one frame of a standing character as layered pixel shapes: each part is built as a region
 * on a common frame size, drawn with a fill and outline colour, and detailed with lines, pixels
 * and small stamped patterns. DrawFrame turns the pose into a Geometry of row offsets and two arm
 * shapes, then calls the part painters from back to front, so a later layer hides the overlaps of
 * an earlier one. Arms go under or over the head depending on the pose. Coordinates are written
 * for a crown at row 0 and shifted by the Geometry, while the feet stay at fixed picture rows.
 * IrisInsideEyes afterwards checks a finished picture against the same eye palette.
 */
#include "figure.h"

#include "props.h"

#include <algorithm>
#include <cmath>

namespace {

// Regions are united, intersected and subtracted freely below and drawn on a canvas of this size,
// so each one is created with it.
const QSize kSize(kFrameWidth, kFrameHeight);

// Rows of the figure for a character whose crown is at row 0; `lift` moves everything above the
// legs down, `drop` moves the head further down and `tilt` the face below the hair, for the bow.
struct Geometry {
    // DrawFrame sets this to kCrownRow plus the character's own lift. A larger value gives a
    // shorter figure, since the soles do not move with it.
    int lift;
    int drop;
    int tilt;
    // Adds all three offsets. In a bow drop and tilt are both 2, so a facial feature sinks 4 rows
    // while hair placed with headY sinks 2 and the torso placed with y stays where it is.
    int faceY(int base) const { return base + lift + drop + tilt; }
    double y(double base) const { return base + lift; }
    QPointF at(double x, double base) const { return {x, base + lift}; }
    int headY(int base) const { return base + lift + drop; }
    QPointF head(double x, double base) const { return {x, base + lift + drop}; }
};

// Gives the hem row of the lower garment. For skirts and shorts it is a figure row that still
// needs the lift; for trousers Lower uses it as a fixed picture row, because trouser legs end at
// the feet.
double SkirtBottom(Lower kind)
{
    switch (kind) {
    case Lower::Skirt:
        return 58.5;
    case Lower::LongSkirt:
        return 69.5;
    case Lower::Shorts:
        return 51.5;
    case Lower::Trousers:
        return 80.5;
    }
    // Reached when no case matches; it falls back to the short skirt's hem.
    return 58.5;
}

// Shifts a point list from figure rows to picture rows. The list is taken by value, so callers can
// pass literals. With head set, the points also follow the drop of a bow, but not the tilt, which
// belongs to the face.
std::vector<QPointF> Lift(const Geometry &g, std::vector<QPointF> points, bool head = false)
{
    for (QPointF &p : points)
        p.setY(p.y() + g.lift + (head ? g.drop : 0));
    return points;
}

// Turns a shape given for one side into a symmetric pair held in a single region, so both halves
// are drawn and outlined in one call.
Region Mirror(const Region &r)
{
    return r | r.mirrored();
}

// ---- the parts of the body ----

Region HairCap(const Geometry &g)
{
    // The skull shape that fringes, caps and bands are cut from. Its centre at row 13.5 and radius
    // of 13 put the top at row 0.5 and the bottom at 26.5, and it spans columns 13.6 to 40.4.
    return Region::ellipse(kSize, 27, g.headY(13) + 0.5, 13.4, 13.0);
}

Region Face(const Geometry &g)
{
    // The ellipse follows the tilt, while the jaw polygon below follows just the head. In a bow
    // the round part therefore slides down inside a jaw line that has moved 2 rows less.
    const Region round = Region::ellipse(kSize, 27, g.faceY(14) + 0.5, 10.4, 9.8);
    const Region jaw = Region::polygon(
        kSize,
        Lift(g,
             {{16.7, 15}, {37.3, 15}, {36.4, 20}, {32, 25.5}, {27, 28.2}, {22, 25.5}, {17.6, 20}},
             true));
    return round | jaw;
}

// Ends at row 44, one row below the waist at 43 where the lower garment begins. The overlap keeps
// a gap from opening between the two.
Region Torso(const Geometry &g)
{
    return Region::polygon(kSize, Lift(g, {{23.5, 28.5},
                                           {30.5, 28.5},
                                           {34.5, 30.3},
                                           {36.2, 33},
                                           {35.2, 37.5},
                                           {33.6, 44},
                                           {20.4, 44},
                                           {18.8, 37.5},
                                           {17.8, 33},
                                           {19.5, 30.3}}));
}

Region Lower(const Geometry &g, Lower kind)
{
    // Trousers skip the lift so that their hem stays at the shoes whatever the character's height;
    // the waist below is still lifted. Skirts and shorts shift as a whole.
    const double b = kind == Lower::Trousers ? SkirtBottom(kind) : g.y(SkirtBottom(kind));
    const double w = g.y(43);
    switch (kind) {
    case Lower::Skirt:
        return Region::polygon(kSize, {{20.4, w}, {33.6, w}, {39.4, b}, {27, b + 1.2}, {14.6, b}});
    case Lower::LongSkirt:
        return Region::polygon(kSize, {{20.4, w}, {33.6, w}, {38.6, b}, {27, b + 1}, {15.4, b}});
    case Lower::Shorts:
        // The middle point at row 47 lies above the hem at 51.5 and cuts the notch between the two
        // legs; the trousers use row 50 in the same way.
        return Region::polygon(
            kSize,
            {{20.4, w}, {33.6, w}, {35.4, b}, {28.4, b}, {27, g.y(47)}, {25.6, b}, {18.6, b}});
    case Lower::Trousers:
        return Region::polygon(
            kSize,
            {{20.4, w}, {33.6, w}, {33.8, b}, {28.2, b}, {27, g.y(50)}, {25.8, b}, {20.2, b}});
    }
    return Region(kSize);
}

void DrawLegs(Canvas &c, const Geometry &g, const Outfit &o)
{
    // The legs start 3 rows above the hem so that the garment, drawn afterwards, covers their
    // tops. For the short skirt that is figure row 55.5. The lower end is fixed at row 81, so the
    // lift shortens the legs rather than moving the feet.
    const double top = g.y(SkirtBottom(o.lowerKind)) - 3;
    if (o.lowerKind != Lower::Trousers) {
        const Region legs = Mirror(Region::capsule(kSize, {24, top}, {24, 81}, 1.9));
        c.draw(legs, o.legs, OutlineOf(o.legs));
        if (o.sockHeight > 0) {
            // Socks are the leg shape cut to its lowest rows, so they follow its width. A height
            // of 10 keeps rows 71 to 85, which reaches past the rounded end of the leg at about
            // 82.9.
            const Region socks = legs.rows(81 - o.sockHeight, 85);
            c.draw(socks, o.socks, OutlineOf(o.socks));
        }
    }
    // Shoes are drawn for trousers too, and before the garment, so a trouser hem lies over them.
    const Region shoes = Mirror(Region::ellipse(kSize, 23.3, kSoleRow - 1.4, 3.3, 2.2));
    c.draw(shoes, o.shoes, OutlineOf(o.shoes));
    // One glint per shoe. Whole pixels mirror as 53 - x, giving 22 and 31, whereas region
    // coordinates mirror as 54 - x, because a pixel covers the span from x to x + 1.
    c.pixel(22, 81, Lighter(o.shoes, 35));
    c.pixel(31, 81, Lighter(o.shoes, 35));
}

void DrawBody(Canvas &c, const Geometry &g, const Look &look, const Outfit &o)
{
    // The height shrinks by the drop so that the lower end stays put: upright the neck starts at
    // 23 and is 8 high, in a bow it starts at 25 and is 6 high, and both end at 31 inside the
    // torso.
    const Region neck = Region::rect(kSize, 25, g.headY(23), 4, 8 - g.drop);
    c.draw(neck, look.skin, OutlineOf(look.skin));
    // The shadow of the chin on the neck. Taking the edge away keeps the outline from being
    // painted over, a pattern repeated for the fills below.
    c.fill(neck.rows(g.headY(27), g.headY(28)) - neck.edge(), ShadeOf(look.skin));

    // Legs, lower garment and torso go in this order because each one hides the top or the waist
    // of the layer before it.
    DrawLegs(c, g, o);
    const Region lower = Lower(g, o.lowerKind);
    const Region torso = Torso(g);
    c.draw(lower, o.lower, OutlineOf(o.lower));
    if (o.lowerKind == Lower::Skirt || o.lowerKind == Lower::LongSkirt) {
        // pleats or folds
        const double b = g.y(SkirtBottom(o.lowerKind));
        // The folds fan out with the skirt. At x = 22 the spread is -1.75, so the line runs from
        // column 22 to 20; at 27 it is straight; at 32 it ends in column 33. The lines stop one
        // row above the hem row to leave its outline whole.
        for (double x : {22.0, 27.0, 32.0}) {
            const double spread = (x - 27.0) * 0.35;
            c.line(QPoint(int(x), int(b) - 6), QPoint(int(x + spread), int(b) - 1),
                   ShadeOf(o.lower));
        }
    }

    c.draw(torso, o.top, OutlineOf(o.top));
    // a soft shadow under the chin and along one side of the chest
    c.fill(torso.rows(g.y(29), g.y(30)) - torso.edge() - Region::rect(kSize, 0, 0, 22, 86) -
               Region::rect(kSize, 32, 0, 22, 86),
           ShadeOf(o.top));
    // Shades columns 19 and 20, which puts the light on the other side of the chest.
    c.fill((torso - torso.edge()) & Region::rect(kSize, 19, 0, 2, 86), ShadeOf(o.top));

    if (o.collar == Collar::Happi) {
        // the coat's skirt over the hips and its hem band
        const Region skirt = Region::polygon(
            kSize, Lift(g, {{20.0, 42.5}, {34.0, 42.5}, {35.8, 53.5}, {18.2, 53.5}}));
        // Drawn over the lower garment and the torso, so its top outline at row 42.5 cuts across
        // the chest until the torso is painted again below.
        c.draw(skirt, o.top, OutlineOf(o.top));
        // An invalid QColor means the outfit has no such detail. The same test makes the trim,
        // apron and sash optional.
        if (o.hem.isValid())
            c.fill(skirt.rows(int(g.y(51)), int(g.y(52))) - skirt.edge(), o.hem);
        // Repainting the torso hides the upper outline of the coat's skirt, so coat and chest read
        // as one garment. It also wipes the side shading, which is why that is filled once more.
        c.draw(torso, o.top, OutlineOf(o.top));
        c.fill((torso - torso.edge()) & Region::rect(kSize, 19, 0, 2, 86), ShadeOf(o.top));
    }
    if (o.trim.isValid() && o.collar == Collar::OpenJacket) {
        // zipper or inner shirt line
        c.line(QPoint(27, int(g.y(31))), QPoint(27, int(g.y(43))), o.trim);
    }

    // Collars go on after the torso and before the apron and sash, which may cover parts of them.
    switch (o.collar) {
    case Collar::None:
        break;
    case Collar::Round: {
        // The rectangle starts at row 28 and cuts off the upper part of an ellipse that would
        // otherwise reach up to row 26.3, leaving a shallow curve round the neck.
        const Region collar = Region::ellipse(kSize, 27, g.y(29.5), 6.2, 3.2) &
                              Region::rect(kSize, 0, g.y(28), 54, 5);
        // Subtracting the neck leaves its skin, painted earlier, visible inside the collar; the
        // sailor and lace collars do the same.
        c.draw(collar - neck, o.collarColour, OutlineOf(o.collarColour));
        break;
    }
    case Collar::Sailor: {
        const Region collar = Region::polygon(kSize, Lift(g, {{19.2, 30},
                                                              {34.8, 30},
                                                              {35.6, 34.5},
                                                              {30.5, 34.5},
                                                              {27, 39.5},
                                                              {23.5, 34.5},
                                                              {18.4, 34.5}}));
        c.draw(collar - neck, o.collarColour, OutlineOf(o.collarColour));
        c.line(QPoint(19, int(g.y(33))), QPoint(23, int(g.y(33))), QColor(246, 242, 236));
        c.line(QPoint(31, int(g.y(33))), QPoint(35, int(g.y(33))), QColor(246, 242, 236));
        c.fill(Region::polygon(kSize, Lift(g, {{24.5, 29.5}, {29.5, 29.5}, {27, 34}})),
               QColor(246, 242, 236));
        // The bow is part of this collar, so it is stamped without the validity test that makes it
        // optional on the lace collar. A sailor outfit therefore has to carry a trim colour.
        StampBow(c, 24, int(g.y(35)), o.trim);
        break;
    }
    case Collar::Shirt: {
        const Region v = Region::polygon(kSize, Lift(g, {{24, 29.5}, {30, 29.5}, {27, 37}}));
        c.draw(v, o.collarColour, OutlineOf(o.collarColour));
        // The two collar wings are filled without an outline so that they merge with the V
        // beneath; the two short lines below then mark just their lower edges.
        c.fill(
            Region::polygon(kSize, Lift(g, {{23, 29.5}, {26.5, 29.5}, {25.5, 33}, {22, 32}})) |
                Region::polygon(kSize, Lift(g, {{27.5, 29.5}, {31, 29.5}, {32, 32}, {28.5, 33}})),
            o.collarColour);
        c.line(QPoint(22, int(g.y(32))), QPoint(25, int(g.y(33))), OutlineOf(o.collarColour));
        c.line(QPoint(28, int(g.y(33))), QPoint(31, int(g.y(32))), OutlineOf(o.collarColour));
        // The tie is the optional part of the shirt, and it comes last because it hangs over the V
        // and the wings.
        if (o.trim.isValid()) {
            const Region tie = Region::polygon(
                kSize, Lift(g, {{26, 31}, {28, 31}, {28.6, 38}, {27, 40}, {25.4, 38}}));
            c.draw(tie, o.trim, OutlineOf(o.trim));
        }
        break;
    }
    case Collar::Lace: {
        const Region collar = Region::ellipse(kSize, 27, g.y(29.5), 7.6, 4.2) &
                              Region::rect(kSize, 0, g.y(28), 54, 7);
        c.draw(collar - neck, o.collarColour, OutlineOf(o.collarColour));
        // Dots in the outline tone on every second column from 20 to 32 suggest the scalloped
        // border of the lace.
        for (int x = 20; x <= 33; x += 2)
            c.pixel(x, int(g.y(33)), OutlineOf(o.collarColour));
        if (o.trim.isValid())
            StampBow(c, 24, int(g.y(33)), o.trim);
        break;
    }
    case Collar::OpenJacket: {
        // A strip of inner shirt laid over the closed torso makes the jacket look open. The two
        // slanted lines in the jacket's outline tone then form its lapels.
        const Region inner =
            Region::polygon(kSize, Lift(g, {{24, 29.5}, {30, 29.5}, {29, 44}, {25, 44}}));
        c.draw(inner, o.collarColour, OutlineOf(o.collarColour));
        c.line(QPoint(24, int(g.y(30))), QPoint(22, int(g.y(35))), OutlineOf(o.top));
        c.line(QPoint(29, int(g.y(30))), QPoint(31, int(g.y(35))), OutlineOf(o.top));
        break;
    }
    case Collar::Happi: {
        // the right front's band runs under, the left front's over it, then both edges down the
        // middle to the hem
        const QColor line = OutlineOf(o.collarColour);
        const Region under = Region::polygon(
            kSize, Lift(g, {{29.0, 28.6}, {32.0, 28.6}, {28.4, 36.5}, {26.6, 35.0}}));
        // This band has to be drawn after the other one to lie on top at the crossing. It runs on
        // to row 53.5, the same hem row as the coat's skirt.
        const Region over = Region::polygon(kSize, Lift(g, {{22.0, 28.6},
                                                            {25.0, 28.6},
                                                            {29.2, 38.5},
                                                            {29.2, 53.5},
                                                            {26.6, 53.5},
                                                            {26.6, 39.0}}));
        c.draw(under, o.collarColour, line);
        c.draw(over, o.collarColour, line);
        // Two marks follow the slope of the upper band: column 24 at row 31 and column 26 at row
        // 34.
        if (o.trim.isValid())
            for (int y : {31, 34})
                c.pixel(y == 31 ? 24 : 26, int(g.y(y)), o.trim);
        break;
    }
    case Collar::ChefCoat: {
        // Buttons are single pixels in two columns. The slanted line that follows marks the edge
        // of the overlapping front.
        for (int y : {33, 37, 41}) {
            c.pixel(24, int(g.y(y)), OutlineOf(o.top));
            c.pixel(30, int(g.y(y)), OutlineOf(o.top));
        }
        c.line(QPoint(27, int(g.y(30))), QPoint(31, int(g.y(43))), OutlineOf(o.top));
        if (o.trim.isValid()) {
            const Region scarf = Region::polygon(
                kSize, Lift(g, {{23.5, 28.5}, {30.5, 28.5}, {29, 32.5}, {25, 32.5}}));
            c.draw(scarf, o.trim, OutlineOf(o.trim));
        }
        break;
    }
    }

    if (o.apron.isValid()) {
        const QColor frill = Mix(o.apron, QColor(250, 248, 244), 0.65);
        // Ends 3 rows above the hem of whatever is worn below, so a strip of the garment shows:
        // row 55.5 for the short skirt. The sides are wide on purpose, as the intersection with
        // the garment trims them when it is drawn.
        const Region skirtApron =
            Region::polygon(kSize, Lift(g, {{21.5, 43},
                                            {32.5, 43},
                                            {35.5, SkirtBottom(o.lowerKind) - 3},
                                            {18.5, SkirtBottom(o.lowerKind) - 3}}));
        const Region bib =
            Region::polygon(kSize, Lift(g, {{23, 35}, {31, 35}, {30.5, 44}, {23.5, 44}}));
        c.draw(skirtApron & Lower(g, o.lowerKind), o.apron, OutlineOf(o.apron));
        c.draw(bib, o.apron, OutlineOf(o.apron));
        c.line(QPoint(23, int(g.y(35))), QPoint(21, int(g.y(30))), OutlineOf(o.apron));
        c.line(QPoint(30, int(g.y(35))), QPoint(32, int(g.y(30))), OutlineOf(o.apron));
        const int hem = int(g.y(SkirtBottom(o.lowerKind) - 3));
        // The frill takes two rows at the apron's hem. It is clipped to the garment and leaves out
        // the garment's edge, so it cannot spill past the skirt or break its outline.
        const Region frillRow = (Region::rect(kSize, 18, hem - 1, 18, 2) & Lower(g, o.lowerKind)) -
                                Lower(g, o.lowerKind).edge();
        c.fill(frillRow, frill);
        for (int x = 19; x <= 35; x += 2)
            c.pixel(x, hem, frill);
        c.fill(Region::rect(kSize, 24, g.y(36), 6, 1), frill);
    }
    // The sash comes last in the body because it covers the waist seam and the apron's top edge.
    if (o.sash.isValid()) {
        if (o.collar == Collar::Happi) {
            // a narrow belt round the coat, its knot at the left hip
            c.draw(Region::rect(kSize, 19, g.y(42), 17, 2), o.sash, OutlineOf(o.sash));
            c.draw(Region::rect(kSize, 20, g.y(41), 3, 4), o.sash, OutlineOf(o.sash));
        } else {
            // Row 43 of the lower garment is added to the torso rows so that the band also spans
            // the waist of the skirt or trousers.
            const Region band =
                torso.rows(g.y(41), g.y(44)) | Lower(g, o.lowerKind).rows(g.y(43), g.y(43));
            c.draw(band, o.sash, OutlineOf(o.sash));
        }
    }
}

// ---- arms ----

struct Arm {
    // Both joints are in figure rows, before the lift, and describe one arm as seen in the
    // picture.
    QPointF elbow;
    QPointF hand;
};

// Draws one arm: bare skin first, then the sleeve, then the hand. The shoulder must already be in
// picture coordinates, while the joints in `arm` are lifted here; passing an unlifted shoulder
// would stretch the upper arm.
void DrawArm(Canvas &c, const Geometry &g, const Look &look, const Outfit &o, QPointF shoulder,
             Arm arm)
{
    const QPointF elbow = g.at(arm.elbow.x(), arm.elbow.y());
    const QPointF hand = g.at(arm.hand.x(), arm.hand.y());
    const QPointF dir = hand - elbow;
    const double len = std::hypot(dir.x(), dir.y());
    // When hand and elbow coincide there is no direction to normalise, so the forearm is taken to
    // point down instead of dividing by zero.
    const QPointF unit = len > 0 ? dir / len : QPointF(0, 1);
    // The wrist lies 2.2 short of the hand's centre, leaving room for the palm. For kDown the
    // forearm is about 6.75 long and the wrist falls near (17.1, 43.0) before the lift. If the
    // forearm is shorter than 2.2, as in the Book pose, the wrist lands on the far side of the
    // elbow.
    const QPointF wrist = hand - unit * 2.2;

    const Region upper = Region::capsule(kSize, shoulder, elbow, 2.2);
    const Region fore = Region::capsule(kSize, elbow, wrist, 1.9);
    // The whole arm is painted in skin even under a long sleeve. The sleeve radii of 2.4 and 2.1
    // exceed the arm's 2.2 and 1.9, so the cloth covers it.
    c.draw(upper | fore, look.skin, OutlineOf(look.skin));

    Region sleeve(kSize);
    switch (o.sleeves) {
    case Sleeves::Long:
        sleeve = Region::capsule(kSize, shoulder, elbow, 2.4) |
                 Region::capsule(kSize, elbow, wrist - unit * 0.5, 2.1);
        break;
    case Sleeves::Short:
        // The sleeve reaches 55 per cent of the way from shoulder to elbow, and the rest of the
        // arm stays bare.
        sleeve = Region::capsule(kSize, shoulder, shoulder + (elbow - shoulder) * 0.55, 2.7);
        break;
    case Sleeves::None:
        // A sleeveless top still gets a small cap in the sleeve colour, covering the joint where
        // the arm meets the torso.
        sleeve = Region::capsule(kSize, shoulder, shoulder + (elbow - shoulder) * 0.15, 2.5);
        break;
    case Sleeves::Wide: {
        // A wide sleeve ends 45 per cent of the way from elbow to wrist and is thicker there than
        // at the upper arm, so the forearm comes out of a loose opening.
        const QPointF cuff = elbow + (wrist - elbow) * 0.45;
        sleeve =
            Region::capsule(kSize, shoulder, elbow, 2.8) | Region::capsule(kSize, elbow, cuff, 3.1);
        break;
    }
    }
    c.draw(sleeve, o.sleeve, OutlineOf(o.sleeve));
    if (o.sleeves == Sleeves::Wide && o.hem.isValid()) {
        // Must match the cuff position computed for the wide sleeve above, since the hem band is
        // laid along the last 30 per cent of the stretch from elbow to cuff.
        const QPointF cuff = elbow + (wrist - elbow) * 0.45;
        c.fill(Region::capsule(kSize, cuff - (cuff - elbow) * 0.3, cuff, 2.1) - sleeve.edge(),
               o.hem);
    }
    if (o.trim.isValid() && o.collar == Collar::OpenJacket && o.sleeves == Sleeves::Long) {
        // the stripe along a track-jacket sleeve
        c.line(QPoint(int(shoulder.x()), int(shoulder.y()) + 1),
               QPoint(int(std::lround(elbow.x())), int(std::lround(elbow.y()))), o.trim);
    }
    // The palm goes on last so that it covers the rounded end of the sleeve.
    const Region palm = Region::ellipse(kSize, hand.x(), hand.y(), 2.0, 2.0);
    c.draw(palm, look.skin, OutlineOf(look.skin));
}

// The shoulders are in figure rows and mirror each other about x = 27: 54 - 20.6 = 33.4. DrawFrame
// lifts them before calling DrawArm.
const QPointF kShoulderA(20.6, 32.2);
const QPointF kShoulderB(33.4, 32.2);

// Reflects an arm to the other side of the 54 column frame. kDown's hand at 16.8 becomes 37.2, and
// the rows are unchanged.
Arm MirrorArm(Arm a)
{
    return {{54 - a.elbow.x(), a.elbow.y()}, {54 - a.hand.x(), a.hand.y()}};
}

// Resting shapes for the arm on the left of the picture; MirrorArm supplies the other one. In
// kClasp the hands end up at 25.3 and 28.7, closer than two palm radii, so they overlap as folded
// hands.
const Arm kDown{{17.6, 38.5}, {16.8, 45.2}};
const Arm kClasp{{18.2, 39.4}, {25.3, 44.2}};
const Arm kChest{{18.6, 40.4}, {25.0, 36.8}};
const Arm kHip{{14.2, 37.6}, {19.0, 42.6}};

// ---- head ----

QColor Lash(const Look &look)
{
    // Blending in the hair's outline tone lets the lashes differ with the hair colour while
    // staying near a fixed dark base.
    return Mix(QColor(44, 26, 34), OutlineOf(look.hair), 0.25);
}

// The palette of the eye patterns: K lashes, o lower lid, d p i l the iris from its darkest tone to
// its lightest, w highlight, s the white of the eye.
Palette EyePalette(const Look &look)
{
    // IrisInsideEyes rebuilds this palette and picks the iris tones by the keys d, p, i and l. A
    // new iris key has to be added there as well, or the check will not see it.
    return {{'K', Lash(look)},
            {'o', Mix(Lash(look), look.skin, 0.45)},
            {'d', Darker(look.eyes, 70)},
            {'p', Darker(look.eyes, 140)},
            {'i', look.eyes},
            {'l', Lighter(look.eyes, 35)},
            {'w', QColor(252, 252, 250)},
            {'s', QColor(244, 242, 246)}};
}

// The left eye, 6 x 8 pixels, outer corner at column 0. Every iris pixel (d, p, i, l) has lashes,
// lid, highlight or white on all four sides, so the iris colour never touches the skin.
Pattern EyePattern(EyeStyle style, EyeState state)
{
    // States with a fixed drawing are settled first and ignore the eye style; Open and Wink go on
    // to the style below. DrawFace splits a wink into Happy and Open before it calls this.
    switch (state) {
    case EyeState::Blink:
        return {"......", "......", "......", "......", "K.....", ".KKKKK", "......", "......"};
    case EyeState::Happy:
        return {"......", "......", "......", "..KK..", ".K..K.", "K....K", "......", "......"};
    case EyeState::Down:
        return {"......", "......", "......", ".KKKKK", "KKKKKK", "Kddpds", "Killis", ".oooo."};
    case EyeState::Up:
        return {".KKKK.", "KKKKKK", "Kwwpds", "Kwwdds", "Kdiiis", "Kiiils", "Klllls", ".oooo."};
    case EyeState::Open:
    case EyeState::Wink:
        break;
    }
    switch (style) {
    case EyeStyle::Round:
        return {".KKKK.", "KKKKKK", "Kwwdds", "Kwwpds", "Kdppis", "Kiiiis", "Klllls", ".oooo."};
    case EyeStyle::Big:
        return {".KKKK.", "KKKKKK", "Kwwdds", "Kwwpds", "Kwppis", "Kiiiws", "Klllls", ".oooo."};
    case EyeStyle::Calm:
        // A trace of the rule above: in row 5 the iris fills columns 1 to 4, with a lash in column
        // 0, white in column 5 and the lid of row 6 under exactly those four columns. A new or
        // altered pattern has to close its iris in the same way.
        return {"......", ".KKKK.", "KKKKKK", "Kwwpds", "Kwppis", "Kiiils", ".oooo.", "......"};
    case EyeStyle::Sharp:
        return {"K.....", "KKKK..", ".KKKKK", "Kwwdds", "Kwppis", "Kiilss", ".oooo.", "......"};
    case EyeStyle::Gentle:
        return {"......", "......", "......", "..KKK.", ".KKKKK", "Kwdpis", ".oooo.", "......"};
    }
    // A style without a case gives an empty pattern.
    return {};
}

void DrawFace(Canvas &c, const Geometry &g, const Frame &f)
{
    const Look &look = f.look;
    // The face is laid out from this row down: the eyes take top to top + 7, the blush top + 8,
    // the nose top + 9 and the mouth starts at top + 11. Using faceY makes all of it follow the
    // tilt of a bow.
    const int top = g.faceY(12);
    const Palette eyes = EyePalette(look);
    // A wink closes the eye on the left of the picture and keeps the other one open in the
    // character's own style.
    const Pattern left =
        EyePattern(look.eyeStyle, f.eyes == EyeState::Wink ? EyeState::Happy : f.eyes);
    const Pattern right =
        EyePattern(look.eyeStyle, f.eyes == EyeState::Wink ? EyeState::Open : f.eyes);
    // The patterns are 6 wide, so they fill columns 18 to 23 and 30 to 35. The second is stamped
    // mirrored, which puts its outer corner at column 35.
    c.stamp(18, top, left, eyes);
    c.stampMirrored(30, top, right, eyes);

    const QColor blush = Mix(look.skin, QColor(240, 110, 120), 0.45);
    // The blush sits in the row directly below the lower rim of the glasses, so it is left out
    // when they are worn.
    if (!look.glasses)
        for (int x : {18, 19, 34, 35})
            c.pixel(x, top + 8, blush);
    c.pixel(27, top + 9, ShadeOf(look.skin));

    const QColor lip = Mix(QColor(170, 60, 70), look.skin, 0.25);
    const QColor inside(196, 70, 82);
    const Palette mouth = {{'m', lip}, {'r', inside}, {'t', QColor(250, 246, 246)}};
    const int my = top + 11;
    // Patterns 4 wide start at column 25 and those 6 wide at 24, which centres both on the axis at
    // 27.
    switch (f.mouth) {
    case Mouth::Smile:
        c.stamp(25, my, {"m..m", ".mm."}, mouth);
        break;
    case Mouth::Small:
        c.stamp(25, my, {".mm."}, mouth);
        break;
    case Mouth::Open:
        c.stamp(25, my, {"mmmm", "mrrm", ".mm."}, mouth);
        break;
    case Mouth::Grin:
        c.stamp(24, my, {"mmmmmm", ".mttm.", "..mm.."}, mouth);
        break;
    case Mouth::Laugh:
        c.stamp(24, my, {"mmmmmm", "mrrrrm", ".mrrm.", "..mm.."}, mouth);
        break;
    }

    if (look.glasses) {
        const QColor frame(196, 36, 48);
        const QColor rim(150, 24, 36);
        // Each lens is 8 columns wide, one more than the eye on either side: 17 to 24 around 18 to
        // 23, and 29 to 36 around 30 to 35. The glasses are drawn after the eyes because the upper
        // and lower rims cross pattern rows 1 and 7.
        for (int x0 : {17, 29}) {
            c.line(QPoint(x0, top + 1), QPoint(x0 + 7, top + 1), rim);
            c.line(QPoint(x0, top + 7), QPoint(x0 + 7, top + 7), frame);
            c.line(QPoint(x0, top + 2), QPoint(x0, top + 6), frame);
            c.line(QPoint(x0 + 7, top + 2), QPoint(x0 + 7, top + 6), frame);
        }
        c.line(QPoint(25, top + 2), QPoint(28, top + 2), rim);
    }
}

// Draws the bare head. The ears come first so that the face covers their inner halves, and both
// use the tilted face rows.
void DrawHead(Canvas &c, const Geometry &g, const Frame &f)
{
    const Look &look = f.look;
    const Region face = Face(g);
    const Region ears = Mirror(Region::ellipse(kSize, 16.6, g.faceY(19), 1.6, 2.6));
    c.draw(ears, look.skin, OutlineOf(look.skin));
    c.draw(face, look.skin, OutlineOf(look.skin));
}

// ---- hair ----

struct HairColours {
    // Four tones derived from one hair colour: the front mass, the parts in shadow, the outline
    // and the highlight.
    QColor fill, shade, line, shine;
};

HairColours ColoursOf(QColor hair)
{
    return {hair, ShadeOf(hair), OutlineOf(hair), Mix(hair, QColor(255, 255, 255), 0.38)};
}

// A strand line inside a hair region, in the shade tone.
void Strand(Canvas &c, const HairColours &h, QPoint a, QPoint b)
{
    c.line(a, b, h.shade);
}

// Subtracting a slightly flatter ellipse with the same centre leaves thin arcs at the top and the
// bottom. The rectangle keeps rows 2 to 6, so just the top arc survives, and the final
// intersection holds it inside the hair and off its outline.
void Shine(Canvas &c, const Geometry &g, const HairColours &h, const Region &hair)
{
    // the ring of light across the top of the head
    const Region ring = (Region::ellipse(kSize, 27, g.headY(13) + 0.5, 11.5, 11.0) -
                         Region::ellipse(kSize, 27, g.headY(13) + 0.5, 11.5, 9.8)) &
                        Region::rect(kSize, 17, g.headY(2), 20, 5);
    c.fill(ring & (hair - hair.edge()), h.shine);
}

// Long hair behind the body, reaching the given row.
Region BackHair(const Geometry &g, double bottom, double width)
{
    // The width counts from the middle to one side: 14.5 gives hair from column 12.5 to 41.5. The
    // lower edge zigzags by a row or two around `bottom`, so it ends in strands.
    const double l = 27 - width;
    const double r = 27 + width;
    return Region::polygon(kSize, Lift(g,
                                       {{14, 10},
                                        {40, 10},
                                        {r, 30},
                                        {r + 0.8, bottom - 2},
                                        {r - 2, bottom},
                                        {31, bottom - 1.5},
                                        {27, bottom + 0.5},
                                        {23, bottom - 1.5},
                                        {l + 2, bottom},
                                        {l - 0.8, bottom - 2},
                                        {l, 30}},
                                       true));
}

// Cuts a fringe out of the hair cap. The edge runs from left to right in figure rows and has to
// span the cap, roughly columns 13.6 to 40.4, which is why the lists below start at 13 and end at
// 41. A smaller row bares more forehead.
Region Bangs(const Geometry &g, const std::vector<QPointF> &edge)
{
    return HairCap(g) & Region::above(kSize, Lift(g, edge, true));
}

// Side locks that fall in front of the ears down to the given row.
Region SideLocks(const Geometry &g, double bottom, double inner, double outer)
{
    // One lock is described on the left of the picture, between the columns `outer` and `inner`,
    // with its tip at `bottom`, and is then mirrored. It is a head shape, so it moves with the
    // drop.
    const Region lock = Region::polygon(kSize, Lift(g,
                                                    {{13.8, 11},
                                                     {inner, 12},
                                                     {inner + 0.6, bottom - 4},
                                                     {inner - 1, bottom},
                                                     {outer, bottom - 2.5},
                                                     {outer - 0.4, 18}},
                                                    true));
    return Mirror(lock);
}

// Runs before the body is painted, so the torso and head cover the middle of these shapes. Hair
// hanging behind uses the shade tone as its fill to recede, while ponytails and pigtails, seen
// beside the head, use the full colour.
void DrawHairBack(Canvas &c, const Geometry &g, const Look &look)
{
    const PartScope part(c, Part::Hair);
    const HairColours h = ColoursOf(look.hair);
    switch (look.hairStyle) {
    case HairStyle::LongStraight: {
        const Region back = BackHair(g, 55, 14.5);
        c.draw(back, h.shade, h.line);
        break;
    }
    case HairStyle::HimeCut: {
        const Region back = BackHair(g, 60, 15.0);
        c.draw(back, h.shade, h.line);
        break;
    }
    case HairStyle::Drills: {
        const Region back = BackHair(g, 52, 13.5);
        c.draw(back, h.shade, h.line);
        break;
    }
    case HairStyle::HighPonytail: {
        // The tail hangs on one side and is not mirrored. Its outline goes down the outer side to
        // row 46 and back up the inner side, closing near the crown.
        std::vector<QPointF> tail = {{33, 2},  {38, -0.5}, {44, 3},  {46.5, 10}, {44.5, 17},
                                     {47, 24}, {44.5, 32}, {46, 39}, {42, 46},   {42.5, 38},
                                     {40, 31}, {41.5, 24}, {39, 17}, {40, 10},   {36, 6}};
        const Region back = Region::polygon(kSize, Lift(g, tail, true));
        c.draw(back, h.fill, h.line);
        c.line(QPoint(43, g.headY(8)), QPoint(43, g.headY(14)), h.shade);
        c.line(QPoint(44, g.headY(21)), QPoint(43, g.headY(28)), h.shade);
        c.line(QPoint(43, g.headY(34)), QPoint(44, g.headY(40)), h.shade);
        break;
    }
    case HairStyle::SideBraid: {
        // Just a short mass down to row 34; the braid itself is drawn in front of the body by
        // DrawHairFront.
        const Region back = BackHair(g, 34, 13.8);
        c.draw(back, h.shade, h.line);
        break;
    }
    case HairStyle::Pigtails: {
        // Tied high at the sides of the head, the short tails flip out and up and end above eye
        // level: beside her cheeks lie the speech bubble's tail circles.
        for (bool mirror : {false, true}) {
            Region tail = Region::polygon(kSize, Lift(g,
                                                      {{15.5, 2.5},
                                                       {17.5, 6.5},
                                                       {13.5, 8.5},
                                                       {10, 10.5},
                                                       {7, 10.5},
                                                       {8.5, 8.5},
                                                       {5.5, 7.5},
                                                       {7.5, 5.5},
                                                       {10.5, 3}},
                                                      true));
            // The second pass reflects the tail, and the two strand lines after the loop mirror by
            // pixel: column 13 pairs with 40 and 9 with 44.
            if (mirror)
                tail = tail.mirrored();
            c.draw(tail, h.fill, h.line);
        }
        c.line(QPoint(13, g.headY(6)), QPoint(9, g.headY(8)), h.shade);
        c.line(QPoint(40, g.headY(6)), QPoint(44, g.headY(8)), h.shade);
        break;
    }
    // These styles have nothing behind the body; their whole shape is made in DrawHairFront.
    case HairStyle::ShortSpiky:
    case HairStyle::Bob:
    case HairStyle::ShortBoyish:
    case HairStyle::RibbonBob:
        break;
    }
}

// Collects the hair in two regions: `hair` surrounds the face and `front` lies over it. They are
// united and drawn once, so no outline appears where fringe and cap meet. Shadow, shine, strands
// and ornaments follow on top in that order.
void DrawHairFront(Canvas &c, const Geometry &g, const Look &look)
{
    // The part is switched by hand further down. Anything that is not hair sets its own part
    // first, and hair drawn after that has to set Part::Hair again, as the side braid does.
    PartScope part(c, Part::Hair);
    const HairColours h = ColoursOf(look.hair);
    const Region face = Face(g);
    Region hair = HairCap(g) - face;
    Region front(kSize); // the parts that lie over the face

    switch (look.hairStyle) {
    case HairStyle::LongStraight:
        front = Bangs(g, {{13, 22},
                          {15, 14},
                          {17, 16},
                          {18.5, 10.5},
                          {21, 12},
                          {23, 9.5},
                          {25.5, 12.5},
                          {28, 9},
                          {30.5, 11.5},
                          {32.5, 9.5},
                          {35, 12},
                          {37, 11},
                          {39, 17},
                          {41, 22}}) |
                SideLocks(g, 34, 17.6, 14.4);
        break;
    case HairStyle::Pigtails:
        front = Bangs(g, {{13, 20},
                          {15, 12.5},
                          {17, 14.5},
                          {19, 10.5},
                          {21, 12.5},
                          {23, 10},
                          {25, 12.5},
                          {27.5, 10},
                          {30, 12.5},
                          {32, 10},
                          {34, 12.5},
                          {36.5, 10.5},
                          {38.5, 14.5},
                          {41, 20}}) |
                SideLocks(g, 27, 17.6, 14.4);
        break;
    case HairStyle::HimeCut:
        // A straight edge at row 11.8 ends the fringe just above the eyes, which start at row 12.
        // The side panels drop to row 29.5 and are cut straight as well.
        front = Bangs(g, {{13, 11.8}, {41, 11.8}}) |
                Mirror(Region::polygon(
                    kSize, Lift(g, {{13.6, 11}, {17.8, 11}, {17.8, 29.5}, {13.6, 29.5}}, true)));
        break;
    case HairStyle::HighPonytail:
        front = Bangs(g, {{13, 20},
                          {15, 13},
                          {17, 15},
                          {19.5, 9.5},
                          {23, 11.5},
                          {26, 8},
                          {29, 10.5},
                          {32, 7.5},
                          {34.5, 11},
                          {37, 12.5},
                          {39.5, 18},
                          {41, 21}}) |
                SideLocks(g, 27, 17.6, 14.4);
        break;
    case HairStyle::ShortSpiky:
        // Spikes reach outside the cap. Negative rows lie above the crown, so they need the free
        // rows that the lift leaves at the top of the picture.
        hair =
            hair |
            Mirror(Region::polygon(
                kSize,
                Lift(g,
                     {{15, 4.5}, {10, 7}, {13.6, 9.5}, {9, 13}, {13.6, 14.5}, {11, 18.5}, {15, 17}},
                     true))) |
            Region::polygon(kSize, Lift(g,
                                        {{18.5, 3},
                                         {20.5, -1.5},
                                         {24, 1.5},
                                         {27.5, -2},
                                         {30.5, 1.5},
                                         {34.5, -1},
                                         {35.5, 3.5}},
                                        true));
        // The face was cut out of the cap before the spikes were added, so it is cut again in case
        // an added shape reaches into it. The other styles that extend `hair` repeat this step for
        // the same reason.
        hair = hair - face;
        front = Bangs(g, {{13, 18},
                          {15, 12},
                          {17, 14.5},
                          {18.5, 10},
                          {21, 12.5},
                          {23, 9},
                          {25.5, 12},
                          {28, 9},
                          {30.5, 12},
                          {33, 9.5},
                          {35, 12.5},
                          {37, 10.5},
                          {39, 15},
                          {41, 18}}) |
                SideLocks(g, 22, 17.2, 14.4);
        break;
    case HairStyle::Bob:
        // The side panels carry the cap, which ends at row 26.5, down to row 29.5. They reach in
        // to column 17.8, past the edge of the face, which makes the second cut necessary.
        hair = hair |
               Mirror(Region::polygon(
                   kSize,
                   Lift(g, {{14, 12}, {17.6, 12}, {17.8, 26}, {16.5, 29.5}, {13.5, 28}, {13, 20}},
                        true)));
        hair = hair - face;
        front = Bangs(g, {{13, 19},
                          {15, 13},
                          {17.5, 12.5},
                          {20, 11.5},
                          {23, 12},
                          {25.5, 11},
                          {27, 9},
                          {28.5, 11},
                          {31, 12},
                          {34, 11.5},
                          {36.5, 12.5},
                          {39, 13},
                          {41, 19}}) |
                SideLocks(g, 28.5, 17.8, 14.0);
        break;
    case HairStyle::ShortBoyish:
        // The rectangle removes the cap from row 21 down, leaving a short nape; small tufts at the
        // temples and the crown are then added.
        hair = (hair - Region::rect(kSize, 0, g.headY(21), 54, 20)) |
               Mirror(Region::polygon(
                   kSize,
                   Lift(g, {{14, 14}, {12.5, 19}, {15.5, 18}, {14.5, 22}, {17.5, 19}, {17.5, 14}},
                        true))) |
               Region::polygon(kSize,
                               Lift(g, {{22, 2}, {25, -1}, {27, 1.5}, {31, -0.5}, {32, 3}}, true));
        hair = hair - face;
        front = Bangs(g, {{13, 20},
                          {15, 15},
                          {17, 16.5},
                          {18.5, 11.5},
                          {20.5, 13},
                          {22, 10},
                          {24, 12},
                          {26.5, 8},
                          {30, 11},
                          {33, 9.5},
                          {35, 12.5},
                          {37.5, 15.5},
                          {39.5, 18.5},
                          {41, 20}}) |
                SideLocks(g, 23, 17.6, 14.2);
        break;
    case HairStyle::SideBraid:
        // The edge climbs from both sides to row 7.5 at columns 26.4 and 27.6, which are mirror
        // images, and so forms a centre parting.
        front = Bangs(g, {{13, 22},
                          {15, 15},
                          {17.5, 12.5},
                          {20.5, 10.5},
                          {23.5, 9},
                          {26.4, 7.5},
                          {27.6, 7.5},
                          {30.5, 9},
                          {33.5, 10.5},
                          {36.5, 12.5},
                          {39, 15},
                          {41, 22}}) |
                SideLocks(g, 30, 17.6, 14.2);
        break;
    case HairStyle::RibbonBob:
        hair = hair |
               Mirror(Region::polygon(
                   kSize,
                   Lift(g, {{14, 12}, {17.6, 12}, {17.8, 24}, {17, 28.5}, {14.5, 27.5}, {12.6, 20}},
                        true)));
        hair = hair - face;
        front = Bangs(g, {{13, 19},
                          {15, 13},
                          {17, 12},
                          {19, 13},
                          {21, 11.5},
                          {23, 12.5},
                          {25, 11},
                          {27, 12.5},
                          {29, 11},
                          {31, 12.5},
                          {33, 11.5},
                          {35, 13},
                          {37, 12},
                          {39, 13.5},
                          {41, 19}}) |
                SideLocks(g, 27, 17.8, 14.0);
        break;
    case HairStyle::Drills:
        front = Bangs(g, {{13, 21},
                          {15, 14},
                          {17, 14.5},
                          {19.5, 10.5},
                          {22, 12.5},
                          {24.5, 10},
                          {27, 12},
                          {29.5, 10},
                          {32, 12.5},
                          {34.5, 10.5},
                          {37, 14},
                          {39, 14},
                          {41, 21}}) |
                SideLocks(g, 24, 17.6, 14.2);
        break;
    }

    const Region all = hair | front;
    c.draw(all, h.fill, h.line);
    // the shadow a fringe casts on the forehead
    const Region shadow = (face - all).edge().shifted(0, 0) & all.rim() & face;
    // The shadow falls on skin, so it is filled as part of the figure and the part is set back to
    // hair straight afterwards.
    c.setPart(Part::Figure);
    c.fill(shadow & Region::rect(kSize, 18, g.headY(8), 18, 7), ShadeOf(look.skin));
    c.setPart(Part::Hair);
    Shine(c, g, h, all);

    // Details need their own pass because the single draw of the whole hair shape above would
    // cover them.
    switch (look.hairStyle) {
    case HairStyle::LongStraight:
        Strand(c, h, QPoint(16, g.headY(22)), QPoint(16, g.headY(34)));
        Strand(c, h, QPoint(37, g.headY(22)), QPoint(37, g.headY(34)));
        // hair clip
        c.setPart(Part::Ornament);
        c.draw(Region::rect(kSize, 32, g.headY(6), 6, 3), look.accent, QColor(150, 150, 176));
        c.pixel(33, g.headY(6) + 1, QColor(214, 214, 228));
        break;
    case HairStyle::Pigtails:
        c.setPart(Part::Ornament);
        // The ties sit at the roots of the pigtails. Their centres at 16.5 and 37.5 mirror each
        // other about 27, and each glint is one pixel in the same place on both.
        for (int x : {15, 36})
            c.draw(Region::ellipse(kSize, x + 1.5, g.headY(5) + 0.5, 2.1, 2.1), look.accent,
                   OutlineOf(look.accent));
        c.pixel(16, g.headY(4), Lighter(look.accent, 50));
        c.pixel(37, g.headY(4), Lighter(look.accent, 50));
        break;
    case HairStyle::HimeCut:
        Strand(c, h, QPoint(22, g.headY(10)), QPoint(22, g.headY(13)));
        Strand(c, h, QPoint(27, g.headY(9)), QPoint(27, g.headY(13)));
        Strand(c, h, QPoint(32, g.headY(10)), QPoint(32, g.headY(13)));
        Strand(c, h, QPoint(16, g.headY(16)), QPoint(16, g.headY(28)));
        Strand(c, h, QPoint(37, g.headY(16)), QPoint(37, g.headY(28)));
        break;
    case HairStyle::HighPonytail:
        c.setPart(Part::Ornament);
        // Covers the spot where the tail from DrawHairBack leaves the crown, hiding the join.
        c.draw(Region::rect(kSize, 34, g.headY(1), 3, 3), look.accent, OutlineOf(look.accent));
        break;
    case HairStyle::ShortSpiky: {
        const Region band = HairCap(g).rows(g.headY(4), g.headY(6));
        c.setPart(Part::Ornament);
        c.draw(band - face, look.accent, OutlineOf(look.accent));
        break;
    }
    case HairStyle::Bob:
        Strand(c, h, QPoint(16, g.headY(18)), QPoint(16, g.headY(27)));
        Strand(c, h, QPoint(37, g.headY(18)), QPoint(37, g.headY(27)));
        break;
    case HairStyle::ShortBoyish:
        Strand(c, h, QPoint(24, g.headY(7)), QPoint(21, g.headY(12)));
        Strand(c, h, QPoint(30, g.headY(6)), QPoint(33, g.headY(9)));
        break;
    case HairStyle::SideBraid: {
        // the braid falls over the right shoulder
        for (int i = 0; i < 5; ++i) {
            // Five beads 4.6 rows apart and 5.6 high, so each overlaps the one above by a row and
            // the braid looks plaited. The radius shrinks from 3.2 to 2.4 and the last bead ends
            // near row 48.7, just above the tie at 49 and the loose tuft at 51.
            const double y = g.headY(27) + i * 4.6;
            const double x = 36.5 + i * 0.3;
            c.draw(Region::ellipse(kSize, x, y + 0.5, 3.2 - i * 0.2, 2.8), h.fill, h.line);
            c.pixel(int(x) - 1, int(y) - 1, h.shine);
        }
        c.setPart(Part::Ornament);
        c.draw(Region::rect(kSize, 36, g.headY(49), 3, 2), look.accent, OutlineOf(look.accent));
        c.setPart(Part::Hair);
        c.draw(Region::polygon(
                   kSize, Lift(g, {{36, 51}, {39.5, 51}, {40.5, 56}, {37.5, 55}, {35, 56}}, true)),
               h.fill, h.line);
        break;
    }
    case HairStyle::RibbonBob: {
        const Palette p = {{'r', look.accent},
                           {'o', OutlineOf(QColor(200, 190, 200))},
                           {'s', Mix(look.accent, QColor(180, 170, 190), 0.4)}};
        c.setPart(Part::Ornament);
        c.stamp(15, g.headY(-1) + 1,
                {".oo..........oo.", "orro........orro", "orrso......osrro", "orrrsoooooosrrro",
                 "orrrrorrrrorrrro", "orrrsoooooosrrro", ".orro......orro.", "..oo........oo.."},
                p);
        c.stamp(37, g.headY(0) + 1, {".....", "....."}, p);
        break;
    }
    case HairStyle::Drills: {
        // The curls hang from below the ears, close along the arms: above them, beside her
        // cheeks, and lower down, beside her skirt, lie the speech bubbles' tail circles.
        for (int i = 0; i < 5; ++i) {
            // Like the braid, the coils overlap: they are 5.6 high but 4.4 rows apart. They narrow
            // from a radius of 3.9 to 2.5 and drift inwards from column 14.6 to 16.4.
            const double y = g.headY(29) + i * 4.4;
            const double rx = 3.9 - i * 0.35;
            const Region coil = Region::ellipse(kSize, 14.6 + i * 0.45, y + 0.5, rx, 2.8);
            c.draw(Mirror(coil), h.fill, h.line);
            // A slanted highlight across each coil, one row lower at its inner end. For the first
            // coil it runs from column 10 to 15, and its mirror image from 43 to 38.
            const QPoint from(int(13 - rx + 1.5), int(y));
            const QPoint to(int(13 + rx - 1), int(y) + 1);
            c.line(from, to, h.shine);
            c.line(QPoint(53 - from.x(), from.y()), QPoint(53 - to.x(), to.y()), h.shine);
        }
        const Palette p = {
            {'r', look.accent}, {'o', OutlineOf(look.accent)}, {'s', ShadeOf(look.accent)}};
        c.setPart(Part::Ornament);
        c.stamp(31, g.headY(0) + 1,
                {".oo...oo.", "orrooorso", "orrsrsrro", "orrooorso", ".oo...oo."}, p);
        break;
    }
    }
}

// ---- headwear ----

void DrawHeadwear(Canvas &c, const Geometry &g, const Outfit &o)
{
    // Headwear is the last layer of the head. The bands and caps are cut from HairCap, so they fit
    // the skull and move with it in a bow, but a style whose hair rises above the cap still shows
    // beyond them.
    const PartScope part(c, Part::Headwear);
    switch (o.headwear) {
    case Headwear::None:
        break;
    case Headwear::WorkCap: {
        const QColor white(246, 244, 240);
        // The band covers rows 3 to 5 of the cap, trimmed at the temples. The coloured stripe
        // takes the middle row inside the outline, and white pixels on every second column of row
        // 2 form a ruffle.
        const Region band =
            HairCap(g).rows(g.headY(3), g.headY(5)) & Region::rect(kSize, 16, 0, 22, 86);
        c.draw(band, white, QColor(178, 170, 168));
        c.fill(band.rows(g.headY(4), g.headY(4)) - band.edge(), o.headwearColour);
        for (int x = 17; x <= 36; x += 2)
            c.pixel(x, g.headY(2), white);
        break;
    }
    case Headwear::ChefCap: {
        const QColor white(246, 244, 240);
        // Joins the top of the skull with a flatter, wide ellipse, so that the crown bulges out
        // over the band marked by the line at row 6.
        const Region cap = HairCap(g).rows(0, g.headY(6)) |
                           Region::ellipse(kSize, 27, g.headY(2) + 0.5, 11.5, 3.4);
        c.draw(cap, white, QColor(170, 166, 170));
        c.line(QPoint(15, g.headY(6)), QPoint(39, g.headY(6)), QColor(170, 166, 170));
        c.line(QPoint(22, g.headY(1)), QPoint(22, g.headY(4)), QColor(214, 210, 212));
        c.line(QPoint(32, g.headY(1)), QPoint(32, g.headY(4)), QColor(214, 210, 212));
        break;
    }
    case Headwear::Hachimaki: {
        // twisted white and coloured cloth over the fringe, the knot and its two ends at the right
        const QColor white(246, 244, 240);
        const Region band = HairCap(g).rows(g.headY(5), g.headY(7)) - Face(g).rows(0, g.headY(4));
        c.draw(band, white, QColor(170, 166, 170));
        // Coloured pixels on every third column of the middle row make the cloth look twisted.
        for (int x = 15; x <= 39; x += 3)
            c.pixel(x, g.headY(6), o.headwearColour);
        const Palette p = {{'w', white}, {'o', QColor(170, 166, 170)}, {'r', o.headwearColour}};
        c.stamp(38, g.headY(4), {".oo..", "owro.", "orwwo", ".owwo", "..owo", "...o."}, p);
        break;
    }
    case Headwear::StrawHat: {
        const QColor straw(232, 200, 120);
        // The brim spans columns 7.5 to 46.5. It is drawn before the crown so that the crown, cut
        // off flat above row 7, stands on it; the shading on rows 8 and 9 gives the brim its
        // underside.
        const Region brim = Region::ellipse(kSize, 27, g.headY(7) + 0.5, 19.5, 3.6);
        const Region crown = Region::ellipse(kSize, 27, g.headY(4) + 0.5, 11.0, 5.6) &
                             Region::rect(kSize, 0, 0, 54, g.headY(7));
        c.draw(brim, straw, OutlineOf(straw));
        c.fill(brim.rows(g.headY(8), g.headY(9)) - brim.edge(), ShadeOf(straw));
        c.draw(crown, straw, OutlineOf(straw));
        c.fill(crown.rows(g.headY(4), g.headY(5)) - crown.edge(), o.headwearColour);
        for (int x = 12; x <= 42; x += 4)
            c.pixel(x, g.headY(6), Lighter(straw, 20));
        break;
    }
    }
}

} // namespace

// Returns false as soon as a pixel in an iris tone touches a skin pixel above, below, left or
// right. Matching is by exact colour over the whole picture, not by eye position, so a blended or
// smoothly scaled picture would give no meaningful answer. A picture without iris pixels passes.
bool IrisInsideEyes(const Frame &f, const QImage &picture)
{
    const Palette palette = EyePalette(f.look);
    std::vector<QRgb> iris;
    for (const auto &[key, colour] : palette)
        if (key == 'd' || key == 'p' || key == 'i' || key == 'l')
            iris.push_back(colour.rgb());
    const QRgb skin = f.look.skin.rgb();
    const auto isIris = [&](QRgb p) {
        return std::find(iris.begin(), iris.end(), p) != iris.end();
    };
    // Border pixels are not tested as centres, because one of their neighbours would lie outside
    // the picture.
    for (int y = 1; y + 1 < picture.height(); ++y)
        for (int x = 1; x + 1 < picture.width(); ++x) {
            if (!isIris(picture.pixel(x, y)))
                continue;
            for (const QPoint &n :
                 {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
                if (picture.pixel(n) == skin)
                    return false;
        }
    return true;
}

// Paints a complete frame on a fresh canvas. The order of the calls is the depth order of the
// picture, so moving one changes what hides what.
Canvas DrawFrame(const Frame &f)
{
    Canvas c(kSize);
    const bool bow = f.pose == Pose::Bow;
    const int lift = kCrownRow + f.look.lift;
    // A bow is expressed by the offsets alone: the hair moves down 2 rows and the round of the
    // face 4, while torso and arms keep their height.
    const Geometry g{lift, bow ? 2 : 0, bow ? 2 : 0};
    const Outfit &o = f.outfit;

    PropsBehind(c, f.pose, lift);
    DrawHairBack(c, g, f.look);
    DrawBody(c, g, f.look, o);

    // `a` is the arm on the left of the picture and `b` the one on the right. Both hang down
    // unless the pose replaces them, so a case sets just the arms it changes.
    Arm a = kDown;
    Arm b = MirrorArm(kDown);
    // Set by poses whose arms or props must lie in front of the head and hair. Otherwise the arms
    // are painted first, and long side locks fall over them.
    bool armsOverHead = false;
    switch (f.pose) {
    case Pose::Down:
        break;
    case Pose::Clasp:
    case Pose::Bow:
        a = kClasp;
        b = MirrorArm(kClasp);
        break;
    case Pose::Chest:
    // Uses the same arms as Chest; the pose itself is still passed on to the prop functions.
    case Pose::Stars:
        a = kChest;
        b = MirrorArm(kChest);
        break;
    case Pose::Hips:
        a = kHip;
        b = MirrorArm(kHip);
        break;
    case Pose::Wave:
        // The hand rises to row 25.5 beside the jaw, where side hair would cover it if the arm
        // were painted first.
        b = {{40.5, 33.5}, {41.5, 25.5}};
        armsOverHead = true;
        break;
    case Pose::Laugh:
        a = {{19.5, 40.5}, {21.5, 27.5}};
        b = MirrorArm(kHip);
        armsOverHead = true;
        break;
    case Pose::Tray:
        b = MirrorArm({{14.0, 39.5}, {12.6, 32.5}});
        armsOverHead = true;
        break;
    case Pose::Pad:
        a = {{18.0, 41.0}, {23.2, 38.6}};
        b = {{37.2, 40.0}, {33.2, 36.0}};
        armsOverHead = true;
        break;
    case Pose::Book:
        // The hand is barely 0.45 away from the elbow, so DrawArm places the wrist about 1.6 rows
        // above the elbow and the forearm almost disappears.
        a = {{17.6, 42.0}, {17.8, 42.4}};
        b = MirrorArm(a);
        armsOverHead = true;
        break;
    case Pose::Piano:
        a = {{15.0, 40.5}, {19.5, 37.2}};
        b = MirrorArm(a);
        armsOverHead = true;
        break;
    case Pose::Cat:
        a = {{17.6, 41.6}, {24.4, 46.0}};
        b = {{36.8, 40.6}, {33.4, 40.0}};
        armsOverHead = true;
        break;
    case Pose::Study:
        a = {{17.6, 41.0}, {18.6, 39.6}};
        b = {{36.4, 41.2}, {26.6, 36.6}};
        armsOverHead = true;
        break;
    case Pose::Helmet:
        b = {{38.0, 39.0}, {39.5, 45.0}};
        armsOverHead = true;
        break;
    case Pose::Pan:
        a = kHip;
        b = MirrorArm({{14.0, 40.5}, {11.4, 39.0}});
        armsOverHead = true;
        break;
    case Pose::Bouquet:
        a = {{18.0, 41.0}, {24.0, 40.0}};
        b = {{37.4, 39.0}, {38.6, 45.4}};
        armsOverHead = true;
        break;
    case Pose::Tea:
        a = {{18.0, 42.0}, {22.6, 43.2}};
        b = {{37.0, 41.0}, {33.4, 38.4}};
        armsOverHead = true;
        break;
    case Pose::Parasol:
        a = kClasp;
        b = {{37.4, 39.5}, {35.2, 35.6}};
        armsOverHead = true;
        break;
    }

    // On this path PropsUnderHands is not called. A pose with something to draw between body and
    // hands has to set armsOverHead.
    if (!armsOverHead) {
        DrawArm(c, g, f.look, o, g.at(kShoulderA.x(), kShoulderA.y()), a);
        DrawArm(c, g, f.look, o, g.at(kShoulderB.x(), kShoulderB.y()), b);
        PropsInHands(c, f.pose, lift);
    }
    // The face goes on the bare head, then the fringe may cover brows and lashes, and the headwear
    // rests on the hair.
    DrawHead(c, g, f);
    DrawFace(c, g, f);
    DrawHairFront(c, g, f.look);
    DrawHeadwear(c, g, o);
    if (armsOverHead) {
        // Held objects come in two layers: this one goes under the hands so that the fingers
        // appear to grip it, and PropsInHands adds what lies in front of them.
        PropsUnderHands(c, f.pose, lift);
        DrawArm(c, g, f.look, o, g.at(kShoulderA.x(), kShoulderA.y()), a);
        DrawArm(c, g, f.look, o, g.at(kShoulderB.x(), kShoulderB.y()), b);
        PropsInHands(c, f.pose, lift);
    }
    return c;
}
