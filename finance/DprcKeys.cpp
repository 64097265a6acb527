/*
 * Connects the three depreciation keys to DprcBrain. Each key fills a fresh object from PV, FV, n,
 * i and X, runs its method and, only on success, puts the depreciation in X and the remaining
 * depreciable value in Y. A refused input leaves the stack untouched, and only the header row is
 * printed.
 */
#include "finance/DprcKeys.h"

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "finance/DprcBrain.h"

namespace Calculator {

namespace {

// One key's method and its three texts: the row printed first, the error title and the label of
// the result row.
struct DprcKey {
    void (DprcBrain::*method)();
    const char* header;
    const char* title;
    const char* result;
};

void Depreciate(const DprcKey& key) {
    Global_Methods::PrintPendingEntry();
    Global_Methods::PrintRow(key.header, "");
    // The entry ends before any input is tested, so a refused year still
    // leaves the number entered.
    EndOfEditing();
    DprcBrain brain;
    brain.xBasis = Fin->PV;
    brain.xSalv = Fin->FV;
    brain.iLife = Fin->N;
    brain.xFact = Fin->xI;
    brain.iYear = Stk[1];
    Global_Variables::errTitle = key.title;
    if (brain.CheckData()) return;
    (brain.*key.method)();
    if (Global_Variables::bError) return;
    // Two lifts make room on the stack for the two results before X and Y are written.
    LiftStack();
    LiftStack();
    Stk[1] = brain.dDEP;
    Stk[2] = brain.dRDV;
    EndOfEditing();
    Global_Methods::PrintRow("RDV =", Global_Methods::Display(Stk[2]));
    Global_Methods::PrintRow(key.result, Global_Methods::Display(Stk[1]));
}

}  // namespace

void Key4223() {
    Depreciate({&DprcBrain::Cal_SL, "Depreciation [ SL ]", "ERROR: 'SL' Depreciation calculation", "[ SL ] ="});
}

void Key4224() {
    Depreciate(
        {&DprcBrain::Cal_SOYD, "Depreciation [ SOYD ]", "ERROR: 'SOYD' Depreciation calculation", "[ SOYD ] ="});
}

void Key4225() {
    Depreciate({&DprcBrain::Cal_DB, "Depreciation [ DB ]", "ERROR: 'DB' Depreciation calculation", "[ DB ] ="});
}

}  // namespace Calculator
