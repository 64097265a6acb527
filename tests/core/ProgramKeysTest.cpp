// Programs keyed in and run through the key dispatcher, the way a user works.

#include <string>
#include <vector>

#include "engine/Program.h"
#include "tests/core/KeyPress.h"

namespace {

using namespace Calculator;

TEST_F(KeyTest, KeyingAProgramInProgramMode) {
    press("f R/S 2 5 +");
    EXPECT_TRUE(bPrgMode);
    EXPECT_EQ(PrgLst[0], "42|16");
    EXPECT_EQ(PrgLst[1], "2");
    EXPECT_EQ(PrgLst[2], "5");
    EXPECT_EQ(PrgLst[3], "40");
    EXPECT_EQ(dspLine, "+003,     40");
    EXPECT_EQ(X(), 0);  // nothing ran
}

TEST_F(KeyTest, KeySequencesBecomeSteps) {
    press("f R/S");
    const std::pair<const char*, const char*> cases[] = {
        {"g R↓ 0 0 5", "43|33|005"}, {"STO + 3", "44|40|3"}, {"STO . 5", "44|48|5"}, {"RCL g 5", "45|43|5"},
        {"f .", "42|48"},            {"g x≷y", "43|34"},     {"g CLx", "43|35"},     {"g R/S", "43|31"},
        {"R/S", "31"},               {"f 4", "42|4"},
    };
    for (const auto& [keys, step] : cases) {
        press(keys);
        EXPECT_EQ(PrgLst[static_cast<size_t>(prgLine)], step) << keys;
    }
    EXPECT_EQ(prgLine, 10);
}

TEST_F(KeyTest, KeysThatActAtOnceInProgramMode) {
    press("f R/S 1 2 3 g R↓ . 0 0 2");
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(dspLine, "+002,      2");
    press("g SST");  // BST
    EXPECT_EQ(prgLine, 1);
    press("f R↓");  // CLEAR PRGM
    EXPECT_EQ(PrgLst[1], "");
    EXPECT_EQ(dspLine, "+000");
    press("g ÷");  // Undo puts the program back
    EXPECT_EQ(PrgLst[0], "42|16");
    EXPECT_EQ(PrgLst[3], "3");
    press("f R/S");
    EXPECT_FALSE(bPrgMode);
    EXPECT_EQ(prgLine, 0);
}

TEST_F(KeyTest, SingleStepThroughTheDispatcher) {
    PrgLst[1] = "7";
    PrgLst[999] = "8";
    press("g R↓ . 0 0 1");
    down("SST");
    EXPECT_EQ(port.drawn.back(), "+001,      7");
    up("SST");
    EXPECT_EQ(X(), 7);
    EXPECT_EQ(prgLine, 2);

    press("g R↓ . 9 9 9");
    down("SST");
    EXPECT_EQ(port.drawn.back(), "+999,      8");
    up("SST");
    EXPECT_EQ(X(), 8);  // the line shown is the line executed
    EXPECT_EQ(prgLine, 1000);
}

TEST_F(KeyTest, RunAndStopByKeys) {
    // CLx followed by GTO 001 loops forever, so ten ticks never end the run.
    PrgLst[1] = "35";
    PrgLst[2] = "43|33|001";
    press("R/S");
    EXPECT_TRUE(bPrgRun);
    for (int i = 0; i < 10; ++i) RSTimer_Action();
    EXPECT_TRUE(bPrgRun);
    port.Clear();
    // The key press clears bPrgRun, but the digit is not keyed, so X stays 0 and no sound plays.
    // The next tick is what switches the run timer off.
    press("5");  // only stops the run
    EXPECT_FALSE(bPrgRun);
    EXPECT_TRUE(port.sounds.empty());
    RSTimer_Action();
    EXPECT_EQ(port.RSTimerMode(), TimerMode::Off);
    EXPECT_EQ(X(), 0);
}

TEST_F(KeyTest, KeyInAProgramAndRunIt) {
    press("f R/S 2 ENTER 3 × f R/S R/S");
    EXPECT_TRUE(bPrgRun);
    while (port.RSTimerMode() != TimerMode::Off) RSTimer_Action();
    EXPECT_EQ(X(), 6);
}

TEST_F(KeyTest, RunStopInProgramModeIsAStep) {
    // In program mode R/S is stored as code 31 instead of starting a run.
    press("f R/S R/S");
    EXPECT_EQ(PrgLst[1], "31");
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(port.RSTimerMode(), TimerMode::Off);
}

TEST_F(KeyTest, MemoryShowsWhileHeld) {
    press("f R/S 1 2");
    press("g");
    down("9");
    // While MEM is held, the free count is 1000 lines minus the marker and the two stored digits,
    // so 997. Releasing the key brings back the program line.
    EXPECT_EQ(port.drawn.back(), " P-997 r-20");
    up("9");
    EXPECT_EQ(dspLine, "+002,      2");
}

}  // namespace
