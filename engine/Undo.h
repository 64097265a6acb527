#pragma once
// Undo records: an operation about to destroy values saves each of them as a
// short text ("STK|1|5", "REG|3|2.5|1", "FIN|PV|-100", "PRG|7|43|33|005",
// "DEL|+123"), and the Undo key writes them back, newest first.

#include <cstddef>
#include <string>

namespace Calculator {

// The newest records kept; older ones fall off, so an endless program loop
// that clears X cannot grow the list without bound.
inline constexpr size_t kUndoLimit = 10000;

// Appends one undo record ("STK|", "REG|", "FIN|", "PRG|" or "DEL|" record).
void AddUndoRecord(const std::string& record);

// The record of a slot with its current value. Values are invariant number
// text, so they read back the same under any locale.
std::string StackRecord(size_t index);     // 0 LAST X .. 4 T
std::string RegisterRecord(size_t index);  // value and cash-flow count
std::string FinRecord(const std::string& name);  // "N", "I", "PV", "PMT", "FV"
std::string ProgramRecord(size_t line);

// g ÷: writes the records back, newest first; a backspaced entry is restored
// one at a time.
void Key4310();

}  // namespace Calculator
