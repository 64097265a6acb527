#pragma once
// The stack keys: roll down, exchange, clear X, ENTER (equals in algebraic
// mode), LAST X and, in algebraic mode, the two parentheses.

namespace Calculator {

void Key33();    // R↓
void Key34();    // x≷y
void Key35();    // CLx
void Key36();    // ENTER, or = in algebraic mode
void Key4340();  // LSTx
void Key4336();  // LSTx, as a step read from a file
void Key4344();  // (
void Key4345();  // )

}  // namespace Calculator
