#include "memview/RowCommands.h"

#include <cmath>

#include "engine/Calculator.h"
#include "engine/Program.h"

namespace RowCommands {

namespace {

namespace C = Calculator;
// These are the highest valid indices, and each bounds check below accepts an index equal to them.
constexpr int64_t kLastRegister = static_cast<int64_t>(C::kRegisters) - 1;
constexpr int64_t kLastLine = static_cast<int64_t>(C::kProgramLines) - 1;

// It is only called after a range check, so the index is never negative when cast.
size_t At(int64_t i) { return static_cast<size_t>(i); }

// Both values are checked before either is stored. An overflow to infinity therefore leaves n and
// i as they were and returns false.
bool SetFinancial(double n, double i) {
    if (!std::isfinite(n) || !std::isfinite(i)) return false;
    C::Fin->N = n;
    C::Fin->xI = i;
    C::bLift = true;
    return true;
}

}  // namespace

void InsertRegister(int64_t r) {
    if (r < 0 || r > kLastRegister) return;
    // The loop runs top-down, so each register is read before it is overwritten. For r at the last
    // register the loop is empty.
    for (int64_t k = kLastRegister - 1; k >= r; --k) {
        C::StoReg[At(k + 1)] = C::StoReg[At(k)];
        C::Nj[At(k + 1)] = C::Nj[At(k)];
    }
    C::StoReg[At(r)] = C::Stk[1];
    C::Nj[At(r)] = 1;
}

void DeleteRegister(int64_t r) {
    if (r < 0 || r > kLastRegister) return;
    // The loop runs bottom-up, so each register is read before it is overwritten.
    for (int64_t k = r; k < kLastRegister; ++k) {
        C::StoReg[At(k)] = C::StoReg[At(k + 1)];
        C::Nj[At(k)] = C::Nj[At(k + 1)];
    }
    C::StoReg[At(kLastRegister)] = 0;
    C::Nj[At(kLastRegister)] = 1;
}

void ResetRegisters() {
    C::StoReg.fill(0);
    C::Nj.fill(1);
}

void InsertLine(int64_t n) {
    if (n < 1 || n > kLastLine) return;
    for (int64_t k = kLastLine - 1; k >= n; --k) C::PrgLst[At(k + 1)] = std::move(C::PrgLst[At(k)]);
    C::PrgLst[At(n)].clear();
}

void DeleteLine(int64_t n) {
    if (n < 1 || n > kLastLine) return;
    for (int64_t k = n; k < kLastLine; ++k) C::PrgLst[At(k)] = std::move(C::PrgLst[At(k + 1)]);
    C::PrgLst[At(kLastLine)].clear();
}

void ClearLine(int64_t n) {
    if (n < 1 || n > kLastLine) return;
    C::PrgLst[At(n)].clear();
}

void ResetProgram() {
    for (std::string& line : C::PrgLst) line.clear();
    C::prgLine = 0;
    C::PrgLst[0] = C::ModeMarker();
}

void RollUp() {
    const double t = C::Stk[4];
    C::Stk[4] = C::Stk[3];
    C::Stk[3] = C::Stk[2];
    C::Stk[2] = C::Stk[1];
    C::Stk[1] = t;
    C::bLift = true;
}

void RollDown() {
    const double t = C::Stk[1];
    C::Stk[1] = C::Stk[2];
    C::Stk[2] = C::Stk[3];
    C::Stk[3] = C::Stk[4];
    C::Stk[4] = t;
    C::bLift = true;
}

void ResetStack() { C::Stk.fill(0); }

bool TimesTwelve() { return SetFinancial(C::Fin->N * 12, C::Fin->xI / 12); }
bool DivideByTwelve() { return SetFinancial(C::Fin->N / 12, C::Fin->xI * 12); }

void ResetFinancial() { C::Fin->ClearTvmData(); }

}  // namespace RowCommands
