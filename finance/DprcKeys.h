#pragma once
// The depreciation keys: the year in X, the basis in PV, the salvage value in
// FV, the life in n and the declining-balance factor in i.

namespace Calculator {

void Key4223();  // f SL
void Key4224();  // f SOYD
void Key4225();  // f DB

}  // namespace Calculator
