// A program run on the face's real timers: the run tick and the pause end
// are the core's, the timers only call them.

#include <QTest>

#include "engine/Program.h"
#include "tests/gui/FaceTestSupport.h"

namespace {

using namespace Calculator;

void LoadTwoTimesThree() {
    PrgLst[1] = "2";
    PrgLst[2] = "36";
    PrgLst[3] = "3";
    PrgLst[4] = "20";
}

TEST_F(FaceTest, TheRunTimerRunsAProgramToItsEnd) {
    LoadTwoTimesThree();
    Key31();
    EXPECT_TRUE(face->RSTimer->isActive());
    EXPECT_EQ(face->RSTimer->interval(), kNormalTickMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !face->RSTimer->isActive(); }, kTimerHangGuardMs))
        << "the run never ended; at line " << prgLine;
    EXPECT_EQ(X(), 6);
    EXPECT_FALSE(bPrgRun);
    EXPECT_TRUE(enginePort().DisplayVisible());
}

TEST_F(FaceTest, AFastRunTicksWithoutDelayAndAKeyStopsAnEndlessOne) {
    Settings_Vars::bFast = true;
    PrgLst[1] = "1";
    PrgLst[2] = "44|40|0";
    PrgLst[3] = "43|33|001";  // counts in R0 forever
    prgLine = 1;
    Key31();
    EXPECT_EQ(enginePort().RSTimerPeriod(), kFastTickMs);
    EXPECT_EQ(face->RSTimer->interval(), 0);
    // Events get through between slices.
    ASSERT_TRUE(QTest::qWaitFor([&] { return StoReg[0] > 1000; }, kTimerHangGuardMs))
        << "the run counted only to " << StoReg[0];
    face->kbdDown(5);
    face->kbdUp(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !face->RSTimer->isActive(); }, kTimerHangGuardMs))
        << "the key did not stop the run";
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(X(), 1);  // the key only stopped the run: no 5 was keyed
}

TEST_F(FaceTest, ThePauseTimerEndsAPause) {
    PrgLst[1] = "43|31";
    PrgLst[2] = "7";
    prgLine = 1;
    face->PSETimer->setInterval(20);
    Key31();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !face->RSTimer->isActive(); }, kTimerHangGuardMs))
        << "the run never ended; paused: " << bPause;
    EXPECT_EQ(X(), 7);
    EXPECT_FALSE(bPause);
    EXPECT_FALSE(face->PSETimer->isActive());
}

}  // namespace
