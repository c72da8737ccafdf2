// SPDX-License-Identifier: GPL-3.0-or-later
// TripReplay: any moment of a finished or suspended trip shown again exactly. The run is
// deterministic, so the same validated speeds and path give the same passes: the trip is run
// once, headless, keeping a moment at each pass with an event, and a moment between two of them
// is reached by running on from the one before, never from the start.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/trip_stops.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

// The texts a run writes as it goes; the plan's own (Tempo(1), the legs, the colours) stay put.
struct RunTexts {
    std::string elapsed;                              // Tempo(0)
    std::string arrivals;                             // Giunti
    std::array<std::string, kTableSize> impiegato{};  // Impiegato(i)
    bool operator==(const RunTexts&) const = default;
};

// The trip as the run had it after its pass number `pass` (0: before the first).
struct TripMoment {
    long pass = 0;
    WorkingState work;
    std::shared_ptr<const Track> track;
    RunTexts texts;
};

class TripReplay {
public:
    // Runs the trip to its end from where a run starts: the state and the working state the plan
    // left, and the track with the plan's markers.
    TripReplay(const RunState& planned, const WorkingState& start, const Track& startTrack);

    // The end time of every pass, in hours, in order; and the trip's events.
    const std::vector<double>& passHours() const { return passHours_; }
    const std::vector<RunEvent>& events() const { return events_; }
    long passes() const { return static_cast<long>(passHours_.size()); }

    // After the last pass that ends at or before hours (the start, before any pass).
    TripMoment momentAt(double hours) const;
    TripMoment afterPass(long pass) const;
    // As afterPass, run on from a moment of this trip at or before the pass (a later one is
    // shown as it is), so that a front end playing the trip forward never runs a pass twice.
    TripMoment onFrom(const TripMoment& from, long pass) const;
    // The elapsed time a moment shows: the end of its pass (0 before the first).
    double hoursAfter(long pass) const;
    double endHours() const { return hoursAfter(passes()); }

    // The moments a user steps between: the stops, each at its last event. The last stop before
    // hours; the first one after hours, cut short at upTo where the run has not got further.
    std::optional<double> eventBefore(double hours) const;
    std::optional<double> eventAfter(double hours, double upTo) const;

private:
    void runToTheEnd(WorkingState work, const Track& startTrack);

    RunState state_;  // as the plan leaves it
    int pathLength_;
    std::vector<double> passHours_;
    std::vector<RunEvent> events_;
    std::vector<TripStop> stops_;
    std::vector<TripMoment> kept_;  // the start and each pass with an event, in order
};

}  // namespace carovana
