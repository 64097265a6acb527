// Time-value-of-money solves as a key press runs them: the i search on a
// 30-year monthly loan (its bisection always runs to the iteration limit), the
// closed-form solves, and amortization per period (which bounds f AMORT).

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "engine/TvmBrain.h"

namespace {

void Loan(TvmBrain& f) {
    Global_Variables::bError = false;
    Settings_Vars::bDecPer = false;
    Settings_Vars::nDecs = 2;
    f = TvmBrain{};
    f.N = 360;
    f.xI = 0.5;
    f.PV = 100000;
    f.PMT = -599.55;
    f.FV = 0;
}

// Argument 1: the same loan with an odd first period of half a month,
// compounded, where the residual takes a second power per step.
void BM_SolveI_360(benchmark::State& state) {
    TvmBrain f;
    Loan(f);
    if (state.range(0) == 1) {
        f.N = 360.5;
        f.Odd = true;
    }
    for (auto _ : state) {
        f.xI = 0;
        f.CalcI();
        benchmark::DoNotOptimize(f.xI);
    }
    if (Global_Variables::bError) state.SkipWithError("i solve failed");
}
BENCHMARK(BM_SolveI_360)->ArgName("oddCompound")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

template <void (TvmBrain::*Solve)()>
void BM_Solve(benchmark::State& state) {
    TvmBrain f;
    Loan(f);
    const TvmBrain start = f;
    for (auto _ : state) {
        f = start;
        (f.*Solve)();
        benchmark::DoNotOptimize(f);
    }
    if (Global_Variables::bError) state.SkipWithError("solve failed");
}
BENCHMARK(BM_Solve<&TvmBrain::CalcPV>)->Name("BM_SolvePV_360");
BENCHMARK(BM_Solve<&TvmBrain::CalcPMT>)->Name("BM_SolvePMT_360");
BENCHMARK(BM_Solve<&TvmBrain::CalcFV>)->Name("BM_SolveFV_360");
BENCHMARK(BM_Solve<&TvmBrain::CalcN>)->Name("BM_SolveN_360");

// Amortization cost per period, at an ordinary balance and at balances with
// many integer digits (the rounding works on decimal digits, so the largest
// balances are the slowest). The argument is the balance's power of ten.
void BM_AmortPeriods(benchmark::State& state) {
    TvmBrain f;
    Loan(f);
    const double scale = std::pow(10.0, static_cast<double>(state.range(0)));
    f.PV *= scale;
    f.PMT *= scale;
    const int64_t periods = 10000;
    for (auto _ : state) {
        f.Amort(0, periods);
        benchmark::DoNotOptimize(f.xBalance);
    }
    state.SetItemsProcessed(state.iterations() * periods);
}
BENCHMARK(BM_AmortPeriods)->Arg(0)->Arg(10)->Arg(295)->Unit(benchmark::kMillisecond);

}  // namespace
