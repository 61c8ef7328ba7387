#pragma once
// Pixel-art drawing without anti-aliasing: pixel sets (Region) rasterised at pixel centres, and a
// transparent canvas that fills them with a colour and an optional 1-pixel outline. Everything is
// integer or plain double arithmetic, so the same program always draws the same pixels.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <string>
#include <utility>
#include <vector>

// A set of pixels on a canvas of fixed size. Shapes take pixel (x + 0.5, y + 0.5) as the centre
// of pixel (x, y), so a shape and its mirror about the vertical centre line cover mirrored pixels.
class Region {
  public:
    explicit Region(QSize size);

    QSize size() const { return m_size; }
    bool contains(int x, int y) const;
    void add(int x, int y);

    static Region ellipse(QSize size, double cx, double cy, double rx, double ry);
    static Region polygon(QSize size, const std::vector<QPointF> &points);
    static Region rect(QSize size, int x, int y, int w, int h);
    // All pixels whose centre lies within radius of the segment a-b.
    static Region capsule(QSize size, QPointF a, QPointF b, double radius);
    // All pixels whose centre lies above the polyline through points (sorted by x); columns
    // left of the first or right of the last point are not included.
    static Region above(QSize size, const std::vector<QPointF> &points);

    Region operator|(const Region &other) const;
    Region operator&(const Region &other) const;
    Region operator-(const Region &other) const;
    Region shifted(int dx, int dy) const;
    // The mirror image about the vertical centre line of the canvas.
    Region mirrored() const;
    // Pixels of the region with a 4-neighbour outside it.
    Region edge() const;
    // Pixels outside the region with a 4-neighbour inside it.
    Region rim() const;
    // The part of the region in rows y0..y1 (inclusive).
    Region rows(int y0, int y1) const;

  private:
    QSize m_size;
    std::vector<unsigned char> m_bits;
};

// A row-per-string pixel pattern; each character is looked up in a palette, '.' and ' ' are
// left untouched.
using Pattern = std::vector<std::string>;
using Palette = std::vector<std::pair<char, QColor>>;

// What a drawn pixel belongs to. The parts that make a character recognisable (her hair, her hair
// ornaments and headwear, the sparkles of a pose) must stay clear of the greeting window's bubble
// tails.
enum class Part : unsigned char { Figure, Hair, Ornament, Headwear, Sparkle, Prop };

// A transparent ARGB canvas; every drawn pixel is fully opaque. Each pixel also remembers the part
// that drew it last (Figure until setPart names another).
class Canvas {
  public:
    explicit Canvas(QSize size);

    QSize size() const { return m_image.size(); }
    const QImage &image() const { return m_image; }
    void setPart(Part part) { m_part = part; }
    Part part() const { return m_part; }
    // The pixels that show the given part in the finished picture.
    Region partRegion(Part part) const;

    void fill(const Region &region, QColor colour);
    // Fills the region and draws its edge pixels in the line colour.
    void draw(const Region &region, QColor colour, QColor line);
    void pixel(int x, int y, QColor colour);
    void line(QPoint from, QPoint to, QColor colour);
    void stamp(int x, int y, const Pattern &pattern, const Palette &palette);
    // The same pattern reflected left to right, its left column at x.
    void stampMirrored(int x, int y, const Pattern &pattern, const Palette &palette);

  private:
    void set(int x, int y, QColor colour);

    QImage m_image;
    std::vector<Part> m_parts;
    Part m_part = Part::Figure;
};

// Draws with the canvas set to a part for the scope's lifetime, then sets back the one before.
class PartScope {
  public:
    PartScope(Canvas &canvas, Part part) : m_canvas(canvas), m_before(canvas.part())
    {
        canvas.setPart(part);
    }
    ~PartScope() { m_canvas.setPart(m_before); }
    PartScope(const PartScope &) = delete;
    PartScope &operator=(const PartScope &) = delete;

  private:
    Canvas &m_canvas;
    Part m_before;
};

// Colour helpers for outlines and shading: the result keeps the hue and moves lightness.
QColor Darker(QColor colour, int percent);
QColor Lighter(QColor colour, int percent);
// Linear mix of two colours, t = 0 gives a, t = 1 gives b.
QColor Mix(QColor a, QColor b, double t);
// The outline colour of a filled part: darker, a little more saturated.
QColor OutlineOf(QColor colour);
// The shadow tone of a filled part.
QColor ShadeOf(QColor colour);
