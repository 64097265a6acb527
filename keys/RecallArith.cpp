#include "keys/RecallArith.h"

#include <string>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "keys/ArithOp.h"
#include "keys/KeyFrame.h"
#include "keys/RegisterIndex.h"

namespace Calculator {

namespace {

using Global_Variables::bError;

using Op = ArithOp;

// Replaces X with the result, or fails when the operation was refused or its
// result left the range of a double. Either way the entry ends; the stack
// never moves and no pending algebraic operation is touched.
void Conclude(Op op, double reg, const std::string& title, const std::string& row) {
    const double v = ApplyOp(op, Stk[1], reg);
    if (Refusable(op) && bError) {
        EndOfEditing();
        return;
    }
    if (!Global_Methods::FiniteResult(v, title)) {
        EndOfEditing();
        return;
    }
    Stk[1] = Tidy(v);
    EndOfEditing();
    Global_Methods::PrintRow(row, Global_Methods::Display(Stk[1]));
}

// RCL op d on R0..R9. The operand is read before the end of the entry
// empties it; the title stands even after a success.
void OnRegister(Op op) {
    const double index = OperandIndex(parVal);
    const std::string title = std::string("ERROR: 'RCL") + OpSymbol(op) + "' operation";
    Global_Variables::errTitle = title;
    const auto r = CheckRegister(index, 0, 9, title);
    if (!r) {
        EndOfEditing();
        return;
    }
    Conclude(op, StoReg[*r], title, std::string("[ RCL ][ ") + OpSymbol(op) + " ] " + RegisterNumber(*r, 1) + " =");
}

// RCL op on a financial register. Only ÷ and y^x write their title up front;
// the others name themselves only when their result overflows.
void OnFinancial(Op op, double TvmBrain::*field, const char* name) {
    const std::string title = std::string("ERROR: 'RCL") + OpSymbol(op) + name + "' operation";
    if (Refusable(op)) Global_Variables::errTitle = title;
    Conclude(op, Fin->*field, title, std::string("[ RCL ][ ") + OpSymbol(op) + " ] [ " + name + " ] =");
}

}  // namespace

void Key4510() { OnRegister(Op::Divide); }
void Key451011() { OnFinancial(Op::Divide, &TvmBrain::N, "n"); }
void Key451012() { OnFinancial(Op::Divide, &TvmBrain::xI, "i"); }
void Key451013() { OnFinancial(Op::Divide, &TvmBrain::PV, "PV"); }
void Key451014() { OnFinancial(Op::Divide, &TvmBrain::PMT, "PMT"); }
void Key451015() { OnFinancial(Op::Divide, &TvmBrain::FV, "FV"); }

void Key4520() { OnRegister(Op::Multiply); }
void Key452011() { OnFinancial(Op::Multiply, &TvmBrain::N, "n"); }
void Key452012() { OnFinancial(Op::Multiply, &TvmBrain::xI, "i"); }
void Key452013() { OnFinancial(Op::Multiply, &TvmBrain::PV, "PV"); }
void Key452014() { OnFinancial(Op::Multiply, &TvmBrain::PMT, "PMT"); }
void Key452015() { OnFinancial(Op::Multiply, &TvmBrain::FV, "FV"); }

void Key4521() { OnRegister(Op::Power); }
void Key452111() { OnFinancial(Op::Power, &TvmBrain::N, "n"); }
void Key452112() { OnFinancial(Op::Power, &TvmBrain::xI, "i"); }
void Key452113() { OnFinancial(Op::Power, &TvmBrain::PV, "PV"); }
void Key452114() { OnFinancial(Op::Power, &TvmBrain::PMT, "PMT"); }
void Key452115() { OnFinancial(Op::Power, &TvmBrain::FV, "FV"); }

void Key4530() { OnRegister(Op::Subtract); }
void Key453011() { OnFinancial(Op::Subtract, &TvmBrain::N, "n"); }
void Key453012() { OnFinancial(Op::Subtract, &TvmBrain::xI, "i"); }
void Key453013() { OnFinancial(Op::Subtract, &TvmBrain::PV, "PV"); }
void Key453014() { OnFinancial(Op::Subtract, &TvmBrain::PMT, "PMT"); }
void Key453015() { OnFinancial(Op::Subtract, &TvmBrain::FV, "FV"); }

void Key4540() { OnRegister(Op::Add); }
void Key454011() { OnFinancial(Op::Add, &TvmBrain::N, "n"); }
void Key454012() { OnFinancial(Op::Add, &TvmBrain::xI, "i"); }
void Key454013() { OnFinancial(Op::Add, &TvmBrain::PV, "PV"); }
void Key454014() { OnFinancial(Op::Add, &TvmBrain::PMT, "PMT"); }
void Key454015() { OnFinancial(Op::Add, &TvmBrain::FV, "FV"); }

}  // namespace Calculator
