/*
 * Queues algebraic work in OpStack as alternating operand texts and operator names, with "("
 * entries as group markers, and carries it out against X. Algebraic queues X and the new operator,
 * first carrying out the newest queued pair when one is pending. CalcPrevious pops pairs from the
 * top and applies each through Apply, whose result replaces X. bPending tells whether OpStack
 * still holds work, and CalcPrevious clears it once fewer than two entries remain.
 */
#include "engine/Algebraic.h"

#include <cmath>
#include <limits>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/NumberText.h"
#include "engine/SettingsVars.h"

namespace Calculator {

namespace {

// These are the LastFn values for which Algebraic, outside number entry, replaces the queued
// operator instead of queuing X again.
bool IsOperatorMark(const std::string& fn) {
    return fn == "10" || fn == "20" || fn == "21" || fn == "30" || fn == "40";
}

// Carries out one queued operation h (p) X. Returns false on a refusal, with
// the error triple set and X unchanged.
bool Apply(const std::string& p, double h) {
    double x = Stk[1];
    double r = 0;
    if (p == "+") {
        r = h + x;
    } else if (p == "-") {
        r = h - x;
    } else if (p == "x") {
        r = h * x;
    } else if (p == "\u00F7") {
        if (x == 0) {
            Global_Methods::SetError("ERROR: Division Operation", "Division by 0.0");
            return false;
        }
        r = h / x;
    } else if (p == "^") {
        if (h == 0 && x < 0) {
            Global_Methods::SetError("ERROR: Y^X Operation", "0.0 raised to Negative Number");
            return false;
        }
        if (h < 0 && x != std::floor(x)) {
            Global_Methods::SetError("ERROR: Y^X Operation", "Negative Number raised to Non-Integer.");
            return false;
        }
        r = std::pow(h, x);
    } else {
        // Any other operator text leaves X as it is and counts as done.
        return true;
    }
    const std::string title = p == "^"        ? "ERROR: Y^X Operation"
                              : p == "\u00F7" ? "ERROR: Division Operation"
                                               : "ERROR: '" + p + "' operation";
    if (!Global_Methods::FiniteResult(r, title)) return false;
    // A negative zero result is stored as plain zero.
    Stk[1] = r == 0.0 ? 0.0 : r;
    return true;
}

}  // namespace

double OperandValue(const std::string& text) {
    // Sixteen digits of the largest doubles read back just past the double
    // range; the operand is then the largest double of its sign.
    const double v = NumText::Val(text);
    if (std::isinf(v)) return std::copysign(std::numeric_limits<double>::max(), v);
    return v;
}

void Algebraic(const std::string& op) {
    // Operands are queued as toChars text of sixteen significant digits and read back through
    // OperandValue.
    const std::string s = Global_Methods::toChars(Stk[1]);
    if (OpStack.empty() || !bPending) {
        OpStack = {s, op};
    } else if (!bEdit && IsOperatorMark(LastFn)) {
        OpStack.back() = op;
    } else if (OpStack.back() == "(") {
        OpStack.push_back(s);
        OpStack.push_back(op);
    } else {
        // With 2 queued under + and 3 in X, pressing x carries out 2 + 3 first, so the queue then
        // holds 5 and x: strictly left to right, with no precedence.
        CalcPrevious(false);
        OpStack.push_back(Global_Methods::toChars(Stk[1]));
        OpStack.push_back(op);
        Global_Methods::PrintRow("", Global_Methods::Display(Stk[1]));
    }
    EndOfEditing();
    bPending = true;
    bLift = false;
    Global_Methods::PrintRow("[ " + op + " ]", "");
}

void CalcPrevious(bool all) {
    if (!Settings_Vars::bALG) return;
    if (!bPending) {
        OpStack.clear();
        return;
    }
    if (OpStack.size() < 2) {
        OpStack.clear();
        bPending = false;
        return;
    }
    Global_Variables::bError = false;
    while (OpStack.size() >= 2) {
        std::string p = OpStack.back();
        OpStack.pop_back();
        if (p != "(") {
            double h = OperandValue(OpStack.back());
            OpStack.pop_back();
            // A refusal returns at once and leaves the rest of the queue and bPending as they are.
            if (!Apply(p, h)) return;
        }
        // Without all, one pop ends the pass, whether it applied an operator or only removed a "("
        // marker.
        if (!all) break;
    }
    if (OpStack.size() < 2) {
        OpStack.clear();
        bPending = false;
    }
}

void Key4216() {
    // Any entry in progress is printed before the mode changes.
    Global_Methods::PrintPendingEntry();
    Settings_Vars::bALG = false;
    EndOfEditing();
    Global_Methods::PrintRow("[ RPN ] Mode", "");
}

void Key4226() {
    Global_Methods::PrintPendingEntry();
    Settings_Vars::bALG = true;
    EndOfEditing();
    Global_Methods::PrintRow("[ ALG ] Mode", "");
}

}  // namespace Calculator
