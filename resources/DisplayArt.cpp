// The display's pictures: seven-segment glyphs, the point and comma marks,
// the band behind the display (DspFrm) and the undo mark. Glyphs are ink on
// nothing: unlit segments stay transparent so the display colour shows.

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

#include "resources/ArtCommon.h"
#include "resources/PictureBook.h"

namespace {

// Segments a..g as bits, in the usual order: a top, b upper right, c lower
// right, d bottom, e lower left, f upper left, g middle.
enum Seg : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

// The upright frame of a cell (80 x 120): segments run between these lines
// and the whole glyph leans a little to the right, as on a real LCD.
constexpr double kLeft = 15, kRight = 65, kTop = 9, kMid = 60, kBottom = 111;
constexpr double kThick = 11.5, kGap = 2.2, kLean = 0.085;

QPointF Lean(double x, double y) { return {x + (kMid - y) * kLean, y}; }

QPolygonF Horizontal(double x1, double x2, double y) {
    const double h = kThick / 2;
    return QPolygonF({Lean(x1 + kGap, y), Lean(x1 + kGap + h, y - h), Lean(x2 - kGap - h, y - h), Lean(x2 - kGap, y),
                      Lean(x2 - kGap - h, y + h), Lean(x1 + kGap + h, y + h)});
}

QPolygonF Vertical(double x, double y1, double y2) {
    const double h = kThick / 2;
    return QPolygonF({Lean(x, y1 + kGap), Lean(x + h, y1 + kGap + h), Lean(x + h, y2 - kGap - h), Lean(x, y2 - kGap),
                      Lean(x - h, y2 - kGap - h), Lean(x - h, y1 + kGap + h)});
}

void DrawSegments(QPainter& p, unsigned segs, bool rLeg) {
    p.setPen(Qt::NoPen);
    p.setBrush(Art::kInk);
    if (segs & A) p.drawPolygon(Horizontal(kLeft, kRight, kTop));
    if (segs & B) p.drawPolygon(Vertical(kRight, kTop, kMid));
    if (segs & C) p.drawPolygon(Vertical(kRight, kMid, kBottom));
    if (segs & D) p.drawPolygon(Horizontal(kLeft, kRight, kBottom));
    if (segs & E) p.drawPolygon(Vertical(kLeft, kMid, kBottom));
    if (segs & F) p.drawPolygon(Vertical(kLeft, kTop, kMid));
    if (segs & G) p.drawPolygon(Horizontal(kLeft, kRight, kMid));
    if (rLeg) {
        // The capital R gets a diagonal leg so that it never reads as an A.
        const double h = kThick / 2;
        p.drawPolygon(QPolygonF({Lean(kLeft + kThick + 4, kMid + h + kGap), Lean(kLeft + kThick + 4 + kThick * 1.3, kMid + h + kGap),
                                 Lean(kRight + h, kBottom - kGap), Lean(kRight + h - kThick * 1.3, kBottom - kGap)}));
    }
}

PictureBook::Artist Glyph(unsigned segs, bool rLeg = false) {
    return [segs, rLeg](QPainter& p, const QRectF&) { DrawSegments(p, segs, rLeg); };
}

void DrawPoint(QPainter& p, bool comma) {
    p.setPen(Qt::NoPen);
    p.setBrush(Art::kInk);
    // The marks sit 92 units below the glyph tops, so this centre lines the
    // dot up with the bottom segment of the digits.
    const QPointF c(9, 19);
    p.drawEllipse(c, 6.2, 6.2);
    if (comma) {
        QPainterPath tail;
        tail.moveTo(c.x() + 6.0, c.y());
        tail.cubicTo(c.x() + 6.5, c.y() + 8, c.x() + 2, c.y() + 13, c.x() - 5, c.y() + 16);
        tail.lineTo(c.x() - 6, c.y() + 13.5);
        tail.cubicTo(c.x() - 1, c.y() + 10, c.x() + 0.5, c.y() + 6, c.x() - 0.5, c.y() + 3);
        tail.closeSubpath();
        p.drawPath(tail);
    }
}

// The band behind the display, 2400 x 440. It is cut into slices and the
// slices at 130..150 and 1400..1420 are stretched to fit the digit count, so
// those two strips change only from top to bottom. The display window is
// left clear: the display colour painted under the band shows through it.
struct BandPaths {
    QPainterPath window;  // the clear display window
    QPainterPath metal;   // the band less the bezel
    QPainterPath rim;     // the bezel less the window
};

// Subtracting paths is the dearest part of the band, and the face draws the
// band in five slices: the shapes are worked out once.
const BandPaths& Paths() {
    static const BandPaths paths = [] {
        BandPaths b;
        QPainterPath band;
        band.addRect(QRectF(0, 0, 2400, 440));
        b.window.addRoundedRect(QRectF(60, 88, 1230, 280), 16, 16);
        QPainterPath bezel;
        bezel.addRoundedRect(QRectF(44, 72, 1262, 312), 30, 30);
        b.metal = band.subtracted(bezel);
        b.rim = bezel.subtracted(b.window);
        return b;
    }();
    return paths;
}

void DrawBand(QPainter& p, const QRectF& area) {
    const BandPaths& paths = Paths();

    QLinearGradient metal(0, 0, 0, 420);
    metal.setColorAt(0.0, QColor(0xd9, 0xd3, 0xc6));
    metal.setColorAt(0.45, QColor(0xbf, 0xb8, 0xa9));
    metal.setColorAt(1.0, QColor(0xa2, 0x9a, 0x8a));

    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawPath(paths.metal);

    // A thin light line along the top edge and a dark trim with a gold thread
    // where the keyboard begins.
    p.setBrush(QColor(0xf3, 0xee, 0xe3));
    p.drawRect(QRectF(0, 0, 2400, 4));
    p.setBrush(QColor(0x1f, 0x1f, 0x22));
    p.drawRect(QRectF(0, 416, 2400, 24));
    p.setBrush(QColor(0xb8, 0x8a, 0x3a));
    p.drawRect(QRectF(0, 416, 2400, 3));

    QLinearGradient rim(0, 72, 0, 384);
    rim.setColorAt(0.0, QColor(0x16, 0x16, 0x18));
    rim.setColorAt(1.0, QColor(0x3a, 0x3a, 0x3e));
    p.setBrush(rim);
    p.drawPath(paths.rim);

    // A soft shadow inside the window's top edge gives the glass some depth.
    p.save();
    p.setClipPath(paths.window, Qt::IntersectClip);
    QLinearGradient shade(0, 88, 0, 104);
    shade.setColorAt(0.0, QColor(0, 0, 0, 70));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    p.drawRect(QRectF(0, 88, 2400, 16));
    p.restore();

    // The name plate, on the right part that is never stretched.
    if (!area.intersects(QRectF(1970, 100, 430, 240))) return;
    Art::DrawLegend(p, QStringLiteral("VELLUNA"), QRectF(1990, 120, 390, 90), {70, QColor(0x2b, 0x27, 0x20), true, Qt::transparent});
    p.setBrush(QColor(0xb8, 0x8a, 0x3a));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2050, 214, 270, 4));
    const QColor ink(0x3b, 0x36, 0x2d);
    Art::DrawLegend(p, QStringLiteral("ZAVIK  T5R"), QRectF(1990, 226, 390, 50), {34, ink, true, Qt::transparent});
    // Bold like every other text of the face: one typeface to set up.
    Art::DrawLegend(p, QStringLiteral("FINANCIAL  PROGRAMMABLE"), QRectF(1990, 280, 390, 40), {21, ink, true, Qt::transparent});
}

