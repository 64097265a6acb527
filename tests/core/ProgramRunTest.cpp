// Running programs: steps, R/S, the run and pause ticks, PSE, GTO, the tests
// and SST, driven tick by tick through the recording port's timers.

#include <string>
#include <vector>

#include "engine/Program.h"
#include "engine/ProgramSteps.h"
#include "tests/core/ProgramSupport.h"

namespace {

using namespace Calculator;

// These are the tape rows printed when a run starts and when it stops.
const TapeRow kRunRow{"[ R/S ]->RUN", ""};
const TapeRow kStopRow{"[ R/S ]->STOP", ""};

// Counts the Glass sounds, which the run tests use to check how often that sound played.
int GlassSounds(const RecordingPort& port) {
    int n = 0;
    for (const auto& [name, volume] : port.sounds)
        if (name == "Glass") ++n;
    return n;
}

// 2 STO 1 3 STO+1 RCL 1: X and R1 end as 5.
const std::initializer_list<const char*> kStoreProgram = {"2", "44|1", "3", "44|40|1", "45|1"};

TEST_F(ProgramTest, NormalSpeedRunsOneLinePerTick) {
    Global_Variables::bPrint = true;
    Load(kStoreProgram);
    Settings_Vars::bALG = true;  // the marker in line 0 switches back to RPN
    prgLine = 0;
    Key31();
    EXPECT_TRUE(bPrgRun);
    EXPECT_EQ(port.RSTimerMode(), TimerMode::Multiple);
    EXPECT_EQ(port.RSTimerPeriod(), kNormalTickMs);
    EXPECT_EQ(port.drawn, (std::vector<std::string>{kRunningText}));

    RSTimer_Action();  // tick 1: the marker
    EXPECT_FALSE(Settings_Vars::bALG);
    EXPECT_EQ(prgLine, 1);
    for (int tick = 2; tick <= 6; ++tick) RSTimer_Action();
    EXPECT_EQ(prgLine, 6);
    EXPECT_TRUE(bPrgRun);
    RSTimer_Action();  // tick 7: line 6 is empty
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(prgLine, 0);
    EXPECT_TRUE(RunTimerOn());
    EXPECT_EQ(RowCount(kStopRow.keys), 0);
    RSTimer_Action();  // tick 8: the stop
    EXPECT_FALSE(RunTimerOn());

    EXPECT_EQ(X(), 5);
    EXPECT_EQ(StoReg[1], 5);
    EXPECT_EQ(RowCount(kRunRow.keys), 1);
    EXPECT_EQ(port.rows.front(), kRunRow);
    EXPECT_EQ(port.rows.back(), kStopRow);
    EXPECT_EQ(GlassSounds(port), 1);
    EXPECT_TRUE(ShowsX());
    EXPECT_TRUE(port.DisplayVisible());
    EXPECT_EQ(port.updates, 1);
}

// 2 ENTER 3 x from line 0: the marker, four steps, the empty line, the stop.
TEST_F(ProgramTest, TwoTimesThreeTickByTick) {
    Global_Variables::bPrint = true;
    Load({"2", "36", "3", "20"});
    // Run(0) returns the number of ticks: the marker, four steps, the empty line and the stop, so
    // 7. In fast mode the whole program runs in the first tick and the stop comes in the second.
    EXPECT_EQ(Run(0), 7);
    EXPECT_EQ(X(), 6);
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(RowCount(kStopRow.keys), 1);
    EXPECT_EQ(RowCount("[ RPN ] Mode"), 1);
    EXPECT_EQ(GlassSounds(port), 1);
    EXPECT_TRUE(ShowsX());

    port.Clear();
    Settings_Vars::bFast = true;
    EXPECT_EQ(Run(0), 2);
    EXPECT_EQ(X(), 6);
    EXPECT_EQ(RowCount(kStopRow.keys), 1);
}

TEST_F(ProgramTest, DivisionByZeroStopsTheRunOnTheNextLine) {
    Load({"1", "36", "0", "10", "5"});
    EXPECT_EQ(Run(1), 5);
    EXPECT_EQ(prgLine, 5);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(X(), 0);  // the failing step wrote nothing
    EXPECT_EQ(Stk[2], 1);
    Global_Variables::bError = false;
    Settings_Vars::bFast = true;
    EXPECT_EQ(Run(1), 2);
    EXPECT_EQ(prgLine, 5);
    EXPECT_TRUE(Global_Variables::bError);
}

TEST_F(ProgramTest, ClearStepTwiceInARowClearsOnce) {
    Load({"42|35", "42|35"});
    StoReg[5] = 9;
    Stk[1] = 4;
    // Two steps, the empty line and the stop take 4 ticks. The clear inside a run leaves no undo
    // records.
    EXPECT_EQ(Run(1), 4);
    EXPECT_EQ(StoReg[5], 0);
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_FALSE(bUndo);
}

TEST_F(ProgramTest, NormalSpeedBlinksEveryTick) {
    Load(kStoreProgram);
    prgLine = 0;
    Key31();
    std::vector<bool> shown;
    while (RunTimerOn()) {
        RSTimer_Action();
        shown.push_back(port.DisplayVisible());
    }
    ASSERT_EQ(shown.size(), 8u);
    for (size_t i = 0; i + 2 < shown.size(); ++i) EXPECT_NE(shown[i], shown[i + 1]) << i;
    EXPECT_TRUE(shown.back());
}

TEST_F(ProgramTest, FastSpeedRunsTheWholeProgramInTheFirstTick) {
    Global_Variables::bPrint = true;
    Settings_Vars::bFast = true;
    Load(kStoreProgram);
    // Run() returns 2 ticks: the whole program runs in the first and the stop comes in the second.
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(X(), 5);
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(RowCount(kStopRow.keys), 1);
    EXPECT_EQ(GlassSounds(port), 1);
}

TEST_F(ProgramTest, FastSpeedAsksForTicksWithoutDelay) {
    Settings_Vars::bFast = true;
    Load(kStoreProgram);
    prgLine = 0;
    Key31();
    EXPECT_EQ(port.RSTimerPeriod(), kFastTickMs);
}

TEST_F(ProgramTest, AnEndlessFastProgramRunsInSlicesAndAKeyPressStopsIt) {
    Settings_Vars::bFast = true;
    // fastSliceMicros bounds how long one fast tick runs, so an endless loop returns with the run
    // still on and the pointer on one of its two lines.
    fastSliceMicros = kFastSliceMicros;
    Load({"35", "43|33|001"});  // CLx, GTO 001, forever
    prgLine = 1;
    Key31();
    for (int tick = 0; tick < 3; ++tick) {
        RSTimer_Action();  // returns: a slice ends by the clock
        EXPECT_TRUE(bPrgRun);
        EXPECT_TRUE(prgLine == 1 || prgLine == 2) << prgLine;
    }
    bPrgRun = false;  // what the dispatcher does at a key press
    // Once bPrgRun is cleared, a single tick stops the run.
    EXPECT_EQ(TicksUntilStopped(), 1);
}

TEST_F(ProgramTest, AFastSliceLeavesXsDisplayText) {
    Settings_Vars::bFast = true;
    fastSliceMicros = kFastSliceMicros;
    Load({"1", "40", "43|33|001"});  // counts up forever
    prgLine = 1;
    Key31();
    for (int tick = 0; tick < 20; ++tick) {
        RSTimer_Action();
        // No slice returns with bQuietSlice still set.
        EXPECT_FALSE(bQuietSlice);
        // A slice may end just after the 1 was keyed: the entry then shows
        // and the count is in Y.
        // A slice checks the clock only every few steps, so even a slice
        // cut short by a busy machine moves the count on.
        if (bEdit) {
            EXPECT_EQ(prgLine, 2);
            EXPECT_EQ(dspLine, Pad(" 1.", 8));
            EXPECT_GE(Stk[2], tick + 1);
        } else {
            EXPECT_TRUE(ShowsX());
            EXPECT_GE(X(), tick + 1);
        }
    }
    // After 20 slices the count has passed 20, wherever it sits.
    EXPECT_GT(bEdit ? Stk[2] : X(), 20);
}

TEST_F(ProgramTest, RunStopStepStopsOnceAndRunResumesAfterIt) {
    Global_Variables::bPrint = true;
    Load({"1", "31", "2"});
    EXPECT_EQ(Run(1), 3);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(prgLine, 3);
    EXPECT_EQ(RowCount(kStopRow.keys), 1);

    port.Clear();
    Key31();
    EXPECT_EQ(TicksUntilStopped(), 3);
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(Stk[2], 1);
    EXPECT_EQ(RowCount(kStopRow.keys), 1);
    EXPECT_EQ(RowCount(kRunRow.keys), 1);
}

TEST_F(ProgramTest, RunStopEndsAnEntryWithItsRow) {
    Global_Variables::bPrint = true;
    Load({"1"});
    Type("42");
    prgLine = 1;
    // R/S ends the open entry and prints its number before the RUN row.
    Key31();
    EXPECT_FALSE(bEdit);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 42.00"}, kRunRow}));
}

TEST_F(ProgramTest, RunStopPastTheEndStopsAtTheFirstTick) {
    Global_Variables::bPrint = true;
    EXPECT_EQ(Run(1000), 1);
    EXPECT_EQ(prgLine, 1000);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{kRunRow, kStopRow}));
    // it stays there until something moves the pointer
    EXPECT_EQ(Run(1000), 1);
}

