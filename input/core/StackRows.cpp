// Keys 34 to 36: x≷y with CLEAR FIN and the X ≤ Y test, CLx with CLEAR REG,
// the X = 0 test and its swap with backspace, ENTER with PREFIX.

#include "engine/Calculator.h"
#include "engine/ClearKeys.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "input/core/KeyRows.h"
#include "keys/StackKeys.h"

namespace Dispatcher {

namespace {

void Swap() {
    if (Is("42")) {
        Say("clear Financial registers");
        Step(Calculator::Key4234, "42|34");
    } else if (Is("43")) {
        Say("X less than Y?");
        Step(Calculator::Key4334, "43|34");
    } else {
        Say("Swap X by Y");
        Step(Calculator::Key34, "34");
    }
}

void ClearX() {
    if (Is("42")) {
        Say("clear Registers");
        Step(Calculator::Key4235, "42|35");
    } else if (Is("43")) {
        Say("X equal 0?");
        Step(Calculator::Key4335, "43|35");
    } else if (Calculator::bPrgMode) {
        // Whatever the delete-digit setting, the program step is CLx.
        Say("Clear display");
        Store("35");
    } else if (!Settings_Vars::bDelDigit) {
        Say("Clear display");
        Act(Calculator::Key35);
    } else {
        // Unlike g -, the prefix state is left as the backspace leaves it.
        Say("Delete digit");
        Act(Calculator::Key4330);
    }
}

void Enter() {
    if (Is("42")) {
        Say("PREFIX");
        if (Calculator::bPrgMode) {
            Calculator::LastFn.clear();
        } else {
            Act(Calculator::Key4236);
            ShowWhileHeld();
        }
    } else {
        Say(Settings_Vars::bALG ? "Equal" : "Enter");
        Step(Calculator::Key36, "36");
    }
}

}  // namespace

void StackKey(int64_t code) {
    if (code == 34)
        Swap();
    else if (code == 35)
        ClearX();
    else
        Enter();
}

}  // namespace Dispatcher
