// Which keyboard picture the keyboard and the keys draw from, what part of it
// a key shows, the pressed shade, and the order of shading and operation.

#include <QTest>

#include "FaceTestSupport.h"
#include "face/FaceRules.h"

namespace {

// One case: the last function code, the highlight and delete-digit settings, and the picture names
// expected for the keyboard and for the keys.
struct ChoiceCase {
    const char* name;
    const char* lastFn;
    bool hilight;
    bool delDigit;
    const char* board;
    const char* key;
};

// f ("42") with highlight lights both pictures, g ("43") only the keys. Without highlight, after
// "45|43", with "44" pending or with nothing, the N pictures are used. bDelDigit picks D over C in
// every name.
const ChoiceCase kChoices[] = {
    {"FLit", "42", true, false, "KxCxF", "KxCxF"},
    {"FLitDeleteDigit", "42", true, true, "KxDxF", "KxDxF"},
    {"GLitOnlyInKeys", "43", true, false, "KxCxN", "KxCxG"},
    {"GLitDeleteDigit", "43", true, true, "KxDxN", "KxDxG"},
    {"FWithoutHighlight", "42", false, false, "KxCxN", "KxCxN"},
    {"GWithoutHighlightDeleteDigit", "43", false, true, "KxDxN", "KxDxN"},
    {"GAfterRecall", "45|43", true, false, "KxCxN", "KxCxN"},
    {"StorePending", "44", true, false, "KxCxN", "KxCxN"},
    {"Nothing", "", true, true, "KxDxN", "KxDxN"},
};

class PictureChoiceTest : public FaceTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PictureChoiceTest, KeyboardAndKeysDrawTheirPicture) {
    const ChoiceCase& c = GetParam();
    // The rules are checked on their own first, then through a real paint.
    EXPECT_EQ(FaceRules::KeyboardPictureFor(c.lastFn, c.hilight, c.delDigit).toStdString(), c.board);
    EXPECT_EQ(FaceRules::KeyPictureFor(c.lastFn, c.hilight, c.delDigit).toStdString(), c.key);

    // The same through the paints, each picture a colour of its own.
    const std::pair<const char*, QColor> colors[] = {
        {"KxCxN", QColor(200, 0, 0)},   {"KxCxF", QColor(0, 200, 0)},  {"KxCxG", QColor(0, 0, 200)},
        {"KxDxN", QColor(200, 200, 0)}, {"KxDxF", QColor(0, 200, 200)}, {"KxDxG", QColor(200, 0, 200)},
    };
    auto colorOf = [&colors](const char* name) {
        for (const auto& [n, col] : colors)
            if (std::string(n) == name) return col;
        return QColor();
    };
    // Each picture is replaced by a solid colour, so a single pixel tells which picture was drawn.
    for (const auto& [name, col] : colors) Solid(name, col);
    Calculator::LastFn = c.lastFn;
    Settings_Vars::bHilight = c.hilight;
    Settings_Vars::bDelDigit = c.delDigit;
    LayOut(0.3);
    const QImage img = Render();
    // The gap pixel shows the keyboard picture, and the centre of key 13 shows the key picture.
    const QRgb gap = img.pixel(75, 132 + 10);  // above the first row of keys
    const QRgb key = img.pixel(CentreOf(face->Key(13)));
    EXPECT_TRUE(SameColor(gap, colorOf(c.board))) << Describe(gap);
    EXPECT_TRUE(SameColor(key, colorOf(c.key))) << Describe(key);
    // lastPicture records the name the key last drew from.
    EXPECT_EQ(face->Key(13)->lastPicture().toStdString(), c.key);
}