TEST_F(ProgramTest, RunningOffTheEndLeavesThePointerPastIt) {
    PrgLst[998] = "4";
    PrgLst[999] = "5";
    // The 4 and the 5 are keyed as one entry, giving 45. The third tick stops with the pointer one
    // past the last line.
    EXPECT_EQ(Run(998), 3);
    EXPECT_EQ(X(), 45);
    EXPECT_EQ(prgLine, 1000);
    Settings_Vars::bFast = true;
    EXPECT_EQ(Run(999), 2);
    EXPECT_EQ(prgLine, 1000);
}

TEST_F(ProgramTest, NegativePointerStopsAtTheFirstTick) {
    // A negative pointer is reset to 0, and the run stops at the first tick.
    EXPECT_EQ(Run(-4), 1);
    EXPECT_EQ(prgLine, 0);
}

TEST_F(ProgramTest, APendingErrorStopsANewRunAtOnce) {
    Load({"1"});
    Global_Variables::bError = true;
    EXPECT_EQ(Run(1), 1);
    EXPECT_EQ(prgLine, 1);
    EXPECT_EQ(X(), 0);
}

// ---- tests ------------------------------------------------------------------

struct TestCase {
    const char* code;
    double x, y;
    // move is how far the pointer goes: 1 runs the next line and 2 skips it.
    int64_t move;
    const char* row;
    const char* answer;
};

