// Amortization of the loan in the TVM registers, its table, and simple
// interest on the PV register. Each period's interest is rounded to the
// display decimals before it is split from the payment, as a lender's
// statement would show it, and the balance carries the rounded amounts.

#include <cmath>
#include <string>

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "engine/TvmBrain.h"
#include "finance/TvmKeys.h"

namespace {

using Global_Methods::Display;
using Global_Methods::PrintRow;
using Global_Methods::roundTo;
using Global_Variables::bError;
using Global_Variables::errMsg;

// f AMORT walks every period it is asked for. A period costs well under a
// microsecond, so this many stay within about a tenth of a second of work
// before the key returns (measured in bench/core/TvmBench.cpp).
constexpr int64_t kMaxAmortCount = 100000;

double Sign(double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; }

}  // namespace

bool TvmBrain::CheckData() {
    bError = false;
    Global_Variables::errTitle = "ERROR: Amortization calculation";
    const struct {
        bool holds;
        const char* message;
    } checks[] = {
        {PV * PMT > 0, "'PV' and 'PMT' equal sign"},
        {PV == 0, "'PV' is equal 0"},
        {PMT == 0, "'PMT' is equal 0"},
        {Group > 99 || Group < 1, "'Group' out range (1...99)"},
    };
    for (const auto& c : checks) {
        if (c.holds) {
            bError = true;
            errMsg = c.message;
        }
    }
    return bError;
}

void TvmBrain::Amort(int64_t first, int64_t last) {
    const int64_t d = Settings_Vars::nDecs;
    double B = roundTo(PV, d);
    const double P = roundTo(PMT, d);
    const double r = xI / 100;
    double TI = 0, TP = 0;
    for (int64_t k = 1; k <= last; ++k) {
        // In BEGIN mode the first payment of the run is made on day one.
        const double I = (Begin && k == 1) ? 0.0 : roundTo(r * B, d);
        const double interest = std::fabs(I) * Sign(P);
        B = B + (P - interest);
        if (k >= first) {
            TI += interest;
            TP += P - interest;
        }
        // A balance that has run off the doubles stays so; the key refuses it.
        if (!std::isfinite(B)) break;
    }
    xBalance = B;
    xInterest = TI;
    xPrincipal = TP;
}

void TvmBrain::Schedule() {
    AmrtTable.clear();
    // A block of fewer than one payment would never move on.
    if (Group < 1 || Group > 99) return;
    const std::string keptMode = Settings_Vars::fixMode;
    const int64_t keptDecs = Settings_Vars::nDecs;
    Settings_Vars::fixMode = "FIX";
    if (Settings_Vars::nDecs > 2) Settings_Vars::nDecs = 2;
    const int64_t d = Settings_Vars::nDecs;

    double B = std::fabs(roundTo(PV, d));
    const double P = std::fabs(roundTo(PMT, d));
    const double r = xI / 100;
    AmrtTable.push_back("Period\tInterest\tPrincipal\tBalance");
    int64_t first = 1;
    int64_t last = Group;
    while (B > 0 && std::isfinite(B) && last < Global_Variables::maxlistsize) {
        double SI = 0, SP = 0;
        for (int64_t k = first; k <= last; ++k) {
            const double I = (Begin && k == 1) ? 0.0 : roundTo(r * B, d);
            double p = P - I;
            B = B - p;
            if (B < 0) {
                p = p + B;
                B = 0;
            }
            SP += p;
            SI += I;
        }
        std::string label = std::to_string(first);
        if (first != last) label += "To" + std::to_string(last);
        AmrtTable.push_back(label + "\t" + Display(Sign(PMT) * SI) + "\t" + Display(Sign(PMT) * SP) + "\t" +
                            Display(Sign(PV) * B));
        first += Group;
        last = first + Group - 1;
    }
    Settings_Vars::fixMode = keptMode;
    Settings_Vars::nDecs = keptDecs;
}

namespace Calculator {

void Key4211() {
    Global_Methods::PrintPendingEntry();
    PrintRow("[ AMORT ]", "");
    CalcPrevious(true);
    Global_Variables::errTitle = "ERROR: 'AMORT' invalid argument";
    const double x = Stk[1];
    if (x < 0) {
        bError = true;
        errMsg = "Amortization Period < 0";
    }
    if (x > kMaxAmortCount) {
        bError = true;
        errMsg = "Amortization Period > " + std::to_string(kMaxAmortCount) + " (too long to compute)";
    }
    if (x != std::floor(x)) {
        bError = true;
        errMsg = "Non integer amortization period";
    }
    if (bError || Fin->CheckData()) {
        EndOfEditing();
        return;
    }
    const auto count = static_cast<int64_t>(x);
    Fin->Amort(0, count);
    const double n = Fin->N + x;
    if (!std::isfinite(Fin->xBalance) || !std::isfinite(Fin->xInterest) || !std::isfinite(Fin->xPrincipal) ||
        !std::isfinite(n)) {
        Global_Methods::SetError("ERROR: Amortization calculation", "Result out of range");
        EndOfEditing();
        return;
    }
    LiftStack();
    LiftStack();
    Fin->N = n;
    Fin->PV = Fin->xBalance;
    Stk[2] = Fin->xPrincipal;
    Stk[1] = Fin->xInterest;
    bLift = true;
    EndOfEditing();
    PrintRow("N =", Display(Fin->N));
    PrintRow("PV =", Display(Fin->PV));
    PrintRow("Principal =", Display(Stk[2]));
    PrintRow("Interest =", Display(Stk[1]));
}

void Key4212() {
    Global_Methods::PrintPendingEntry();
    PrintRow("[ INT ]", "");
    const TvmBrain& f = *Fin;
    const double i360 = f.xI * (f.PV * -f.N) / 360 / 100;
    const double i365 = f.xI * (f.PV * -f.N) / 365 / 100;
    // Registers beyond any real loan can overflow the products; nothing is
    // changed then.
    if (!std::isfinite(i360) || !std::isfinite(i365)) {
        Global_Methods::SetError("ERROR: 'INT' calculation", "Result out of range");
        return;
    }
    Stk[4] = Stk[1];
    Stk[1] = i360 == 0.0 ? 0.0 : i360;
    Stk[2] = -f.PV;
    Stk[3] = i365 == 0.0 ? 0.0 : i365;
    EndOfEditing();
    PrintRow("Interest 365-day =", Display(Stk[3]));
    PrintRow("Principal =", Display(Stk[2]));
    PrintRow("Interest 360-day =", Display(Stk[1]));
}

}  // namespace Calculator