INSTANTIATE_TEST_SUITE_P(States, PictureChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a key shows exactly its own rectangle of the picture ---------------------

class KeySourceTest : public FaceTest, public ::testing::WithParamInterface<double> {};

TEST_P(KeySourceTest, EdgesOfTheKeyShowTheEdgesOfItsRectangle) {
    // The picture is blue with the n and ENTER rectangles red: a key cut one
    // unit off would show blue along an edge.
    PictureBook::Replace("KxCxN", QSize(2400, 960), [](QPainter& p, const QRectF&) {
        // In the 2400 by 960 picture both red rectangles are 185 wide, and ENTER's is twice as
        // tall (370 against 140).
        p.fillRect(QRectF(0, 0, 2400, 960), Qt::blue);
        p.fillRect(QRectF(50, 70, 185, 140), Qt::red);
        p.fillRect(QRectF(1225, 530, 185, 370), Qt::red);
    });
    LayOut(GetParam());
    // The four corners and the centre of each key's grab must be red within a tolerance of 40 at
    // every scale; a source rectangle one unit off would show blue at an edge.
    for (int64_t index : {11, 30}) {
        const QImage img = face->Key(index)->grab().toImage();
        const int w = img.width() - 1, h = img.height() - 1;
        for (QPoint pt : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h), QPoint(w / 2, h / 2)})
            EXPECT_TRUE(SameColor(img.pixel(pt), Qt::red, 40)) << "key " << index << " at " << pt.x() << "," << pt.y()
                                                               << ": " << Describe(img.pixel(pt));
    }
}

// Test names come from the scale, e.g. 0.25 gives Percent25 and 1.05 gives Percent105.
INSTANTIATE_TEST_SUITE_P(Scales, KeySourceTest, ::testing::Values(0.25, 0.3, 1.0, 1.05), [](const auto& info) {
    return "Percent" + std::to_string(static_cast<int>(std::lround(info.param * 100)));
});

TEST_F(FaceTest, APressedKeyIsShadedAllOverButItsCorners) {
    const QColor base(160, 120, 80);
    Solid("KxCxN", base);
    LayOut(1.0);
    KbdKeyMaster* key = face->Key(5);
    // down is set directly, without the dispatcher, so grab paints only the shaded state.
    key->down = true;
    const QImage img = key->grab().toImage();
    const int w = img.width(), h = img.height();
    EXPECT_TRUE(SameColor(img.pixel(w / 2, h / 2), Shaded(base))) << Describe(img.pixel(w / 2, h / 2));
    EXPECT_TRUE(SameColor(img.pixel(w / 2, 0), Shaded(base), 6)) << "top edge is shaded";
    // The corner stays the base colour because the shade is rounded.
    EXPECT_TRUE(SameColor(img.pixel(0, 0), base)) << "the corner lies outside the rounded shade";
    key->down = false;
    EXPECT_TRUE(SameColor(key->grab().toImage().pixel(w / 2, h / 2), base));
}

// ---- shading before the operation, through the dispatcher ---------------------

class KeyPressTest : public FaceTest {
protected:
    // Solid colours for the normal and f-lit pictures, so a screen pixel shows which one was
    // painted.
    const QColor normal{200, 40, 40}, fLit{40, 200, 40};
    void SetUp() override {
        FaceTest::SetUp();
        Solid("KxCxN", normal);
        Solid("KxCxF", fLit);
        Settings_Vars::bHilight = true;
        LayOut(0.3);
        face->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
    }
    // OnScreen reads what was last painted, not a fresh render.
    QRgb ScreenPixel(const QPoint& facePoint) { return OnScreen().pixel(facePoint); }
};

TEST_F(KeyPressTest, ThePressedKeyShowsTheLegendsItWasPressedOn) {
    const int64_t fKey = 33;
    const QPoint at = CentreOf(face->Key(fKey));
    face->kbdDown(fKey);
    // f is pending now, but nothing has asked for a paint since the shade:
    // the screen holds the key as it was pressed, on the normal picture.
    ASSERT_EQ(Calculator::LastFn, "42");
    EXPECT_TRUE(face->Key(fKey)->down);
    EXPECT_TRUE(SameColor(ScreenPixel(at), Shaded(normal))) << Describe(ScreenPixel(at));

    // At the release the key is repainted unshaded on the f-lit picture, the keyboard at (75,142)
    // follows, and lblF is shown.
    face->kbdUp(fKey);
    EXPECT_FALSE(face->Key(fKey)->down);
    EXPECT_TRUE(SameColor(ScreenPixel(at), fLit)) << Describe(ScreenPixel(at));
    EXPECT_TRUE(SameColor(ScreenPixel(QPoint(75, 142)), fLit)) << "the keyboard follows at the release";
    EXPECT_TRUE(face->lblF->isVisible());
}

