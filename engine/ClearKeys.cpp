#include "engine/ClearKeys.h"

#include <string>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/Undo.h"

namespace Calculator {

namespace {

const char* const kFinNames[] = {"N", "I", "PV", "PMT", "FV"};

void ClearRegisters(size_t first, size_t last) {
    for (size_t j = first; j <= last; ++j) {
        AddUndoRecord(RegisterRecord(j));
        StoReg[j] = 0.0;
        Nj[j] = 1;
    }
}

void ClearStack(size_t first) {
    for (size_t i = first; i < kStackSize; ++i) {
        AddUndoRecord(StackRecord(i));
        Stk[i] = 0.0;
    }
}

void ClearFinancial() {
    for (const char* name : kFinNames) AddUndoRecord(FinRecord(name));
    Fin->ClearTvmData();
}

// The steps the three clears share. Only a program running the same clear on
// two lines in a row reaches a repeated press: from the keyboard the f prefix
// stands in LastFn, so clearing twice records the zeros of the first clear.
void ClearKey(const char* code, void (*clearSlots)(), const std::string& label, bool showX) {
    UndoStack.clear();
    OpStack.clear();
    if (LastFn == code) {
        EndOfEditing();
    } else {
        clearSlots();
        EndOfEditing();
        LastFn = code;
        bUndo = true;
    }
    Global_Methods::PrintRow(label, showX ? Global_Methods::Display(Stk[1]) : "");
}

}  // namespace

void Key4232() {
    ClearKey(
        "42|32",
        [] {
            ClearRegisters(1, 6);
            ClearStack(1);
        },
        "Clear [ \u2211 ]", true);
}

void Key4234() {
    Global_Methods::PrintPendingEntry();
    ClearKey("42|34", ClearFinancial, "Clear [ FIN ]", false);
}

void Key4235() {
    ClearKey(
        "42|35",
        [] {
            ClearRegisters(0, kRegisters - 1);
            ClearStack(0);
            ClearFinancial();
        },
        "Clear [ REG ]", true);
}

}  // namespace Calculator
