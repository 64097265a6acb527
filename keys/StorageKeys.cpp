#include "keys/StorageKeys.h"

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "keys/RegisterIndex.h"

namespace Calculator {

namespace {

using Global_Methods::Display;
using Global_Methods::PrintPendingEntry;
using Global_Methods::PrintRow;

// A recalled value lifts the stack unless an algebraic operation waits for
// it as its right operand.
void LiftForRecall() {
    if (bLift && !bPending) LiftStack();
}

// STO n .. STO FV do not complete pending algebraic operations: they take X
// as it stands.
void StoreFinancial(double TvmBrain::*field, const char* name) {
    Fin->*field = Stk[1];
    EndOfEditing();
    PrintRow(std::string("[ STO ] [ ") + name + " ]", Display(Stk[1]));
}

void RecallFinancial(double TvmBrain::*field, const char* name) {
    PrintPendingEntry();
    LiftForRecall();
    Stk[1] = Fin->*field;
    EndOfEditing();
    PrintRow(std::string("[ RCL ] [ ") + name + " ] =", Display(Stk[1]));
}

}  // namespace

void Key44() {
    // The operand is read before the end of the entry empties it; the entry
    // ends even when the register is refused.
    const double index = OperandIndex(parVal);
    EndOfEditing();
    const auto r = CheckRegister(index, 0, kRegisters - 1, "ERROR: 'STO' operation");
    if (!r) return;
    StoReg[*r] = Stk[1];
    PrintRow("[ STO ] " + RegisterNumber(*r, 1), Display(Stk[1]));
}

void Key4448() {
    PrintPendingEntry();
    const double index = OperandIndex(parVal, 10.0);
    EndOfEditing();
    const auto r = CheckRegister(index, 0, 19, "ERROR: 'STO.' operation");
    if (!r) return;
    StoReg[*r] = Stk[1];
    PrintRow("[ STO ] " + RegisterNumber(*r, 2), "");
}

void Key4411() { StoreFinancial(&TvmBrain::N, "n"); }
void Key4412() { StoreFinancial(&TvmBrain::xI, "i"); }
void Key4413() { StoreFinancial(&TvmBrain::PV, "PV"); }
void Key4414() { StoreFinancial(&TvmBrain::PMT, "PMT"); }
void Key4415() { StoreFinancial(&TvmBrain::FV, "FV"); }

void Key4426() {
    PrintPendingEntry();
    EndOfEditing();
    Fin->Odd = !Fin->Odd;
    PrintRow("[ STO ] [ EEX ]", "");
}

void Key45() {
    PrintPendingEntry();
    // A refused register leaves everything as it was: the entry stays open
    // and a pending prefix stays pending.
    const auto r = CheckRegister(OperandIndex(parVal), 0, kRegisters - 1, "ERROR: 'RCL' operation");
    if (!r) return;
    LiftForRecall();
    Stk[1] = StoReg[*r];
    EndOfEditing();
    PrintRow("[ RCL ] " + RegisterNumber(*r, 1) + " =", Display(Stk[1]));
}

void Key4548() {
    static const std::string title = "ERROR: 'RCL.' operation";
    PrintPendingEntry();
    // The title is set even when the recall then succeeds; only bError says
    // that it failed.
    Global_Variables::errTitle = title;
    const auto r = CheckRegister(OperandIndex(parVal, 10.0), 0, 19, title);
    if (!r) {
        EndOfEditing();
        return;
    }
    LiftForRecall();
    Stk[1] = StoReg[*r];
    EndOfEditing();
    PrintRow("[ RCL ] " + RegisterNumber(*r, 2), Display(Stk[1]));
}

void Key4511() { RecallFinancial(&TvmBrain::N, "n"); }
void Key4512() { RecallFinancial(&TvmBrain::xI, "i"); }
void Key4513() { RecallFinancial(&TvmBrain::PV, "PV"); }
void Key4514() { RecallFinancial(&TvmBrain::PMT, "PMT"); }
void Key4515() { RecallFinancial(&TvmBrain::FV, "FV"); }

void Key4549() {
    PrintPendingEntry();
    // Two values arrive, so in RPN with lift on the old X and Y both move up.
    if (bLift && !Settings_Vars::bALG) LiftStack();
    LiftStack();
    Stk[2] = StoReg[4];
    Stk[1] = StoReg[2];
    EndOfEditing();
    // Like Σ+: the next number keyed replaces Σx, and Σ+ then takes x alone.
    LastFn = "49";
    bLift = false;
    PrintRow("[ RCL ] [ \u2211 ]", Display(Stk[1]));
}

}  // namespace Calculator
