// Simula: plans one trip in closed form, then runs it in simulated time on the track.
#pragma once

#include "simulation/run_display.h"
#include "simulation/run_state.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

// Needs a validated state (2 <= NumPart <= 32, Vel ascending in 1..99). Returns when
// participant K has arrived (or, for a run that waited under a nested one, when Concluso is
// found true); the returned working state is for callers that report figures, the window ignores it.
WorkingState Simula(RunState& state, Track& track, RunDisplay& display);

// The two halves, for tests and for callers that want the plan alone.
WorkingState PlanTrip(RunState& state, Track& track, RunDisplay& display);
void RunTrip(WorkingState& w, RunState& state, Track& track, RunDisplay& display);

}  // namespace carovana
