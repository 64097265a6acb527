#pragma once
// Two-variable statistics on the sums kept in R1 to R6: n, Σx, Σx², Σy, Σy²,
// Σxy.

namespace Calculator {

void Key49();    // Σ+
void Key4349();  // Σ−
void Key430();   // x̄, ȳ
void Key431();   // x̂ for y = X, with r
void Key432();   // ŷ for x = X, with r
void Key436();   // weighted mean
void Key4348();  // sx, sy

}  // namespace Calculator
