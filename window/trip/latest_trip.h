// SPDX-License-Identifier: GPL-3.0-or-later
// LatestTrip: the trip of the latest run, which the user can move through: what it started from,
// its log of events, how far it has got, the moment shown, and its replay once it can be moved.
#pragma once

#include <memory>
#include <vector>

#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/trip_replay.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

class LatestTrip {
public:
    // A run at place depth (counted from 1) starts from live, which it goes on from until it
    // ends, on startTrack; planned is the state as its plan left it. What it starts from is kept,
    // not replayed yet: a run nobody moves costs one copy.
    LatestTrip(const RunState& planned, WorkingState& live, const Track& startTrack, int depth);

    // The run's events, as it tells them; once the replay is made, the replay's record of the
    // whole trip is the log and the run's own telling adds nothing.
    void heard(const RunEvent& event);
    const std::vector<RunEvent>& events() const { return replay_ ? replay_->events() : log_; }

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

    // The replay, made the first time the trip can be moved; the furthest moment follows the run.
    const TripReplay& catchUp();
    const TripReplay* replay() const { return replay_.get(); }

    // The run set to a moment of its replay: the live run goes on from there when resumed; an
    // ended one only shows it. Returns the moment's elapsed time.
    double setBackTo(const TripMoment& moment, RunState& state);

private:
    RunState planned_;
    WorkingState start_;
    Track startTrack_;
    int depth_;
    WorkingState* live_;  // the run's own working state until it returns
    bool ended_ = false;
    bool cleared_ = false;
    double reached_ = 0;  // hours
    double shown_ = 0;    // hours, once ended
    std::vector<RunEvent> log_;
    std::unique_ptr<const TripReplay> replay_;
};

}  // namespace carovana
