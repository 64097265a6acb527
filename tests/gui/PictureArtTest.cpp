// Our own artwork: every named picture exists in its units, glyphs light the
// segments of their character and nothing else, the stretched strips of the
// band are plain, and the lit keyboards differ from the normal one only where
// they may.

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "FaceTestSupport.h"
#include "face/FaceDesign.h"
#include "resources/ArtCommon.h"

namespace {

// Maps the picture's whole unit rectangle onto a transparent image of `pixels`; an unknown name
// returns the image untouched, so probes then read alpha 0.
QImage Draw(const QString& name, QSize pixels) {
    const PictureBook::Picture* pic = PictureBook::Find(name);
    QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (!pic) return img;
    QPainter p(&img);
    PictureBook::Render(p, name, QRectF(QPointF(0, 0), QSizeF(pixels)), QRectF(QPointF(0, 0), QSizeF(pic->units)));
    return img;
}

// One picture name with the size, in units, it must have.
struct UnitsCase {
    const char* name;
    int w, h;
};

// Every picture the book should hold; the test below also checks that it holds no others.
const UnitsCase kPictures[] = {
    {"KxCxN", 2400, 960}, {"KxCxF", 2400, 960}, {"KxCxG", 2400, 960}, {"KxDxN", 2400, 960}, {"KxDxF", 2400, 960},
    {"KxDxG", 2400, 960}, {"DspFrm", 2400, 440}, {"d00", 80, 120},    {"d01", 80, 120},     {"d02", 80, 120},
    {"d03", 80, 120},     {"d04", 80, 120},     {"d05", 80, 120},     {"d06", 80, 120},     {"d07", 80, 120},
    {"d08", 80, 120},     {"d09", 80, 120},     {"dminus", 80, 120},  {"dpoint", 20, 36},   {"dcoma", 20, 36},
    {"cE", 80, 120},      {"ciu", 80, 120},     {"cnu", 80, 120},     {"cod", 80, 120},     {"cP", 80, 120},
    {"crd", 80, 120},     {"cru", 80, 120},     {"cuu", 80, 120},     {"cBlank", 80, 120},  {"Undo", 90, 50},
    {"buBlack", 60, 60},  {"buGreen", 60, 60},
};

TEST(PictureArt, EveryNamedPictureExistsInItsUnits) {
    for (const UnitsCase& c : kPictures) {
        const PictureBook::Picture* pic = PictureBook::Find(QString::fromLatin1(c.name));
        ASSERT_NE(pic, nullptr) << c.name;
        EXPECT_EQ(pic->units, QSize(c.w, c.h)) << c.name;
    }
    // With every listed name found, an equal count means the book has no picture missing from this
    // table, as long as the table's names are distinct.
    EXPECT_EQ(PictureBook::Names().size(), static_cast<qsizetype>(std::size(kPictures)));
    // A name that is not a picture gives null.
    EXPECT_EQ(PictureBook::Find("Helvetica"), nullptr);
}

// ---- glyphs: ink on the segments of the character, nothing elsewhere -------

struct GlyphCase {
    const char* name;
    // Letters listed must be inked at their probe and letters absent must be clear, so an empty
    // list means every segment stays clear.
    const char* segments;  // of "abcdefg"
};

const GlyphCase kGlyphs[] = {
    {"d00", "abcdef"}, {"d01", "bc"},     {"d02", "abdeg"},  {"d03", "abcdg"}, {"d04", "bcfg"},
    {"d05", "acdfg"},  {"d06", "acdefg"}, {"d07", "abc"},    {"d08", "abcdefg"}, {"d09", "abcdfg"},
    {"dminus", "g"},   {"cE", "adefg"},   {"ciu", "ef"},     {"cnu", "abcef"}, {"cod", "cdeg"},
    {"cP", "abefg"},   {"crd", "eg"},     {"cuu", "bcdef"},  {"cBlank", ""},
};

class GlyphTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTest, LightsItsSegmentsAndLeavesTheRestClear) {
    const GlyphCase& c = GetParam();
    // Drawn at 4 pixels a unit; the probes sit in the middle of each segment
    // of the upright frame, moved by the glyphs' lean to the right.
    const QImage img = Draw(QString::fromLatin1(c.name), QSize(320, 480));
    // Example: segment a's probe at units (40, 9) moves right by (60 − 9) × 0.085 = 4.335 units,
    // giving pixel (177, 36); at y = 60, the g probe, there is no shift.
    auto lean = [](double x, double y) { return QPoint(static_cast<int>((x + (60 - y) * 0.085) * 4), static_cast<int>(y * 4)); };
    const std::pair<char, QPoint> probes[] = {
        {'a', lean(40, 9)}, {'b', lean(65, 34)}, {'c', lean(65, 86)}, {'d', lean(40, 111)},
        {'e', lean(15, 86)}, {'f', lean(15, 34)}, {'g', lean(40, 60)},
    };
    for (const auto& [seg, at] : probes) {
        const bool lit = std::string(c.segments).find(seg) != std::string::npos;
        // Alpha above 200 counts as inked, so faint antialiased ink near a probe does not pass for
        // a lit segment.
        EXPECT_EQ(qAlpha(img.pixel(at)) > 200, lit) << c.name << " segment " << seg;
    }
    // The corners of the cell are never inked.
    for (QPoint corner : {QPoint(1, 1), QPoint(318, 1), QPoint(1, 478), QPoint(318, 478)})
        EXPECT_EQ(qAlpha(img.pixel(corner)), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphTest, ::testing::ValuesIn(kGlyphs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureArt, CapitalRHasALegThatTellsItFromP) {
    // Both are drawn at 4 pixels a unit; pixel (190, 340) is unit (47.5, 85), which must be clear
    // in P and inked in R.
    const QImage r = Draw("cru", QSize(320, 480)), p = Draw("cP", QSize(320, 480));
    EXPECT_EQ(qAlpha(p.pixel(190, 340)), 0);
    EXPECT_GT(qAlpha(r.pixel(190, 340)), 200);
}

TEST(PictureArt, PointAndCommaInkTheirMarkAndTheCommaHasATail) {
    // 80 × 144 pixels for 20 × 36 units is again 4 pixels a unit, so (36, 76) is unit (9, 19),
    // where both marks must be inked.
    const QImage point = Draw("dpoint", QSize(80, 144)), comma = Draw("dcoma", QSize(80, 144));
    EXPECT_GT(qAlpha(point.pixel(36, 76)), 200);
    EXPECT_GT(qAlpha(comma.pixel(36, 76)), 200);
    // At unit (5, 33), low in the cell, the point leaves the image clear.
    EXPECT_EQ(qAlpha(point.pixel(20, 132)), 0);
    int tail = 0;
    // Rows 104 to 143 are units 26 to 36; more than 40 pixels of alpha above 128 there make the
    // comma's tail.
    for (int y = 104; y < 144; ++y)
        for (int x = 0; x < 80; ++x) tail += qAlpha(comma.pixel(x, y)) > 128;
    EXPECT_GT(tail, 40);
}

// ---- the band behind the display ----------------------------------------------

TEST(PictureArt, BandWindowIsClearAndItsStretchedStripsArePlain) {
    // Drawn at one pixel a unit, so every probe below is also a position in units; for the strips,
    // columns 131 to 148 and 1401 to 1418 must each match the first column of their strip on every
    // row.
    const QImage band = Draw("DspFrm", QSize(2400, 440));
    // The display and the annunciator line show the display colour through.
    for (QPoint at : {QPoint(95, 125), QPoint(600, 200), QPoint(1245, 275), QPoint(1240, 340), QPoint(95, 340)})
        EXPECT_LT(qAlpha(band.pixel(at)), 80) << at.x() << "," << at.y();
    // Everything outside the window is opaque.
    for (QPoint at : {QPoint(20, 20), QPoint(1600, 200), QPoint(2200, 400), QPoint(700, 410)})
        EXPECT_EQ(qAlpha(band.pixel(at)), 255) << at.x() << "," << at.y();
    // The two strips that are stretched change only from top to bottom.
    for (int strip : {130, 1400})
        for (int y = 0; y < 440; ++y)
            for (int x = strip + 1; x < strip + 19; ++x)
                ASSERT_EQ(band.pixel(x, y), band.pixel(strip + 1, y)) << "strip " << strip << " at " << x << "," << y;
}

TEST(PictureArt, ToolButtonMiddlesArePlain) {
    for (const char* name : {"buBlack", "buGreen"}) {
        // Columns 21 to 38 of each row must match column 21, and the centre must be fully opaque.
        const QImage img = Draw(QString::fromLatin1(name), QSize(60, 60));
        for (int y = 0; y < 60; ++y)
            for (int x = 21; x < 39; ++x) ASSERT_EQ(img.pixel(x, y), img.pixel(21, y)) << name << " " << x << "," << y;
        EXPECT_EQ(qAlpha(img.pixel(30, 30)), 255) << name;
    }
}

// ---- keyboard layers ------------------------------------------------------------

// Pixels at which two keyboard pictures differ, outside the given keys.
int DifferencesOutside(const QImage& a, const QImage& b, const std::vector<int64_t>& keys, double scale) {
    // A differing pixel counts only when no key's area contains its centre.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            bool inside = false;
            for (int64_t k : keys) {
                const FaceDesign::Rect r = FaceDesign::KeyRect(k);
                // KeyRect's y is moved up by 440 units before scaling, which puts the key in the
                // keyboard picture's own units; at scale 0.5 a 2400 × 960 picture fills 1200 × 480
                // pixels.
                const QRectF area(r.x * scale, (r.y - 440) * scale, r.w * scale, r.h * scale);
                // One pixel of margin on each side lets antialiased key edges differ without
                // counting.
                if (area.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5))) inside = true;
            }
            count += !inside;
        }
    return count;
}

