// SPDX-License-Identifier: GPL-3.0-or-later
// Simula: plans one trip in closed form, then runs it in simulated time on the track.
#pragma once

#include <functional>

#include "simulation/shuttle_plan.h"
#include "simulation/time_stepped_run.h"

namespace carovana {

// What a caller does with the plan before the run starts: the window keeps it as the latest trip.
using OnPlanned = std::function<void(WorkingState&)>;

// The one way a trip is made and run: PlanTrip, then onPlanned (where given), then RunTrip. The
// returned working state is for callers that report figures. A plan alone, with no run, is
// PlanTrip's.
WorkingState Simula(RunState& state, Track& track, RunDisplay& display,
                    const RunListeners& listeners = RunListeners::None(), const OnPlanned& onPlanned = {});

}  // namespace carovana
