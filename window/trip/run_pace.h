// SPDX-License-Identifier: GPL-3.0-or-later
// RunPace: the pace at which runs play ("Durata"): each pass waits, letting events run, until it
// is due by its run's clock, so that the whole predicted trip plays in the chosen time.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "simulation/pace_clock.h"
#include "simulation/run_state.h"
#include "window/trip/frame_tick.h"
#include "window/trip/pace_entries.h"
#include "window/trip/run_stack.h"

namespace carovana {

class RunPace {
public:
    // The entries of Durata, fastest first (pace_entries.h).
    using Entry = PaceEntry;
    static constexpr const auto& kEntryList = kPaceEntries;
    static constexpr int kEntries = kPaceEntryCount;
    static constexpr int kDefaultEntry = kDefaultPaceEntry;
    // A paced run wakes at most once a display refresh and carries out every pass due by then.
    static constexpr double kFrameSeconds = 0.016;

    // A wait for a pass ends early once state's run is suspended. Before a run waits, the passes
    // it has carried out are shown at once, at a tick of frames.
    RunPace(const RunState& state, RunStack& runs, FrameTick& frames);

    int entry() const { return entry_; }
    // The rest of every trip, the waiting ones too, plays at the pace of entry from now on.
    void setEntry(int entry);

    // The pace clock of a run starting now at the chosen duration.
    PaceClock startClock() const { return PaceClock(now(), duration()); }
    // Waits, letting events run, until the innermost run's pass that reached elapsed time t is due.
    void passEnded(double t, double tp);
    // The run at place run waited suspended from wall time from until now, which its schedule
    // leaves out.
    void leaveOut(int run, double from);
    // The innermost run was set back or forward to elapsed time t: its pace starts afresh there.
    void startAfreshFrom(double t);

    double now() const { return static_cast<double>(wall_.nsecsElapsed()) * 1e-9; }

private:
    double duration() const { return kEntryList[entry_].seconds; }

    const RunState& state_;
    RunStack& runs_;
    FrameTick& frames_;
    int entry_ = kDefaultEntry;
    QElapsedTimer wall_;
    QTimer wake_;             // ends the wait for the next pass when it falls due
    double awakeUntil_ = -1;  // wall time: passes due before it run without a wait of their own
};

}  // namespace carovana