std::vector<int64_t> AllKeys() {
    std::vector<int64_t> keys;
    // Keys 0 to 38, so the areas of all 39 keys are left out of the count.
    for (int64_t i = 0; i < 39; ++i) keys.push_back(i);
    return keys;
}

TEST(PictureArt, TheGLayerChangesOnlyInsideTheKeys) {
    const double s = 0.5;
    const QSize px(1200, 480);
    for (const auto& [normal, lit] : {std::pair{"KxCxN", "KxCxG"}, std::pair{"KxDxN", "KxDxG"}}) {
        const QImage n = Draw(normal, px), g = Draw(lit, px);
        EXPECT_EQ(DifferencesOutside(n, g, AllKeys(), s), 0) << lit;
        // With no keys left out every differing pixel counts, so this only checks that the lit
        // layer differs at all.
        EXPECT_GT(DifferencesOutside(n, g, {}, s), 0) << lit << " lights something";
    }
}

TEST(PictureArt, TheFLayerLightsLegendsAboveTheKeys) {
    const QImage n = Draw("KxCxN", QSize(1200, 480)), f = Draw("KxCxF", QSize(1200, 480));
    // More than 500 differing pixels outside every key area show the F layer inks beyond the keys
    // themselves.
    EXPECT_GT(DifferencesOutside(n, f, AllKeys(), 0.5), 500);
}

