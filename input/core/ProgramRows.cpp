// Keys 31 to 33: R/S with P/R, PSE and the IRR seed; SST with CLEAR Σ and
// BST; R↓ with CLEAR PRGM and GTO.

#include "engine/Calculator.h"
#include "engine/ClearKeys.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "input/core/KeyRows.h"
#include "keys/RecallG.h"
#include "keys/StackKeys.h"

namespace Dispatcher {

namespace {

void RunStop() {
    if (Is("42")) {
        Say("Program mode");
        Act(Calculator::Key4231);
        Say(Calculator::bPrgMode ? "ON" : "OFF");
    } else if (Is("43")) {
        Say("Pause");
        Step(Calculator::Key4331, "43|31");
    } else if (Calculator::LastFn.starts_with("45|43")) {
        Say("Internal rate of return seed");
        Step(Calculator::Key454331, "45|43|31");
    } else if (Calculator::bPrgMode) {
        Say("Program Stop");
        Store("31");
    } else {
        Say("Program Run");
        Act(Calculator::Key31);
    }
}

void SingleStep() {
    if (Is("42")) {
        Say("Clear Statistics");
        Step(Calculator::Key4232, "42|32");
    } else if (Is("43")) {
        Say("Program step Back");
        Act(Calculator::Key4332);
        ShowWhileHeld();
    } else {
        // The step itself is taken at the release, which looks for "SST".
        Say("Program step Advance");
        Act(Calculator::Key32);
        ShowWhileHeld();
        Calculator::LastFn = "SST";
    }
}

void RollDown() {
    if (Is("42")) {
        Say("clear Program");
        Act(Calculator::Key4233);
    } else if (Is("43")) {
        Say("Go to");
        // Digits left by an abandoned GTO must not count toward this one.
        Calculator::parVal.clear();
        Pending("43|33", "GTO___");
    } else {
        Say("Roll down");
        Step(Calculator::Key33, "33");
    }
}

}  // namespace

void ProgramKey(int64_t code) {
    if (code == 31)
        RunStop();
    else if (code == 32)
        SingleStep();
    else
        RollDown();
}

}  // namespace Dispatcher
