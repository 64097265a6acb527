#include "keys/StackKeys.h"

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"

namespace Calculator {

// CLx in its plainest form; the stack keys build it out fully.
void Key35() {
    Global_Methods::PrintPendingEntry();
    Stk[1] = 0.0;
    EndOfEditing();
    bLift = false;
}

}  // namespace Calculator
