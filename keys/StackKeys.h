#pragma once

namespace Calculator {

void Key35();  // CLx

}  // namespace Calculator
