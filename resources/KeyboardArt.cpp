// The six keyboard pictures (2400 x 960 each): the keyboard with its normal
// legends, with the f legends lit, with the g legends lit, and the same three
// for the delete-digit setting, where CLx and g - trade places.
//
// Every key's artwork lies exactly on its key rectangle (the design rectangle
// moved up by 440), because each key control later cuts its own rectangle out
// of these pictures. The main legend sits on the key cap, the g legend on the
// key's front skirt, inside the key, since the g-lit picture is only ever
// seen through the keys; the f legends sit in the gap above their keys.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "face/FaceDesign.h"
#include "input/core/KeyCodes.h"
#include "input/core/KeyLegends.h"
#include "resources/ArtCommon.h"
#include "resources/PictureBook.h"

namespace {

enum class Layer { Normal, F, G };

using KeyLegends::Legends;

const QColor kMainInk(0xf4, 0xf4, 0xf2);
const QColor kFInk(0xea, 0xa6, 0x3e);
const QColor kGInk(0x72, 0xbc, 0xff);
const QColor kFLit(0xff, 0xc9, 0x4d);
const QColor kFLitInk(0x22, 0x17, 0x08);
const QColor kGLit(0x94, 0xd4, 0xff);
const QColor kGLitInk(0x0b, 0x1b, 0x2a);

constexpr double kSkirt = 40;  // the front skirt that carries the g legend
constexpr double kFBand = 40;  // height of the f legend line above a key
constexpr double kFLift = 50;  // its top above the key's top

QRectF PictureRect(int64_t keyIndex) {
    const FaceDesign::Rect r = FaceDesign::KeyRect(keyIndex);
    return QRectF(r.x, r.y - FaceDesign::kKbdTop, r.w, r.h);
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

double MainSize(const QString& legend, int64_t code) {
    if (code == 48) return 96;  // a lone point needs weight to be seen
    const qsizetype n = QString(legend).remove(u'^').remove(u'_').size();
    if (code <= 9) return 66;
    if (n == 1) return code == 42 || code == 43 ? 74 : 70;
    if (n == 2) return 54;
    return 46;
}

QRectF ShadowRect(const QRectF& r) { return r.adjusted(-2, 6, 2, 9); }

void DrawShadow(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 125));
    // Dark on dark and mostly under the key: without antialiasing its edge
    // looks the same, and Qt fills it in one pass instead of handing each
    // shadow to its thread pool in slices.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRoundedRect(ShadowRect(r), r.width() / 8, 140.0 / 8);
    p.restore();
}

struct KeyColors {
    QColor bodyTop, bodyBottom, capTop, capBottom, ink;
};

KeyColors ColorsFor(int64_t code, Layer layer) {
    if (code == 42) {
        if (layer == Layer::F) return {QColor(0xd9, 0x8b, 0x22), QColor(0xa1, 0x62, 0x12), QColor(0xff, 0xd9, 0x8a), QColor(0xf7, 0xad, 0x3e), kFLitInk};
        return {QColor(0xc4, 0x7a, 0x1c), QColor(0x8e, 0x56, 0x0f), QColor(0xf4, 0xb0, 0x4c), QColor(0xdc, 0x8c, 0x24), kFLitInk};
    }
    if (code == 43) {
        if (layer == Layer::G) return {QColor(0x3a, 0x82, 0xca), QColor(0x22, 0x58, 0x90), QColor(0xb0, 0xde, 0xff), QColor(0x6d, 0xb8, 0xf6), kGLitInk};
        return {QColor(0x2f, 0x6f, 0xb0), QColor(0x1d, 0x4b, 0x7d), QColor(0x70, 0xb5, 0xf2), QColor(0x3e, 0x8c, 0xd8), kGLitInk};
    }
    return {QColor(0x2c, 0x2c, 0x30), QColor(0x1b, 0x1b, 0x1e), QColor(0x5c, 0x5c, 0x62), QColor(0x3a, 0x3a, 0x3f), kMainInk};
}

