#include "engine/Calculator.h"
#include "engine/Program.h"

namespace Calculator {

// The full program-line view comes with program entry; until then the line's
// code is shown as it is stored.
void DisplayPrg() {
    if (prgLine >= 0 && prgLine < static_cast<int64_t>(kProgramLines))
        dspLine = PrgLst[static_cast<size_t>(prgLine)];
    else
        dspLine.clear();
}

}  // namespace Calculator
