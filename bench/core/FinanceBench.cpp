// The yield search and the depreciation year loop run inside a key handler;
// these measure their worst cases.

#include <benchmark/benchmark.h>

#include "engine/GlobalVariables.h"
#include "finance/BondBrain.h"
#include "finance/DprcBrain.h"

namespace {

void Yield(benchmark::State& state, double settlement, double maturity, double price) {
    for (auto _ : state) {
        Global_Variables::bError = false;
        BondBrain bond(6, price, settlement, maturity, 5, 100, true, false);
        benchmark::DoNotOptimize(bond.Yield());
    }
}

// Seven years, 14 coupons; the search runs all its iterations.
void BM_YieldSevenYears(benchmark::State& state) { Yield(state, 3.012024, 11.152030, 95); }
// The longest bond the calendar holds: about 16,000 coupons a price.
void BM_YieldLongestBond(benchmark::State& state) { Yield(state, 1.012024, 11.159999, 95); }
// No yield exists: the search must end and report it.
void BM_YieldNoSolution(benchmark::State& state) { Yield(state, 3.012024, 11.152030, -10); }

void BM_DepreciationYear998(benchmark::State& state) {
    for (auto _ : state) {
        Global_Variables::bError = false;
        DprcBrain brain;
        brain.xBasis = 1000;
        brain.xSalv = 100;
        brain.iLife = 999;
        brain.iYear = 998;
        brain.xFact = 200;
        brain.Cal_DB();
        benchmark::DoNotOptimize(brain.dDEP);
    }
}

}  // namespace

BENCHMARK(BM_YieldSevenYears);
BENCHMARK(BM_YieldLongestBond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YieldNoSolution);
BENCHMARK(BM_DepreciationYear998);