// The undo mark, 90 x 50: an arrow turning back to the left.
void DrawUndo(QPainter& p, const QRectF&) {
    QPen pen(Art::kInk, 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(72, 41);
    arc.cubicTo(76, 18, 56, 9, 32, 16);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(Art::kInk);
    p.drawPolygon(QPolygonF({QPointF(14, 22), QPointF(36, 5), QPointF(39, 29)}));
}

}  // namespace

namespace PictureArt {

void AddDisplay(std::function<void(const QString&, QSize, PictureBook::Artist)> add) {
    const QSize cell(80, 120);
    static constexpr std::array<unsigned, 10> digits = {
        A | B | C | D | E | F,      // 0
        B | C,                      // 1
        A | B | G | E | D,          // 2
        A | B | G | C | D,          // 3
        F | G | B | C,              // 4
        A | F | G | C | D,          // 5
        A | F | G | E | C | D,      // 6
        A | B | C,                  // 7
        A | B | C | D | E | F | G,  // 8
        A | B | C | D | F | G,      // 9, also the G of RUNNIN9
    };
    for (int d = 0; d < 10; ++d) add(QStringLiteral("d0%1").arg(d), cell, Glyph(digits[static_cast<size_t>(d)]));
    add(QStringLiteral("dminus"), cell, Glyph(G));
    add(QStringLiteral("cE"), cell, Glyph(A | D | E | F | G));
    add(QStringLiteral("ciu"), cell, Glyph(E | F));
    add(QStringLiteral("cnu"), cell, Glyph(A | B | C | E | F));
    add(QStringLiteral("cod"), cell, Glyph(C | D | E | G));
    add(QStringLiteral("cP"), cell, Glyph(A | B | E | F | G));
    add(QStringLiteral("crd"), cell, Glyph(E | G));
    add(QStringLiteral("cru"), cell, Glyph(A | B | E | F | G, true));
    add(QStringLiteral("cuu"), cell, Glyph(B | C | D | E | F));
    add(QStringLiteral("cBlank"), cell, [](QPainter&, const QRectF&) {});
    add(QStringLiteral("dpoint"), QSize(20, 36), [](QPainter& p, const QRectF&) { DrawPoint(p, false); });
    add(QStringLiteral("dcoma"), QSize(20, 36), [](QPainter& p, const QRectF&) { DrawPoint(p, true); });
    add(QStringLiteral("DspFrm"), QSize(2400, 440), DrawBand);
    add(QStringLiteral("Undo"), QSize(90, 50), DrawUndo);
}

}  // namespace PictureArt
