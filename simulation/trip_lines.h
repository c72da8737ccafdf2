// SPDX-License-Identifier: GPL-3.0-or-later
// TripLines: a trip as segments of time against distance, for the plan (from its schedule) or for a
// run up to a moment (from its events): as many segments as events, however many passes it took.
#pragma once

#include <span>
#include <vector>

#include "simulation/run_listener.h"
#include "simulation/schedule.h"

namespace carovana {

struct TripSegment {
    TripPoint from;
    TripPoint to;
    bool riding = false;  // on the motorbike; otherwise on foot
};

struct TripLines {
    std::vector<std::vector<TripSegment>> participants;  // participant i at index i - 1
    std::vector<TripPoint> motorbike;                    // its zigzag, start to end
};

TripLines PlanLines(const Schedule& plan);

// The run as its events have it up to hours: between two events each participant walks at his
// speed or rides at the motorbike's, and the motorbike rides with its rider or back to the next;
// events after hours are left out. speeds[i - 1] is participant i's.
TripLines RunLines(const Schedule& plan, const std::vector<double>& speeds, std::span<const RunEvent> events,
                   double hours);

}  // namespace carovana