// X ≤ Y? compares Stk[1] with Stk[2], and X = 0? holds for -0.0 but not for 1e-300. Each test
// prints its answer and leaves the stack unchanged.
TEST_F(ProgramTest, TestsRunOrSkipTheNextLine) {
    const TestCase cases[] = {
        {"43|34", 3, 5, 1, "[ X ≤ Y? ] =", "YES"},  {"43|34", 5, 3, 2, "[ X ≤ Y? ] =", "NO"},
        {"43|34", 4, 4, 1, "[ X ≤ Y? ] =", "YES"},  {"43|34", -0.0, 0, 1, "[ X ≤ Y? ] =", "YES"},
        {"43|35", 0, 7, 1, "[ X = 0? ] =", "YES"},  {"43|35", -0.0, 7, 1, "[ X = 0? ] =", "YES"},
        {"43|35", 1e-300, 7, 2, "[ X = 0? ] =", "NO"}, {"43|35", -2, 0, 2, "[ X = 0? ] =", "NO"},
    };
    Global_Variables::bPrint = true;
    for (const auto& c : cases) {
        port.Clear();
        PrgLst[10] = c.code;
        prgLine = 10;
        Stk = {9, c.x, c.y, 3, 4};
        ExecuteCommand();
        EXPECT_EQ(prgLine, 10 + c.move) << c.code << " " << c.x << " " << c.y;
        EXPECT_EQ(port.rows, (std::vector<TapeRow>{{c.row, c.answer}}));
        EXPECT_EQ(Stk, (std::array<double, 5>{9, c.x, c.y, 3, 4}));
    }
}

