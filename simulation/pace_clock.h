// SPDX-License-Identifier: GPL-3.0-or-later
// PaceClock: when each pass of a run is due, so that the whole predicted trip plays in a chosen time.
#pragma once

namespace carovana {

// Wall-clock seconds in, wall-clock seconds out: the caller reads the clock, so that the
// arithmetic can be checked without one. A duration of 0 plays as fast as possible.
class PaceClock {
public:
    // The run starts at wall time now; its whole predicted time is to play in duration seconds.
    PaceClock(double now, double duration) : anchorWall_(now), setAt_(now), duration_(duration) {}

    // The pass that reaches elapsed simulated time t (hours) of a trip predicted to take tp hours
    // ends no earlier than this wall time.
    double dueAt(double t, double tp) const {
        if (duration_ <= 0 || tp <= 0) return anchorWall_;
        return anchorWall_ + duration_ * (t - anchorSim_) / tp;
    }
    bool waits() const { return duration_ > 0; }

    // A new duration from wall time now on; lastT is the simulated time the run has reached.
    void setDuration(double now, double lastT, double duration) {
        anchorWall_ = now;
        setAt_ = now;
        anchorSim_ = lastT;
        duration_ = duration;
    }

    // Time spent suspended, from wall time from to to, does not count: the schedule moves on by
    // that much. A new duration set during the suspension already starts from its own moment.
    void leaveOut(double from, double to) {
        if (from < setAt_) from = setAt_;
        if (to > from) anchorWall_ += to - from;
    }

    double duration() const { return duration_; }

private:
    double anchorWall_;
    double setAt_;  // when the anchor was last set
    double anchorSim_ = 0;
    double duration_;
};

}  // namespace carovana
