// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's scene of a case's plan, as the window shows it after "Convalida" and "Via":
// planned on copies with a display that shows nothing.
#pragma once

#include <vector>

#include "diagram/space_time_diagram.h"
#include "simulation/fake_display.h"
#include "simulation/shuttle_plan.h"
#include "simulation/silent_display.h"

namespace carovana::testing {

// speeds ascending, as validation leaves them.
inline DiagramScene PlannedSceneOf(const std::vector<double>& speeds, int lengthKm) {
    RunState state = ValidatedState(speeds);
    Track track = BuiltTrack();
    SilentDisplay silent(lengthKm);
    const WorkingState plan = PlanTrip(state, track, silent);
    return PlannedScene(state, plan);
}

}  // namespace carovana::testing
