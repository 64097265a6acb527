/*
 * Tests buToolMaster by drawing it from test pictures: the "buBlack" picture is swapped for one
 * with three coloured 20-pixel columns, and "buGreen" is made one solid colour. The button is 50
 * by 30, and its onMouseDown sets down and redraws. Each test reads pixels from the button's
 * canvas to check how the picture is stretched, the pressed shade and selected look, the title's
 * place and the click sound on release.
 */
#include <QPainter>
#include <QTest>

#include "tests/gui/FaceTestSupport.h"
#include "tests/gui/TapeTestSupport.h"

namespace {

const QColor kLeft(200, 0, 0), kMiddle(0, 200, 0), kRight(0, 0, 200), kSelected(200, 200, 0);
const QColor kFrame(150, 150, 150);

// A frame picture whose three columns show apart, and a plain one for the
// selected look.
class ToolButtonTest : public EngineTest {
protected:
    std::unique_ptr<buToolMaster> button;

    void SetUp() override {
        EngineTest::SetUp();
        PictureBook::Replace(QStringLiteral("buBlack"), QSize(60, 60), [](QPainter& p, const QRectF&) {
            p.fillRect(QRectF(0, 0, 20, 60), kLeft);
            p.fillRect(QRectF(20, 0, 20, 60), kMiddle);
            p.fillRect(QRectF(40, 0, 20, 60), kRight);
        });
        Solid(QStringLiteral("buGreen"), kSelected);
        button = std::make_unique<buToolMaster>();
        button->pNormal = QStringLiteral("buBlack");
        button->pSelected = QStringLiteral("buGreen");
        button->frameColor = kFrame;
        button->resize(50, 30);
        button->onMouseDown = [](buToolMaster& b, int, int) {
            b.down = true;
            b.Redraw();
            return true;
        };
    }
    void TearDown() override {
        button.reset();
        PictureBook::RestoreAll();
        EngineTest::TearDown();
    }

    QColor At(int x, int y) { return button->buCanvas()->grab().toImage().pixelColor(x, y); }
};

// Black at 105 of 255 over a colour.
QColor Pressed(QColor c) {
    // Each channel is scaled by 150/255, as black at 105/255 over the colour leaves: 200 becomes
    // lround(117.6) = 118.
    auto ch = [](int v) { return static_cast<int>(std::lround(v * 150.0 / 255.0)); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

// Allows a difference of up to 3 between colours, to absorb rounding in scaling and blending.
bool Near(QColor a, QColor b) { return SameColor(a.rgba(), b, 3); }

// The 60-high picture is drawn 30 high, and the samples expect each cap about 10 wide: x 0 to 9 is
// left and 41 to 49 right. The middle column fills what lies between.
TEST_F(ToolButtonTest, CapsKeepTheirShapeAndTheMiddleStretches) {
    for (int x : {0, 9}) EXPECT_TRUE(Near(At(x, 15), kLeft)) << x;
    for (int x : {11, 25, 38}) EXPECT_TRUE(Near(At(x, 15), kMiddle)) << x;
    for (int x : {41, 49}) EXPECT_TRUE(Near(At(x, 15), kRight)) << x;
}

TEST_F(ToolButtonTest, OnATallerButtonTheFrameColourShowsBelowThePicture) {
    button->resize(50, 40);
    EXPECT_TRUE(Near(At(25, 29), kMiddle));
    // The button is 40 high; at y 29 the picture still shows, while at y 35 the frame colour shows
    // through below it.
    EXPECT_TRUE(Near(At(25, 35), kFrame));
}

TEST_F(ToolButtonTest, PressShadesReleaseLiftsAndClicks) {
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_TRUE(button->down);
    EXPECT_TRUE(Near(At(25, 5), Pressed(kMiddle))) << Describe(At(25, 5).rgba());
    // The press shades the button but plays no sound of its own; the single "ClickUp" at volume
    // 100 comes from the release.
    EXPECT_TRUE(port.sounds.empty());  // the press sounds only what the owner plays
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_FALSE(button->down);
    EXPECT_TRUE(Near(At(25, 5), kMiddle));
    EXPECT_EQ(port.sounds, (std::vector<std::pair<std::string, int64_t>>{{"ClickUp", 100}}));
}

TEST_F(ToolButtonTest, LeavingWhilePressedLiftsAtOnceAndTheReleaseStillClicks) {
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(25, 15));
    // A move outside the button with the left button still held lifts the button at once, and the
    // later release outside it still plays the click once.
    QMouseEvent away(QEvent::MouseMove, QPointF(80, 15), button->mapToGlobal(QPointF(80, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button.get(), &away);
    EXPECT_FALSE(button->down);
    EXPECT_TRUE(Near(At(25, 5), kMiddle));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(80, 15));
    EXPECT_EQ(port.sounds.size(), 1u);
}

TEST_F(ToolButtonTest, AnOwnerThatRefusesThePressGetsNoRelease) {
    // When onMouseDown returns false the press is refused, so the release that follows plays no
    // sound.
    button->onMouseDown = [](buToolMaster&, int, int) { return false; };
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(25, 15));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_TRUE(port.sounds.empty());
}

TEST_F(ToolButtonTest, DisabledDrawsNoShade) {
    button->setEnabled(false);
    // down is set directly, with no press, and a disabled button still draws no shade.
    button->down = true;
    EXPECT_TRUE(Near(At(25, 5), kMiddle));
}

TEST_F(ToolButtonTest, SelectedLookUntilCleared) {
    button->bSelect = true;
    EXPECT_TRUE(Near(At(25, 5), kSelected));
    button->bSelect = false;
    EXPECT_TRUE(Near(At(25, 5), kMiddle));
}

TEST_F(ToolButtonTest, TitleIsCentredInItsColour) {
    // The title is white capital I's on an all-black picture, so any pixel with gray above 128 is
    // title. The midpoint of the leftmost and rightmost such columns must lie within 2 of 25, half
    // the button's width.
    button->TitleNormal = QStringLiteral("IIII");
    button->TitleColorNormal = QColor(250, 250, 250);
    PictureBook::Replace(QStringLiteral("buBlack"), QSize(60, 60),
                         [](QPainter& p, const QRectF&) { p.fillRect(QRectF(0, 0, 60, 60), Qt::black); });
    const QImage image = button->buCanvas()->grab().toImage();
    int left = image.width(), right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) > 128) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 25.0, 2.0);
}

}  // namespace
