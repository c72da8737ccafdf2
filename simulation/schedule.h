// SPDX-License-Identifier: GPL-3.0-or-later
// Schedule: the plan's trip in closed form as lines of time against distance, ready to be drawn
// before the run: every participant's walk, ride and walk, and the motorbike's zigzag.
#pragma once

#include <vector>

#include "simulation/run_state.h"
#include "simulation/working_state.h"

namespace carovana {

// A moment of the trip: time in hours from the start, position in km from the start.
struct TripPoint {
    double hours = 0;
    double km = 0;
};

struct ParticipantLine {
    int participant = 0;
    bool inGroup = false;
    // A group member: start, pick-up, drop-off, arrival (he rides from the second to the third).
    // Anyone else: start and arrival, on foot.
    std::vector<TripPoint> points;
    TripPoint arrival() const { return points.back(); }
};

struct Schedule {
    int lengthKm = 0;
    double predicted = 0;      // Tp, when the group arrives together
    double latestArrival = 0;  // the end of the trip: Tp, or a slower walker outside the group
    std::vector<ParticipantLine> participants;  // 1..N in order
    // From the start with participant 1, to each drop-off and back to the next pick-up, in
    // pick-up order, ending at participant K's drop-off at the finish.
    std::vector<TripPoint> motorbike;
};

// From a plan's working state (PlanTrip's result) and the validated speeds; touches no display.
Schedule PlanSchedule(const WorkingState& plan, const RunState& state);

// Which participants' lines coincide (the same points all along: equal speeds outside the group):
// each participant's key is the first participant of his line, so that coinciding lines are drawn,
// edged and labelled as one.
std::vector<int> CoincidingKeys(const Schedule& plan);

// The plan of the next run, worked out ahead of it on copies, so that nothing shown changes: the
// state as the plan leaves it (its Colore are the run's colours) and the plan's working state.
struct PlanAhead {
    RunState state;
    WorkingState plan;
};
PlanAhead PlanBeforeTheRun(const RunState& validated, int pathLength);

}  // namespace carovana
