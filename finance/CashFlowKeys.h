#pragma once
// The cash-flow keys: CFo, CFj and Nj enter the flows into the storage
// registers with their repeat counts, NPV and IRR evaluate them.

#include <cstddef>
#include <optional>

namespace Calculator {

void Key4213();  // f NPV: present value at i into X and PV
void Key4215();  // f IRR: internal rate of return into X and i
void Key4313();  // g CFo: R0 := X, its count 1, n := 0
void Key4314();  // g CFj: R(n + 1) := X, its count 1, n := n + 1
void Key4315();  // g Nj: the count of flow n := X

// The tests on a cash-flow index held in n: below 0, not whole, above
// `highest`. All are made, each failing one setting bError and its detail, so
// the detail of the last failing test stays. The index when all passed.
std::optional<size_t> FlowIndex(double n, double highest);

}  // namespace Calculator
