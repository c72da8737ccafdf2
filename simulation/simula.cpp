// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/simula.h"

namespace carovana {

// onPlanned gets the working state by reference before RunTrip reads it, so whatever it changes
// there goes into the run.
WorkingState Simula(RunState& state, Track& track, RunDisplay& display, const RunListeners& listeners,
                    const OnPlanned& onPlanned) {
    WorkingState work = PlanTrip(state, track, display);
    if (onPlanned) onPlanned(work);
    RunTrip(work, state, track, display, listeners);
    return work;
}

}  // namespace carovana