TEST(PictureArt, DeleteDigitChangesOnlyCLxAndMinus) {
    const QImage c = Draw("KxCxN", QSize(1200, 480)), d = Draw("KxDxN", QSize(1200, 480));
    // The two normal keyboards may differ only inside keys 24 and 29.
    EXPECT_EQ(DifferencesOutside(c, d, {24, 29}, 0.5), 0);
    EXPECT_GT(DifferencesOutside(c, d, {}, 0.5), 0);
}

TEST(PictureArt, RastersAreKeptPerSizeAndRatio) {
    const QRectF key(50, 70, 185, 140);
    const QPixmap a = PictureBook::Raster("KxCxN", key, QSize(55, 42), 1.0);
    const QPixmap b = PictureBook::Raster("KxCxN", key, QSize(55, 42), 1.0);
    const QPixmap dense = PictureBook::Raster("KxCxN", key, QSize(110, 84), 2.0);
    // Equal cache keys mean the second call, with the same picture, area, size and ratio, returned
    // the first call's pixmap.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    EXPECT_EQ(dense.size(), QSize(110, 84));
    EXPECT_DOUBLE_EQ(dense.devicePixelRatio(), 2.0);
    // An unknown name yields a null pixmap rather than a blank one.
    EXPECT_TRUE(PictureBook::Raster("NoSuchPicture", key, QSize(55, 42), 1.0).isNull());
}

// ---- recurring pieces ------------------------------------------------------------

// The largest difference of one channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b) {
    // Red, green, blue and alpha are compared separately and the largest absolute gap over all
    // pixels is kept; `b` is read at `a`'s coordinates, so it must be at least `a`'s size.
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                most = std::max(most, std::abs(d));
        }
    return most;
}

struct PieceCase {
    const char* name;
    // Device pixel ratio of the image the pieces are painted into.
    qreal dpr;
    QTransform transform;
    QPointF second;  // where the piece is drawn again, in picture units
    bool copied;     // whether the second is copied from the first's raster
};

