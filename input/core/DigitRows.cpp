// The ten digit keys under every prefix: GTO line digits, FIX, the g
// functions, the register digit of STO and RCL, and plain digit entry.

#include <array>

#include "engine/Calculator.h"
#include "engine/Program.h"
#include "finance/DateKeys.h"
#include "finance/TvmKeys.h"
#include "input/core/KeyRows.h"
#include "keys/MathKeys.h"
#include "keys/RecallArith.h"
#include "keys/RegisterArith.h"
#include "keys/StatsKeys.h"
#include "keys/StorageKeys.h"

namespace Dispatcher {

namespace {

struct GFunction {
    Op op;
    const char* phrase;
};

const std::array<GFunction, 10> kGFunctions = {{
    {Calculator::Key430, "Statistic mean"},
    {Calculator::Key431, "X Estimation"},
    {Calculator::Key432, "Y Estimation"},
    {Calculator::Key433, "Factorial"},
    {Calculator::Key434, "Date format, Day point Month year"},
    {Calculator::Key435, "Date format, Month point Day year"},
    {Calculator::Key436, "Weighted mean"},
    {Calculator::Key437, "Set Begin mode"},
    {Calculator::Key438, "Set End mode"},
    {Calculator::Key439, "Memory."},
}};

struct RegisterOp {
    const char* state;
    Op op;
};

// The exact states first; any other STO state (plain "44") stores, any
// other RCL state ("45" and RCL g "45|43") recalls.
const std::array<RegisterOp, 6> kStoDigit = {{
    {"44|10", Calculator::Key4410},
    {"44|20", Calculator::Key4420},
    {"44|21", Calculator::Key4421},
    {"44|30", Calculator::Key4430},
    {"44|40", Calculator::Key4440},
    {"44|48", Calculator::Key4448},
}};
constexpr Op kStoPlain = Calculator::Key44;

const std::array<RegisterOp, 6> kRclDigit = {{
    {"45|10", Calculator::Key4510},
    {"45|20", Calculator::Key4520},
    {"45|21", Calculator::Key4521},
    {"45|30", Calculator::Key4530},
    {"45|40", Calculator::Key4540},
    {"45|48", Calculator::Key4548},
}};
constexpr Op kRclPlain = Calculator::Key45;

Op ByState(const std::array<RegisterOp, 6>& table, Op plain) {
    for (const auto& row : table)
        if (Is(row.state)) return row.op;
    return plain;
}

// GTO and GTO . take three line digits; the first two only keep the
// sequence pending. Returns true when the third has arrived.
bool CollectLineDigit(const std::string& digit, bool point) {
    auto& digits = Calculator::parVal;
    digits += digit;
    if (digits.size() >= 3) return true;
    const std::string head = point ? "GTO ." : "GTO ";
    Calculator::lblSeq = head + digits + (digits.size() == 1 ? "__" : "_");
    return false;
}

}  // namespace

void DigitKey(int64_t digit) {
    const std::string text = KeyText(digit);
    if (Is("43|33|48")) {
        Say(text);
        // GTO . only moves the current line: it acts at once in both modes.
        if (CollectLineDigit(text, true)) Act(Calculator::Key433348);
    } else if (Is("43|33")) {
        Say(text);
        if (CollectLineDigit(text, false)) Step(Calculator::Key4333, "43|33|" + Calculator::parVal);
    } else if (Is("42")) {
        Say("Set Fix format to " + text + " decimals");
        Calculator::parVal = text;
        Step(Calculator::Key4209, "42|" + text);
    } else if (Is("43")) {
        const GFunction& g = kGFunctions[static_cast<size_t>(digit)];
        Say(g.phrase);
        if (digit == 9) {
            // MEM shows its summary while held and is never a program step.
            Act(g.op);
            ShowWhileHeld();
        } else {
            Step(g.op, "43|" + text);
        }
    } else if (InSto() || InRcl()) {
        Say(text);
        if (Calculator::bPrgMode) {
            Store(Calculator::LastFn + "|" + text);
        } else {
            Calculator::parVal = text;
            Act(InSto() ? ByState(kStoDigit, kStoPlain) : ByState(kRclDigit, kRclPlain));
        }
    } else {
        Say(text);
        if (Calculator::bPrgMode)
            Store(text);
        else
            Calculator::Key0_9(digit);
    }
}

}  // namespace Dispatcher
