#include "resources/ArtCommon.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QPainter>
#include <vector>

#include "resources/RunKeeper.h"

namespace Art {

QString Family() { return QStringLiteral("Liberation Sans"); }

QStringList Families() { return {Family(), QStringLiteral("DejaVu Sans")}; }

QFont WithSymbols(QFont font) {
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    const QString symbols = QStringLiteral("Symbola");
    if (!families.contains(symbols)) families << symbols;
    font.setFamilies(families);
    return font;
}

QFont FittedTo(QFont font, const QString& text, double room) {
    double advance = QFontMetricsF(font).horizontalAdvance(text);
    // Letter widths do not quite follow the size, so the size is checked
    // again after each step.
    for (int step = 0; step < 8 && room > 0 && advance > room; ++step) {
        font.setPointSizeF(std::max(0.5, font.pointSizeF() * room / advance * 0.99));
        advance = QFontMetricsF(font).horizontalAdvance(text);
    }
    return font;
}

QFont Font(double unitSize, bool bold) {
    QFont font;
    font.setFamilies(Families());
    font.setPixelSize(std::max(1, static_cast<int>(unitSize + 0.5)));
    font.setBold(bold);
    // Pictures are drawn scaled; hinting for the unscaled size would only
    // distort the shapes at the size actually shown.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

namespace {

enum class Shift { None, Up, Down };
struct Run {
    QString text;
    Shift shift;
};

std::vector<Run> Parse(const QString& markup) {
    std::vector<Run> runs;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar c = markup[i];
        if ((c == u'^' || c == u'_') && i + 1 < markup.size()) {
            runs.push_back({QString(markup[i + 1]), c == u'^' ? Shift::Up : Shift::Down});
            ++i;
        } else if (!runs.empty() && runs.back().shift == Shift::None) {
            runs.back().text += c;
        } else {
            runs.push_back({QString(c), Shift::None});
        }
    }
    return runs;
}

// Every legend is shaped once, at one size, and drawn scaled to the size it
// needs: one font engine per weight serves every size, where a font engine
// for each size costs more to set up than all the letters it would draw.
constexpr double kShapeSize = 100;

struct Shaped {
    QList<QGlyphRun> runs;
    double advance = 0;  // at kShapeSize
    double ascent = 0;
};

// The raw fonts and shaped legends of both weights, kept for the run: the
// glyphs hold font engines, which must go before the application object.
struct Typesetting {
    QRawFont raws[2];
    QHash<QString, Shaped> shapes[2];
};

// The typeface of one weight as a raw font.
const QRawFont& Raw(bool bold) {
    QRawFont& raw = RunKeeper::Get<Typesetting>().raws[bold ? 1 : 0];
    if (!raw.isValid()) raw = QRawFont::fromFont(Font(kShapeSize, bold));
    return raw;
}

// A legend of plain letters that the typeface has is laid out from the raw
// font directly: a text layout would shape it to the same glyphs at several
// times the cost. Anything else (a combining mark, a symbol the typeface
// lacks) is left to the layout, which also finds a fallback font.
bool LayOutPlain(const QString& text, bool bold, Shaped& out) {
    for (const QChar c : text)
        if (c.isSurrogate() || c.isMark()) return false;
    const QRawFont& raw = Raw(bold);
    if (!raw.isValid()) return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u)) return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& a : advances) {
        positions.append(QPointF(x, raw.ascent()));
        x += a.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    out = Shaped{{run}, x, raw.ascent()};
    return true;
}

const Shaped& Shape(const QString& text, bool bold) {
    QHash<QString, Shaped>& cache = RunKeeper::Get<Typesetting>().shapes[bold ? 1 : 0];
    const auto it = cache.constFind(text);
    if (it != cache.constEnd()) return *it;
    Shaped plain;
    if (LayOutPlain(text, bold, plain)) return *cache.insert(text, plain);
    QTextLayout layout(text, Font(kShapeSize, bold));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return *cache.insert(text, Shaped{layout.glyphRuns(), line.naturalTextWidth(), line.ascent()});
}

double CapHeight(bool bold) {
    // Each weight's only when it is used: a font engine is dear to set up.
    static double caps[2] = {0, 0};
    double& cap = caps[bold ? 1 : 0];
    if (cap == 0) cap = QFontMetricsF(Font(kShapeSize, bold)).capHeight();
    return cap;
}

// Draws shaped text with its baseline starting at `origin`, `size` high.
void DrawShaped(QPainter& p, const Shaped& shaped, QPointF origin, double size) {
    p.save();
    p.translate(origin);
    p.scale(size / kShapeSize, size / kShapeSize);
    for (const QGlyphRun& run : shaped.runs) p.drawGlyphRun(QPointF(0, -shaped.ascent), run);
    p.restore();
}

}  // namespace

QRectF DrawLegend(QPainter& p, const QString& markup, const QRectF& box, const LegendStyle& style) {
    const std::vector<Run> runs = Parse(markup);
    constexpr double kSmall = 0.64;  // raised and lowered characters
    double width = 0;  // at unit size
    for (const Run& r : runs)
        width += Shape(r.text, style.bold).advance / kShapeSize * (r.shift == Shift::None ? 1.0 : kSmall);
    double size = style.size;
    // Letters scale with the size, so a legend too wide is narrowed in one step.
    const double room = box.width() - (style.pill.alpha() ? size * 0.5 : 0.0);
    if (width * size > room && width > 0) size = std::max(size * 0.5, room / width);
    width *= size;
    const double capHeight = CapHeight(style.bold) / kShapeSize * size;
    const double baseline = box.center().y() + capHeight / 2;
    double x = box.center().x() - width / 2;

    QRectF inked(x, baseline - capHeight, width, capHeight);
    if (style.pill.alpha()) {
        const double padX = size * 0.22, padY = size * 0.24;
        QRectF pill = inked.adjusted(-padX, -padY - size * 0.08, padX, padY + size * 0.04);
        pill = pill.intersected(box);
        p.setPen(Qt::NoPen);
        p.setBrush(style.pill);
        p.drawRoundedRect(pill, pill.height() * 0.35, pill.height() * 0.35);
        inked = pill;
    }

    p.setPen(style.color);
    for (const Run& r : runs) {
        const Shaped& shaped = Shape(r.text, style.bold);
        const double runSize = r.shift == Shift::None ? size : size * kSmall;
        double y = baseline;
        if (r.shift == Shift::Up) y -= capHeight * 0.55;
        if (r.shift == Shift::Down) y += capHeight * 0.25;
        DrawShaped(p, shaped, QPointF(x, y), runSize);
        x += shaped.advance / kShapeSize * runSize;
    }
    return inked;
}

}  // namespace Art
