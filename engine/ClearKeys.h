#pragma once
// CLEAR Σ, CLEAR FIN and CLEAR REG: each records what it clears, so the Undo
// key can bring it back.

namespace Calculator {

void Key4232();  // CLEAR Σ
void Key4234();  // CLEAR FIN
void Key4235();  // CLEAR REG

}  // namespace Calculator
