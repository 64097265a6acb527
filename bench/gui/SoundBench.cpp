// What a sound costs the key that plays it: readying the sounds (the sound
// server's connection opened and the eight samples handed to it, as a run
// does once, after its first paint) and playing a click from the server's
// cache. Needs a sound server; without one both are skipped.

#include <benchmark/benchmark.h>

#include "resources/RunKeeper.h"
#include "resources/SoundBank.h"

namespace {

void BM_SoundsReadied(benchmark::State& state) {
    for (auto _ : state) {
        {
            // A run of its own each time: a run readies its sounds once.
            RunKeeper run;
            SoundBank::Prepare();
            if (!SoundBank::Available()) {
                state.SkipWithError("no sound server");
                return;
            }
            state.PauseTiming();  // closing the connection is the end of a run's
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundsReadied)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ClickPlayed(benchmark::State& state) {
    SoundBank::Prepare();
    if (!SoundBank::Available()) {
        state.SkipWithError("no sound server");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(SoundBank::Play(QStringLiteral("Click"), 100));
}
BENCHMARK(BM_ClickPlayed)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
