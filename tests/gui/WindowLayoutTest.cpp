/*
 * Table-driven tests check the WindowLayout functions: ForScale places the face, the tape pane and
 * the memory pane for a scale, and ScaleForSize turns a window size back into a scale. Other tests
 * cover Clamp and the two centrings, and MaximumFor, LargestFitting, Increased and Decreased,
 * which pick or step a scale. Each parameterised case names itself, so a failure reports the case
 * name. The cases show the face is 2400 by 1400 times the scale, the tape pane adds 250 to the
 * right, the memory pane adds 300 below, and a menu bar shifts everything down by its height.
 */
#include <gtest/gtest.h>

#include "app/WindowLayout.h"

namespace {

using namespace WindowLayout;

// One ForScale input with the face rectangle, pane rectangles and window size it must produce; an
// empty optional means that pane is absent.
struct LayoutCase {
    const char* name;
    double scale;
    bool tape, memory;
    QRect face;
    std::optional<QRect> tapeRect, memoryRect;
    QSize window;
    int top = 0;  // the menu bar's height
};

// At 0.3 the face is 2400 × 0.3 by 1400 × 0.3, which is 720 by 420. At 0.35 the height's product
// falls just under 490 in double arithmetic, and truncation gives 489.
const LayoutCase kLayouts[] = {
    {"DefaultScaleNoPane", 0.3, false, false, {0, 0, 720, 420}, {}, {}, {720, 420}},
    {"HeightTruncatedNotRounded", 0.35, false, false, {0, 0, 840, 489}, {}, {}, {840, 489}},
    {"BothPanes", 0.3, true, true, {0, 0, 720, 420}, QRect(720, 0, 250, 720), QRect(0, 420, 720, 300), {970, 720}},
    {"BothPanesNarrowestFace", 0.25, true, true, {0, 0, 600, 350}, QRect(600, 0, 250, 350), QRect(0, 350, 850, 300),
     {850, 650}},
    {"TapeOnly", 0.3, true, false, {0, 0, 720, 420}, QRect(720, 0, 250, 420), {}, {970, 420}},
    {"MemoryOnly", 0.3, false, true, {0, 0, 720, 420}, {}, QRect(0, 420, 720, 300), {720, 720}},
    {"AboveOneFromAMenuStep", 1.05, false, false, {0, 0, 2520, 1470}, {}, {}, {2520, 1470}},
    {"BelowQuarterFromAMenuStep", 0.2, false, false, {0, 0, 600, 340}, {}, {}, {600, 340}},
    {"JustBelowQuarterKeepsItsHeight", 0.245, false, false, {0, 0, 600, 343}, {}, {}, {600, 343}},
    {"NotANumber", std::nan(""), false, false, {0, 0, 600, 350}, {}, {}, {600, 350}},
    // Below a menu bar 25 high: the same face and panes, moved down, in a
    // window that much taller.
    {"BarDefaultScale", 0.3, false, false, {0, 25, 720, 420}, {}, {}, {720, 445}, 25},
    {"BarBothPanes", 0.3, true, true, {0, 25, 720, 420}, QRect(720, 25, 250, 720), QRect(0, 445, 720, 300),
     {970, 745}, 25},
    {"BarBothPanesNarrowestFace", 0.25, true, true, {0, 25, 600, 350}, QRect(600, 25, 250, 350),
     QRect(0, 375, 850, 300), {850, 675}, 25},
};

class ForScaleTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ForScaleTest, PlacesThePanes) {
    const auto& c = GetParam();
    // Four arguments here, three below: leaving out the bar must act as a bar of zero.
    const Layout l = ForScale(c.scale, c.tape, c.memory, c.top);
    EXPECT_EQ(l.face, c.face);
    EXPECT_EQ(l.tape, c.tapeRect);
    EXPECT_EQ(l.memory, c.memoryRect);
    EXPECT_EQ(l.window, c.window);
    // Laying out again with the same values gives the same sizes.
    EXPECT_EQ(ForScale(c.scale, c.tape, c.memory, c.top).window, l.window);
    // The menu bar changes neither the face's size nor the scale its window
    // stands for.
    EXPECT_EQ(l.face.size(), ForScale(c.scale, c.tape, c.memory).face.size());
    // For BarDefaultScale the 720 by 445 window, with a bar of 25, must give the same scale as a
    // bare 720 by 420 window. The menu-bar comparison is made only for scales inside the bounds.
    if (c.scale >= kMinScale && c.scale <= kMaxScale) {
        EXPECT_EQ(ScaleForSize(l.window, c.tape, c.memory, c.top), ScaleForSize(l.window - QSize(0, c.top), c.tape, c.memory));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ForScaleTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// A window size and the scale ScaleForSize must read from it, with the pane sizes taken off first.
struct ResizeCase {
    const char* name;
    QSize window;
    bool tape, memory;
    double scale;
};

// The smaller of width/2400 and height/1400 wins: 700 by 600 gives min(0.2917, 0.4286). With the
// tape on, 1450 loses 250 and leaves 1200, which gives 0.5.
const ResizeCase kResizes[] = {
    {"ExactlyTwelveToSevenHeightDecides", {1200, 700}, false, false, 0.5},
    {"WideHeightDecides", {3000, 1000}, false, false, 0.7142857142857143},
    {"TallWidthDecides", {700, 600}, false, false, 0.2916666666666667},
    {"TooLowRaisedToQuarter", {1000, 340}, false, false, 0.25},
    {"TooHighLoweredToOne", {3000, 1500}, false, false, 1.0},
    {"TapeTakenOff", {1450, 700}, true, false, 0.5},
    {"MemoryTakenOff", {1200, 1000}, false, true, 0.5},
    {"BothTakenOff", {1450, 1000}, true, true, 0.5},
    {"NothingLeftForTheFace", {200, 250}, true, true, 0.25},
};

class ScaleForSizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ScaleForSizeTest, FollowsTheDecidingSide) {
    const auto& c = GetParam();
    EXPECT_EQ(ScaleForSize(c.window, c.tape, c.memory), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleForSizeTest, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });

// NaN goes to the lower bound, like any scale below it.
TEST(WindowLayout, ClampKeepsTheScaleInBounds) {
    EXPECT_EQ(Clamp(0.1), 0.25);
    EXPECT_EQ(Clamp(3.0), 1.0);
    EXPECT_EQ(Clamp(0.3), 0.3);
    EXPECT_EQ(Clamp(std::nan("")), 0.25);
}

TEST(WindowLayout, TheTwoCentringsDiffer) {
    // The window's first placing takes the area's edges off first; the View
    // menu's sizes do not.
    EXPECT_EQ(Centred(QRect(0, 25, 1440, 875), QSize(720, 420)), QPoint(360, 240));
    EXPECT_EQ(CentredWindow(QRect(0, 25, 1440, 875), QSize(720, 420)), QPoint(360, 252));
    // (2199 − 2400) / 2 is −100.5, and it is kept as −100; a window larger than the area gets a
    // negative position.
    EXPECT_EQ(Centred(QRect(0, 0, 2199, 1000), QSize(2400, 1400)), QPoint(-100, -200));
    // The half is dropped toward zero.
    EXPECT_EQ(CentredWindow(QRect(0, 0, 1440, 900), QSize(1201, 900)).x(), 119);
    // (1441 − 2650) / 2 is −604.5, and it becomes −604, not −605.
    EXPECT_EQ(CentredWindow(QRect(0, 0, 1441, 900), QSize(2650, 900)).x(), -604);
}

// The width loses 250 for the tape and the height loses 320 for memory. For 800 by 600, 600 − 320
// is 280, giving 280/1400, which stays below the minimum scale.
TEST(WindowLayout, MaximumSizeFitsTheScreenWithRoomForThePanes) {
    const struct {
        QRect available;
        bool tape, memory;
        double scale;
    } cases[] = {
        {{0, 0, 2650, 1720}, true, true, 1.0},
        {{0, 0, 1440, 875}, false, false, 0.6},                 // the width decides
        {{0, 0, 800, 600}, false, true, 280.0 / 1400},          // below Minimum Size, not raised
        {{0, 0, 7680, 4320}, false, false, 2700.0 / 1400},      // no larger than the window can be
        {{0, 0, 7680, 4320}, true, true, 2400.0 / 1400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaximumFor(c.available, c.tape, c.memory), c.scale) << c.available.width() << c.tape << c.memory;
}

// On 1920 by 1080 with no panes: (1080 − 22) / 1400. The window's height stays within 1080 once
// the bar is added.
TEST(WindowLayout, MaximumSizeLeavesRoomForTheMenuBar) {
    // The bar is part of the window here: where the height decides, the
    // face gives up the bar's height so that the whole window fits.
    const QRect available(0, 0, 1920, 1080);
    const int bar = 22;
    const struct {
        bool tape, memory;
        double scale;
    } cases[] = {{false, false, (1080.0 - bar) / 1400}, {true, true, (1080.0 - 320 - bar) / 1400}};
    for (const auto& c : cases) {
        const double s = MaximumFor(available, c.tape, c.memory, bar);
        EXPECT_EQ(s, c.scale) << c.tape << c.memory;
        EXPECT_LE(ForScale(s, c.tape, c.memory, bar).window.height(), available.height()) << c.tape << c.memory;
    }
    // Where the width decides, the bar changes nothing.
    EXPECT_EQ(MaximumFor(QRect(0, 0, 1440, 875), false, false, bar), 0.6);
}

// Three steps up from 0.25 add their rounding error and land on 0.39999999999999997, one bit short
// of 0.4. Stepping down clamps at 0.25 and also raises a scale already below it.
TEST(WindowLayout, SizeStepsNeverSnapToTheFixedSizes) {
    double s = kMinimumSize;
    for (int i = 0; i < 3; ++i) s = Increased(s, false, false);
    EXPECT_EQ(s, 0.39999999999999997);
    EXPECT_NE(s, kMediumSize);
    EXPECT_EQ(Decreased(Decreased(kLargeSize)), kMediumSize);
    EXPECT_EQ(Decreased(0.27), 0.25);
    EXPECT_EQ(Decreased(0.25), 0.25);
    EXPECT_EQ(Decreased(0.2), 0.25);  // after a Maximum Size on a small screen
    EXPECT_EQ(Increased(1.0, false, false), 1.05);
    EXPECT_EQ(Increased(1.05, false, false), 1.1);
}

// With no panes the most is 2700/1400. The memory pane takes 300 of that height, leaving
// 2400/1400. The tape takes 250 of the width, leaving 4550/2400. A step that would pass the most
// stops on it.
TEST(WindowLayout, IncreaseStopsWhereTheFaceAndItsPanesStillFit) {
    const struct {
        bool tape, memory;
        double most;
    } cases[] = {{false, false, 2700.0 / 1400}, {false, true, 2400.0 / 1400}, {true, false, 4550.0 / 2400}};
    for (const auto& c : cases) {
        EXPECT_EQ(LargestFitting(c.tape, c.memory), c.most);
        EXPECT_EQ(Increased(c.most - 0.03, c.tape, c.memory), c.most);
        EXPECT_EQ(Increased(c.most, c.tape, c.memory), c.most);
        // A scale already above the most is returned unchanged rather than cut down.
        EXPECT_EQ(Increased(2.5, c.tape, c.memory), 2.5);  // never a step down
        const Layout l = ForScale(c.most, c.tape, c.memory);
        EXPECT_LE(l.window.width(), kMaxWidth);
        EXPECT_LE(l.window.height(), kMaxHeight);
    }
}

}  // namespace
