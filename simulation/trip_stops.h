// SPDX-License-Identifier: GPL-3.0-or-later
// TripStops: the moments a user steps between in a trip. Events whose times show as the same time
// text are one stop: the window cannot tell them apart, so one press shows them all at once, at
// the stop's last pass.
#pragma once

#include <span>
#include <vector>

#include "simulation/run_listener.h"

namespace carovana {

// The first and the last event of a stop, in hours.
struct TripStop {
    double first;
    double last;
};

// Whether two times show as one moment: the same TempoStr.
bool ShownAsOneMoment(double a, double b);

// The stops of a trip's events, in order: pick-ups, drop-offs and arrivals (a turn is a
// drop-off's own moment), taken in the order the run told them.
std::vector<TripStop> StopsOf(std::span<const RunEvent> events);

}  // namespace carovana