// The key before its legends: shadow, body and cap.
void DrawBlank(QPainter& p, const QRectF& r, const KeyColors& c) {
    DrawShadow(p, r);
    const double rx = r.width() / 8, ry = 140.0 / 8;

    QLinearGradient body(0, r.top(), 0, r.bottom());
    body.setColorAt(0, c.bodyTop);
    body.setColorAt(1, c.bodyBottom);
    p.setPen(QPen(QColor(0x0c, 0x0c, 0x0e), 2.0));
    p.setBrush(body);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), rx, ry);

    const QRectF cap = r.adjusted(8, 6, -8, -(kSkirt + 2));
    QLinearGradient capFill(0, cap.top(), 0, cap.bottom());
    capFill.setColorAt(0, c.capTop);
    capFill.setColorAt(1, c.capBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(capFill);
    p.drawRoundedRect(cap, 15, 15);
    // A light edge along the cap's top catches the light.
    p.setBrush(QColor(255, 255, 255, 34));
    p.drawRect(QRectF(cap.left() + 6, cap.top() + 2, cap.width() - 12, 6));
}

QString ColorsId(const KeyColors& c) {
    QString id = QStringLiteral("KeyBlank");
    for (const QColor& color : {c.bodyTop, c.bodyBottom, c.capTop, c.capBottom})
        id += u' ' + QString::number(color.rgba(), 16);
    return id;
}

void DrawKey(QPainter& p, const QRectF& r, const Legends& k, Layer layer, bool delDigit) {
    const KeyColors c = ColorsFor(k.code, layer);
    // Keys of one colour and size differ only in their legends: the blank is
    // drawn once and copied.
    const QRectF extent = r.united(ShadowRect(r));
    PictureBook::DrawPiece(p, ColorsId(c), extent, [&](QPainter& q) { DrawBlank(q, r, c); });
    const QRectF cap = r.adjusted(8, 6, -8, -(kSkirt + 2));

    QString main = Text(k.main);
    QString g = Text(k.g);
    if (delDigit && k.code == 35) main = QStringLiteral("\u2190");
    if (delDigit && k.code == 30) g = QStringLiteral("CLx");

    if (k.code == 36) {
        // ENTER is tall: its name reads downwards, and the "=" of algebraic
        // entry sits on its skirt.
        const double step = 52;
        const QString letters = main;
        double y = cap.center().y() - step * letters.size() / 2.0;
        for (QChar ch : letters) {
            Art::DrawLegend(p, QString(ch), QRectF(cap.left(), y, cap.width(), step), {44, c.ink, true, Qt::transparent});
            y += step;
        }
        Art::DrawLegend(p, QStringLiteral("="), QRectF(r.left() + 10, r.bottom() - kSkirt - 2, r.width() - 20, kSkirt - 2),
                        {40, kMainInk, true, Qt::transparent});
    } else {
        Art::DrawLegend(p, main, cap.adjusted(4, 0, -4, 0), {MainSize(main, k.code), c.ink, true, Qt::transparent});
    }

    if (!g.isEmpty()) {
        const QRectF skirt(r.left() + 10, r.bottom() - kSkirt - 2, r.width() - 20, kSkirt - 4);
        const bool lit = layer == Layer::G;
        Art::DrawLegend(p, g, skirt, {31, lit ? kGLitInk : kGInk, true, lit ? kGLit : QColor(Qt::transparent)});
    }
}

// Where the f legend of a key is written: in the gap above it.
QRectF FBox(const QRectF& key) { return QRectF(key.left() - 22, key.top() - kFLift, key.width() + 44, kFBand); }

void DrawFLegend(QPainter& p, const QRectF& key, const QString& text, Layer layer) {
    const QRectF box = FBox(key);
    const bool lit = layer == Layer::F;
    Art::DrawLegend(p, text, box, {31, lit ? kFLitInk : kFInk, true, lit ? kFLit : QColor(Qt::transparent)});
}

