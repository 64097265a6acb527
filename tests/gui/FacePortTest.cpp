// The face as the core sees it: the port's timers, display visibility and
// drawing, the one pane of the process, and the open event.

#include <QTest>

#include "FaceTestSupport.h"
#include "engine/GlobalMethods.h"

namespace {

struct TimerCase {
    const char* name;
    bool run;  // RSTimer, else PSETimer
    TimerMode mode;
    bool active;
    bool single;
};

const TimerCase kTimers[] = {
    {"RunRepeating", true, TimerMode::Multiple, true, false},
    {"RunSingle", true, TimerMode::Single, true, true},
    {"RunOff", true, TimerMode::Off, false, false},
    {"PauseSingle", false, TimerMode::Single, true, true},
    {"PauseOff", false, TimerMode::Off, false, true},
};

class PortTimerTest : public FaceTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(PortTimerTest, ModesDriveTheFaceTimers) {
    const TimerCase& c = GetParam();
    EnginePort& port = enginePort();
    QTimer* timer = c.run ? face->RSTimer : face->PSETimer;
    if (c.run) {
        port.SetRSTimer(TimerMode::Multiple);  // a running timer first, so Off must stop it
        port.SetRSTimer(c.mode);
    } else {
        port.SetPSETimer(TimerMode::Single);
        port.SetPSETimer(c.mode);
    }
    EXPECT_EQ(timer->isActive(), c.active);
    if (c.active) {
        EXPECT_EQ(timer->isSingleShot(), c.single);
    }
    EXPECT_EQ(c.run ? port.RSTimerMode() : port.PSETimerMode(), c.mode);
    EXPECT_EQ(timer->interval(), c.run ? 100 : 2000);
}

INSTANTIATE_TEST_SUITE_P(Modes, PortTimerTest, ::testing::ValuesIn(kTimers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaceTest, TimersCallTheirHooksAndStopWithoutOne) {
    int ticks = 0, pauses = 0;
    face->SetProgramTicks([&ticks] { ++ticks; }, [&pauses] { ++pauses; });
    enginePort().SetRSTimer(TimerMode::Multiple);
    face->PSETimer->setInterval(10);
    enginePort().SetPSETimer(TimerMode::Single);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2 && pauses == 1; }, kTimerHangGuardMs))
        << ticks << " ticks, " << pauses << " pauses";
    enginePort().SetRSTimer(TimerMode::Off);

    face->SetProgramTicks({}, {});
    enginePort().SetRSTimer(TimerMode::Multiple);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !face->RSTimer->isActive(); }, kTimerHangGuardMs))
        << "the run timer goes on with no tick to call";
}

TEST_F(FaceTest, ThePortDrawsAndBlinksTheDisplay) {
    EnginePort& port = enginePort();
    port.DspNumber("  RUNNIN9  ");
    EXPECT_EQ(face->displayComposition().cells.at(2).picture, "cru");
    port.SetDisplayVisible(false);
    EXPECT_FALSE(port.DisplayVisible());
    EXPECT_TRUE(face->Display->isHidden());
    port.SetDisplayVisible(true);
    EXPECT_TRUE(port.DisplayVisible());

    Calculator::LastFn = "43";
    port.UpdateDisplay();
    EXPECT_TRUE(face->lblG->isVisibleTo(face.get()));
}

TEST_F(FaceTest, TheOpenEventDrawsTheCurrentDisplayLine) {
    Calculator::dspLine = " 7.00";
    LayOut(0.3);
    face->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(face.get()));
    EXPECT_EQ(face->displayComposition().cells.at(1).picture, "d07");
}

using FaceInstance = EngineTest;

TEST_F(FaceInstance, OnePanePerProcessAnsweringForTheCore) {
    CalcContainer* first = CalcContainer::getInstance();
    EXPECT_EQ(CalcContainer::getInstance(), first);
    // Other tests of this process may have made the pane, and the fixture
    // put its own port in: install the pane's again.
    first->InstallPort();
    EXPECT_EQ(&enginePort(), &first->port());
    // Usable before it is in any window.
    Calculator::LastFn = "42";
    enginePort().UpdateDisplay();
    EXPECT_TRUE(first->lblF->isVisibleTo(first));
}

}  // namespace
