/*
 * Builds a BondBrain from the registers (yield in i, price in PV, settlement in Y, maturity in X,
 * coupon in PMT) with semiannual coupons, actual days and redemption at 100. It then prices the
 * bond or solves for its yield. Results go to the stack and the TVM registers only after every
 * bError check passes.
 */
#include "finance/BondKeys.h"

#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "finance/BondBrain.h"

namespace Calculator {

namespace {

using Global_Methods::Display;
using Global_Methods::PrintRow;

BondBrain StartBondKey(const char* header) {
    Global_Methods::PrintPendingEntry();
    PrintRow(header, "");
    // Cleared first because the constructor reports failure only by setting bError. The caller
    // must test it before using the bond.
    Global_Variables::bError = false;
    return BondBrain(Fin->xI, Fin->PV, Stk[2], Stk[1], Fin->PMT, 100, true, false);
}

}  // namespace

void Key4221() {
    static const char* const title = "ERROR: 'PRICE' invalid argument";
    BondBrain bond = StartBondKey("Bond [ PRICE ]");
    if (Global_Variables::bError) return;
    const double price = bond.Price(Fin->xI);
    // Price sets only bError and the detail, so the key supplies the title.
    if (Global_Variables::bError) {
        Global_Variables::errTitle = title;
        return;
    }
    bond.Acrrued();
    // The last payment is redemption plus one half-year coupon: a PMT of 6 gives an FV of 103.
    const double redemption = 100 + Fin->PMT / 2;
    // A yield just above -100% or a huge coupon can overflow the price.
    if (!std::isfinite(price) || !std::isfinite(bond.xAccr) || !std::isfinite(redemption)) {
        Global_Methods::SetError(title, "Price out of range");
        return;
    }
    LiftStack();
    LiftStack();
    Stk[1] = price;
    Stk[2] = bond.xAccr;
    // N receives the share of the coupon period still to run after settlement.
    Fin->N = bond.xFpfr;
    Fin->PV = Stk[1];
    Fin->FV = redemption;
    EndOfEditing();
    PrintRow("Accrued =", Display(Stk[2]));
    PrintRow("[ PRICE ] =", Display(Stk[1]));
}

void Key4222() {
    BondBrain bond = StartBondKey("Bond [ YTM ]");
    if (Global_Variables::bError) return;
    const double yield = bond.Yield();
    if (Global_Variables::bError) {
        Global_Variables::errTitle = "ERROR: 'YTM' invalid argument";
        return;
    }
    // Only one lift here, because YTM pushes a single result where PRICE pushes two.
    LiftStack();
    Stk[1] = yield;
    bond.Acrrued();
    Fin->N = bond.xFpfr;
    Fin->xI = Stk[1];
    Fin->FV = 100 + Fin->PMT / 2;
    EndOfEditing();
    PrintRow("[ YTM ] =", Display(Stk[1]));
}

}  // namespace Calculator
