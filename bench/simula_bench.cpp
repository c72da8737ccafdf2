// Simula headless, with a display that does nothing: the cost of the plan and the run alone.
#include <benchmark/benchmark.h>

#include "simulation/silent_display.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"

namespace {

using namespace carovana;

// 32 participants at one fixed speed, validated as the window does it.
void BM_Simula(benchmark::State& bench, double speed, int length) {
    RunState prepared;
    SetLoadDefaults(prepared);
    prepared.NumPart = kMaxParticipants;
    for (int i = 1; i <= kMaxParticipants; ++i) prepared.Vel[i] = speed;
    ColourRowsBySpeed(prepared);
    Track built;
    built.BuildTrack();

    long passes = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        RunState state = prepared;
        Track track = built;
        SilentDisplay display(length);
        bench.ResumeTiming();
        const WorkingState w = Simula(state, track, display);
        passes = w.passes;
        benchmark::DoNotOptimize(w.Trascorso);
    }
    bench.counters["passes"] = static_cast<double>(passes);
}

BENCHMARK_CAPTURE(BM_Simula, default_32_at_10kmh_10km, 10.0, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Simula, heaviest_32_at_1kmh_10km, 1.0, 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
