#include "resources/ArtCommon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <vector>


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

}  // namespace

QRectF DrawLegend(QPainter& p, const QString& markup, const QRectF& box, const LegendStyle& style) {
    const std::vector<Run> runs = Parse(markup);
    double size = style.size;
    double width = 0;
    QFont big, small;
    for (int attempt = 0; attempt < 8; ++attempt) {
        big = Font(size, style.bold);
        small = Font(size * 0.64, style.bold);
        const QFontMetricsF fb(big), fs(small);
        width = 0;
        for (const Run& r : runs) width += (r.shift == Shift::None ? fb : fs).horizontalAdvance(r.text);
        const double room = box.width() - (style.pill.alpha() ? size * 0.5 : 0.0);
        if (width <= room) break;
        size *= std::max(0.5, room / width) * 0.98;
    }
    const QFontMetricsF fb(big);
    const double capHeight = fb.capHeight();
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
        const bool shifted = r.shift != Shift::None;
        p.setFont(shifted ? small : big);
        double y = baseline;
        if (r.shift == Shift::Up) y -= capHeight * 0.55;
        if (r.shift == Shift::Down) y += capHeight * 0.25;
        p.drawText(QPointF(x, y), r.text);
        x += QFontMetricsF(shifted ? small : big).horizontalAdvance(r.text);
    }
    return inked;
}

}  // namespace Art
