/*
 * Rasterises shapes into on/off pixel masks, combines those masks and paints them in flat opaque
 * colours onto an ARGB image. Shapes are tested at pixel centres, so edges are hard and no blended
 * colours arise. Region operations return new masks and drop whatever falls outside the grid,
 * which lets shapes run past the border. Painting passes through one setter that also records the
 * current part for each pixel, so a part's visible pixels can later be read back as a mask. The
 * colour helpers at the end derive related tones from a base colour.
 */
#include "pixelart.h"

#include <algorithm>
#include <cmath>

Region::Region(QSize size) : m_size(size), m_bits(size.width() * size.height(), 0) {}

// Outside the grid the answer is false, which the neighbour tests in edge() and rim() rely on at
// the border.
bool Region::contains(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return false;
    return m_bits[y * m_size.width() + x] != 0;
}

void Region::add(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return;
    m_bits[y * m_size.width() + x] = 1;
}

// With cx = 5 and rx = 2, column 3 has its centre at 3.5, giving dx = -0.75, and can be inside;
// column 2 gives -1.25 and cannot. The middle rows thus cover columns 3 to 6.
Region Region::ellipse(QSize size, double cx, double cy, double rx, double ry)
{
    Region r(size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                r.add(x, y);
        }
    return r;
}

// Even-odd rule: a pixel is inside when a ray from its centre to the right crosses an odd number
// of edges. The last point joins the first, and areas where the outline overlaps itself twice stay
// empty.
Region Region::polygon(QSize size, const std::vector<QPointF> &points)
{
    Region r(size);
    const size_t n = points.size();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const QPointF &a = points[i];
                const QPointF &b = points[j];
                // Comparing with > on both ends counts a shared corner once and skips horizontal
                // edges, so the division never sees a zero height.
                if ((a.y() > py) != (b.y() > py) &&
                    px < (b.x() - a.x()) * (py - a.y()) / (b.y() - a.y()) + a.x())
                    inside = !inside;
            }
            if (inside)
                r.add(x, y);
        }
    return r;
}

Region Region::rect(QSize size, int x, int y, int w, int h)
{
    Region r(size);
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            r.add(xx, yy);
    return r;
}

// A thick line with round ends: the pixels within radius of the segment from a to b.
Region Region::capsule(QSize size, QPointF a, QPointF b, double radius)
{
    Region r(size);
    const double vx = b.x() - a.x();
    const double vy = b.y() - a.y();
    const double len2 = vx * vx + vy * vy;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double px = x + 0.5 - a.x();
            const double py = y + 0.5 - a.y();
            // t is the nearest point along the segment, 0 at a and 1 at b; the clamp makes the
            // round ends. When a equals b, t stays 0 and the result is a disc.
            const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            const double dx = px - t * vx;
            const double dy = py - t * vy;
            if (dx * dx + dy * dy <= radius * radius)
                r.add(x, y);
        }
    return r;
}

// Fills each column from the top down to a polyline whose points must run from left to right.
// Columns beyond its ends stay empty. For (0,10) to (10,20), column 4 has its limit at 14.5 and
// gets rows 0 to 13.
Region Region::above(QSize size, const std::vector<QPointF> &points)
{
    Region r(size);
    for (int x = 0; x < size.width(); ++x) {
        const double px = x + 0.5;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const QPointF &a = points[i];
            const QPointF &b = points[i + 1];
            if (px < a.x() || px > b.x() || a.x() == b.x())
                continue;
            const double limit = a.y() + (b.y() - a.y()) * (px - a.x()) / (b.x() - a.x());
            for (int y = 0; y + 0.5 < limit && y < size.height(); ++y)
                r.add(x, y);
            break;
        }
    }
    return r;
}

// Bits are paired by index, so both operands must have the same size; this holds for & and - too.
Region Region::operator|(const Region &other) const
{
    Region r = *this;
    for (size_t i = 0; i < m_bits.size(); ++i)
        r.m_bits[i] = m_bits[i] | other.m_bits[i];
    return r;
}

Region Region::operator&(const Region &other) const
{
    Region r = *this;
    for (size_t i = 0; i < m_bits.size(); ++i)
        r.m_bits[i] = m_bits[i] & other.m_bits[i];
    return r;
}

Region Region::operator-(const Region &other) const
{
    Region r = *this;
    // Bits are only 0 or 1, so the logical ! gives a proper mask for the bitwise &.
    for (size_t i = 0; i < m_bits.size(); ++i)
        r.m_bits[i] = m_bits[i] & !other.m_bits[i];
    return r;
}

Region Region::shifted(int dx, int dy) const
{
    Region r(m_size);
    for (int y = 0; y < m_size.height(); ++y)
        for (int x = 0; x < m_size.width(); ++x)
            if (contains(x, y))
                r.add(x + dx, y + dy);
    return r;
}

Region Region::mirrored() const
{
    Region r(m_size);
    for (int y = 0; y < m_size.height(); ++y)
        for (int x = 0; x < m_size.width(); ++x)
            if (contains(x, y))
                r.add(m_size.width() - 1 - x, y);
    return r;
}

