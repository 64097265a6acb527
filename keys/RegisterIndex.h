#pragma once
// Turning the operand of a register key into a register number. The operand
// text may come from a program line or a memory file, so the number stays a
// double until it has been found in range; only then is it cast.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Calculator {

// Val of the operand, plus `offset` (10 for the point forms), truncated toward
// zero. Still a double: it may be huge, infinite or negative.
double OperandIndex(const std::string& operand, double offset = 0.0);

// The register number when `index` lies within lo..hi. Otherwise the error
// triple is set (`title`, "Invalid register index " and the index) and
// nothing is returned.
std::optional<size_t> CheckRegister(double index, int64_t lo, int64_t hi, const std::string& title);

// The index as the refusal message writes it: plain decimal digits for any
// whole number a 64-bit integer holds, the shortest number text beyond that.
std::string IndexText(double index);

// A register number for a tape row, with at least `minDigits` digits
// (R5 as "05" where the row calls for two).
std::string RegisterNumber(size_t r, size_t minDigits);

}  // namespace Calculator
