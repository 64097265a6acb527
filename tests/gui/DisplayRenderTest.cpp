// How display texts become cells, and what the display and its frame paint,
// checked with solid-colour pictures standing in for the artwork.

#include "FaceTestSupport.h"
#include "face/DisplayComposer.h"

namespace {

// A cell expected from Compose: its picture name and its left edge in display bitmap units.
struct Placed {
    const char* picture;
    int x;
};

struct ComposeCase {
    const char* name;
    // The text given to Compose for ten digits.
    const char* text;
    std::vector<Placed> cells;  // marks are recognised by their picture
};

// A digit, letter or blank cell is 80 wide on a 100 step. A sign cell at the start is 80 wide on
// an 80 step. A point or comma is 20 wide, sits in the 20 gap after the cell before it, and does
// not move the next cell. So in " 1,234.50   " the 1 is at 80, the comma at 160 and the 2 at 180.
// In "-1 -05" only the leading minus is narrow; the second takes a full step.
const ComposeCase kTexts[] = {
    {"GroupedNumber",
     " 1,234.50   ",
     {{"cBlank", 0}, {"d01", 80}, {"dcoma", 160}, {"d02", 180}, {"d03", 280}, {"d04", 380}, {"dpoint", 460},
      {"d05", 480}, {"d00", 580}, {"cBlank", 680}, {"cBlank", 780}, {"cBlank", 880}}},
    {"Running",
     "  RUNNIN9  ",
     {{"cBlank", 0}, {"cBlank", 80}, {"cru", 180}, {"cuu", 280}, {"cnu", 380}, {"cnu", 480}, {"ciu", 580},
      {"cnu", 680}, {"d09", 780}, {"cBlank", 880}, {"cBlank", 980}}},
    {"DigitFirstHasNoSignCell", "123", {{"d01", 0}, {"d02", 100}, {"d03", 200}}},
    {"MinusFirstIsNarrowLaterIsFull",
     "-1 -05",
     {{"dminus", 0}, {"d01", 80}, {"cBlank", 180}, {"dminus", 280}, {"d00", 380}, {"d05", 480}}},
    {"LetterCases",
     "oreiOnpuE",
     {{"cod", 0}, {"crd", 100}, {"cBlank", 200}, {"cBlank", 300}, {"cBlank", 400}, {"cBlank", 500},
      {"cBlank", 600}, {"cBlank", 700}, {"cE", 800}}},
    {"PlusIsABlankSignCell", "+01 23", {{"cBlank", 0}, {"d00", 80}, {"d01", 180}, {"cBlank", 280}, {"d02", 380}, {"d03", 480}}},
    {"PointFirstIsClippedAndNeverMakesASign", ".5", {{"dpoint", -20}, {"d05", 0}}},
    {"TwoMarksInARowOverlap", "1..2", {{"d01", 0}, {"dpoint", 80}, {"dpoint", 80}, {"d02", 100}}},
    {"Empty", "", {}},
};

class ComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTest, CellsLandWhereTheRulesPutThem) {
    const ComposeCase& c = GetParam();
    const DisplayComposer::Composition out = DisplayComposer::Compose(QString::fromUtf8(c.text), 10);
    // With ten digits the bitmap is 1080 by 138. A glyph rectangle is 80 by 120 at the top, and a
    // mark is 20 by 36 from y 92, so the mark ends at 128.
    EXPECT_EQ(out.width, 1080);
    EXPECT_EQ(out.height, 138);
    ASSERT_EQ(out.cells.size(), c.cells.size());
    for (size_t i = 0; i < c.cells.size(); ++i) {
        const DisplayComposer::Cell& got = out.cells[i];
        // Marks are told apart by picture name, since only they use the small rectangle.
        const bool mark = got.picture == "dpoint" || got.picture == "dcoma";
        EXPECT_EQ(got.picture.toStdString(), c.cells[i].picture) << "cell " << i;
        const QRect want = mark ? QRect(c.cells[i].x, 92, 20, 36) : QRect(c.cells[i].x, 0, 80, 120);
        EXPECT_EQ(got.rect, want) << "cell " << i << " " << c.cells[i].picture;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ComposeTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeSurplus, CellsBeyondTheDigitCountStartAtTheBitmapEdge) {
    // Behind a sign cell the eleventh digit starts exactly at the right edge;
    // without one, the eleventh cell is the last that fits and ends there.
    const auto signed11 = DisplayComposer::Compose(QStringLiteral(" 12345678901"), 10);
    // With a sign cell, 80 plus ten steps of 100 put the eleventh digit at 1080, the bitmap width
    // itself.
    EXPECT_EQ(signed11.cells.back().rect.left(), signed11.width);
    const auto bare11 = DisplayComposer::Compose(QStringLiteral("12345678901"), 10);
    // Without a sign cell, eleven cells start at 0 to 1000, and the last ends at 1000 + 80 = 1080.
    EXPECT_EQ(bare11.cells.back().rect.left() + 80, bare11.width);
    // Sixteen digits give 100 x 16 + 80 = 1680.
    EXPECT_EQ(DisplayComposer::Compose(QStringLiteral("1"), 16).width, 1680);
}

TEST(ComposeCharacters, ACharacterOutsideTheBasicPlaneIsOneCell) {
    // The character is one UTF-16 surrogate pair yet gives one blank cell, so the 1 lands after
    // the 80-wide sign cell and one 100 step, at 180.
    const auto out = DisplayComposer::Compose(QString::fromUtf8(" \U0001F600" "1"), 10);
    ASSERT_EQ(out.cells.size(), 3u);
    EXPECT_EQ(out.cells[1].picture, "cBlank");
    EXPECT_EQ(out.cells[2].rect.left(), 180);
}

// ---- what the display paints ------------------------------------------------

class DisplayPaintTest : public FaceTest {
protected:
    // Solid colours for the two digits and both marks, to tell them apart in a grab.
    const QColor ink1{220, 20, 20}, ink2{20, 200, 20}, markInk{240, 220, 0};
    // Colour of the frame picture, seen wherever the display paints nothing.
    const QColor band{250, 250, 250};

