// The ON key (off and on, or quit), f ON (the help page), g ON (the settings
// window), and the display brightness of f - and f +: the keys the
// dispatcher carries out itself.

#include <algorithm>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"
#include "input/core/Dispatcher.h"
#include "input/core/KeyRows.h"

namespace Dispatcher {

namespace {

// f ON and g ON leave the calculator for another window: the face is
// brought up to date first, the ON key drawn released.
void LeaveFor(int64_t index, const char* phrase, void (EnginePort::*open)()) {
    Say(phrase);
    Calculator::EndOfEditing();
    EnginePort& port = enginePort();
    port.KeyDrawnDown(index, false);
    port.UpdateDisplay();
    (port.*open)();
}

void SwitchOffOrOn() {
    // Nothing else changes: a pending STO or GTO survives the cycle.
    Global_Variables::bOFF = !Global_Variables::bOFF;
    Say(Global_Variables::bOFF ? "OFF" : "ON");
    enginePort().SetMenusVisible(!Global_Variables::bOFF);
}

}  // namespace

void OnKey(int64_t index) {
    if (Is("42")) {
        LeaveFor(index, "Show Help view", &EnginePort::OpenHelpPage);
    } else if (Is("43")) {
        LeaveFor(index, "Show The Calculator's settings", &EnginePort::OpenSettings);
    } else if (Settings_Vars::bOnKeyQuit) {
        Say("Exit");
        enginePort().Quit();
    } else {
        SwitchOffOrOn();
    }
}

void Brightness(int step) {
    // Worked in double so that a level from a settings file, however far
    // out, can neither overflow nor leave 0..9.
    const double level = static_cast<double>(Settings_Vars::iDspBrth) + step;
    const int64_t b = static_cast<int64_t>(std::clamp(level, 0.0, 9.0));
    Settings_Vars::iDspBrth = b;
    Global_Variables::colorDsp = BrightnessColour(b);
    enginePort().RedrawBackFrame();
    Calculator::LastFn.clear();
}

}  // namespace Dispatcher
