// SPDX-License-Identifier: GPL-3.0-or-later
// ShuttlePlan: from the validated speeds and the path length, in closed form, to the group size,
// the predicted time, every participant's three legs and the working state a run starts from.
#pragma once

#include "simulation/run_display.h"
#include "simulation/run_state.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

// Needs a validated state (2 <= NumPart <= 32, Vel ascending in 1..99). Writes Tempo(1), the
// legs and the group's colours, paints the start markers, and leaves Concluso false.
WorkingState PlanTrip(RunState& state, Track& track, RunDisplay& display);

// The group size and Tp alone, from the validated speeds Vel[1..N] and the path length, in the
// very arithmetic of PlanTrip; it writes nothing, so that a sweep can plan many cases a second.
struct GroupPlan {
    int NGruppo = 0;
    double predicted = 0;
};
GroupPlan PlanGroup(const SpeedTable& Vel, int N, int pathLength);

}  // namespace carovana
