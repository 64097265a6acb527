#include "keys/StackKeys.h"

#include <utility>

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "engine/SettingsVars.h"
#include "engine/Undo.h"

namespace Calculator {

namespace {

void PrintX(const std::string& label) { Global_Methods::PrintRow(label, Global_Methods::Display(Stk[1])); }

}  // namespace

void Key33() {
    Global_Methods::PrintPendingEntry();
    LastFn.clear();
    const double x = Stk[1];
    DropStack();
    Stk[4] = x;
    PrintX("[ R\u2193 ]");
    EndOfEditing();
}

void Key34() {
    Global_Methods::PrintPendingEntry();
    LastFn.clear();
    std::swap(Stk[1], Stk[2]);
    PrintX("[ X\u21C4Y ]");
    EndOfEditing();
}

// A first CLx can be undone; a second one in a row also throws away the undo
// records and the pending algebraic operations. Neither prints the entry it
// clears.
void Key35() {
    const bool second = LastFn == "35";
    if (!second) {
        AddUndoRecord(StackRecord(1));
        Stk[1] = 0.0;
        EndOfEditing();
        LastFn = "35";
        bUndo = true;
    } else {
        UndoStack.clear();
        OpStack.clear();
        Stk[1] = 0.0;
        EndOfEditing();
    }
    bLift = false;
    PrintX("[ CLX ] ");
}

void Key36() {
    LastFn.clear();
    if (!Settings_Vars::bALG) {
        // ENTER lifts whatever bLift says, so ENTER twice fills two levels.
        LiftStack();
        PrintX("[ ENTER ]");
        EndOfEditing();
        bLift = false;
        LastFn = "36";
        return;
    }
    Global_Methods::PrintPendingEntry();
    CalcPrevious(true);
    PrintX("=");
    EndOfEditing();
}

void Key4340() {
    Global_Methods::PrintPendingEntry();
    if (!Settings_Vars::bALG) {
        if (bLift) LiftStack();
        Stk[1] = Stk[0];
    } else {
        // A new entry in algebraic mode saved the X it replaced in LAST X, so
        // LSTx toggles between the two.
        std::swap(Stk[1], Stk[0]);
    }
    EndOfEditing();
    PrintX("[ LSTX ] ");
}

void Key4336() { Key4340(); }

void Key4344() {
    // A lone marker left by an earlier "(" is dropped: "( (" with nothing
    // queued before them leaves one marker.
    if (OpStack.size() < 2) OpStack.clear();
    OpStack.push_back("(");
    bPending = true;
    EndOfEditing();
    Global_Methods::PrintRow("[ ( ] ", "(");
}

void Key4345() {
    Global_Methods::PrintPendingEntry();
    CalcPrevious(false);
    EndOfEditing();
    PrintX("[ ) ] ");
}

}  // namespace Calculator
