// SPDX-License-Identifier: GPL-3.0-or-later
// TimeSteppedRun: the trip in simulated time, pass by pass, from the plan's working state until
// participant K arrives.
#pragma once

#include "simulation/run_display.h"
#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

// Returns when participant K has arrived, or, for a run that waited under a nested one, when
// Concluso is found true. The listeners hear every phase change and, if they ask, every pass.
void RunTrip(WorkingState& work, RunState& state, Track& track, RunDisplay& display,
             const RunListeners& listeners = RunListeners::None());

}  // namespace carovana
