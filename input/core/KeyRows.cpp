/*
 * Helpers the key rows share. Is, InSto and InRcl read the prefix state in Calculator::LastFn;
 * Step records a key code in program mode and runs the operation otherwise, while Act always runs
 * it.
 */
#include "input/core/KeyRows.h"

#include <charconv>

#include "engine/Calculator.h"
#include "engine/Program.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"

namespace Dispatcher {

std::string KeyText(int64_t code) {
    char buf[24];
    // 24 characters hold any int64_t (at most 20 with the sign), so the error code is not checked.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, code);
    (void)ec;
    return std::string(buf, end);
}

bool Is(const char* state) { return Calculator::LastFn == state; }
bool InSto() { return Calculator::LastFn.starts_with("44"); }
bool InRcl() { return Calculator::LastFn.starts_with("45"); }

void Say(const std::string& phrase) {
    if (Settings_Vars::bSpeak) enginePort().Speak(phrase);
}

void Store(const std::string& code) { Calculator::PrgCodeEntry(code); }

void Step(Op op, const std::string& code) {
    if (Calculator::bPrgMode)
        Store(code);
    else if (op)
        op();
}

void Act(Op op) {
    if (op) op();
}

void Pending(const char* state, const char* sequence) {
    Calculator::LastFn = state;
    Calculator::lblSeq = sequence;
}

void ShowWhileHeld() {
    enginePort().DspNumber(Calculator::dspLine);
    Global_Variables::buUpEvent = true;
}

}  // namespace Dispatcher
