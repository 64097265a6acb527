// Where every control of the face lands at a scale, by the truncation rule,
// and what a press at a point of the face reaches.

#include <limits>

#include "FaceTestSupport.h"
#include "face/FaceDesign.h"

namespace {

// Expected geometry of the main controls, and the status labels' text size, at one scale.
struct ScaleCase {
    const char* name;
    double scale;
    // Each rectangle is the design one, with x, y, width and height each multiplied by the scale
    // and truncated.
    QRect backFrame, display, undo, rpn, key0, enter, keyboard;
    float textSize;
};

// Worked out by hand from trunc(design x scale); 0.39999999999999997 is 0.25
// raised by three steps of 0.05 in double arithmetic and truncates one lower
// than 0.4 in several places (140 x s = 55.99999999999999).
const ScaleCase kScales[] = {
    {"Full", 1.0, {0, 0, 2400, 440}, {90, 120, 1160, 160}, {90, 295, 90, 50}, {190, 295, 140, 50},
     {1460, 1200, 185, 140}, {1225, 970, 185, 370}, {0, 440, 2400, 960}, 46.0f},
    {"Default", 0.3, {0, 0, 720, 132}, {27, 36, 348, 48}, {27, 88, 27, 15}, {57, 88, 42, 15},
     {438, 360, 55, 42}, {367, 291, 55, 111}, {0, 132, 720, 288}, 13.8f},
    {"Minimum", 0.25, {0, 0, 600, 110}, {22, 30, 290, 40}, {22, 73, 22, 12}, {47, 73, 35, 12},
     {365, 300, 46, 35}, {306, 242, 46, 92}, {0, 110, 600, 240}, 11.5f},
    {"Medium", 0.4, {0, 0, 960, 176}, {36, 48, 464, 64}, {36, 118, 36, 20}, {76, 118, 56, 20},
     {584, 480, 74, 56}, {490, 388, 74, 148}, {0, 176, 960, 384}, 18.4f},
    {"ThreeStepsUp", 0.39999999999999997, {0, 0, 959, 175}, {36, 47, 463, 63}, {36, 117, 36, 20}, {76, 117, 55, 20},
     {584, 479, 74, 55}, {489, 387, 74, 148}, {0, 175, 959, 383}, 18.4f},
    {"AboveOne", 1.05, {0, 0, 2520, 462}, {94, 126, 1218, 168}, {94, 309, 94, 52}, {199, 309, 147, 52},
     {1533, 1260, 194, 147}, {1286, 1018, 194, 388}, {0, 462, 2520, 1008}, 48.3f},
};

class FaceScaleTest : public FaceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FaceScaleTest, ControlsTakeTheirTruncatedRectangles) {
    const ScaleCase& c = GetParam();
    // At 0.3 the display's design 90, 120, 1160, 160 gives 27, 36, 348, 48, and text size 46 gives
    // 13.8. At 0.25, 90 x 0.25 = 22.5 truncates to 22.
    LayOut(c.scale);
    EXPECT_EQ(face->backFrame->geometry(), c.backFrame);
    EXPECT_EQ(face->Display->geometry(), c.display);
    EXPECT_EQ(face->imgUndo->geometry(), c.undo);
    EXPECT_EQ(face->lblRPN->geometry(), c.rpn);
    EXPECT_EQ(face->Key(0)->geometry(), c.key0);
    EXPECT_EQ(face->Key(30)->geometry(), c.enter);
    EXPECT_EQ(face->kbdNormal->geometry(), c.keyboard);
    // All nine status labels share the scaled text size and RPN's height.
    for (custLBL* label : {face->lblF, face->lblG, face->lblBeg, face->lblMDY, face->lblOdd, face->lblPending,
                           face->lblRPN, face->lblSequence, face->lblPrgm}) {
        EXPECT_FLOAT_EQ(label->TextSize(), c.textSize) << label->objectName().toStdString();
        EXPECT_EQ(label->height(), c.rpn.height());
    }
    // Every key but ENTER has the ordinary key size.
    for (int64_t i = 0; i < 39; ++i) {
        if (i == 30) continue;
        EXPECT_EQ(face->Key(i)->size(), c.key0.size()) << "key " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FaceScaleTest, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaceTest, ANewPaneStandsAtItsDesignGeometry) {
    // Before any layout, the pane and every control stand at their design rectangles, no key is
    // down, and both timers are stopped.
    EXPECT_EQ(face->size(), QSize(2400, 1400));
    EXPECT_EQ(face->oW, 2400);
    EXPECT_EQ(face->oH, 1400);
    EXPECT_EQ(face->backFrame->geometry(), QRect(0, 0, 2400, 440));
    EXPECT_EQ(face->Display->geometry(), QRect(90, 120, 1160, 160));
    EXPECT_EQ(face->imgUndo->geometry(), QRect(90, 295, 90, 50));
    EXPECT_EQ(face->kbdNormal->geometry(), QRect(0, 440, 2400, 960));
    EXPECT_EQ(face->lblSequence->geometry(), QRect(860, 295, 160, 50));
    EXPECT_EQ(face->lblBeg->geometry(), QRect(530, 295, 160, 50));
    EXPECT_EQ(face->lblF->geometry(), QRect(320, 295, 70, 50));
    EXPECT_EQ(face->lblPrgm->geometry(), QRect(1090, 295, 160, 50));
    EXPECT_FLOAT_EQ(face->lblRPN->TextSize(), 46.0f);
    for (int64_t i = 0; i < 39; ++i) {
        const KbdKeyMaster* k = face->Key(i);
        EXPECT_EQ(k->geometry(), QRect(k->oX, k->oY, k->oW, k->oH)) << "key " << i;
        EXPECT_FALSE(k->down);
    }
    EXPECT_FALSE(face->RSTimer->isActive());
    EXPECT_FALSE(face->PSETimer->isActive());
}

struct KeyCase {
    int64_t index;
    // The code the key carries, as against its index in Key.
    int64_t code;
    QRect design;
};

// From the key table: index and code part ways from index 17 on.
const KeyCase kKeys[] = {
    {0, 0, {1460, 1200, 185, 140}},  {1, 1, {1460, 970, 185, 140}},   {9, 9, {1930, 510, 185, 140}},
    {10, 10, {2165, 510, 185, 140}}, {11, 11, {50, 510, 185, 140}},   {16, 16, {1225, 510, 185, 140}},
    {17, 20, {2165, 740, 185, 140}}, {18, 21, {50, 740, 185, 140}},   {24, 30, {2165, 970, 185, 140}},
    {30, 36, {1225, 970, 185, 370}}, {31, 40, {2165, 1200, 185, 140}}, {32, 41, {50, 1200, 185, 140}},
    {36, 45, {990, 1200, 185, 140}}, {37, 48, {1695, 1200, 185, 140}}, {38, 49, {1930, 1200, 185, 140}},
};

TEST_F(FaceTest, KeysCarryTheirCodesAndDesignRectangles) {
    for (const KeyCase& c : kKeys) {
        const KbdKeyMaster* k = face->Key(c.index);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Code, c.code) << "key " << c.index;
        EXPECT_EQ(QRect(k->oX, k->oY, k->oW, k->oH), c.design) << "key " << c.index;
    }
    // Key returns null outside 0 to 38.
    EXPECT_EQ(face->Key(-1), nullptr);
    EXPECT_EQ(face->Key(39), nullptr);
}