TEST_F(KeyPressTest, MousePressAndReleaseReachTheDispatcherForThatKey) {
    KbdKeyMaster* five = face->Key(5);
    // The digit is entered at the mouse press, before the release.
    QTest::mousePress(five, Qt::LeftButton);
    EXPECT_TRUE(five->down);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1], 5.0);
    QTest::mouseRelease(five, Qt::LeftButton);
    EXPECT_FALSE(five->down);

    // Other buttons press nothing.
    QTest::mousePress(five, Qt::RightButton);
    QTest::mouseRelease(five, Qt::RightButton);
    EXPECT_FALSE(five->down);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1], 5.0);
    EXPECT_EQ(five->cursor().shape(), Qt::PointingHandCursor);
}

struct ShadeCase {
    const char* name;
    bool running;
    bool off;
    int64_t index;
    bool shaded;
};

// During a run a key only stops the program and is not shaded. While off, digit 5 is not shaded,
// but key 32 is.
const ShadeCase kShades[] = {
    {"Ordinary", false, false, 5, true},
    {"DuringARunOnlyStopsIt", true, false, 5, false},
    {"OffIgnoresDigits", false, true, 5, false},
    {"OffTakesOn", false, true, 32, true},
};

class KeyShadeTest : public FaceTest, public ::testing::WithParamInterface<ShadeCase> {};

TEST_P(KeyShadeTest, OnlyKeysThatActAreShaded) {
    const ShadeCase& c = GetParam();
    Calculator::bPrgRun = c.running;
    Global_Variables::bOFF = c.off;
    face->kbdDown(c.index);
    EXPECT_EQ(face->Key(c.index)->down, c.shaded);
    // bPrgRun is false after the press in every case.
    EXPECT_FALSE(Calculator::bPrgRun);
    face->kbdUp(c.index);
    EXPECT_FALSE(face->Key(c.index)->down);
}

INSTANTIATE_TEST_SUITE_P(States, KeyShadeTest, ::testing::ValuesIn(kShades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyPressTest, BrightnessKeysRepaintTheBandAtOnce) {
    // An empty DspFrm picture leaves only the display colour at the band's pixels.
    PictureBook::Replace("DspFrm", QSize(2400, 440), [](QPainter&, const QRectF&) {});
    LayOut(0.3);  // the band is composed when laid out
    // Brightness 5 becomes 6 after f then +. The pixel at (600,10) shows the new colorDsp while
    // the key is still down, before kbdUp.
    Settings_Vars::iDspBrth = 5;
    face->kbdDown(33);  // f
    face->kbdUp(33);
    face->kbdDown(31);  // f +
    const Rgb want = Global_Variables::colorDsp;
    EXPECT_EQ(Settings_Vars::iDspBrth, 6);
    EXPECT_TRUE(SameColor(ScreenPixel(QPoint(600, 10)), QColor(want.r, want.g, want.b)))
        << Describe(ScreenPixel(QPoint(600, 10)));
    face->kbdUp(31);
}

TEST_F(FaceTest, KeyDrawnDownIgnoresIndexesThatAreNoKey) {
    // Indexes -1, 39 and 1000 are ignored, and only 0 to 38 name keys.
    for (int64_t index : {-1, 39, 1000}) enginePort().KeyDrawnDown(index, true);
    for (int64_t i = 0; i < 39; ++i) EXPECT_FALSE(face->Key(i)->down);
    enginePort().KeyDrawnDown(38, true);
    EXPECT_TRUE(face->Key(38)->down);
}

}  // namespace
