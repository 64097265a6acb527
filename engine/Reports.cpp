/*
 * Reports outcomes to the user. Sounds are chosen by code and gated by the sound settings.
 * SetError only records an error; ShowErrorMessage later speaks or shows it and clears it. Tape
 * rows are printed only while printing is on.
 */
#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"

namespace Global_Methods {

void PlaySound(int64_t code) {
    static const char* const names[] = {"Click", "ClickUp", "Glass", "RunStop", "StaplerDown", "Swift", "TypeReturn"};
    // Codes 0 and 1 are key clicks, controlled by bClickSnd and the click volume. Codes 2..6 are
    // effects, controlled by bEffSnd. Every other code plays "Error".
    if (code >= 0 && code <= 1) {
        if (!Settings_Vars::bClickSnd) return;
        enginePort().PlaySound(names[code], Settings_Vars::iClickVol);
    } else if (code >= 2 && code <= 6) {
        if (!Settings_Vars::bEffSnd) return;
        enginePort().PlaySound(names[code], Settings_Vars::iEffVol);
    } else {
        // A refused keystroke is always heard, whatever the sound settings.
        enginePort().PlaySound("Error", Settings_Vars::iEffVol);
    }
}

void ShowErrorMessage() {
    using namespace Global_Variables;
    const std::string report = errTitle + "\n" + errMsg;
    if (bPrint) enginePort().PrintKey("*" + errTitle + "*", "");
    if (Settings_Vars::bSpeak) enginePort().Speak(report);
    enginePort().ShowAlert(report);
    // Clearing the flag after the alert lets the next failing step report afresh.
    bError = false;
}

void SetError(const std::string& title, const std::string& message) {
    Global_Variables::bError = true;
    Global_Variables::errTitle = title;
    Global_Variables::errMsg = message;
}

bool FiniteResult(double value, const std::string& title) {
    if (std::isfinite(value)) return true;
    SetError(title, kOutOfRange);
    return false;
}

void PrintRow(const std::string& keys, const std::string& display) {
    if (Global_Variables::bPrint) enginePort().PrintKey(keys, display);
}

void PrintPendingEntry() {
    if (Global_Variables::bPrint && Calculator::bEdit) enginePort().PrintKey("", Display(Calculator::Stk[1]));
}

// The isfinite test rejects NaN and infinities before any comparison is made.
bool InRange(double x, double lo, double hi) { return std::isfinite(x) && x >= lo && x <= hi; }

}  // namespace Global_Methods
