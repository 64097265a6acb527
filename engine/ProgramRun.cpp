// Running a program: one step, R/S, SST, PSE, GTO, the two tests, and the
// run and pause ticks that the face's timers call.

#include <chrono>
#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/NumberText.h"
#include "engine/Port.h"
#include "engine/Program.h"
#include "engine/ProgramSteps.h"
#include "engine/SettingsVars.h"
#include "engine/StepCode.h"

namespace Calculator {

int64_t fastSliceMicros = kFastSliceMicros;

namespace {

constexpr int64_t kLastLine = Global_Variables::maxlistsize;

bool InMemory(int64_t line) { return line >= 0 && line <= kLastLine; }

// Moves the pointer on; a pointer already past the end stays past it rather
// than counting toward an overflow.
void MovePointer(int64_t by) {
    if (prgLine <= kLastLine) prgLine += by;
}

// A step no key performs. The report names the line and the step, so the
// alert says what went wrong instead of repeating an older error.
void RefuseStep(const std::string& code) {
    std::string shown = code;
    if (shown.size() > 24) {
        size_t cut = 21;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown = shown.substr(0, cut) + "...";
    }
    Global_Methods::SetError("ERROR: Invalid Program Step",
                             "Line " + StepCode::LineNumber(prgLine) + " holds '" + shown + "', which is no program step");
}

void SetRunPeriod() {
    int64_t period = Settings_Vars::bFast && !bPause ? kFastTickMs : kNormalTickMs;
    if (enginePort().RSTimerPeriod() != period) enginePort().SetRSTimerPeriod(period);
}

// The blink of a running display: every tick at normal speed; at fast speed
// the ticks follow each other closely, so it keeps the same 100 ms rhythm.
void Blink() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last;
    Clock::time_point now = Clock::now();
    if (Settings_Vars::bFast && now - last < std::chrono::milliseconds(kNormalTickMs)) return;
    last = now;
    enginePort().SetDisplayVisible(!enginePort().DisplayVisible());
}

void StopRun() {
    Global_Methods::PrintRow("[ R/S ]->STOP", "");
    EndOfEditing();
    Global_Methods::PlaySound(2);
    enginePort().SetRSTimer(TimerMode::Off);
    enginePort().UpdateDisplay();
    enginePort().SetDisplayVisible(true);
}

// Fast speed: steps until the run pauses, ends or fails, or until the slice
// is used up; the next tick carries on. Nothing here hands control to the
// event loop, so no menu action or key can run in the middle of a step.
void RunSlice() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(fastSliceMicros);
    // Forming X's display text after every step would cost more than most
    // steps do; it is formed once when the slice ends.
    struct Quiet {
        Quiet() { bQuietSlice = true; }
        ~Quiet() {
            bQuietSlice = false;
            // An entry key forms its own text; anything else ended with
            // EndOfEditing, which would have shown X.
            if (bEdit)
                DisplayEdit();
            else
                DisplayX();
        }
    } quiet;
    for (unsigned n = 1; !bPause && bPrgRun; ++n) {
        ExecuteCommand();
        if (bPrgRun && (Global_Variables::bError || !InMemory(prgLine))) Key31();
        // Reading the clock costs more than a simple step, so look at it
        // only now and then.
        if (n % 8 == 0 && Clock::now() >= until) break;
    }
}

// A test runs the next line when it holds and skips it when it does not.
void TestOutcome(bool yes, const char* label) {
    MovePointer(yes ? 1 : 2);
    Global_Methods::PrintRow(label, yes ? "YES" : "NO");
}

}  // namespace

