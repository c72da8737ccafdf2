// SPDX-License-Identifier: GPL-3.0-or-later
// Simula: plans one trip in closed form, then runs it in simulated time on the track.
#pragma once

#include "simulation/shuttle_plan.h"
#include "simulation/time_stepped_run.h"

namespace carovana {

// PlanTrip, then RunTrip. The returned working state is for callers that report figures; the
// window ignores it.
WorkingState Simula(RunState& state, Track& track, RunDisplay& display,
                    const RunListeners& listeners = RunListeners::None());

}  // namespace carovana
