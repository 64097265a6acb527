#pragma once
// The arithmetic keys: the five two-operand operators, 1/x and the three
// percentages. In algebraic mode the operators queue instead of computing.

namespace Calculator {

void Key10();  // ÷
void Key20();  // ×
void Key21();  // y^x
void Key30();  // −
void Key40();  // +
void Key22();  // 1/x
void Key23();  // %T
void Key24();  // Δ%
void Key25();  // %

}  // namespace Calculator