TEST_F(FaceTest, LayoutsNeverWriteDesignValuesAndScaleOneRestoresThem) {
    // Layouts at several scales, including the inexact 0.39999999999999997, leave the design
    // values untouched, so repeated rescaling never compounds truncation.
    for (double s : {0.3, 1.05, 0.25, 0.39999999999999997}) LayOut(s);
    EXPECT_EQ(QRect(face->Display->oX, face->Display->oY, face->Display->oW, face->Display->oH), QRect(90, 120, 1160, 160));
    EXPECT_FLOAT_EQ(face->lblRPN->FontSize, 46.0f);
    EXPECT_EQ(face->Key(30)->oH, 370);
    // At scale 1, truncating x times 1 gives x itself, so the design geometry comes back exactly.
    LayOut(1.0);
    EXPECT_EQ(face->Display->geometry(), QRect(90, 120, 1160, 160));
    EXPECT_EQ(face->Key(30)->geometry(), QRect(1225, 970, 185, 370));
    EXPECT_EQ(face->lblMDY->geometry(), QRect(700, 295, 160, 50));
    EXPECT_FLOAT_EQ(face->lblMDY->TextSize(), 46.0f);
}

TEST_F(FaceTest, PressesAtAPointReachTheControlInFront) {
    LayOut(1.0);
    // The cell of row 4, column 6 belongs to ENTER; a gap between keys is
    // the keyboard itself.
    EXPECT_EQ(face->childAt(1300, 1250), face->Key(30));
    // (1500, 1250) lies within key 0's 1460 to 1645 by 1200 to 1340.
    EXPECT_EQ(face->childAt(1500, 1250), face->Key(0));
    // x 250 is past key 11's right edge at 235, so the keyboard pane itself is hit.
    EXPECT_EQ(face->childAt(250, 600), face->kbdNormal);
    // The display covers 90 to 1250 by 120 to 280.
    EXPECT_EQ(face->childAt(600, 200), face->Display);
    // F lies in front of the edges of RPN and G that its box overlaps.
    EXPECT_EQ(face->childAt(325, 320), face->lblF);
    // x 325 also lies in RPN, which spans 190 to 330, yet F, at 320 to 390, is the one hit.
    EXPECT_EQ(face->childAt(385, 320), face->lblF);
}

