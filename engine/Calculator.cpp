#include "engine/Calculator.h"

#include "engine/Program.h"

namespace Calculator {

namespace {
// Fin is a constant pointer to this object, so resetting assigns a fresh TvmBrain here.
TvmBrain finObject;
}

std::array<double, kStackSize> Stk{};
std::array<double, kRegisters> StoReg{};
std::array<int64_t, kRegisters> Nj{};
std::array<std::string, kProgramLines> PrgLst;
int64_t prgLine = -1;
std::vector<std::string> OpStack;
std::vector<std::string> UndoStack;
TvmBrain* const Fin = &finObject;

std::string editNum;
std::string dspLine = "0.00";
std::string parVal;
std::string LastFn;
std::string lblSeq;

bool bEdit = false;
bool bLift = false;
bool bPending = false;
bool bUndo = false;
bool bPause = false;
bool bPrgMode = false;
bool bPrgRun = false;
bool bQuietSlice = false;

void ResetProcessState() {
    Stk.fill(0.0);
    StoReg.fill(0.0);
    Nj.fill(0);
    for (auto& line : PrgLst) line.clear();
    prgLine = -1;
    OpStack.clear();
    UndoStack.clear();
    *Fin = TvmBrain{};
    editNum.clear();
    dspLine = "0.00";
    parVal.clear();
    LastFn.clear();
    lblSeq.clear();
    bEdit = bLift = bPending = bUndo = bPause = bPrgMode = bPrgRun = bQuietSlice = false;
}

void InitMemory() {
    bEdit = false;
    bLift = true;
    bPending = false;
    bUndo = false;
    dspLine = "+0.00";
    editNum.clear();
    Fin->ClearTvmData();
    Fin->ClearTvmMode();
    OpStack.clear();
    parVal.clear();
    prgLine = 0;
    UndoStack.clear();
    for (auto& line : PrgLst) line.clear();
    Stk.fill(0.0);
    prgLine = 0;
    PrgLst[0] = ModeMarker();
    StoReg.fill(0.0);
    Nj.fill(1);
}

void LiftStack() {
    // T is lost and X stays, copied into Y. Clearing bLift keeps the next entry from lifting
    // again.
    Stk[4] = Stk[3];
    Stk[3] = Stk[2];
    Stk[2] = Stk[1];
    bLift = false;
}

void DropStack() {
    // T keeps its value and is also copied into Z.
    Stk[1] = Stk[2];
    Stk[2] = Stk[3];
    Stk[3] = Stk[4];
}

void EndOfEditing() {
    bEdit = false;
    bUndo = false;
    parVal.clear();
    bLift = true;
    LastFn.clear();
    if (bPrgMode)
        DisplayPrg();
    else if (!bQuietSlice)
        DisplayX();
}

}  // namespace Calculator
