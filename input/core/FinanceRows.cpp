// Keys 10 to 16: divide (undo under g, a register-arithmetic prefix under
// STO and RCL), the five financial keys with their f, g, STO, RCL and
// register-arithmetic meanings, and CHS.

#include <array>

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/Undo.h"
#include "finance/CashFlowKeys.h"
#include "finance/DateKeys.h"
#include "finance/TvmKeys.h"
#include "input/core/KeyRows.h"
#include "keys/ArithKeys.h"
#include "keys/MathKeys.h"
#include "keys/RecallArith.h"
#include "keys/RecallG.h"
#include "keys/RegisterArith.h"
#include "keys/StorageKeys.h"

namespace Dispatcher {

namespace {

using FiveOps = std::array<Op, 5>;  // n, i, PV, PMT, FV

// Spoken phrases of one financial key: unshifted, under f and under g.
struct FinanceKeyNames {
    const char* plain;
    const char* f;
    const char* g;
};

// Indexed by key code minus 11, like every FiveOps array here: n, i, PV, PMT, FV.
const std::array<FinanceKeyNames, 5> kPhrases = {{
    {"Number of periods", "Amort", "12 times"},
    {"Interest rate", "Simple interest", "12 divide"},
    {"Present Value", "Net Present Value", "Initial Cash Flow"},
    {"Payment", "Round", "Cash Flow"},
    {"Future Value", "Internal Rate of Return", "Cash Flow Repetition"},
}};

// The unshifted operations; the f and g arrays below keep the same order.
const FiveOps kPlain = {Calculator::Key11, Calculator::Key12, Calculator::Key13, Calculator::Key14,
                        Calculator::Key15};
const FiveOps kF = {Calculator::Key4211, Calculator::Key4212, Calculator::Key4213, Calculator::Key4214,
                    Calculator::Key4215};
const FiveOps kG = {Calculator::Key4311, Calculator::Key4312, Calculator::Key4313, Calculator::Key4314,
                    Calculator::Key4315};

// One register-arithmetic prefix state and the five operations it selects, one per financial key.
struct StateOps {
    const char* state;
    FiveOps ops;
};

// Exact register-arithmetic states; plain STO and STO . store, plain RCL
// and RCL . recall.
const std::array<StateOps, 5> kSto = {{
    {"44|10", {Calculator::Key441011, Calculator::Key441012, Calculator::Key441013, Calculator::Key441014,
               Calculator::Key441015}},
    {"44|20", {Calculator::Key442011, Calculator::Key442012, Calculator::Key442013, Calculator::Key442014,
               Calculator::Key442015}},
    {"44|21", {Calculator::Key442111, Calculator::Key442112, Calculator::Key442113, Calculator::Key442114,
               Calculator::Key442115}},
    {"44|30", {Calculator::Key443011, Calculator::Key443012, Calculator::Key443013, Calculator::Key443014,
               Calculator::Key443015}},
    {"44|40", {Calculator::Key444011, Calculator::Key444012, Calculator::Key444013, Calculator::Key444014,
               Calculator::Key444015}},
}};
// Any STO state that matches no row of kSto falls back to these.
const FiveOps kStoPlain = {Calculator::Key4411, Calculator::Key4412, Calculator::Key4413, Calculator::Key4414,
                           Calculator::Key4415};

// RCL has one exact state more than STO: "45|43", RCL g, with its own five operations.
const std::array<StateOps, 6> kRcl = {{
    {"45|10", {Calculator::Key451011, Calculator::Key451012, Calculator::Key451013, Calculator::Key451014,
               Calculator::Key451015}},
    {"45|20", {Calculator::Key452011, Calculator::Key452012, Calculator::Key452013, Calculator::Key452014,
               Calculator::Key452015}},
    {"45|21", {Calculator::Key452111, Calculator::Key452112, Calculator::Key452113, Calculator::Key452114,
               Calculator::Key452115}},
    {"45|30", {Calculator::Key453011, Calculator::Key453012, Calculator::Key453013, Calculator::Key453014,
               Calculator::Key453015}},
    {"45|40", {Calculator::Key454011, Calculator::Key454012, Calculator::Key454013, Calculator::Key454014,
               Calculator::Key454015}},
    {"45|43", {Calculator::Key454311, Calculator::Key454312, Calculator::Key454313, Calculator::Key454314,
               Calculator::Key454315}},
}};
const FiveOps kRclPlain = {Calculator::Key4511, Calculator::Key4512, Calculator::Key4513, Calculator::Key4514,
                           Calculator::Key4515};

// Returns the first row whose state equals LastFn exactly; the states are distinct, so at most one
// row can match. The template lets the five-row STO table and the six-row RCL table share it.
template <size_t N>
const FiveOps& ByState(const std::array<StateOps, N>& table, const FiveOps& plain) {
    for (const auto& row : table)
        if (Is(row.state)) return row.ops;
    return plain;
}

// Under STO or RCL nothing runs and nothing is recorded yet: Pending sets LastFn to "44|10" or
// "45|10", so the next key (a digit or a financial key) finds that exact state in its table.
void Divide() {
    if (Is("43")) {
        Say("Undo");
        Act(Calculator::Key4310);
    } else if (InSto()) {
        Say("Divide");
        Pending("44|10", "STO÷_");
    } else if (InRcl()) {
        Say("Divide");
        Pending("45|10", "RCL÷_");
    } else {
        Say("Divide");
        // Plain divide is an ordinary step: recorded as "10" in program mode, run otherwise.
        Step(Calculator::Key10, "10");
    }
}

void FinancialRegister(int64_t code) {
    // Only codes 11..15 reach here, so k is 0..4. Example: PMT, code 14, gives k = 3, the phrase
    // "Payment" and Key14, recorded as "14" in program mode.
    const size_t k = static_cast<size_t>(code - 11);
    const std::string text = KeyText(code);
    const FinanceKeyNames& say = kPhrases[k];
    if (Is("42")) {
        Say(say.f);
        Step(kF[k], "42|" + text);
    } else if (Is("43")) {
        Say(say.g);
        Step(kG[k], "43|" + text);
    } else if (InSto() || InRcl()) {
        // The key names its register itself: no digit is collected.
        Say(say.plain);
        // Example: after STO ÷ (LastFn "44|10"), PMT selects Key441014 and in program mode records
        // "44|10|14"; after plain STO ("44") it falls back to Key4414.
        const FiveOps& ops = InSto() ? ByState(kSto, kStoPlain) : ByState(kRcl, kRclPlain);
        Step(ops[k], Calculator::LastFn + "|" + text);
    } else {
        Say(say.plain);
        Step(kPlain[k], text);
    }
}

void ChangeSign() {
    if (Is("42")) {
        Say("Reverse Polish Notation Mode");
        Step(Calculator::Key4216, "42|16");
    } else if (Is("43")) {
        Say("Date");
        Step(Calculator::Key4316, "43|16");
    } else {
        // CHS does not look at STO, RCL or GTO: whether they survive is the
        // sign change's own business.
        Say("Change sign");
        Step(Calculator::Key16, "16");
    }
}

}  // namespace

// Entry for codes 10 to 16; every code other than 10 and 16 goes to FinancialRegister.
void FinanceKey(int64_t code) {
    if (code == 10)
        Divide();
    else if (code == 16)
        ChangeSign();
    else
        FinancialRegister(code);
}

}  // namespace Dispatcher
