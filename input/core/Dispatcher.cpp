#include "input/core/Dispatcher.h"

#include <algorithm>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/Program.h"
#include "input/core/KeyCodes.h"
#include "input/core/KeyRows.h"

namespace Dispatcher {

void kbdDown(int64_t keyIndex) {
    // Only a keyboard table read from a file can bring an index that names
    // no key; it must never reach the 39 key controls.
    const auto code = KeyCodes::CodeOf(keyIndex);
    if (!code) {
        Global_Methods::PlaySound(-1);
        return;
    }
    // A key pressed during a run only stops it; the run ends at its next tick.
    if (Calculator::bPrgRun) {
        Calculator::bPrgRun = false;
        return;
    }
    Global_Methods::PlaySound(0);
    Calculator::lblSeq.clear();
    if (Global_Variables::bOFF && *code != 41) return;
    enginePort().KeyDrawnDown(keyIndex, true);

    const int64_t c = *code;
    if (c <= 9)
        DigitKey(c);
    else if (c <= 16)
        FinanceKey(c);
    else if (c == 31 || c == 32 || c == 33)
        ProgramKey(c);
    else if (c == 34 || c == 35 || c == 36)
        StackKey(c);
    else if (c == 41)
        OnKey(keyIndex);
    else if (c >= 42 && c <= 48)
        PrefixKey(c);
    else
        MathKey(c);
}

void kbdUp(int64_t keyIndex) {
    if (!KeyCodes::ValidIndex(keyIndex)) return;
    enginePort().KeyDrawnDown(keyIndex, false);
    if (Global_Variables::buUpEvent) {
        Global_Methods::PlaySound(1);
        Global_Variables::buUpEvent = false;
        Calculator::HeldKeyRelease();
    }
    enginePort().UpdateDisplay();
    enginePort().RedrawKeyboard();
    if (Global_Variables::bError) Global_Methods::ShowErrorMessage();
}

Rgb BrightnessColour(int64_t level) {
    // A level from a settings file may lie anywhere.
    level = std::clamp<int64_t>(level, 0, 9);
    // Worked in this order in double precision: level 6 gives 174.99.. for
    // red, which truncates to 174.
    const double k = 0.5 * static_cast<double>(level) / 9 + 0.5;
    return Rgb{static_cast<int>(210 * k), static_cast<int>(230 * k), static_cast<int>(180 * k)};
}

}  // namespace Dispatcher
