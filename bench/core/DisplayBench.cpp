// The display text is rebuilt after every key and the memory viewer formats
// a few hundred values per key: both must stay far below a microsecond.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/SettingsVars.h"

namespace {

// Times the number formatting that runs after each key, once as the bare Display call and once
// through DisplayX, which reads the value from Stk[1] and leaves its text in dspLine. Setup resets
// the settings, then picks the display mode from argument 0 and the digit count from argument 1.
// Modes registers the four modes, each with 10 and 16 digits, for eight runs per benchmark. Both
// loops cycle through the fifteen fixed values, so every value recurs every fifteen iterations.
const std::vector<double>& Values() {
    static const std::vector<double> values = {0.0,          1.0,      -1234.5,    0.005,   2.0 / 3.0,
                                               123456789.25, 9.99e99,  -1.5e-120,  42.0,    1e15,
                                               3.14159265,   -0.0001,  2345678.125, 1e-7,   99999.995};
    return values;
}

void Setup(benchmark::State& state) {
    static const char* const modes[] = {"FIX", "SCI", "ENG", "ALL"};
    Settings_Vars::InitSettings();
    Settings_Vars::fixMode = modes[state.range(0)];
    Settings_Vars::nDigits = state.range(1);
}

void BM_Display(benchmark::State& state) {
    Setup(state);
    const auto& values = Values();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Global_Methods::Display(values[i]));
        i = (i + 1) % values.size();
    }
}

void BM_DisplayX(benchmark::State& state) {
    Setup(state);
    const auto& values = Values();
    size_t i = 0;
    for (auto _ : state) {
        Calculator::Stk[1] = values[i];
        Calculator::DisplayX();
        benchmark::DoNotOptimize(Calculator::dspLine);
        i = (i + 1) % values.size();
    }
}

void Modes(benchmark::internal::Benchmark* b) {
    for (int mode = 0; mode < 4; ++mode)
        for (int digits : {10, 16}) b->Args({mode, digits});
    b->ArgNames({"mode", "digits"});
}

BENCHMARK(BM_Display)->Apply(Modes);
BENCHMARK(BM_DisplayX)->Apply(Modes);

}  // namespace
