#pragma once
// Program memory: the program-line view and program entry.

namespace Calculator {

// Shows the current program line in the display (and prints it while
// printing is on).
void DisplayPrg();

}  // namespace Calculator
