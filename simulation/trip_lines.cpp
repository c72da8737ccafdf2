// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/trip_lines.h"

#include <algorithm>

#include "simulation/run_state.h"

namespace carovana {

// A participant with n points gets n - 1 segments. One with fewer than two still gets an empty
// list, so that participant i stays at index i - 1.
TripLines PlanLines(const Schedule& plan) {
    TripLines lines;
    for (const ParticipantLine& p : plan.participants) {
        std::vector<TripSegment> segments;
        for (std::size_t k = 1; k < p.points.size(); ++k) {
            // A group member rides from his pick-up (point 1) to his drop-off (point 2).
            segments.push_back({p.points[k - 1], p.points[k], p.inGroup && k == 2});
        }
        lines.participants.push_back(std::move(segments));
    }
    lines.motorbike = plan.motorbike;
    return lines;
}

namespace {

// Where someone moving from `from` at speed (km/h, negative backwards) stands at hours, kept
// within the path.
TripPoint MovedOn(const TripPoint& from, double speed, double hours, double length) {
    // From 30 km at hour 1, a speed of -100 gives 20 km at hour 1.1; by hour 1.5 it would be -20
    // km, which is cut to 0.
    const double km = std::clamp(from.km + speed * (hours - from.hours), 0.0, length);
    return {hours, km};
}

struct Walker {
    TripPoint last;
    bool riding = false;
    bool arrived = false;
    std::vector<TripSegment> segments;

    // The segment takes the riding flag as it stands, so an event must call this before it changes
    // the flag.
    void moveTo(const TripPoint& point) {
        segments.push_back({last, point, riding});
        last = point;
    }
};

}  // namespace

// Goes through the events once, extending the walker and the motorbike each one concerns, then
// draws the stretches still open at hours. The events must be in time order, since the first later
// one ends the loop, and speeds needs an entry for every participant.
TripLines RunLines(const Schedule& plan, const std::vector<double>& speeds, std::span<const RunEvent> events,
                   double hours) {
    const double L = plan.lengthKm;
    std::vector<Walker> walkers(plan.participants.size());
    TripPoint bike{0, 0};
    double bikeSpeed = kMotoSpeed;
    TripLines lines;
    lines.motorbike.push_back(bike);
    for (const RunEvent& e : events) {
        if (e.hours > hours) break;
        // A step the run took untested can carry a position slightly past the end of the path.
        const TripPoint at{e.hours, std::min(e.km, L)};
        // A turn names the member to be fetched, who is still walking, so it must leave his walker
        // untouched.
        if (e.kind == RunEvent::Kind::Turn) {
            bike = at;
            lines.motorbike.push_back(bike);
            bikeSpeed = -kMotoSpeed;
            continue;
        }
        Walker& w = walkers[static_cast<std::size_t>(e.participant - 1)];
        // An event at the time and place where he already stands, such as a pick-up at the very
        // start, adds no empty segment.
        if (at.hours > w.last.hours || at.km != w.last.km) w.moveTo(at);
        switch (e.kind) {
            case RunEvent::Kind::PickUp:
                w.riding = true;
                // The motorbike meets its rider where he has walked to.
                if (at.hours > bike.hours) lines.motorbike.push_back(at);
                bike = at;
                bikeSpeed = kMotoSpeed;
                break;
            case RunEvent::Kind::DropOff:
                w.riding = false;
                if (at.hours > bike.hours) lines.motorbike.push_back(at);
                bike = at;
                break;
            case RunEvent::Kind::Arrival: w.arrived = true; break;
            case RunEvent::Kind::Turn: break;
        }
    }
    for (std::size_t k = 0; k < walkers.size(); ++k) {
        Walker& w = walkers[k];
        // Someone last seen at 10 km at hour 0.5, walking at 5 km/h, gets a stretch to 11 km when
        // hours is 0.7.
        if (!w.arrived && hours > w.last.hours) {
            w.moveTo(MovedOn(w.last, w.riding ? kMotoSpeed : speeds[k], hours, L));
        }
        lines.participants.push_back(std::move(w.segments));
    }
    // A motorbike already at the end of the path stays there and gets no further point.
    if (hours > bike.hours && bike.km < L) lines.motorbike.push_back(MovedOn(bike, bikeSpeed, hours, L));
    return lines;
}

}  // namespace carovana
