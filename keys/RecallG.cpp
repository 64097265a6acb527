#include "keys/RecallG.h"

#include <string>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "finance/CashFlow.h"
#include "finance/CashFlowKeys.h"
#include "keys/RegisterIndex.h"

namespace Calculator {

namespace {

using Global_Methods::Display;
using Global_Methods::PrintPendingEntry;
using Global_Variables::bError;

// Unlike a plain recall, these lift by the entry mode alone: in ALG mode the
// value always replaces X.
void Recall(double value, const std::string& row) {
    if (bLift && !Settings_Vars::bALG) LiftStack();
    Stk[1] = value;
    EndOfEditing();
    Global_Methods::PrintRow(row, Display(Stk[1]));
}

// The flow number that RCL g CFj and RCL g Nj read from n, or nothing when n
// is refused (the entry is then ended).
std::optional<size_t> RecalledFlow(const char* title) {
    Global_Variables::errTitle = title;
    const auto j = FlowIndex(Fin->N, 99);
    if (!j || bError) {
        EndOfEditing();
        return std::nullopt;
    }
    return j;
}

}  // namespace

void Key454311() {
    PrintPendingEntry();
    Recall(Fin->N / 12, "[ RCL ] [ 12x ] =");
}

void Key454312() {
    PrintPendingEntry();
    const double v = Fin->xI * 12;
    if (!Global_Methods::FiniteResult(v, "ERROR: 'RCL12\u00F7' operation")) {
        EndOfEditing();
        return;
    }
    Recall(v, "[ RCL ] [ 12\u00F7 ] =");
}

void Key454313() {
    PrintPendingEntry();
    Recall(StoReg[0], "[ RCL ] [ CFo ] =");
}

void Key454314() {
    PrintPendingEntry();
    const auto j = RecalledFlow("ERROR:'CFj' invalid argument");
    if (!j) return;
    // Repeated presses walk the flows back toward CFo.
    Fin->N = static_cast<double>(*j) - 1;
    Recall(StoReg[*j], "[ RCL ] CFj[ " + RegisterNumber(*j, 2) + " ] =");
}

void Key454315() {
    PrintPendingEntry();
    const auto j = RecalledFlow("ERROR:'Nj' invalid argument");
    if (!j) return;
    Recall(static_cast<double>(Nj[*j]), "[ RCL ] Nj[ " + RegisterNumber(*j, 2) + " ] =");
}

void Key454331() {
    PrintPendingEntry();
    // The solver names only its own failures; a refusal before it runs (n,
    // a guess at or below -100 %) shows this key's title.
    Global_Variables::errTitle = "ERROR: 'IRR seed' calculation";
    const double rate = Global_Methods::cfloRateFor(0, Stk[1]);
    // A failed search changes nothing, not even an entry in progress.
    if (bError) return;
    if (bLift && !Settings_Vars::bALG) LiftStack();
    Stk[1] = rate;
    Fin->xI = rate;
    EndOfEditing();
    Global_Methods::PrintRow("[ IRR seed ]", "");
}

}  // namespace Calculator
