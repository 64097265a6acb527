#include "input/core/Dispatcher.h"

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "input/core/KeyCodes.h"

namespace Dispatcher {

// A first road through the keys: digits, point, CHS, EEX and the prefixes.
// The full table of every key under every prefix replaces it.
void kbdDown(int64_t keyIndex) {
    auto code = KeyCodes::CodeOf(keyIndex);
    if (!code) {
        Global_Methods::PlaySound(-1);
        return;
    }
    Global_Methods::PlaySound(0);
    if (*code <= 9)
        Calculator::Key0_9(*code);
    else if (*code == 48)
        Calculator::Key48();
    else if (*code == 16)
        Calculator::Key16();
    else if (*code == 26)
        Calculator::Key26();
    else if (*code == 42)
        Calculator::Key42();
    else if (*code == 43)
        Calculator::Key43();
}

void kbdUp(int64_t keyIndex) {
    (void)keyIndex;
    enginePort().UpdateDisplay();
    if (Global_Variables::bError) Global_Methods::ShowErrorMessage();
}

}  // namespace Dispatcher
