#pragma once
// What the memory pane's row commands do to the calculator state, apart
// from the menus that offer them. Registers and program lines move with
// their neighbours; nothing here draws, sounds or ends an entry.

#include <cstdint>

namespace RowCommands {

// Storage registers (0..99) with their cash-flow counts.
void InsertRegister(int64_t r);  // r..98 move up, 99 is lost; r := X, count 1
void DeleteRegister(int64_t r);  // r+1..99 move down; 99 := 0, count 1
void ResetRegisters();

// Program lines (1..999 for the line commands).
void InsertLine(int64_t n);  // n..998 move down, 999 is lost; n := ""
void DeleteLine(int64_t n);  // n+1..999 move up; 999 := ""
void ClearLine(int64_t n);
void ResetProgram();  // every line empty, line 0 the entry mode's marker, line 0 current

// The stack. Both rolls leave LAST X alone and set the lift.
void RollUp();    // T to X, X to Y, Y to Z, Z to T
void RollDown();  // X to T, Y to X, Z to Y, T to Z
void ResetStack();  // T, Z, Y, X and LAST X

// n and i together: n x 12 with i / 12, or n / 12 with i x 12, and the lift.
// A result too large for a double changes nothing and gives false.
bool TimesTwelve();
bool DivideByTwelve();
void ResetFinancial();  // BEG and the odd-period mode stay

}  // namespace RowCommands
