// SPDX-License-Identifier: GPL-3.0-or-later
// ReplayOfValidated: the replay of a trip known only by its validated speeds, for the tests and
// the benchmark; the window always has a run's start at hand and makes its replay from that.
#pragma once

#include "simulation/run_state.h"
#include "simulation/shuttle_plan.h"
#include "simulation/silent_display.h"
#include "simulation/trip_replay.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana::testing {

// Plans the trip on copies with a display that shows nothing, as a run's start would, and replays
// it from there; startTrack is the track as the run finds it.
inline TripReplay ReplayOfValidated(const RunState& validated, int pathLength, const Track& startTrack) {
    RunState planned = validated;
    Track track(startTrack);
    SilentDisplay silent(pathLength);
    const WorkingState start = PlanTrip(planned, track, silent);
    return TripReplay(planned, start, track);
}

}  // namespace carovana::testing
