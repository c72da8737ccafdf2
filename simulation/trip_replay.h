// SPDX-License-Identifier: GPL-3.0-or-later
// TripReplay: any moment of a finished or suspended trip shown again exactly. The run is
// deterministic, so the same validated speeds and path give the same passes: the trip's record
// keeps a moment at each pass with an event and the track's changes in order, and a moment
// between two kept ones is reached by running on from the one before, never from the start. The
// record is the run's own where its runner kept one; what it lacks is run headless to the end.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/trip_record.h"
#include "simulation/trip_stops.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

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
    // From the record of a run that started on startTrack and has made its passes up to reached,
    // its working state now: the rest of the trip, if any, is run headless.
    TripReplay(const RunState& planned, const Track& startTrack, TripRecord record, const WorkingState& reached);
    // From the record of a whole trip: nothing is run.
    TripReplay(const RunState& planned, const Track& startTrack, TripRecord record);

    // The end time of every pass, in hours, in order; and the trip's events.
    const std::vector<double>& passHours() const { return record_.passHours(); }
    const std::vector<RunEvent>& events() const { return record_.events(); }
    long passes() const { return static_cast<long>(passHours().size()); }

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
    // The track after the first `cells` changes.
    struct TrackAt {
        std::size_t cells;
        std::shared_ptr<const Track> track;
    };
    // A moment's track is the nearest of these with the changes after it: a move applies a few
    // thousand changes at most, not the whole trip's.
    static constexpr std::size_t kCellsBetweenTracks = 8192;

    void runToTheEnd(const WorkingState& reached);
    void keepTracks();
    std::shared_ptr<Track> trackAfter(std::size_t cells) const;
    // Runs moment on to the pass, on track, its own copy.
    TripMoment runOn(TripMoment moment, std::shared_ptr<Track> track, long pass) const;

    RunState state_;  // as the plan leaves it
    Track startTrack_;
    TripRecord record_;
    std::vector<TripStop> stops_;
    std::vector<TrackAt> tracks_;  // the start's, then one every kCellsBetweenTracks changes
};

}  // namespace carovana
