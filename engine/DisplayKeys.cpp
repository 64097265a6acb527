// The display-mode keys: FIX n, SCI and PREFIX.

#include <cmath>
#include <string>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "engine/SettingsVars.h"

namespace Calculator {

void Key4209() {
    // The digit may come from a program line read from a file: whatever it
    // holds, the decimals stay within 0..9.
    double v = std::trunc(NumText::Val(parVal));
    Settings_Vars::nDecs = Global_Methods::InRange(v, 0, 9) ? static_cast<int64_t>(v) : (v > 9 ? 9 : 0);
    Settings_Vars::fixMode = "FIX";
    Global_Methods::PrintRow(" [ FIX ] " + parVal, Global_Methods::Display(Stk[1]));
    EndOfEditing();
}

void Key4248() {
    Settings_Vars::nDecs = 6;
    Settings_Vars::fixMode = "SCI";
    EndOfEditing();
    Global_Methods::PrintRow("[ FIX ] SCI", Global_Methods::Display(Stk[1]));
}

void Key4236() {
    EndOfEditing();
    const int nd = static_cast<int>(Settings_Vars::DigitsInRange());
    std::string digits;
    double x = Stk[1];
    if (std::isfinite(x)) {
        NumText::Decimal d = NumText::RoundSignificant(NumText::Shortest(x), nd);
        digits = d.digits;
    } else {
        digits = std::isnan(x) ? "0" : "9";
        if (std::isinf(x)) digits.assign(static_cast<size_t>(nd), '9');
    }
    if (digits.size() < static_cast<size_t>(nd)) digits.append(static_cast<size_t>(nd) - digits.size(), '0');
    dspLine = digits;
    Global_Methods::PrintRow("[ PREFIX ]", dspLine);
}

}  // namespace Calculator
