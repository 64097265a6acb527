#include "keys/RegisterArith.h"

#include <string>

#include "engine/Algebraic.h"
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

// An overflowing result must not reach the register: it fails instead.
bool Store(double& target, double value, const std::string& title) {
    if (!Global_Methods::FiniteResult(value, title)) return false;
    target = Tidy(value);
    return true;
}

// STO op d on R0..R9. Pending algebraic operations stay pending, and the
// entry ends before any test, so even a refusal has ended it.
void OnRegister(Op op) {
    const double index = OperandIndex(parVal);
    EndOfEditing();
    const std::string title = std::string("ERROR: 'STO") + OpSymbol(op) + "' operation";
    Global_Variables::errTitle = title;
    const double x = Stk[1];
    if (op == Op::Divide && x == 0.0) {
        Global_Methods::SetError(title, "'STO\u00F7' with stack-X = 0.0");
        return;
    }
    const auto r = CheckRegister(index, 0, 9, title);
    if (!r) return;
    const double value = ApplyOp(op, StoReg[*r], x);
    if (op == Op::Power && bError) return;
    if (!Store(StoReg[*r], value, title)) return;
    Global_Methods::PrintRow(
        std::string("[ STO ][ ") + OpSymbol(op) + " ] " + RegisterNumber(*r, op == Op::Divide ? 2 : 1),
        Global_Methods::Display(x));
}

// STO op on a financial register: pending algebraic operations are completed
// first, and when that fails the register keeps its value.
void OnFinancial(Op op, double TvmBrain::*field, const char* name) {
    CalcPrevious(true);
    EndOfEditing();
    const std::string title = std::string("ERROR: 'STO") + OpSymbol(op) + name + "' operation";
    // Only ÷ and y^x can be refused for their own operands, and their title
    // stands over a failed completion too.
    if (Refusable(op)) Global_Variables::errTitle = title;
    if (bError) return;
    const double x = Stk[1];
    const double value = ApplyOp(op, Fin->*field, x);
    if (bError) return;
    if (!Store(Fin->*field, value, title)) return;
    Global_Methods::PrintRow(std::string("[ STO ][ ") + OpSymbol(op) + " ] [ " + name + " ]", Global_Methods::Display(x));
}

}  // namespace

void Key4410() { OnRegister(Op::Divide); }
void Key441011() { OnFinancial(Op::Divide, &TvmBrain::N, "n"); }
void Key441012() { OnFinancial(Op::Divide, &TvmBrain::xI, "i"); }
void Key441013() { OnFinancial(Op::Divide, &TvmBrain::PV, "PV"); }
void Key441014() { OnFinancial(Op::Divide, &TvmBrain::PMT, "PMT"); }
void Key441015() { OnFinancial(Op::Divide, &TvmBrain::FV, "FV"); }

void Key4420() { OnRegister(Op::Multiply); }
void Key442011() { OnFinancial(Op::Multiply, &TvmBrain::N, "n"); }
void Key442012() { OnFinancial(Op::Multiply, &TvmBrain::xI, "i"); }
void Key442013() { OnFinancial(Op::Multiply, &TvmBrain::PV, "PV"); }
void Key442014() { OnFinancial(Op::Multiply, &TvmBrain::PMT, "PMT"); }
void Key442015() { OnFinancial(Op::Multiply, &TvmBrain::FV, "FV"); }

void Key4421() { OnRegister(Op::Power); }
void Key442111() { OnFinancial(Op::Power, &TvmBrain::N, "n"); }
void Key442112() { OnFinancial(Op::Power, &TvmBrain::xI, "i"); }
void Key442113() { OnFinancial(Op::Power, &TvmBrain::PV, "PV"); }
void Key442114() { OnFinancial(Op::Power, &TvmBrain::PMT, "PMT"); }
void Key442115() { OnFinancial(Op::Power, &TvmBrain::FV, "FV"); }

void Key4430() { OnRegister(Op::Subtract); }
void Key443011() { OnFinancial(Op::Subtract, &TvmBrain::N, "n"); }
void Key443012() { OnFinancial(Op::Subtract, &TvmBrain::xI, "i"); }
void Key443013() { OnFinancial(Op::Subtract, &TvmBrain::PV, "PV"); }
void Key443014() { OnFinancial(Op::Subtract, &TvmBrain::PMT, "PMT"); }
void Key443015() { OnFinancial(Op::Subtract, &TvmBrain::FV, "FV"); }

void Key4440() { OnRegister(Op::Add); }
void Key444011() { OnFinancial(Op::Add, &TvmBrain::N, "n"); }
void Key444012() { OnFinancial(Op::Add, &TvmBrain::xI, "i"); }
void Key444013() { OnFinancial(Op::Add, &TvmBrain::PV, "PV"); }
void Key444014() { OnFinancial(Op::Add, &TvmBrain::PMT, "PMT"); }
void Key444015() { OnFinancial(Op::Add, &TvmBrain::FV, "FV"); }

}  // namespace Calculator
