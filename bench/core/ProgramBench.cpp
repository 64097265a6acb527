// A fast run executes steps in slices between timer ticks: how many steps a
// second a tight loop gets through, with tape printing off. Each benchmark
// iteration is one tick, that is one slice.

#include <benchmark/benchmark.h>

#include <initializer_list>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"

namespace {

using namespace Calculator;

void StartEndlessRun(std::initializer_list<const char*> steps) {
    installEnginePort(nullptr);
    Settings_Vars::InitSettings();
    Settings_Vars::bFast = true;
    Global_Variables::Reset();
    InitMemory();
    size_t line = 1;
    for (const char* step : steps) PrgLst[line++] = step;
    prgLine = 1;
    Key31();
}

// Counts in R0 until R0 reaches R1, which is far away:
// 1 STO+0 RCL 0 RCL 1 x<=y? GTO 000 GTO 001, six steps a round.
void BM_FastRunRegisterCounter(benchmark::State& state) {
    StartEndlessRun({"1", "44|40|0", "45|0", "45|1", "43|34", "43|33|000", "43|33|001"});
    StoReg[1] = 1e15;
    const double before = StoReg[0];
    for (auto _ : state) RSTimer_Action();
    const double rounds = StoReg[0] - before;
    state.SetItemsProcessed(static_cast<int64_t>(rounds * 6));
    state.counters["running"] = bPrgRun ? 1 : 0;
    bPrgRun = false;
    RSTimer_Action();
}

// Counts in X up to Y, which is far away: 1 + x<=y? GTO 001, four steps a
// round.
void BM_FastRunCounter(benchmark::State& state) {
    StartEndlessRun({"1", "40", "43|34", "43|33|001"});
    Stk[1] = 0;
    Stk[2] = 1e15;
    for (auto _ : state) RSTimer_Action();
    // A slice may end just after the 1 was keyed; the count is then in Y.
    const double count = prgLine == 2 ? Stk[2] : Stk[1];
    state.SetItemsProcessed(static_cast<int64_t>(count * 4));
    state.counters["running"] = bPrgRun ? 1 : 0;
    bPrgRun = false;
    RSTimer_Action();
}

BENCHMARK(BM_FastRunCounter)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastRunRegisterCounter)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
