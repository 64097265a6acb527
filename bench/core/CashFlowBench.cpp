// Present value and rate of return run inside the key handler; these measure
// them with every register holding a flow repeated 99 times (9,900 periods).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "finance/CashFlow.h"

namespace {

using namespace Calculator;

void Fill(double cf0, double first, double second, double rest) {
    InitMemory();
    StoReg.fill(rest);
    Nj.fill(99);
    StoReg[0] = cf0;
    StoReg[1] = first;
    StoReg[2] = second;
    Fin->N = 99;
}

void BM_NpvFullRegisters(benchmark::State& state) {
    Fill(-250000, 100, 200, 300);
    Nj[0] = 1;
    for (auto _ : state) {
        Global_Variables::bError = false;
        benchmark::DoNotOptimize(Global_Methods::cfloNPV(0.5));
    }
}

void Irr(benchmark::State& state, bool expectFailure) {
    for (auto _ : state) {
        Global_Variables::bError = false;
        benchmark::DoNotOptimize(Global_Methods::cfloRateFor(0, 0));
    }
    if (Global_Variables::bError != expectFailure) state.SkipWithError(Global_Variables::errMsg.c_str());
}

// An investment repaid by 99 × 99 returns: an ordinary search.
void BM_IrrFullRegisters(benchmark::State& state) {
    Fill(-250000, 100, 200, 300);
    Nj[0] = 1;
    Irr(state, false);
}

// 100 - 190u + 91u² (u the discount over 99 periods) never reaches zero: the
// search runs all its iterations and reports its best estimate.
void BM_IrrToTheIterationLimit(benchmark::State& state) {
    Fill(100, -190, 91, 1e-6);
    Irr(state, true);
}

// Flows that never change sign: the rate runs off until it leaves a double.
void BM_IrrNoSignChange(benchmark::State& state) {
    Fill(100, 50, 20, 10);
    Irr(state, true);
}

}  // namespace

BENCHMARK(BM_NpvFullRegisters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IrrFullRegisters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IrrToTheIterationLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IrrNoSignChange)->Unit(benchmark::kMillisecond);
