// TripScrubber: moving through the latest trip, back and forth, from the diagram window's cursor
// and its two buttons. The main window and the diagram show the trip as the run had it at the
// moment chosen; a suspended run set back there goes on from it when resumed.
#pragma once

#include <memory>
#include <optional>

#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/trip_replay.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

class Animation;
class DiagramWindow;
class RunStack;
class TrackView;
class WindowDisplay;

class TripScrubber : public RunListener {
public:
    TripScrubber(RunState& state, Track& track, TrackView& view, WindowDisplay& display, RunStack& runs,
                 Animation& animation, DiagramWindow& diagram);

    // Only the latest run can be moved: a newer one starts under an older one only once that one
    // has been cleared, and ends it.
    void runStarted(WorkingState& work) override;
    void runEnded() override;

    // "Ripristina": nothing is left to move until the next run.
    void clear();
    // Whether the trip can be moved has changed (a suspension, a resumption, a step, an end):
    // the cursor and the buttons follow, and the cursor's stretch grows to the moment reached.
    void refresh();

    // The moves: to the last pass at or before hours, to the previous or next event, and to a
    // position of the cursor. Each does nothing where the trip cannot be moved.
    void moveTo(double hours);
    void previousEvent();
    void nextEvent();
    void slideTo(int position);

    // The trip can be moved: it has ended, or it is the innermost run and waits suspended at the
    // end of a pass; and it has not been cleared since.
    bool movable() const;
    // The elapsed time of the moment shown, and of the furthest moment the run has had.
    double shownHours() const;
    double reachedHours() const;
    // The replay of the trip, made when it first becomes movable; null before.
    const TripReplay* replay() const { return trip_ ? trip_->replay.get() : nullptr; }

private:
    struct Trip {
        RunState planned;
        WorkingState start;
        Track startTrack;
        int depth = 0;                    // its place in the stack of runs, counted from 1
        WorkingState* live = nullptr;     // the run's own working state until it returns
        bool ended = false;
        bool cleared = false;
        double reached = 0;               // hours
        double shown = 0;                 // hours, once ended
        std::unique_ptr<const TripReplay> replay;
    };

    void catchUp();
    void show(const TripMoment& moment);
    void showCursor(double hours);
    double hoursOfPosition(int position) const;

    RunState& state_;
    Track& track_;
    TrackView& view_;
    WindowDisplay& display_;
    RunStack& runs_;
    Animation& animation_;
    DiagramWindow& diagram_;
    std::unique_ptr<Trip> trip_;
};

}  // namespace carovana
