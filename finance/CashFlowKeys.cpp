#include "finance/CashFlowKeys.h"

#include <cmath>

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "finance/CashFlow.h"
#include "keys/RegisterIndex.h"

namespace Calculator {

namespace {

using Global_Methods::Display;
using Global_Methods::PrintPendingEntry;
using Global_Methods::PrintRow;
using Global_Variables::bError;

void Fail(const char* detail) {
    bError = true;
    Global_Variables::errMsg = detail;
}

// NPV and IRR: a refusal leaves everything as it was, an entry in progress
// included; the result lifts the stack in RPN only.
void PutResult(double value, double TvmBrain::*target, const char* row) {
    if (bError) return;
    if (bLift && !Settings_Vars::bALG) LiftStack();
    Stk[1] = value;
    Fin->*target = value;
    EndOfEditing();
    PrintRow(row, Display(Stk[1]));
}

// The common start of CFj and Nj: the index in n is tested before pending
// algebra is completed into X; either failing ends the entry.
std::optional<size_t> IndexedFlow(const char* title, double highest) {
    PrintPendingEntry();
    Global_Variables::errTitle = title;
    const auto n = FlowIndex(Fin->N, highest);
    if (n && !bError) CalcPrevious(true);
    if (!n || bError) {
        EndOfEditing();
        return std::nullopt;
    }
    return n;
}

}  // namespace

std::optional<size_t> FlowIndex(double n, double highest) {
    bool ok = true;
    if (n < 0) {
        Fail("Negative Cash Flow Index. 'n' < 0");
        ok = false;
    }
    if (n != std::floor(n)) {
        Fail("Non-integer Cash Flow Index 'n'");
        ok = false;
    }
    if (n > highest) {
        Fail("Cash Flow Index Overflow. 'n' > 99.");
        ok = false;
    }
    if (!ok || !Global_Methods::InRange(n, 0, highest)) return std::nullopt;
    return static_cast<size_t>(n);
}

void Key4213() {
    PrintPendingEntry();
    const double v = Global_Methods::cfloNPV(Fin->xI);
    PutResult(v, &TvmBrain::PV, "[ NPV ] =");
}

void Key4215() {
    PrintPendingEntry();
    // The search's own failures carry the present value's title; its two
    // entry refusals get the same one rather than whatever came before.
    Global_Variables::errTitle = "ERROR: 'NPV' calculation";
    const double v = Global_Methods::cfloRateFor(0, 0);
    PutResult(v, &TvmBrain::xI, "[ IRR ] =");
}

void Key4313() {
    PrintPendingEntry();
    CalcPrevious(true);
    if (bError) {
        EndOfEditing();
        return;
    }
    StoReg[0] = Stk[1];
    Nj[0] = 1;
    Fin->N = 0;
    EndOfEditing();
    PrintRow("[ CFo ] =", Display(Stk[1]));
}

void Key4314() {
    const auto n = IndexedFlow("ERROR:'CFj' invalid argument", 98);
    if (!n) return;
    const size_t j = *n + 1;
    StoReg[j] = Stk[1];
    Nj[j] = 1;
    Fin->N = static_cast<double>(j);
    EndOfEditing();
    PrintRow("CF[" + RegisterNumber(j, 1) + " ] =", Display(Stk[1]));
}

void Key4315() {
    const auto n = IndexedFlow("ERROR:'Nj' invalid argument", 99);
    if (!n) return;
    const double x = Stk[1];
    if (x > 99) Fail("Cash Flow Index: stack-X > 99");
    if (x < 0) Fail("Cash Flow Index: stack-X < 0");
    if (x != std::floor(x)) Fail("Cash Flow Index: stack-X Non-integer");
    if (bError || !Global_Methods::InRange(x, 0, 99)) {
        EndOfEditing();
        return;
    }
    const auto count = static_cast<int64_t>(x);
    Nj[*n] = count;
    EndOfEditing();
    PrintRow("Nj[" + RegisterNumber(*n, 1) + " ] =", RegisterNumber(static_cast<size_t>(count), 1));
}

}  // namespace Calculator
