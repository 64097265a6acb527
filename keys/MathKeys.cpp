/*
 * Each key prints any pending entry first, then computes on Stk[1] and passes the result to
 * UnaryResult or UnaryResultInRange. Every failure path still ends the entry, whether through
 * FailAndEnd, the InRange ending or a direct call to EndOfEditing.
 */
#include "keys/MathKeys.h"

#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "keys/KeyFrame.h"

namespace Calculator {

void Key4214() {
    Global_Methods::PrintPendingEntry();
    // RND rounds to the shown decimals whatever the display mode.
    UnaryResult(Global_Methods::roundTo(Stk[1], Settings_Vars::nDecs), "[ RND ] =");
}

void Key433() {
    Global_Methods::PrintPendingEntry();
    // The title is set up front. Both tests can fire, and for a negative non-integer such as −2.5
    // the second message is the one that stays.
    Global_Variables::errTitle = "ERROR: 'n!' calculation";
    const double x = Stk[1];
    if (x != std::floor(x)) {
        Global_Variables::bError = true;
        Global_Variables::errMsg = "stack-X is Non-integer";
    }
    if (x < 0) {
        Global_Variables::bError = true;
        Global_Variables::errMsg = "stack-X is < 0";
    }
    if (Global_Variables::bError) {
        EndOfEditing();
        return;
    }
    // From 70 on the result is beyond what the display can show.
    const double r = x < 70 ? Global_Methods::factorial(x, true) : 9.999999999e99;
    UnaryResult(r, "[ n! ] =");
}

// x² and eˣ fail only when the result leaves the double range.
void Key4320() {
    Global_Methods::PrintPendingEntry();
    UnaryResultInRange(Stk[1] * Stk[1], "[ X\u00B2 ] =", "ERROR: 'X\u00B2' calculation");
}

void Key4321() {
    Global_Methods::PrintPendingEntry();
    if (Stk[1] < 0) {
        FailAndEnd("ERROR: '\u221Ax' calculation", "stack-X < 0.0");
        return;
    }
    UnaryResult(std::sqrt(Stk[1]), "[ \u221Ax ] =");
}

void Key4322() {
    Global_Methods::PrintPendingEntry();
    UnaryResultInRange(std::exp(Stk[1]), "[ e\u02E3 ] =", "ERROR: 'e\u02E3' calculation");
}

void Key4323() {
    Global_Methods::PrintPendingEntry();
    // Zero fails as well, since log(0) would be −inf.
    if (Stk[1] <= 0) {
        FailAndEnd("ERROR: 'LN' calculation", "stack-X \u2264 0.0");
        return;
    }
    UnaryResult(std::log(Stk[1]), "[ LN ] =");
}

void Key4324() {
    Global_Methods::PrintPendingEntry();
    // FRAC shares the eleven-digit rounding of intPart. For 2.99999999999 it gives the tiny
    // negative difference from 3.
    UnaryResult(Global_Methods::fracPart(Stk[1]), "[ FRAC ] =");
}

void Key4325() {
    Global_Methods::PrintPendingEntry();
    UnaryResult(Global_Methods::intPart(Stk[1]), "[ INTG ] =");
}

}  // namespace Calculator