// ---- values from elsewhere are held within what the face can draw ----------

struct SaneScaleCase {
    const char* name;
    // The scale as stored in scrScale.
    double in;
    // The scale the layout must use.
    double out;
};

// NaN, infinity, zero and negatives fall back to 0.3. 0.01 is raised to 0.1 and 1e300 lowered to
// 4.0, and the values between are kept.
const SaneScaleCase kSaneScales[] = {
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 0.3},
    {"Infinite", std::numeric_limits<double>::infinity(), 0.3},
    {"Negative", -2.0, 0.3},
    {"Zero", 0.0, 0.3},
    {"Tiny", 0.01, 0.1},
    {"Huge", 1e300, 4.0},
    {"Ordinary", 0.3, 0.3},
    {"AboveOne", 1.05, 1.05},
    {"SmallScreenMaximum", 0.2, 0.2},
};

class SaneScaleTest : public FaceTest, public ::testing::WithParamInterface<SaneScaleCase> {};

TEST_P(SaneScaleTest, LayoutUsesAHeldScale) {
    const SaneScaleCase& c = GetParam();
    // SaneScale and the layout from scrScale must agree. At 0.1 the frame is trunc(2400 x 0.1) =
    // 240 wide, and at 4.0 it is 9600.
    EXPECT_DOUBLE_EQ(FaceDesign::SaneScale(c.in), c.out);
    Global_Variables::scrScale = c.in;
    face->UpdateLayout();
    EXPECT_DOUBLE_EQ(face->layoutScale(), c.out);
    EXPECT_EQ(face->backFrame->width(), static_cast<int>(std::trunc(2400 * c.out)));
}

INSTANTIATE_TEST_SUITE_P(Values, SaneScaleTest, ::testing::ValuesIn(kSaneScales),
                         [](const auto& info) { return std::string(info.param.name); });

struct DigitsCase {
    // nDigits as stored.
    int64_t stored;
    // The digit count the display is laid out for.
    int64_t used;
};

class DigitCountTest : public FaceTest, public ::testing::WithParamInterface<DigitsCase> {};

TEST_P(DigitCountTest, DisplayWidthFollowsTheHeldDigitCount) {
    const DigitsCase& c = GetParam();
    LayOut(0.3);
    Settings_Vars::nDigits = c.stored;
    face->DspNumber(QStringLiteral(" 1"));
    // At 13 digits and scale 0.3 the display is (1300 + 160) x 0.3 = 438 wide, over a 1380-wide
    // bitmap.
    const int expected = static_cast<int>(std::trunc(static_cast<double>(100 * c.used + 160) * 0.3));
    EXPECT_EQ(face->Display->width(), expected);
    EXPECT_EQ(face->displayComposition().width, 100 * c.used + 80);
    // Left, top and height stay where the layout put them.
    EXPECT_EQ(face->Display->geometry().topLeft(), QPoint(27, 36));
    EXPECT_EQ(face->Display->height(), 48);
    // A new layout keeps the width for the digit count.
    LayOut(0.3);
    EXPECT_EQ(face->Display->width(), expected);
}

// 99 is lowered to 16, while -5 and 9 are raised to 10.
INSTANTIATE_TEST_SUITE_P(Counts, DigitCountTest,
                         ::testing::Values(DigitsCase{10, 10}, DigitsCase{13, 13}, DigitsCase{16, 16},
                                           DigitsCase{99, 16}, DigitsCase{-5, 10}, DigitsCase{9, 10}),
                         [](const auto& info) {
                             // A negative count is named as 0 with Negative added, since a minus
                             // sign cannot appear in a test name.
                             return "Stored" + std::to_string(info.param.stored < 0 ? 0 : info.param.stored) +
                                    (info.param.stored < 0 ? "Negative" : "");
                         });

}  // namespace
