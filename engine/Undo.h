#pragma once
#include <string>

namespace Calculator {

// The newest records kept; older ones fall off, so an endless program loop
// that clears X cannot grow the list without bound.
inline constexpr size_t kUndoLimit = 10000;

// Appends one undo record ("STK|", "REG|", "FIN|", "PRG|" or "DEL|" record).
void AddUndoRecord(const std::string& record);

}  // namespace Calculator
