#include "keys/ArithKeys.h"

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "keys/KeyFrame.h"

namespace Calculator {

namespace {

// In algebraic mode an operator only queues; the code it leaves in LastFn
// lets a following operator replace it.
bool QueuedInAlgebraic(const char* op, const char* code) {
    if (!Settings_Vars::bALG) return false;
    Algebraic(op);
    LastFn = code;
    return true;
}

// ×, − and + cannot fail but for a result beyond the double range, which ends
// the entry like a failed division.
template <typename Op>
void PlainOperator(const char* op, const char* code, const char* label, const char* title, Op apply) {
    Global_Methods::PrintPendingEntry();
    if (QueuedInAlgebraic(op, code)) return;
    BinaryResultInRange(apply(Stk[2], Stk[1]), label, title);
}

// %T and Δ% divide by the base in Y.
template <typename Op>
void PercentOfBase(const char* label, const char* title, Op apply) {
    Global_Methods::PrintPendingEntry();
    LastFn.clear();
    const double y = Stk[2];
    if (y == 0.0) {
        FailAndEnd(title, "Division by 0. Y-stack = 0.0");
        return;
    }
    UnaryResultInRange(apply(Stk[1], y), label, title);
}

}  // namespace

void Key10() {
    const char* title = "ERROR: '\u00F7' operation";
    Global_Methods::PrintPendingEntry();
    if (QueuedInAlgebraic("\u00F7", "10")) return;
    if (Stk[1] == 0.0) {
        FailAndEnd(title, "Division by 0.0");
        return;
    }
    BinaryResultInRange(Stk[2] / Stk[1], "[ \u00F7 ] =", title);
}

void Key20() {
    PlainOperator("x", "20", "[ x ] =", "ERROR: 'x' operation", [](double y, double x) { return y * x; });
}

void Key30() {
    PlainOperator("-", "30", "[ - ] =", "ERROR: '-' operation", [](double y, double x) { return y - x; });
}

void Key40() {
    PlainOperator("+", "40", "[ + ] =", "ERROR: '+' operation", [](double y, double x) { return y + x; });
}

// A refused power leaves everything as it was, an entry in progress included.
void Key21() {
    const char* title = "ERROR: Y^X Operation";
    Global_Methods::PrintPendingEntry();
    if (QueuedInAlgebraic("^", "21")) return;
    Global_Variables::errTitle = title;
    const double r = Global_Methods::raiseTo(Stk[2], Stk[1]);
    if (Global_Variables::bError) return;
    if (!Global_Methods::FiniteResult(r, title)) return;
    BinaryResult(r, "[ x^y ] =");
}

// Like y^x, a refused reciprocal leaves the entry open.
void Key22() {
    const char* title = "ERROR: '1/X' calculation";
    Global_Methods::PrintPendingEntry();
    if (Stk[1] == 0.0) {
        Global_Methods::SetError(title, "Division by 0. X-stack = 0.0");
        return;
    }
    const double r = 1.0 / Stk[1];
    if (!Global_Methods::FiniteResult(r, title)) return;
    UnaryResult(r, "[ 1/X ]  =");
}

void Key23() {
    PercentOfBase("[ %T ]  =", "ERROR: '%T' calculation", [](double x, double y) { return 100 * x / y; });
}

void Key24() {
    PercentOfBase("[ \u2206% ]  =", "ERROR: '\u2206%' calculation",
                  [](double x, double y) { return 100 * (x - y) / y; });
}

void Key25() {
    Global_Methods::PrintPendingEntry();
    LastFn.clear();
    double r = 0;
    if (!Settings_Vars::bALG) {
        r = Stk[1] * Stk[2] / 100;
    } else {
        // The base is the left operand of a pending + or −: 200 + 10 % is 20.
        r = Stk[1] / 100;
        const size_t n = OpStack.size();
        if (n >= 2 && (OpStack[n - 1] == "+" || OpStack[n - 1] == "-")) r = r * OperandValue(OpStack[n - 2]);
    }
    UnaryResultInRange(r, "[ % ]  =", "ERROR: '%' calculation");
}

}  // namespace Calculator
