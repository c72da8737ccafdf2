// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/case_figures.h"

#include <span>

#include "simulation/case_validation.h"
#include "simulation/lower_bound.h"
#include "simulation/shuttle_plan.h"
#include "simulation/silent_display.h"
#include "simulation/time_stepped_run.h"

namespace carovana {

namespace {

// A run's front end that shows nothing and, between passes, looks whether it is to stop.
class CancellableDisplay final : public SilentDisplay {
public:
    CancellableDisplay(int pathLength, const std::atomic<bool>* cancel) : SilentDisplay(pathLength), cancel_(cancel) {}
    void pumpEvents(PumpPoint point) override {
        if (point == PumpPoint::EndOfPass && cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) {
            throw CaseCancelled();
        }
    }

private:
    const std::atomic<bool>* cancel_;
};

}  // namespace

CaseWorkspace::CaseWorkspace() : track_(std::make_unique<Track>()) {
    track_->BuildTrack();
    SetLoadDefaults(loaded_);
}

// What the window's Convalida does, from a state with its load defaults, but the colours of the
// rows, which no figure reads.
void CaseWorkspace::validate(const TripCase& trip) {
    state_ = loaded_;
    ValidateCase(trip, state_);
}

CaseFigures CaseWorkspace::planFigures(const TripCase& trip, int groupSize, double predictedHours) const {
    CaseFigures f;
    f.trip = trip;
    const std::span<const double> speeds(state_.Vel.data() + 1, static_cast<std::size_t>(trip.count));
    for (std::size_t i = 0; i < speeds.size(); ++i) f.speeds[i] = static_cast<int>(speeds[i]);
    f.groupSize = groupSize;
    f.predictedHours = predictedHours;
    f.lowerBoundHours = LowerBoundHours(speeds, trip.lengthKm, kMotoSpeed);
    f.walkingAloneHours = WalkingAloneHours(speeds, trip.lengthKm);
    f.savedHours = f.walkingAloneHours - f.predictedHours;
    return f;
}

// No track, colours or working state: the figures need only the group and its time.
CaseFigures CaseWorkspace::plan(const TripCase& trip) {
    validate(trip);
    const GroupPlan group = PlanGroup(state_.Vel, state_.NumPart, trip.lengthKm);
    return planFigures(trip, group.NGruppo, group.predicted);
}

CaseFigures CaseWorkspace::run(const TripCase& trip, const std::atomic<bool>* cancel) {
    validate(trip);
    // The run moves markers over what the last case left; a fresh track keeps every case as a
    // single run sees it.
    track_->BuildTrack();
    CancellableDisplay display(trip.lengthKm, cancel);
    WorkingState work = PlanTrip(state_, *track_, display);
    RunTrip(work, state_, *track_, display);
    CaseFigures f = planFigures(trip, work.NGruppo, work.predicted);
    f.ran = true;
    f.elapsedHours = work.Trascorso;
    f.passes = work.passes;
    return f;
}

}  // namespace carovana
