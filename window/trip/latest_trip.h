// SPDX-License-Identifier: GPL-3.0-or-later
// LatestTrip: the trip of the latest run, which the user can move through: what it started from,
// the run's own record of what it did, how far it has got, the moment shown, and its replay once
// it can be moved.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/trip_record.h"
#include "simulation/trip_replay.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

class LatestTrip {
public:
    // A run at place depth (counted from 1) starts from live, which it goes on from until it
    // ends, on startTrack; planned is the state as its plan left it. What it starts from is kept,
    // and what the run does is recorded, so that a trip moved after its end is never run again.
    LatestTrip(const RunState& planned, WorkingState& live, const Track& startTrack, int depth);
    LatestTrip(const LatestTrip&) = delete;
    LatestTrip& operator=(const LatestTrip&) = delete;

    // What the run tells and writes, while it is recorded: from its start until the replay is made
    // (the trip's first suspension or its end). Afterwards the replay holds the whole trip and
    // the run's own telling adds nothing.
    bool recording() const { return recording_ != nullptr; }
    void heard(const RunEvent& event) {
        if (recording_) recording_->eventHappened(event);
    }
    void passEnded(double hours) {
        if (recording_) recording_->passEnded(hours, *live_);
    }
    void cellChanged(int index, Colour colour) {
        if (recording_) recording_->cellChanged(index, colour);
    }
    TripRecord* record() { return recording_; }
    const std::vector<RunEvent>& events() const { return replay_ ? replay_->events() : record_->events(); }

    // The run at place depth has returned. False for a run that waited under a cleared one and
    // ends right after the nested one: it is not this trip.
    bool end(int depth);
    bool ended() const { return ended_; }
    // "Ripristina": nothing is left to move until the next run.
    void clear() { cleared_ = true; }
    bool cleared() const { return cleared_; }
    bool live() const { return live_ != nullptr; }
    int depth() const { return depth_; }

    // The elapsed time of the moment shown, and of the furthest moment the run has had.
    double shownHours() const;
    double reachedHours() const;
    int participants() const { return planned_.NumPart; }

    // The replay, made the first time the trip can be moved from the run's record, which holds the
    // whole trip once the run has ended; the furthest moment follows the run.
    const TripReplay& catchUp();
    const TripReplay* replay() const { return replay_.get(); }

    // The run set to a moment of its replay: the live run goes on from there when resumed; an
    // ended one only shows it. Returns the moment's elapsed time.
    double setBackTo(const TripMoment& moment, RunState& state);

private:
    RunState planned_;
    Track startTrack_;
    int depth_;
    WorkingState* live_;  // the run's own working state until it returns
    bool ended_ = false;
    bool cleared_ = false;
    double reached_ = 0;  // hours
    double shown_ = 0;    // hours, once ended
    std::optional<TripRecord> record_;  // until the replay takes it
    TripRecord* recording_;             // the record while the run is recorded, else null
    std::unique_ptr<const TripReplay> replay_;
};

}  // namespace carovana
