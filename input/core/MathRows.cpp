// Keys 20 to 26, 30, 40 and 49: the operators (register-arithmetic prefixes
// under STO and RCL), the f depreciation and bond keys, the g math keys, EEX
// with its f, g and STO meanings, f - and f + for the display brightness, g -
// as backspace, and the statistics key.

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/SettingsVars.h"
#include "finance/BondKeys.h"
#include "finance/DateKeys.h"
#include "finance/DprcKeys.h"
#include "input/core/KeyRows.h"
#include "keys/ArithKeys.h"
#include "keys/MathKeys.h"
#include "keys/StackKeys.h"
#include "keys/StatsKeys.h"
#include "keys/StorageKeys.h"

namespace Dispatcher {

namespace {

// A row of a key that has f and g meanings and no STO or RCL meaning.
struct FGKey {
    const char* fPhrase;
    Op f;
    const char* gPhrase;
    Op g;
    const char* plainPhrase;
    Op plain;
};

void Rows(const FGKey& key, const std::string& text) {
    if (Is("42")) {
        Say(key.fPhrase);
        Step(key.f, "42|" + text);
    } else if (Is("43")) {
        Say(key.gPhrase);
        Step(key.g, "43|" + text);
    } else {
        Say(key.plainPhrase);
        Step(key.plain, text);
    }
}

// An operator key under STO or RCL: the register-arithmetic prefix replaces
// whatever STO or RCL state was pending. Returns false in any other state.
bool RegisterArithmetic(const char* phrase, const char* stoState, const char* stoSeq, const char* rclState,
                        const char* rclSeq) {
    if (InSto()) {
        Say(phrase);
        Pending(stoState, stoSeq);
        return true;
    }
    if (InRcl()) {
        Say(phrase);
        Pending(rclState, rclSeq);
        return true;
    }
    return false;
}

void Times() {
    if (Is("43")) {
        Say("Square");
        Step(Calculator::Key4320, "43|20");
    } else if (!RegisterArithmetic("Times", "44|20", "STOx_", "45|20", "RCLx_")) {
        Say("Times");
        Step(Calculator::Key20, "20");
    }
}

void Power() {
    if (Is("42")) {
        Say("Bond Price");
        Step(Calculator::Key4221, "42|21");
    } else if (Is("43")) {
        Say("Square root");
        Step(Calculator::Key4321, "43|21");
    } else if (!RegisterArithmetic("Power", "44|21", "STO^_", "45|21", "RCL^_")) {
        Say("Power");
        Step(Calculator::Key21, "21");
    }
}

void Exponent() {
    if (Is("42")) {
        Say("Algebraic Mode");
        Step(Calculator::Key4226, "42|26");
    } else if (Is("43")) {
        Say("Number of Days");
        Step(Calculator::Key4326, "43|26");
    } else if (Is("44")) {
        Say("Odd Periods toggle");
        Step(Calculator::Key4426, "44|26");
    } else {
        Say("Exponent");
        Step(Calculator::Key26, "26");
    }
}

void Minus() {
    if (Is("42")) {
        Say("Decrease display brightness");
        Brightness(-1);
    } else if (Is("43") && !Settings_Vars::bDelDigit) {
        // Backspace; in program mode it deletes the current line.
        Say("Delete last digit");
        Act(Calculator::Key4330);
        Calculator::LastFn.clear();
    } else if (Is("43")) {
        Say("Clear Display");
        Step(Calculator::Key35, "35");
    } else if (!RegisterArithmetic("Minus", "44|30", "STO-_", "45|30", "RCL-_")) {
        Say("Minus");
        Step(Calculator::Key30, "30");
    }
}

void Plus() {
    if (Is("42")) {
        Say("Increase display brightness");
        Brightness(+1);
    } else if (Is("43")) {
        Say("Last X");
        Step(Calculator::Key4340, "43|40");
    } else if (!RegisterArithmetic("Plus", "44|40", "STO+_", "45|40", "RCL+_")) {
        Say("Plus");
        Step(Calculator::Key40, "40");
    }
}

void Sum() {
    if (Is("43")) {
        Say("Sum minus");
        Step(Calculator::Key4349, "43|49");
    } else if (Is("45")) {
        Say("Sum");
        Step(Calculator::Key4549, "45|49");
    } else {
        // STO Σ+ is a plain Σ+: the STO is dropped.
        Say("Sum");
        Step(Calculator::Key49, "49");
    }
}

const FGKey kReciprocal = {"Bond Yield to Maturity", Calculator::Key4222, "Exponential",
                           Calculator::Key4322,       "Reciprocal",       Calculator::Key22};
const FGKey kPercentTotal = {"Straight Line Depreciation", Calculator::Key4223, "Natural Logarithm",
                             Calculator::Key4323,           "Percent of Total", Calculator::Key23};
const FGKey kPercentChange = {"Sum of the years digits Depreciation", Calculator::Key4224, "Fractional part",
                              Calculator::Key4324,                     "Percent Change",  Calculator::Key24};
const FGKey kPercent = {"Declining balance Depreciation", Calculator::Key4225, "Integer part",
                        Calculator::Key4325,               "Percent",          Calculator::Key25};

}  // namespace

void MathKey(int64_t code) {
    switch (code) {
        case 20: Times(); break;
        case 21: Power(); break;
        case 22: Rows(kReciprocal, "22"); break;
        case 23: Rows(kPercentTotal, "23"); break;
        case 24: Rows(kPercentChange, "24"); break;
        case 25: Rows(kPercent, "25"); break;
        case 26: Exponent(); break;
        case 30: Minus(); break;
        case 40: Plus(); break;
        case 49: Sum(); break;
        default: break;  // no other key code exists
    }
}

}  // namespace Dispatcher
