#pragma once
// The one-operand math keys on the f and g shifts: RND, n!, x², √x, eˣ, LN,
// FRAC and INTG. They compute on X at once in both entry modes.

namespace Calculator {

void Key4214();  // RND
void Key433();   // n!
void Key4320();  // x²
void Key4321();  // √x
void Key4322();  // eˣ
void Key4323();  // LN
void Key4324();  // FRAC
void Key4325();  // INTG

}  // namespace Calculator
