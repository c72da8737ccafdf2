// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/trip_stops.h"

#include <cmath>

#include "simulation/tempo_str.h"

namespace carovana {

bool ShownAsOneMoment(double a, double b) {
    if (a == b) return true;
    // More than a second and a half apart, two times never show as one: no text need be written.
    if (std::abs(a - b) * 3600 > 1.5) return false;
    return TempoStr(a) == TempoStr(b);
}

std::vector<TripStop> StopsOf(std::span<const RunEvent> events) {
    std::vector<TripStop> stops;
    for (const RunEvent& e : events) {
        if (e.kind == RunEvent::Kind::Turn) continue;
        // Times only grow along a trip, so the events of one moment follow each other.
        if (!stops.empty() && ShownAsOneMoment(stops.back().last, e.hours)) {
            stops.back().last = e.hours;
        } else {
            stops.push_back({e.hours, e.hours});
        }
    }
    return stops;
}

}  // namespace carovana