TEST_F(ProgramTest, TestsFromTheKeyboardMoveThePointerToo) {
    prgLine = 20;
    Stk[1] = 1;
    Stk[2] = 5;
    // X = 0? fails with X = 1, so the pointer skips from 20 to 22. X ≤ Y? then holds for 1 and 5,
    // so the pointer only moves to 23.
    Key4335();
    EXPECT_EQ(prgLine, 22);
    Key4334();
    EXPECT_EQ(prgLine, 23);
}

TEST_F(ProgramTest, ATestInARunSkipsALine) {
    // X = 0? skips the jump back, so 7 is keyed once and the program ends
    Load({"43|35", "43|33|001", "7"});
    Stk[1] = 2;
    // X = 0? fails and skips the jump, then the 7, the empty line and the stop follow, so 4 ticks.
    EXPECT_EQ(Run(1), 4);
    EXPECT_EQ(X(), 7);
}

// ---- GTO ----------------------------------------------------------------------

TEST_F(ProgramTest, GotoZeroEndsTheRun) {
    Global_Variables::bPrint = true;
    Load({"1", "43|33|000", "2"});
    // The 1, GTO 000 and the stop take 3 ticks. The pointer is left at 0, so the 2 is never keyed.
    EXPECT_EQ(Run(1), 3);
    EXPECT_EQ(prgLine, 0);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(RowCount("[ GTO ] 000"), 1);
}

TEST_F(ProgramTest, GotoContinuesAtItsLine) {
    Load({"1", "43|33|012", "2"});
    PrgLst[12] = "3";
    Settings_Vars::bFast = true;
    // In fast mode the whole run takes two ticks.
    EXPECT_EQ(Run(1), 2);
    // the jump ended the entry of 1; line 3 never ran
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(Stk[2], 1);
    EXPECT_EQ(Stk[3], 0);
}

TEST_F(ProgramTest, GotoFromTheKeyboardSetsThePointer) {
    Global_Variables::bPrint = true;
    Type("5");
    parVal = "042";
    // GTO nnn reads its digits from parVal, so 042 sets the pointer to 42. The open entry is
    // printed before the GTO row, which has no X.
    Key4333();
    EXPECT_EQ(prgLine, 42);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"", " 5.00"}, {"[ GTO ] 042", ""}}));
}

// A jump outside memory can only come from a file. It fails like any
// failing step instead of running its own line forever.
TEST_F(ProgramTest, GotoOutsideMemoryIsAFailingStep) {
    for (const char* code : {"43|33|1000", "43|33|-1", "43|33|1e400", "43|33|99999999999999999999"}) {
        SetUp();
        Load({"1", code, "2"});
        EXPECT_EQ(Run(1), 3) << code;
        EXPECT_EQ(prgLine, 3) << code;
        EXPECT_EQ(X(), 1);
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, "ERROR: 'GTO' invalid argument");

        SetUp();
        Settings_Vars::bFast = true;
        Load({"1", code, "2"});
        EXPECT_EQ(Run(1), 2) << code;
        EXPECT_EQ(prgLine, 3) << code;
    }
}

// ---- PSE -------------------------------------------------------------------

TEST_F(ProgramTest, PauseShowsXThenTheRunGoesOn) {
    Global_Variables::bPrint = true;
    Load({"1", "43|31", "2"});
    prgLine = 1;
    Key31();
    RSTimer_Action();  // 1
    port.Clear();
    // The PSE tick sets bPause, prints X, shows X, plays Glass and starts a single-shot PSE timer,
    // and the pointer moves past the PSE.
    RSTimer_Action();  // PSE
    EXPECT_TRUE(bPause);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ PSE ] ", " 1.00"}}));
    EXPECT_EQ(port.drawn, (std::vector<std::string>{dspLine}));
    EXPECT_TRUE(ShowsX());
    EXPECT_TRUE(port.DisplayVisible());
    EXPECT_EQ(GlassSounds(port), 1);
    EXPECT_EQ(port.PSETimerMode(), TimerMode::Single);
    EXPECT_EQ(prgLine, 3);

    for (int i = 0; i < 20; ++i) RSTimer_Action();  // nothing while paused
    EXPECT_EQ(prgLine, 3);
    EXPECT_TRUE(port.DisplayVisible());

    // The end of the pause clears bPause, stops the PSE timer and redraws the running text.
    PSETimer_Action();
    EXPECT_FALSE(bPause);
    EXPECT_EQ(port.PSETimerMode(), TimerMode::Off);
    EXPECT_EQ(port.drawn.back(), kRunningText);
    RSTimer_Action();  // the step after PSE runs at the first tick
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(TicksUntilStopped(), 2);
    EXPECT_EQ(GlassSounds(port), 2);
}