    void SetUp() override {
        FaceTest::SetUp();
        Solid("d01", ink1);
        Solid("d02", ink2);
        Solid("dcoma", markInk);
        Solid("dpoint", markInk);
        // The blank cell draws nothing, so blank cells show the display colour set below.
        PictureBook::Replace("cBlank", QSize(80, 120), [](QPainter&, const QRectF&) {});
        Solid("DspFrm", band);
        Global_Variables::colorDsp = {105, 115, 90};
        LayOut(1.0);
    }

    // A point of the display bitmap (design units) in display pixels: the
    // bitmap is stretched over the whole control.
    QPoint At(double bx, double by) const {
        // At scale 1.0 with ten digits the control is 1160 wide over a 1080 bitmap, so x is
        // stretched by about 1.074; y is stretched by 160 over 138.
        const double sx = face->Display->width() / static_cast<double>(face->displayComposition().width);
        const double sy = face->Display->height() / 138.0;
        return {static_cast<int>(bx * sx), static_cast<int>(by * sy)};
    }
    QRgb DisplayPixel(double bx, double by) {
        // Grabs afresh on each call, so the latest paint is read.
        const QImage img = face->Display->grab().toImage();
        return img.pixel(At(bx, by));
    }
};

TEST_F(DisplayPaintTest, GlyphsMarksAndGapsShowTheirPictures) {
    // " 1,2" composes to a blank sign cell at 0, the 1 at 80, the comma at x 160 to 180 and y 92
    // to 128, and the 2 at 180. The probes sit inside those cells or just outside them.
    face->DspNumber(QStringLiteral(" 1,2"));
    const QColor bg(105, 115, 90);
    struct Probe {
        double x, y;
        QColor want;
        const char* what;
    } probes[] = {
        {40, 60, bg, "blank sign cell"},   {120, 60, ink1, "the 1"},       {170, 110, markInk, "the comma in the gap"},
        {170, 40, bg, "gap above the mark"}, {220, 60, ink2, "the 2"},      {320, 60, bg, "after the text"},
        {120, 130, bg, "below the glyphs"},
    };
    const QImage img = face->Display->grab().toImage();
    for (const Probe& pr : probes) {
        const QRgb got = img.pixel(At(pr.x, pr.y));
        EXPECT_TRUE(SameColor(got, pr.want)) << pr.what << ": " << Describe(got);
    }
}

TEST_F(DisplayPaintTest, NothingIsDrawnBeforeTheFirstTextAndAnEmptyTextShowsTheColour) {
    const QPoint middle = CentreOf(face->Display);
    // Before any text is given, the display paints nothing, and the frame's band colour shows
    // through its middle.
    EXPECT_TRUE(SameColor(Render().pixel(middle), band)) << "the frame shows through";
    face->DspNumber(QString());
    // An empty text has no cells, so the whole display shows colorDsp.
    EXPECT_TRUE(SameColor(Render().pixel(middle), QColor(105, 115, 90)));
}

TEST_F(DisplayPaintTest, ARelayoutRedrawsTheSameTextAtTheNewSize) {
    face->DspNumber(QStringLiteral(" 1"));
    // At is worked out from the new control size, so the same design point still falls on the 1.
    LayOut(0.4);
    EXPECT_TRUE(SameColor(DisplayPixel(120, 60), ink1));
    // The text is kept across the layout: still a sign cell and one digit.
    EXPECT_EQ(face->displayComposition().cells.size(), 2u);
}

// ---- the frame is cut in slices around the digit count -----------------------

class FrameSliceTest : public FaceTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(FrameSliceTest, SlicesLandAroundTheDigitWindow) {
    const int64_t digits = GetParam();
    // Each source region of the band in its own colour.
    struct Region {
        double from, to;
        QColor color;
    };
    const std::vector<Region> regions = {{0, 130, Qt::red},        {130, 150, Qt::green}, {150, 1220, Qt::gray},
                                         {1220, 1350, Qt::blue},   {1350, 1400, Qt::gray}, {1400, 1420, Qt::yellow},
                                         {1420, 1970, Qt::gray},   {1970, 2400, Qt::magenta}};
    // The frame picture becomes a 2400 by 440 band painted region by region in its own colour, so
    // each output slice can be traced to its source.
    PictureBook::Replace("DspFrm", QSize(2400, 440), [regions](QPainter& p, const QRectF&) {
        for (const Region& r : regions) p.fillRect(QRectF(r.from, 0, r.to - r.from, 440), r.color);
    });
    Settings_Vars::nDigits = digits;
    LayOut(1.0);
    // For n digits the window is w = 100n + 80 wide, the bitmap width. Red stays at 0 to 130,
    // green stretches over w, blue follows for 130, yellow fills up to 1970, and magenta keeps
    // 1970 to 2400. At 13 digits w is 1380, so green runs from 130 to 1510 and blue from 1510 to
    // 1640.
    const int w = static_cast<int>(100 * digits + 80);
    const QImage img = face->backFrame->grab().toImage();
    struct Probe {
        int x;
        QColor want;
    } probes[] = {{5, Qt::red},         {129, Qt::red},         {131, Qt::green},           {129 + w, Qt::green},
                  {131 + w, Qt::blue},  {259 + w, Qt::blue},    {261 + w, Qt::yellow},      {1968, Qt::yellow},
                  {1971, Qt::magenta},  {2399, Qt::magenta}};
    for (const Probe& pr : probes) {
        // Probes run along row 50, one pixel either side of each expected boundary.
        const QRgb got = img.pixel(pr.x, 50);
        EXPECT_TRUE(SameColor(got, pr.want)) << "x " << pr.x << ": " << Describe(got);
    }
    // The display control is 80 wider than the window, so it is 1160 at ten digits.
    EXPECT_EQ(face->Display->width(), 100 * digits + 160);
}

INSTANTIATE_TEST_SUITE_P(Digits, FrameSliceTest, ::testing::Values(10, 13, 16),
                         [](const auto& info) { return std::to_string(info.param) + "Digits"; });

TEST_F(FaceTest, TheUndoMarkShowsItsPictureOnTheDisplayColour) {
    Solid("Undo", QColor(10, 10, 200));
    LayOut(1.0);
    // The display colour is set after the layout; the grab repaints, so the new colour is used.
    Global_Variables::colorDsp = {1, 2, 3};
    const QImage img = face->imgUndo->grab().toImage();
    // The middle of the 90 by 50 mark shows the picture's blue.
    EXPECT_TRUE(SameColor(img.pixel(45, 25), QColor(10, 10, 200)));
    // A picture that draws nothing leaves the display colour behind it.
    PictureBook::Replace("Undo", QSize(90, 50), [](QPainter&, const QRectF&) {});
    EXPECT_TRUE(SameColor(face->imgUndo->grab().toImage().pixel(45, 25), QColor(1, 2, 3)));
}

}  // namespace
