// The prefix keys f, g, STO and RCL, the parentheses of algebraic mode, and
// the point with its SCI, standard-deviation, GTO ., STO . and RCL . meanings.

#include "engine/Calculator.h"
#include "engine/SettingsVars.h"
#include "input/core/KeyRows.h"
#include "keys/StackKeys.h"
#include "keys/StatsKeys.h"

namespace Dispatcher {

namespace {

void FKey() {
    Say("F functions");
    Calculator::Key42();
    Calculator::lblSeq = Is("42") ? "FIX _" : "";
}

void GKey() {
    Say("G functions");
    Calculator::Key43();
    Calculator::lblSeq = Is("45|43") ? "RCL G _" : "";
}

void StoKey() {
    if (Is("43") && Settings_Vars::bALG) {
        Say("Open parenthesis");
        Act(Calculator::Key4344);
    } else {
        Say("Store");
        Pending("44", "STO_");
    }
}

void RclKey() {
    if (Is("43") && Settings_Vars::bALG) {
        Say("Close parenthesis");
        Act(Calculator::Key4345);
    } else {
        Say("Recall");
        Pending("45", "RCL_");
    }
}

void Point() {
    if (Is("42")) {
        Say("Set Scientific format");
        Step(Calculator::Key4248, "42|48");
    } else if (Is("43")) {
        Say("Standard deviation");
        Step(Calculator::Key4348, "43|48");
    } else if (Is("43|33")) {
        Say("point");
        // Digits typed after GTO stay: g GTO 1 . 2 shows GTO .12_.
        Pending("43|33|48", "GTO.___");
    } else if (Is("44")) {
        Say("point");
        Pending("44|48", "STO 1_");
    } else if (Is("45")) {
        Say("point");
        Pending("45|48", "RCL 1_");
    } else {
        Say("point");
        Step(Calculator::Key48, "48");
    }
}

}  // namespace

void PrefixKey(int64_t code) {
    switch (code) {
        case 42: FKey(); break;
        case 43: GKey(); break;
        case 44: StoKey(); break;
        case 45: RclKey(); break;
        case 48: Point(); break;
        default: break;  // no key has code 46 or 47
    }
}

}  // namespace Dispatcher
