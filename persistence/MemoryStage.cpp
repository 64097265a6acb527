/*
 * Copies the calculator's stack, financial registers and modes, storage registers with counts, and
 * program lines into a stage, and writes all of them back on Commit.
 */
#include "persistence/MemoryStage.h"

namespace File_Actions {

MemoryStage MemoryStage::Current() {
    const TvmBrain& f = *Calculator::Fin;
    // Braces fill members in declaration order, and N, xI, PV, PMT and FV are all doubles, so a
    // reorder here swaps values silently.
    return MemoryStage{Calculator::Stk, f.N,     f.xI,  f.PV,   f.PMT, f.FV, f.Begin, f.Odd, f.Group,
                       Calculator::StoReg, Calculator::Nj, Calculator::PrgLst};
}

void MemoryStage::Commit() const {
    TvmBrain& f = *Calculator::Fin;
    Calculator::Stk = Stk;
    f.N = N;
    f.xI = xI;
    f.PV = PV;
    f.PMT = PMT;
    f.FV = FV;
    f.Begin = Begin;
    f.Odd = Odd;
    f.Group = Group;
    Calculator::StoReg = StoReg;
    Calculator::Nj = Nj;
    Calculator::PrgLst = PrgLst;
}

}  // namespace File_Actions
