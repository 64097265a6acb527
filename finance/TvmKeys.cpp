#include "finance/TvmKeys.h"

#include <cmath>

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"

namespace Calculator {

namespace {

using Global_Methods::Display;
using Global_Methods::PrintRow;
using Global_Variables::bError;

// The mark a key of this family leaves, so that the next register key solves.
constexpr const char* kTvmMark = "TVM";

struct RegisterKey {
    const char* title;
    const char* label;  // "n" in "[ n ] ="
    double TvmBrain::*reg;
    void (TvmBrain::*solve)();
};

void RegisterKeyOp(const RegisterKey& k) {
    Global_Variables::errTitle = k.title;
    const std::string label = std::string("[ ") + k.label + " ]";
    double& reg = Fin->*k.reg;
    if (LastFn != kTvmMark) {
        CalcPrevious(true);
        if (bError) return;
        reg = Stk[1];
        PrintRow(label + " =", Display(Stk[1]));
    } else {
        // A failed solve leaves everything as it was, the mark included, so
        // the same key tries again.
        (Fin->*k.solve)();
        if (bError) return;
        // A computed n counts a started period as a whole one, unless it runs
        // over by no more than half a cent of a period.
        if (k.reg == &TvmBrain::N && !Settings_Vars::bDecPer) reg = std::ceil(reg - 0.005);
        if (bLift) LiftStack();
        Stk[1] = reg;
        PrintRow(label + "* =", Display(Stk[1]));
    }
    EndOfEditing();
    LastFn = kTvmMark;
}

void ModeKey(bool begin, const char* row) {
    Global_Methods::PrintPendingEntry();
    Fin->Begin = begin;
    EndOfEditing();
    LastFn = kTvmMark;
    PrintRow(row, "");
}

// g 12x and g 12÷ go on with whatever X the pending operations left, even
// after they failed; only a scaled value that is no finite number stops them.
void ScaleKey(double (*scale)(double), double TvmBrain::*reg, const char* title, const char* row) {
    Global_Methods::PrintPendingEntry();
    CalcPrevious(true);
    const double x = scale(Stk[1]);
    if (!Global_Methods::FiniteResult(x, title)) return;
    Stk[1] = x;
    Fin->*reg = x;
    EndOfEditing();
    LastFn = kTvmMark;
    PrintRow(row, Display(Stk[1]));
}

}  // namespace

void Key11() { RegisterKeyOp({"ERROR: 'n' calculation", "n", &TvmBrain::N, &TvmBrain::CalcN}); }
void Key12() { RegisterKeyOp({"ERROR: 'i' calculation", "i", &TvmBrain::xI, &TvmBrain::CalcI}); }
void Key13() { RegisterKeyOp({"ERROR: 'PV' calculation", "PV", &TvmBrain::PV, &TvmBrain::CalcPV}); }
void Key14() { RegisterKeyOp({"ERROR: 'PMT' calculation", "PMT", &TvmBrain::PMT, &TvmBrain::CalcPMT}); }
void Key15() { RegisterKeyOp({"ERROR: 'FV' calculation", "FV", &TvmBrain::FV, &TvmBrain::CalcFV}); }

void Key437() { ModeKey(true, "[ BEG ] Mode"); }
void Key438() { ModeKey(false, "[ END ] Mode"); }

void Key4311() {
    ScaleKey([](double x) { return 12 * x; }, &TvmBrain::N, "ERROR: '12x' calculation", "[12x] -> [ n ] =");
}
void Key4312() {
    ScaleKey([](double x) { return x / 12; }, &TvmBrain::xI, "ERROR: '12\u00F7' calculation",
             "[12\u00F7] -> [ i ] =");
}

}  // namespace Calculator
