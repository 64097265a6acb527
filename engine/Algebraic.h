#pragma once
// Algebraic entry: operators queue their left operand and are carried out
// later, strictly left to right, with parentheses grouping.

#include <string>

namespace Calculator {

void Algebraic(const std::string& op);
void CalcPrevious(bool all);
// The value of a queued operand text, always finite.
double OperandValue(const std::string& text);
void Key4216();  // RPN mode
void Key4226();  // ALG mode

}  // namespace Calculator
