// A key press as the face delivers it: kbdDown and kbdUp through a port that
// draws nothing. The non-solving keys must stay well under 5 µs.

#include <benchmark/benchmark.h>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"
#include "input/core/Dispatcher.h"
#include "input/core/KeyCodes.h"

namespace {

int64_t Index(int64_t code) { return *KeyCodes::IndexOf(code); }

void Fresh() {
    installEnginePort(nullptr);
    Global_Variables::Reset();
    Settings_Vars::InitSettings();
    Calculator::ResetProcessState();
    Calculator::InitMemory();
    Calculator::EndOfEditing();
}

void Press(int64_t index) {
    Dispatcher::kbdDown(index);
    Dispatcher::kbdUp(index);
}

// A digit key during a number entry; the entry starts again before it fills.
void BM_DigitKey(benchmark::State& state) {
    Fresh();
    const int64_t seven = Index(7);
    int n = 0;
    for (auto _ : state) {
        Press(seven);
        // Pausing the clock would cost more than the key: ending the entry
        // by hand costs next to nothing.
        if (++n == 8) {
            Calculator::bEdit = false;
            n = 0;
        }
    }
}

// + on two numbers in the stack.
void BM_PlusKey(benchmark::State& state) {
    Fresh();
    const int64_t plus = Index(40);
    Calculator::Stk = {0, 1.25, 2.5, 3.75, 5};
    for (auto _ : state) {
        Press(plus);
        Calculator::Stk = {0, 1.25, 2.5, 3.75, 5};
    }
}

// A payment solved from n, i and PV: 360 periods at 0.5 % on 200,000.
void BM_TvmSolveKey(benchmark::State& state) {
    Fresh();
    const int64_t pmt = Index(14);
    for (auto _ : state) {
        Calculator::Fin->N = 360;
        Calculator::Fin->xI = 0.5;
        Calculator::Fin->PV = 200000;
        Calculator::Fin->FV = 0;
        Calculator::LastFn = "TVM";
        Press(pmt);
    }
}

// The rate solved from n, PV and PMT: the iterative search.
void BM_TvmRateSolveKey(benchmark::State& state) {
    Fresh();
    const int64_t i = Index(12);
    for (auto _ : state) {
        Calculator::Fin->N = 360;
        Calculator::Fin->PV = 200000;
        Calculator::Fin->PMT = -1199.10;
        Calculator::Fin->FV = 0;
        Calculator::LastFn = "TVM";
        Press(i);
    }
}

BENCHMARK(BM_DigitKey);
BENCHMARK(BM_PlusKey);
BENCHMARK(BM_TvmSolveKey);
BENCHMARK(BM_TvmRateSolveKey);

}  // namespace