// At scale 0.3 an offset of 100 units moves the second piece by exactly 30 pixels, so the first
// raster can be copied; 101 units gives 30.3 pixels, another subpixel place, so the piece is drawn
// again.
const PieceCase kPieces[] = {
    {"SameSubPixelPlaceIsCopied", 1.0, QTransform::fromScale(0.3, 0.3), QPointF(100, 50), true},
    {"OtherSubPixelPlaceIsDrawnAgain", 1.0, QTransform::fromScale(0.3, 0.3), QPointF(101, 50), false},
    // Taller than the bands a piece is drawn and copied in.
    {"DenseScreen", 2.0, QTransform::fromScale(0.3, 0.3).translate(7.25, 3), QPointF(200, 100), true},
    {"TurnedPainterDrawsVectors", 1.0, QTransform().rotate(10).scale(0.3, 0.3), QPointF(200, 100), false},
};

class PieceTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PieceTest, APieceLooksAsItsVectorsAndIsCopiedAtTheSameScaleAndSubPixelPlace) {
    const PieceCase& c = GetParam();
    // The raster cache is emptied first, so a piece kept by an earlier case cannot count as copied
    // here.
    PictureBook::DropRasters();
    int draws = 0, firstDraws = 0;
    auto blank = [&draws](const QRectF& r) {
        // Each call of the returned drawer bumps `draws`, which tells whether DrawPiece painted
        // vectors or reused a raster.
        return [&draws, r](QPainter& q) {
            ++draws;
            QLinearGradient fill(0, r.top(), 0, r.bottom());
            fill.setColorAt(0, QColor(0x5c, 0x5c, 0x62));
            fill.setColorAt(1, QColor(0x1b, 0x1b, 0x1e));
            q.setPen(QPen(QColor(0x0c, 0x0c, 0x0e), 2.0));
            q.setBrush(fill);
            q.drawRoundedRect(r.adjusted(1, 1, -1, -1), 23, 17.5);
        };
    };
    auto paint = [&](bool pieces) {
        QImage img(QSize(300, 200) * c.dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(c.dpr);
        img.fill(QColor(40, 90, 160));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(c.transform);
        // The same piece is placed at (50, 70) and again shifted by `second`.
        for (const QPointF at : {QPointF(50, 70), QPointF(50, 70) + c.second}) {
            const QRectF r(at, QSizeF(185, 140));
            // Saved before each piece, so after the loop it holds the count from before the second
            // one; `draws` still equal to it means the second piece drew nothing.
            firstDraws = draws;
            if (pieces)
                PictureBook::DrawPiece(p, QStringLiteral("TestBlank"), r, blank(r));
            else
                blank(r)(p);
        }
        return img;
    };
    const QImage vectors = paint(false);
    // The plain vector pass also bumped the counter, so it is reset before the pass through
    // DrawPiece.
    draws = 0;
    const QImage pieces = paint(true);
    EXPECT_GT(firstDraws, 0);
    EXPECT_EQ(draws == firstDraws, c.copied);
    // A copied or separately drawn piece may differ from the plain vectors by at most 2 in any
    // channel.
    EXPECT_LE(LargestDifference(vectors, pieces), 2);
}

INSTANTIATE_TEST_SUITE_P(Places, PieceTest, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(TextFit, ALongTextIsDrawnSmallerUntilItFitsAndAShortOneKeepsItsSize) {
    QFont base;
    base.setPointSizeF(13);
    struct Case {
        const char* text;
        // Width available in pixels, compared with QFontMetricsF's horizontal advance; 0 means it
        // is not known.
        double room;
        bool shrinks;
    } cases[] = {
        {"[ g ] [ GTO ] 005", 92, true},   // a program list's key-label column
        {"[ f ] [ AMORT ]", 60, true},
        {"[ % ]", 92, false},
        {"GTO .12_", 0, false},            // no room known yet: left alone
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QFont fitted = Art::FittedTo(base, text, c.room);
        // Shrinking is judged by point size alone, so a text that already fits must come back at
        // the full 13 points.
        EXPECT_EQ(fitted.pointSizeF() < base.pointSizeF(), c.shrinks) << c.text;
        // With no room known only the size is checked, since no text could fit within 0.
        if (c.room > 0) EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(text), c.room) << c.text;
    }
}