// A bracket over several keys whose f meanings belong together.
void DrawBracket(QPainter& p, double left, double right, double y, const QString& title, Layer layer) {
    const bool lit = layer == Layer::F;
    const QRectF textBox((left + right) / 2 - 80, y - 16, 160, 32);
    const QRectF inked = Art::DrawLegend(p, title, textBox, {25, lit ? kFLitInk : kFInk, true, lit ? kFLit : QColor(Qt::transparent)});
    QPen pen(lit ? kFLit : kFInk, lit ? 4.0 : 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double tick = 14;
    p.drawPolyline(QPolygonF({QPointF(left, y + tick), QPointF(left, y), QPointF(inked.left() - 10, y)}));
    p.drawPolyline(QPolygonF({QPointF(inked.right() + 10, y), QPointF(right, y), QPointF(right, y + tick)}));
}

// With `keys` false the key caps are left out: the key controls in front
// draw them. Their shadows and f legends, outside the keys, stay.
void DrawKeyboard(QPainter& p, const QRectF& area, Layer layer, bool delDigit, bool keys) {
    const QRectF all(0, 0, 2400, 960);
    QLinearGradient bg(0, 0, 0, 960);
    bg.setColorAt(0, QColor(0x2d, 0x2d, 0x31));
    bg.setColorAt(1, QColor(0x18, 0x18, 0x1a));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRect(area.intersected(all));

    // Brackets: FIX over the digit block (f and a digit sets that many
    // decimals), CLEAR over the f legends of SST .. CLx.
    const QRectF seven = PictureRect(7), nine = PictureRect(9);
    const QRectF sst = PictureRect(26), clx = PictureRect(29);
    if (area.intersects(QRectF(seven.left(), 10, nine.right() - seven.left(), 60)))
        DrawBracket(p, seven.left() + 6, nine.right() - 6, 36, QStringLiteral("FIX"), layer);
    if (area.intersects(QRectF(sst.left(), sst.top() - 90, clx.right() - sst.left(), 40)))
        DrawBracket(p, sst.left() + 6, clx.right() - 6, sst.top() - 70, QStringLiteral("CLEAR"), layer);

    for (const Legends& k : KeyLegends::kByIndex) {
        const auto index = KeyCodes::IndexOf(k.code);
        if (!index) continue;
        const QRectF r = PictureRect(*index);
        if (!area.intersects(r.adjusted(-26, -kFLift - 4, 26, 12))) continue;
        if (keys)
            DrawKey(p, r, k, layer, delDigit);
        else if (area.intersects(ShadowRect(r)))
            PictureBook::DrawPiece(p, QStringLiteral("KeyShadow"), ShadowRect(r), [&r](QPainter& q) { DrawShadow(q, r); });
        // A key's own paint does not reach its f legend, above it.
        if (*k.f && area.intersects(FBox(r))) DrawFLegend(p, r, Text(k.f), layer);
    }
}

PictureBook::Artist Keyboard(Layer layer, bool delDigit, bool keys = true) {
    return [layer, delDigit, keys](QPainter& p, const QRectF& area) { DrawKeyboard(p, area, layer, delDigit, keys); };
}

}  // namespace

namespace PictureArt {

void AddKeyboards(std::function<void(const QString&, QSize, PictureBook::Artist, PictureBook::Artist)> add) {
    const QSize units(2400, 960);
    for (const bool delDigit : {false, true})
        for (const auto& [layer, letter] : {std::pair{Layer::Normal, 'N'}, std::pair{Layer::F, 'F'}, std::pair{Layer::G, 'G'}})
            add(QStringLiteral("Kx%1x%2").arg(QChar(delDigit ? 'D' : 'C')).arg(QChar(letter)), units,
                Keyboard(layer, delDigit), Keyboard(layer, delDigit, false));
}

}  // namespace PictureArt
