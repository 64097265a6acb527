#pragma once
// RCL g: recalls what the g function of n, i, PV, PMT and FV works with, and
// RCL g R/S solves the internal rate of return from a start guess in X.

namespace Calculator {

void Key454311();  // RCL g 12x: n ÷ 12
void Key454312();  // RCL g 12÷: i × 12
void Key454313();  // RCL g CFo: R0
void Key454314();  // RCL g CFj: flow n, then n counts down by one
void Key454315();  // RCL g Nj: the count of flow n
void Key454331();  // RCL g R/S: rate of return from the guess in X, into X and i

}  // namespace Calculator