TEST_F(ProgramTest, AFastRunPausesWithSlowTicks) {
    Settings_Vars::bFast = true;
    Load({"1", "43|31", "2"});
    prgLine = 1;
    Key31();
    RSTimer_Action();
    EXPECT_TRUE(bPause);
    EXPECT_EQ(X(), 1);
    EXPECT_TRUE(ShowsX());
    EXPECT_EQ(port.drawn.back(), dspLine);
    // While the pause lasts the run timer falls back to the normal period, and the fast period
    // returns when the pause ends.
    EXPECT_EQ(port.RSTimerPeriod(), kNormalTickMs);  // idle ticks need not spin
    PSETimer_Action();
    EXPECT_EQ(port.RSTimerPeriod(), kFastTickMs);
    EXPECT_EQ(TicksUntilStopped(), 2);
    EXPECT_EQ(X(), 2);
}

TEST_F(ProgramTest, AKeyPressDuringAPauseStopsTheRunWhenThePauseEnds) {
    Global_Variables::bPrint = true;
    Load({"1", "43|31", "2"});
    prgLine = 1;
    Key31();
    RSTimer_Action();
    RSTimer_Action();
    bPrgRun = false;  // a key press
    RSTimer_Action();
    // Run ticks during the pause do not act on the cleared flag, so the timer stays on. After
    // PSETimer_Action, one tick stops the run and the 2 is never keyed.
    EXPECT_TRUE(RunTimerOn());
    PSETimer_Action();
    EXPECT_EQ(TicksUntilStopped(), 1);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(RowCount(kStopRow.keys), 1);
}

TEST_F(ProgramTest, PauseWithoutARunOnlyEndsTheOperation) {
    Global_Variables::bPrint = true;
    Type("3");
    // Without a run, PSE ends the entry and sets no pause. Neither a PSE row nor the entry's
    // number is printed.
    Key4331();
    EXPECT_FALSE(bPause);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(port.rows.empty());
}

// ---- steps that no key performs, and parsing ------------------------------

struct BadStep {
    const char* code;
    // A pointerAfter of 6 means the pointer moved past the failing step. A pointerAfter of 5 means
    // it stayed on the step's line.
    int64_t pointerAfter;  // the step sits on line 5
};

TEST_F(ProgramTest, UnlistedStepsFailWithTheirOwnReport) {
    // The 100000-character code checks that the report stays under 80 characters.
    const std::string longCode(100000, '7');
    const BadStep cases[] = {
        {"32", 6},          {"41", 6},       {"43|9", 6},        {"44|27", 6},        {"42|11|3", 6},
        {"1|2|3|4", 6},     {"1e400", 6},    {"4294967296", 6},  {"42|1e400", 6},     {"-5", 6},
        {"44|10|10", 6},    {"45|43|16", 6}, {"1|2|3|4|5|6", 6}, {longCode.c_str(), 6},
        {"46|1", 5},        {"|", 5},        {"042|5", 5},       {"abc|def", 5},
    };
    for (const auto& c : cases) {
        Global_Variables::bError = false;
        Global_Variables::errTitle = "stale";
        PrgLst[5] = c.code;
        prgLine = 5;
        ExecuteCommand();
        EXPECT_TRUE(Global_Variables::bError) << c.code;
        EXPECT_EQ(prgLine, c.pointerAfter) << c.code;
        EXPECT_EQ(Global_Variables::errTitle, "ERROR: Invalid Program Step");
        // The report names the line as three digits and quotes the step.
        EXPECT_EQ(Global_Variables::errMsg.rfind("Line 005 holds '", 0), 0u) << Global_Variables::errMsg;
        EXPECT_LT(Global_Variables::errMsg.size(), 80u);
    }
}

