#pragma once
// The time-value-of-money keys: the five register keys, which store X or,
// right after another key of this family, solve; the payment-mode keys; the
// monthly scaling keys; and the amortization and simple-interest keys.

namespace Calculator {

void Key11();    // n
void Key12();    // i
void Key13();    // PV
void Key14();    // PMT
void Key15();    // FV
void Key437();   // g BEG
void Key438();   // g END
void Key4311();  // g 12x
void Key4312();  // g 12÷

void Key4211();  // f AMORT
void Key4212();  // f INT

}  // namespace Calculator