// The outline lies within the region, and pixels on the grid border count as outline.
Region Region::edge() const
{
    Region r(m_size);
    for (int y = 0; y < m_size.height(); ++y)
        for (int x = 0; x < m_size.width(); ++x)
            if (contains(x, y) && (!contains(x - 1, y) || !contains(x + 1, y) ||
                                   !contains(x, y - 1) || !contains(x, y + 1)))
                r.add(x, y);
    return r;
}

// Counterpart of edge(): the pixels just outside the region, touching it by a side, not a corner.
Region Region::rim() const
{
    Region r(m_size);
    for (int y = 0; y < m_size.height(); ++y)
        for (int x = 0; x < m_size.width(); ++x)
            if (!contains(x, y) && (contains(x - 1, y) || contains(x + 1, y) ||
                                    contains(x, y - 1) || contains(x, y + 1)))
                r.add(x, y);
    return r;
}

// Both y0 and y1 are included.
Region Region::rows(int y0, int y1) const
{
    Region r(m_size);
    for (int y = std::max(0, y0); y <= std::min(m_size.height() - 1, y1); ++y)
        for (int x = 0; x < m_size.width(); ++x)
            if (contains(x, y))
                r.add(x, y);
    return r;
}

Canvas::Canvas(QSize size)
    : m_image(size, QImage::Format_ARGB32),
      m_parts(std::size_t(size.width() * size.height()), Part::Figure)
{
    m_image.fill(Qt::transparent);
}

// Does no bounds check, so callers must pass coordinates inside the image. rgb() drops alpha,
// making every painted pixel opaque.
void Canvas::set(int x, int y, QColor colour)
{
    m_image.setPixel(x, y, colour.rgb());
    m_parts[std::size_t(y * m_image.width() + x)] = m_part;
}

// The alpha test is needed because unpainted pixels also carry a part, Figure, from the
// constructor.
Region Canvas::partRegion(Part part) const
{
    Region r(size());
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x)
            if (qAlpha(m_image.pixel(x, y)) != 0 &&
                m_parts[std::size_t(y * m_image.width() + x)] == part)
                r.add(x, y);
    return r;
}

void Canvas::fill(const Region &region, QColor colour)
{
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x)
            if (region.contains(x, y))
                set(x, y, colour);
}

// The line goes on second, over the fill, so the shape does not grow; one up to two pixels thick
// becomes all line.
void Canvas::draw(const Region &region, QColor colour, QColor line)
{
    fill(region, colour);
    fill(region.edge(), line);
}

void Canvas::pixel(int x, int y, QColor colour)
{
    if (m_image.rect().contains(x, y))
        set(x, y, colour);
}

// Bresenham's algorithm in integers, both ends included. From (0,0) to (3,1) it paints (0,0),
// (1,0), (2,1) and (3,1).
void Canvas::line(QPoint from, QPoint to, QColor colour)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(x, y, colour);
        if (x == to.x() && y == to.y())
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

static const QColor *LookUp(const Palette &palette, char c)
{
    for (const auto &entry : palette)
        if (entry.first == c)
            return &entry.second;
    return nullptr;
}

// Characters absent from the palette leave the canvas as it was, so they serve as transparent
// cells.
void Canvas::stamp(int x, int y, const Pattern &pattern, const Palette &palette)
{
    for (size_t row = 0; row < pattern.size(); ++row)
        for (size_t col = 0; col < pattern[row].size(); ++col)
            if (const QColor *c = LookUp(palette, pattern[row][col]))
                pixel(x + int(col), y + int(row), *c);
}

// Each row is flipped within its own length: in a row of 3 at x = 10, the first character lands on
// column 12. Rows must be equally long to share one mirror axis.
void Canvas::stampMirrored(int x, int y, const Pattern &pattern, const Palette &palette)
{
    for (size_t row = 0; row < pattern.size(); ++row) {
        const int w = int(pattern[row].size());
        for (int col = 0; col < w; ++col)
            if (const QColor *c = LookUp(palette, pattern[row][col]))
                pixel(x + w - 1 - col, y + int(row), *c);
    }
}

// Qt divides the brightness by the factor, so 25 percent leaves 80% of it, and 100 percent halves
// it.
QColor Darker(QColor colour, int percent)
{
    return colour.darker(100 + percent);
}

QColor Lighter(QColor colour, int percent)
{
    return colour.lighter(100 + percent);
}

// t runs from 0 for a to 1 for b; channels 100 and 200 at 0.25 give 125. Alpha is not carried
// over.
QColor Mix(QColor a, QColor b, double t)
{
    return QColor(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                  int(std::lround(a.green() + (b.green() - a.green()) * t)),
                  int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

// Greys report hue -1, which is raised to 0, so they get a slightly reddish line: grey 200 becomes
// saturation 40, value 104.
QColor OutlineOf(QColor colour)
{
    const QColor hsv = colour.toHsv();
    const int s = std::min(255, hsv.hsvSaturation() + 40);
    const int v = hsv.value() * 52 / 100;
    return QColor::fromHsv(std::max(0, hsv.hsvHue()), s, v).toRgb();
}

// A milder step than OutlineOf: value 200 drops to 160 rather than 104, so shading stays distinct
// from the line.
QColor ShadeOf(QColor colour)
{
    const QColor hsv = colour.toHsv();
    const int s = std::min(255, hsv.hsvSaturation() + 25);
    const int v = hsv.value() * 80 / 100;
    return QColor::fromHsv(std::max(0, hsv.hsvHue()), s, v).toRgb();
}