void ExecuteCommand() {
    if (!InMemory(prgLine) || PrgLst[static_cast<size_t>(prgLine)].empty()) {
        bPrgRun = false;
        prgLine = 0;
        return;
    }
    // A copy: the step may rewrite program memory (an undo of CLEAR PRGM).
    const std::string code = PrgLst[static_cast<size_t>(prgLine)];
    ProgramSteps::Step step = ProgramSteps::Find(code);
    if (step.fields == 2 || step.fields == 3) parVal.assign(step.operand);

    bool advance = true;
    if (step.kind == ProgramSteps::Kind::Listed) {
        const bool errorBefore = Global_Variables::bError;
        step.row->run();
        // A GTO or a test moves the pointer itself; when it fails it is a
        // failing step like any other and the pointer goes past it.
        advance = step.row->pointer == ProgramSteps::Pointer::Advance || (Global_Variables::bError && !errorBefore);
    } else {
        RefuseStep(code);
        advance = step.kind != ProgramSteps::Kind::UnlistedPrefix;
    }
    if (advance) MovePointer(1);
}

void Key31() {
    Global_Methods::PrintPendingEntry();
    EndOfEditing();
    if (bPrgRun) {
        bPrgRun = false;
        return;
    }
    enginePort().DspNumber(kRunningText);
    bPrgRun = true;
    SetRunPeriod();
    enginePort().SetRSTimer(TimerMode::Multiple);
    Global_Methods::PrintRow("[ R/S ]->RUN", "");
}

void Key32() {
    Global_Methods::PrintPendingEntry();
    DisplayPrg();
    const bool empty = PrgLst[static_cast<size_t>(prgLine)].empty();
    // In program mode the release moves on to the next line, so from the
    // last line it starts over at line 1. In run mode the release executes
    // the line under the pointer, which must be the line shown: only an
    // empty line sends it back to the start.
    if (empty || (bPrgMode && prgLine >= kLastLine)) prgLine = 0;
}

void HeldKeyRelease() {
    if (bPrgMode) {
        if (LastFn == "SST") {
            MovePointer(1);
            LastFn.clear();
        }
        DisplayPrg();
    } else {
        if (LastFn == "SST") {
            LastFn.clear();
            ExecuteCommand();
        }
        DisplayX();
    }
}

void Key4331() {
    if (!bPrgRun) {
        EndOfEditing();
        return;
    }
    bPause = true;
    EndOfEditing();
    Global_Methods::PrintRow("[ PSE ] ", Global_Methods::Display(Stk[1]));
}

void Key4333() {
    Global_Methods::PrintPendingEntry();
    const double n = std::trunc(NumText::Val(parVal));
    EndOfEditing();
    if (!Global_Methods::InRange(n, 0, static_cast<double>(kLastLine))) {
        // Only a line read from a file can hold such a jump; followed, it
        // would run the same line forever.
        Global_Methods::SetError("ERROR: 'GTO' invalid argument", "Line number out of range (000...999)");
        return;
    }
    if (n == 0) bPrgRun = false;
    prgLine = static_cast<int64_t>(n);
    Global_Methods::PrintRow("[ GTO ] " + StepCode::LineNumber(prgLine), "");
}

void Key4334() {
    Global_Methods::PrintPendingEntry();
    TestOutcome(Stk[1] <= Stk[2], "[ X ≤ Y? ] =");
    EndOfEditing();
}

void Key4335() {
    Global_Methods::PrintPendingEntry();
    TestOutcome(Stk[1] == 0.0, "[ X = 0? ] =");
    EndOfEditing();
}

void RSTimer_Action() {
    if (bPause) return;
    Blink();
    if (Global_Variables::bError) {
        bPrgRun = false;
    } else if (prgLine > kLastLine) {
        bPrgRun = false;
    } else if (prgLine < 0) {
        bPrgRun = false;
        prgLine = 0;
    }
    if (!bPrgRun) {
        StopRun();
        return;
    }
    if (Settings_Vars::bFast)
        RunSlice();
    else
        ExecuteCommand();
    if (bPause) {
        Global_Methods::PlaySound(2);
        enginePort().DspNumber(dspLine);
        enginePort().SetDisplayVisible(true);
        enginePort().SetPSETimer(TimerMode::Single);
    }
    SetRunPeriod();
}

void PSETimer_Action() {
    bPause = false;
    enginePort().SetPSETimer(TimerMode::Off);
    enginePort().DspNumber(kRunningText);
    if (bPrgRun) SetRunPeriod();
}

}  // namespace Calculator
