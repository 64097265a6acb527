#include <gtest/gtest.h>

#include "app/WindowLayout.h"

namespace {

using namespace WindowLayout;

struct LayoutCase {
    const char* name;
    double scale;
    bool tape, memory;
    QRect face;
    std::optional<QRect> tapeRect, memoryRect;
    QSize window;
};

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
};

class ForScaleTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ForScaleTest, PlacesThePanes) {
    const auto& c = GetParam();
    const Layout l = ForScale(c.scale, c.tape, c.memory);
    EXPECT_EQ(l.face, c.face);
    EXPECT_EQ(l.tape, c.tapeRect);
    EXPECT_EQ(l.memory, c.memoryRect);
    EXPECT_EQ(l.window, c.window);
    // Laying out again with the same values gives the same sizes.
    EXPECT_EQ(ForScale(c.scale, c.tape, c.memory).window, l.window);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForScaleTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

struct ResizeCase {
    const char* name;
    QSize window;
    bool tape, memory;
    double scale;
};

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

TEST(WindowLayout, ClampKeepsTheScaleInBounds) {
    EXPECT_EQ(Clamp(0.1), 0.25);
    EXPECT_EQ(Clamp(3.0), 1.0);
    EXPECT_EQ(Clamp(0.3), 0.3);
    EXPECT_EQ(Clamp(std::nan("")), 0.25);
}

TEST(WindowLayout, CentringTakesTheAreaEdgesOffFirst) {
    EXPECT_EQ(Centred(QRect(0, 25, 1440, 875), QSize(720, 420)), QPoint(360, 240));
    EXPECT_EQ(Centred(QRect(0, 0, 2199, 1000), QSize(2400, 1400)), QPoint(-100, -200));
}

}  // namespace
