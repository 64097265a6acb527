#pragma once
// The one calculator state of the process and the operations of the engine
// itself: reset, stack movement, the end of a key operation, number entry and
// the display texts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TvmBrain.h"

namespace Calculator {

inline constexpr size_t kStackSize = 5;
inline constexpr size_t kRegisters = 100;
inline constexpr size_t kProgramLines = 1000;

extern std::array<double, kStackSize> Stk;        // 0 LAST X, 1 X, 2 Y, 3 Z, 4 T
extern std::array<double, kRegisters> StoReg;     // R0..R9, R.0..R.9 = 10..19, R20..R99
extern std::array<int64_t, kRegisters> Nj;        // cash-flow repeat counts
extern std::array<std::string, kProgramLines> PrgLst;
extern int64_t prgLine;
extern std::vector<std::string> OpStack;    // algebraic operands, operators, "(" markers
extern std::vector<std::string> UndoStack;  // undo records, newest last
extern TvmBrain* const Fin;

extern std::string editNum;  // the number being keyed in, always signed
extern std::string dspLine;  // the display text the face draws
extern std::string parVal;   // operand digits of a prefixed key
extern std::string LastFn;   // pending prefix or mark for the next key
extern std::string lblSeq;   // key sequence shown on the face

extern bool bEdit;
extern bool bLift;
extern bool bPending;
extern bool bUndo;
extern bool bPause;
extern bool bPrgMode;
extern bool bPrgRun;
// Set while a fast run executes a slice of steps: nobody sees the display
// then, so EndOfEditing leaves X's display text to the end of the slice.
extern bool bQuietSlice;

// Process-start values of every field (for tests and a fresh start-up).
void ResetProcessState();

void InitMemory();
void LiftStack();
void DropStack();
void EndOfEditing();

// Display texts.
void DisplayX();
void DisplayEdit();

// Number entry.
void Key0_9(int64_t digit);
void Key48();    // decimal point
void Key26();    // EEX
void Key16();    // CHS
void Key4330();  // backspace
void Key42();    // f
void Key43();    // g

// Display modes.
void Key4209();  // FIX n (digit in parVal)
void Key4248();  // SCI
void Key4236();  // PREFIX

}  // namespace Calculator