TEST_F(ProgramTest, AnUnlistedStepStopsARun) {
    Load({"1", "32", "2"});
    EXPECT_EQ(Run(1), 3);
    EXPECT_EQ(prgLine, 3);
    EXPECT_EQ(X(), 1);
    Settings_Vars::bFast = true;
    PrgLst[2] = "46|1";
    Global_Variables::bError = false;
    EXPECT_EQ(Run(1), 2);
    EXPECT_EQ(prgLine, 2);  // an unknown prefix keeps the pointer on its line
}

TEST_F(ProgramTest, TheOperandReachesTheKeyThroughParVal) {
    Load({"7", "44|3", "44|48|2", "42|4", "45|3"});
    // 44|3 stores into R3, and 44|48|2 stores into register 12. 42|4 sets four decimals, and 45|3
    // recalls 7 with a lift, so Y is 7. Five steps, the empty line and the stop take 7 ticks, and
    // parVal is left empty.
    EXPECT_EQ(Run(1), 7);
    EXPECT_EQ(StoReg[3], 7);
    EXPECT_EQ(StoReg[12], 7);
    EXPECT_EQ(Settings_Vars::nDecs, 4);
    EXPECT_EQ(Stk[2], 7);
    EXPECT_EQ(parVal, "");
}

TEST_F(ProgramTest, FinancialKeysStoreAndSolveInAProgram) {
    // 10 n 5 i 100 PMT PV: a run of TVM keys solves the last one
    Load({"1", "0", "11", "5", "12", "1", "0", "0", "14", "13"});
    Settings_Vars::bFast = true;
    // Each stored value goes into its TVM register, and the last key, PV, solves from them.
    EXPECT_EQ(Run(1), 2);
    EXPECT_EQ(Fin->N, 10);
    EXPECT_EQ(Fin->xI, 5);
    EXPECT_NEAR(X(), -772.173492918482, 1e-9);
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(ProgramTest, ScientificFormatIsAProgramStep) {
    Load({"42|48"});
    prgLine = 1;
    // 42|48 switches to SCI and moves the pointer on like any step.
    ExecuteCommand();
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(Settings_Vars::fixMode, "SCI");
    EXPECT_EQ(prgLine, 2);
}

TEST_F(ProgramTest, EmptyLineEndsTheStepWithoutError) {
    // An empty line ends the run and returns the pointer to 0 without raising an error.
    bPrgRun = true;
    prgLine = 7;
    ExecuteCommand();
    EXPECT_FALSE(bPrgRun);
    EXPECT_EQ(prgLine, 0);
    EXPECT_FALSE(Global_Variables::bError);
}

// ---- SST --------------------------------------------------------------------

// A press and release of SST the way the dispatcher drives them.
struct SstTrace {
    // The display captured while SST is down.
    std::string held;  // display while the key is down
    // The pointer captured while SST is down.
    int64_t pointerHeld;
};

class SingleStep : public ProgramTest {
protected:
    // Key32 is the press. LastFn is then set to SST, as the dispatcher does, and the tests check
    // that the release clears it again.
    SstTrace Press() {
        Key32();
        LastFn = "SST";
        return {dspLine, prgLine};
    }
    void Release() { HeldKeyRelease(); }
};

TEST_F(SingleStep, RunModeExecutesTheLineItShows) {
    Global_Variables::bPrint = true;
    Load({"7", "8"});
    prgLine = 1;
    SstTrace t = Press();
    EXPECT_EQ(t.held, "+001,      7");
    EXPECT_FALSE(bEdit);
    Release();
    EXPECT_EQ(X(), 7);
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(LastFn, "");
    EXPECT_TRUE(ShowsX());
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ 7 ]", "+001,      7"}}));
}

TEST_F(SingleStep, RunModeOverAnEmptyLineGoesBackToTheMarker) {
    Global_Variables::bPrint = true;
    Settings_Vars::bALG = true;
    prgLine = 4;
    SstTrace t = Press();
    EXPECT_EQ(t.held, "+004,");
    EXPECT_EQ(t.pointerHeld, 0);
    Release();
    EXPECT_FALSE(Settings_Vars::bALG);  // line 0's marker ran
    EXPECT_EQ(prgLine, 1);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"[ RPN ] Mode", ""}}));
}

