// What a sound costs the key that plays it, and how soon the sounds are
// ready: readying them (the sound thread started, and the server's
// connection opened with the eight samples handed to it, as a run does once,
// after its first paint) and handing a click to the sound thread. Needs a
// sound server; without one both are skipped.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "resources/RunKeeper.h"
#include "resources/SoundBank.h"

namespace {

// Until the sound thread is connected; false when it never is.
bool AwaitConnected() {
    for (int i = 0; i < 100000 && !SoundBank::Available(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(50));
    return SoundBank::Available();
}

// What the GUI thread spends, then the whole time until the server has the
// sounds, on the sound thread.
void BM_SoundsReadied(benchmark::State& state) {
    double onGuiThread = 0;
    for (auto _ : state) {
        {
            // A run of its own each time: a run readies its sounds once.
            RunKeeper run;
            const auto start = std::chrono::steady_clock::now();
            SoundBank::Prepare();
            onGuiThread += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!AwaitConnected()) {
                state.SkipWithError("no sound server");
                return;
            }
            state.PauseTiming();  // closing the connection is the end of a run's
        }
        state.ResumeTiming();
    }
    state.counters["gui_thread_ms"] = benchmark::Counter(onGuiThread / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SoundsReadied)->Unit(benchmark::kMillisecond)->Iterations(20);

// The key's share of a click: handing it to the sound thread. Each click is
// let play out before the next, as a typist's would.
void BM_ClickPlayed(benchmark::State& state) {
    SoundBank::Prepare();
    if (!AwaitConnected()) {
        state.SkipWithError("no sound server");
        return;
    }
    std::atomic<bool> done = false;
    for (auto _ : state) {
        done = false;
        benchmark::DoNotOptimize(SoundBank::Play(QStringLiteral("Click"), 100, [&done](bool) { done = true; }));
        state.PauseTiming();
        while (!done) std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickPlayed)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
