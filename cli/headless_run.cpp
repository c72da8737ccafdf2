// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/headless_run.h"

#include "cli/speed_validation.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"

namespace carovana::cli {

// Carries out one run from options to result, where the defaults and the track must be ready
// before ValidateSpeeds receives them, the event log must be registered before Simula starts, and
// a given seed replaces the clock as the random source's start.
std::unique_ptr<HeadlessRun> RunHeadless(const Options& options) {
    auto run = std::make_unique<HeadlessRun>(options.lengthKm);
    SetLoadDefaults(run->state);
    run->track.BuildTrack();
    RandomSource random = options.seed ? RandomSource(*options.seed) : RandomSource::FromClock();
    ValidateSpeeds(options, run->state, run->track, random);
    RunListeners listeners;
    listeners.add(run->events, false);
    run->work = Simula(run->state, run->track, run->display, listeners);
    return run;
}

}  // namespace carovana::cli