TEST_F(SingleStep, RunModeOnTheLastLineExecutesThatLine) {
    PrgLst[999] = "8";
    prgLine = 999;
    SstTrace t = Press();
    EXPECT_EQ(t.held, "+999,      8");
    EXPECT_EQ(t.pointerHeld, 999);
    Release();
    EXPECT_EQ(X(), 8);
    EXPECT_EQ(prgLine, 1000);
    // the next SST starts over at line 0
    t = Press();
    EXPECT_EQ(t.held, "+000");
    EXPECT_EQ(t.pointerHeld, 0);
}

TEST_F(SingleStep, RunModeKeepsAnEntryOpenWhileHeld) {
    Global_Variables::bPrint = true;
    Load({"44|1"});
    Type("6");
    prgLine = 1;
    // The entry stays open while SST is held. The release prints the entry and ends it before STO
    // 1 stores the 6.
    Press();
    EXPECT_TRUE(bEdit);
    Release();
    EXPECT_EQ(StoReg[1], 6);
    EXPECT_EQ(port.rows.front(), (TapeRow{"", " 6.00"}));
}

TEST_F(SingleStep, RunModeReportsTheLinesError) {
    Load({"32"});
    prgLine = 1;
    Press();
    Release();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_EQ(prgLine, 2);
}

TEST_F(SingleStep, RunModeOverRunStopStartsARunFromTheNextLine) {
    Load({"31", "5"});
    prgLine = 1;
    Press();
    Release();
    EXPECT_TRUE(bPrgRun);
    EXPECT_EQ(prgLine, 2);
    EXPECT_EQ(TicksUntilStopped(), 3);
    EXPECT_EQ(X(), 5);
}

TEST_F(SingleStep, ProgramModeMovesToTheNextLine) {
    bPrgMode = true;
    Load({"7", "8"});
    PrgLst[999] = "9";
    const struct {
        int64_t from;
        const char* held;
        const char* released;
    } cases[] = {
        {1, "+001,      7", "+002,      8"},
        {999, "+999,      9", "+001,      7"},
        {5, "+005,", "+001,      7"},
        {0, "+000", "+001,      7"},
        {1000, "+000", "+001,      7"},
    };
    for (const auto& c : cases) {
        prgLine = c.from;
        EXPECT_EQ(Press().held, c.held) << c.from;
        Release();
        EXPECT_EQ(dspLine, c.released) << c.from;
        EXPECT_EQ(LastFn, "");
    }
}

TEST_F(SingleStep, ReleaseOfOtherHeldKeysOnlyRestoresTheDisplay) {
    Load({"7"});
    prgLine = 1;
    // In run mode the MEM release only brings X back, without stepping or running. In program mode
    // it brings back the current line.
    Key439();  // MEM
    HeldKeyRelease();
    EXPECT_TRUE(ShowsX());
    EXPECT_EQ(prgLine, 1);
    EXPECT_EQ(X(), 0);
    bPrgMode = true;
    Key439();
    HeldKeyRelease();
    EXPECT_EQ(dspLine, "+001,      7");
}

}  // namespace

namespace {

using namespace Calculator;

// RCL g followed by a digit is stored as 45|43|d; as a step it recalls the
// register, as the same keys do outside program mode.
TEST_F(ProgramTest, RecallGDigitStepRecallsItsRegister) {
    // With R3 holding 7.5, the single step RCL g 3 is run.
    StoReg[3] = 7.5;
    Load({"45|43|3"});
    EXPECT_GT(Run(1), 0);
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(X(), 7.5);
    EXPECT_EQ(ProgramSteps::Label("45|43|3"), "[ RCL ] [ g ] 3");
}

// A listed step is run without a further look: a row without its operation
// would crash the run instead of being refused.
TEST(ProgramStepTable, EveryRowHasItsOperation) {
    // Walks every row of the step table, from begin to end.
    for (const ProgramSteps::Row* row = ProgramSteps::begin(); row != ProgramSteps::end(); ++row)
        EXPECT_NE(row->run, nullptr) << row->label;
}

}  // namespace
