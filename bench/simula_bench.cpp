// SPDX-License-Identifier: GPL-3.0-or-later
// Simula headless, with a display that does nothing: the cost of the plan and the run alone.
#include <benchmark/benchmark.h>

#include "simulation/silent_display.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"
#include "simulation/trip_replay.h"
#include "tests/support/replay_of_validated.h"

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

// 32 participants at 1 km/h, validated as the window does it: the heaviest trip.
RunState HeaviestValidated() {
    RunState validated;
    SetLoadDefaults(validated);
    validated.NumPart = kMaxParticipants;
    for (int i = 1; i <= kMaxParticipants; ++i) validated.Vel[i] = 1;
    ColourRowsBySpeed(validated);
    return validated;
}

// Showing a moment of the heaviest trip again, at a fraction of its passes; the replay is made once.
void BM_Moment(benchmark::State& bench, double fraction) {
    const RunState validated = HeaviestValidated();
    Track start;
    start.BuildTrack();
    PaintStartMarkers(validated, start);
    const TripReplay replay = testing::ReplayOfValidated(validated, 10, start);
    const long pass = static_cast<long>(fraction * static_cast<double>(replay.passes()));
    for (auto _ : bench) {
        const TripMoment moment = replay.afterPass(pass);
        benchmark::DoNotOptimize(moment.work.Trascorso);
    }
    bench.counters["pass"] = static_cast<double>(pass);
}

BENCHMARK_CAPTURE(BM_Moment, heaviest_start, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Moment, heaviest_middle, 0.5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Moment, heaviest_end, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Moment, heaviest_before_end, 0.999)->Unit(benchmark::kMillisecond);

// Making the replay: the whole heaviest trip once more, keeping a moment at each pass with an event.
void BM_Replay(benchmark::State& bench) {
    const RunState validated = HeaviestValidated();
    Track start;
    start.BuildTrack();
    for (auto _ : bench) {
        const TripReplay replay = testing::ReplayOfValidated(validated, 10, start);
        benchmark::DoNotOptimize(replay.passes());
    }
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
