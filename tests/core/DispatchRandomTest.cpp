// A long seeded run of random keys, all 39 of them, with the settings that
// change what keys do switched now and then: nothing may crash or leave a
// value the calculator could not show or save. How long a key takes is
// core_bench's to measure.

#include <cmath>
#include <random>
#include <string>

#include "engine/Program.h"
#include "engine/Undo.h"
#include "tests/core/KeyPress.h"

namespace {

using namespace Calculator;

// A million keys take a few seconds even in the sanitizer build.
constexpr int64_t kKeys = 1'000'000;

// Keeps nothing: a million keys print far too many rows to hold.
class CountingPort : public EnginePort {
public:
    int64_t rows = 0, alerts = 0, spoken = 0, steps = 0;
    void PrintKey(const std::string&, const std::string&) override { ++rows; }
    void SetRSTimer(TimerMode mode) override {
        if (mode != TimerMode::Off) ++steps;
        EnginePort::SetRSTimer(mode);
    }
    void ShowAlert(const std::string&) override { ++alerts; }
    void Speak(const std::string&) override { ++spoken; }
};

std::string Broken(int64_t n) {
    auto finite = [](double v) { return std::isfinite(v); };
    std::string why;
    for (size_t i = 0; i < Stk.size(); ++i)
        if (!finite(Stk[i])) why += " Stk[" + std::to_string(i) + "]";
    for (size_t i = 0; i < StoReg.size(); ++i)
        if (!finite(StoReg[i])) why += " R" + std::to_string(i);
    for (double v : {Fin->N, Fin->xI, Fin->PV, Fin->PMT, Fin->FV})
        if (!finite(v)) why += " financial register";
    if (prgLine < -1 || prgLine > 1000) why += " prgLine " + std::to_string(prgLine);
    if (UndoStack.size() > kUndoLimit) why += " undo list " + std::to_string(UndoStack.size());
    if (Settings_Vars::iDspBrth < 0 || Settings_Vars::iDspBrth > 9) why += " brightness";
    if (Settings_Vars::nDigits != 10) why += " digit count";
    if (Settings_Vars::nDecs < 0 || Settings_Vars::nDecs > 9) why += " decimals";
    return why.empty() ? why : "after key " + std::to_string(n) + ":" + why;
}

TEST_F(KeyTest, RandomKeysKeepTheCalculatorSound) {
    CountingPort quiet;
    installEnginePort(&quiet);
    std::mt19937_64 rng(20240917);
    std::uniform_int_distribution<int64_t> key(0, 38);
    std::uniform_int_distribution<int> chance(0, 9999);

    for (int64_t n = 0; n < kKeys; ++n) {
        // A quarter of the run in each combination of printing and entry
        // mode; within it the rarer settings come and go.
        if (n % (kKeys / 4) == 0) {
            const int64_t quarter = n / (kKeys / 4);
            Global_Variables::bPrint = quarter % 2 == 1;
            Settings_Vars::bALG = quarter >= 2;
        }
        const int roll = chance(rng);
        if (roll < 5) Settings_Vars::bDelDigit = !Settings_Vars::bDelDigit;
        else if (roll < 8) Settings_Vars::bSpeak = !Settings_Vars::bSpeak;
        else if (roll < 10) Settings_Vars::bOnKeyQuit = !Settings_Vars::bOnKeyQuit;
        else if (roll < 12) Global_Variables::bPrint = !Global_Variables::bPrint;

        const int64_t index = key(rng);
        Dispatcher::kbdDown(index);
        // Now and then a held key is let go over another key.
        Dispatcher::kbdUp(roll < 40 ? key(rng) : index);
        // A started program runs a step per key, and pauses end, as if the
        // timers ticked between the keys.
        if (quiet.RSTimerMode() != TimerMode::Off) RSTimer_Action();
        if (quiet.PSETimerMode() != TimerMode::Off && roll % 2 == 0) PSETimer_Action();
        const std::string broken = Broken(n);
        ASSERT_TRUE(broken.empty()) << broken;
    }
    EXPECT_GT(quiet.rows, 0);
    EXPECT_GT(quiet.steps, 0);
    installEnginePort(&port);
}

}  // namespace
