#pragma once
// The endings the arithmetic and math keys share: where a result goes, which
// tape row it prints and how the key closes.

#include <string>

namespace Calculator {

// -0 is kept as 0, so a result never shows a minus sign on zero.
inline double Tidy(double v) { return v == 0.0 ? 0.0 : v; }

// A two-operand result in RPN: LAST X takes X, the result goes into Y and the
// stack drops onto it; then the result row and the end of the key.
void BinaryResult(double result, const std::string& label);

// A one-operand result: LAST X takes X in RPN only, X takes the result, Y, Z
// and T stay; then the result row and the end of the key.
void UnaryResult(double result, const std::string& label);

// The same, for a result that may lie beyond the double range: such a result
// fails with `title` and stores nothing. Either way the key ends, entry and all.
void BinaryResultInRange(double result, const std::string& label, const std::string& title);
void UnaryResultInRange(double result, const std::string& label, const std::string& title);

// A failed key that still ends the entry in progress.
void FailAndEnd(const std::string& title, const std::string& message);

}  // namespace Calculator
