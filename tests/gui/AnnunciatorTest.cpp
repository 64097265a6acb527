// UpdateDisplay: the annunciators, the undo mark and the display follow the
// calculator state; the display colour follows the brightness; off is dark.

#include <functional>

#include "FaceTestSupport.h"

namespace {

// The expected look after UpdateDisplay. The defaults are the start-up state, with every
// show-or-hide label hidden, RPN, END, M.DY and an empty sequence, so each case lists only what it
// changes.
struct Shown {
    bool f = false, g = false, pending = false, odd = false, prgm = false, undo = false;
    const char* rpn = "RPN";
    const char* beg = "END";
    const char* mdy = "M.DY";
    const char* seq = "";
};

struct AnnunciatorCase {
    const char* name;
    std::function<void()> setUp;
    Shown want;
};

// Each case changes one piece of state from a fresh face. F and G light only when LastFn is
// exactly "42" or "43"; a finished key such as "42|32", "45|43" or TVM leaves both off.
const AnnunciatorCase kStates[] = {
    {"Defaults", [] {}, {}},
    {"FPending", [] { Calculator::LastFn = "42"; }, {.f = true}},
    {"GPending", [] { Calculator::LastFn = "43"; }, {.g = true}},
    {"ClearStatisticsAfterF", [] { Calculator::LastFn = "42|32"; }, {}},
    {"GAfterRecall", [] { Calculator::LastFn = "45|43"; }, {}},
    {"Tvm", [] { Calculator::LastFn = "TVM"; }, {}},
    {"Algebraic", [] { Settings_Vars::bALG = true; }, {.rpn = "ALG"}},
    {"Begin", [] { Calculator::Fin->Begin = true; }, {.beg = "BEGIN"}},
    {"DayMonthYear", [] { Settings_Vars::fDate = "D.MY"; }, {.mdy = "D.MY"}},
    {"PendingOperations", [] { Calculator::bPending = true; }, {.pending = true}},
    {"OddPeriods", [] { Calculator::Fin->Odd = true; }, {.odd = true}},
    {"ProgramMode", [] { Calculator::bPrgMode = true; }, {.prgm = true}},
    {"UndoAvailable", [] { Calculator::bUndo = true; }, {.undo = true}},
    {"Sequence", [] { Calculator::lblSeq = "STO÷_"; }, {.seq = "STO÷_"}},
};

class AnnunciatorTest : public FaceTest, public ::testing::WithParamInterface<AnnunciatorCase> {};

TEST_P(AnnunciatorTest, LabelsFollowTheState) {
    const AnnunciatorCase& c = GetParam();
    c.setUp();
    face->UpdateDisplay();
    const CalcContainer& f = *face;
    // Uses isVisibleTo the face rather than isVisible, so the check does not depend on the face
    // itself being on screen.
    auto shown = [&f](const QWidget* w) { return w->isVisibleTo(&f); };
    EXPECT_EQ(shown(f.lblF), c.want.f);
    EXPECT_EQ(shown(f.lblG), c.want.g);
    EXPECT_EQ(shown(f.lblPending), c.want.pending);
    EXPECT_EQ(shown(f.lblOdd), c.want.odd);
    EXPECT_EQ(shown(f.lblPrgm), c.want.prgm);
    EXPECT_EQ(shown(f.imgUndo), c.want.undo);
    // Always shown while on, whatever they say (an empty sequence too).
    for (const QWidget* w : {static_cast<const QWidget*>(f.lblRPN), static_cast<const QWidget*>(f.lblBeg),
                             static_cast<const QWidget*>(f.lblMDY), static_cast<const QWidget*>(f.lblSequence),
                             static_cast<const QWidget*>(f.Display)})
        EXPECT_TRUE(shown(w)) << w->objectName().toStdString();
    EXPECT_EQ(f.lblRPN->text().toStdString(), c.want.rpn);
    EXPECT_EQ(f.lblBeg->text().toStdString(), c.want.beg);
    EXPECT_EQ(f.lblMDY->text().toStdString(), c.want.mdy);
    EXPECT_EQ(f.lblSequence->text().toStdString(), c.want.seq);
    // The labels that only show and hide keep their design texts.
    EXPECT_EQ(f.lblF->text(), "F");
    EXPECT_EQ(f.lblG->text(), "G");
    EXPECT_EQ(f.lblPending->text(), "( )");
    EXPECT_EQ(f.lblOdd->text(), "C");
    EXPECT_EQ(f.lblPrgm->text(), "PRGM");
}

// Each instance takes its name field as its test name.
INSTANTIATE_TEST_SUITE_P(States, AnnunciatorTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the first UpdateDisplay, the labels carry their laid-out texts, including BEGIN and
// STO+_, and the undo mark is present but disabled.
TEST_F(FaceTest, DesignTextsShowUntilTheFirstUpdate) {
    EXPECT_EQ(face->lblRPN->text(), "RPN");
    EXPECT_EQ(face->lblBeg->text(), "BEGIN");
    EXPECT_EQ(face->lblMDY->text(), "M.DY");
    EXPECT_EQ(face->lblSequence->text(), "STO+_");
    EXPECT_TRUE(face->imgUndo->isVisibleTo(face.get()));
    EXPECT_FALSE(face->imgUndo->isEnabled());
}

TEST_F(FaceTest, SwitchingOffHidesEverythingAndLeavesTextsAndMemoryPaneAlone) {
    int refreshes = 0;
    // Counts memory-pane refreshes. UpdateDisplay makes one while on with bWinMem set and none
    // while off.
    face->SetMemoryRefresh([&refreshes] { ++refreshes; });
    Global_Variables::bWinMem = true;
    Calculator::bUndo = true;
    Calculator::LastFn = "42";
    face->UpdateDisplay();
    EXPECT_EQ(refreshes, 1);

    // These are changed while off and must not show until the next update while on, which then
    // gives ALG and STO_.
    Settings_Vars::bALG = true;
    Calculator::lblSeq = "STO_";
    Global_Variables::bOFF = true;
    face->UpdateDisplay();
    for (const QWidget* w : face->backFrame->findChildren<QWidget*>())
        EXPECT_FALSE(w->isVisibleTo(face.get())) << w->objectName().toStdString();
    // Off paints the darkest colour, the same as brightness level 0.
    EXPECT_EQ(Global_Variables::colorDsp, (Rgb{105, 115, 90}));
    EXPECT_EQ(face->lblRPN->text(), "RPN");
    EXPECT_EQ(face->lblSequence->text(), "");
    EXPECT_EQ(refreshes, 1);

    Global_Variables::bOFF = false;
    face->UpdateDisplay();
    EXPECT_TRUE(face->Display->isVisibleTo(face.get()));
    EXPECT_TRUE(face->lblF->isVisibleTo(face.get()));
    EXPECT_TRUE(face->imgUndo->isVisibleTo(face.get()));
    EXPECT_FALSE(face->lblG->isVisibleTo(face.get()));
    EXPECT_EQ(face->lblRPN->text(), "ALG");
    EXPECT_EQ(face->lblSequence->text(), "STO_");
    EXPECT_EQ(refreshes, 2);
}

TEST_F(FaceTest, ARunningProgramKeepsItsDisplayWhileAnnunciatorsFollow) {
    int refreshes = 0;
    face->SetMemoryRefresh([&refreshes] { ++refreshes; });
    Global_Variables::bWinMem = true;
    // Text the running program put on the display. With bPrgRun set, UpdateDisplay must keep it
    // rather than draw dspLine, while the G annunciator still follows LastFn.
    face->DspNumber(QStringLiteral("  RUNNIN9  "));
    Calculator::bPrgRun = true;
    Calculator::bPrgMode = false;
    Calculator::LastFn = "43";
    Calculator::dspLine = " 5.00";
    face->UpdateDisplay();
    EXPECT_EQ(face->displayComposition().cells.at(2).picture, "cru");
    EXPECT_TRUE(face->lblG->isVisibleTo(face.get()));
    // The memory pane is still refreshed during a run.
    EXPECT_EQ(refreshes, 1);
    Calculator::bPrgRun = false;
    // Once the run has ended, the display takes dspLine again.
    face->UpdateDisplay();
    EXPECT_EQ(face->displayComposition().cells.at(1).picture, "d05");
}

// ---- brightness -------------------------------------------------------------

struct BrightnessCase {
    // The brightness setting. Values below 0 or above 9 give the end colours, as -3 and 12 show.
    int64_t level;
    // The table follows base times (1 + level/9), with the fraction dropped. For example, level 1
    // red is 105 × 10/9 = 116.7, shown as 116, and level 9 doubles the base to 210.
    Rgb color;
};

// Level 6 gives red 174, not 175: 210 k falls just below 175 in doubles.
const BrightnessCase kLevels[] = {
    {0, {105, 115, 90}},  {1, {116, 127, 100}}, {2, {128, 140, 110}}, {3, {140, 153, 120}},
    {4, {151, 166, 130}}, {5, {163, 178, 140}}, {6, {174, 191, 150}}, {7, {186, 204, 160}},
    {8, {198, 217, 170}}, {9, {210, 230, 180}}, {-3, {105, 115, 90}}, {12, {210, 230, 180}},
};

class BrightnessTest : public FaceTest, public ::testing::WithParamInterface<BrightnessCase> {};

TEST_P(BrightnessTest, TheFramePaintsTheColourOfTheLevel) {
    const BrightnessCase& c = GetParam();
    // The frame picture paints nothing, so the grabbed pixel shows only the display colour behind
    // it.
    PictureBook::Replace("DspFrm", QSize(2400, 440), [](QPainter&, const QRectF&) {});
    LayOut(0.3);
    Settings_Vars::iDspBrth = c.level;
    face->UpdateDisplay();
    EXPECT_EQ(Global_Variables::colorDsp, c.color);
    const QRgb px = face->backFrame->grab().toImage().pixel(5, 5);
    // A tolerance of 0 means the pixel must match the colour exactly.
    EXPECT_TRUE(SameColor(px, QColor(c.color.r, c.color.g, c.color.b), 0)) << Describe(px);
}

INSTANTIATE_TEST_SUITE_P(Levels, BrightnessTest, ::testing::ValuesIn(kLevels), [](const auto& info) {
    // Test names cannot contain a minus sign, so -3 becomes Minus3 while 12 becomes Level12.
    return (info.param.level < 0 ? std::string("Minus") : std::string("Level")) + std::to_string(std::abs(info.param.level));
});

}  // namespace
