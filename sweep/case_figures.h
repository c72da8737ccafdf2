// SPDX-License-Identifier: GPL-3.0-or-later
// CaseFigures: what a sweep keeps of one trip: its validated speeds, its plan's figures
// beside the bound and the slowest walker alone, and, when it was run, the run's.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "simulation/run_state.h"
#include "simulation/trip_case.h"
#include "track/track.h"

namespace carovana {

struct CaseFigures {
    TripCase trip;
    std::array<int, kMaxParticipants> speeds{};  // the first trip.count, ascending
    int groupSize = 0;
    double predictedHours = 0;
    double lowerBoundHours = 0;
    double walkingAloneHours = 0;
    double savedHours = 0;  // walking alone less the predicted time: what the motorbike saves
    bool ran = false;
    double elapsedHours = 0;
    long passes = 0;
};

// Thrown out of a run whose sweep was cancelled.
struct CaseCancelled : std::runtime_error {
    CaseCancelled() : std::runtime_error("cancelled") {}
};

// The state and track a worker uses for its cases one after the other, so that the large track is
// made once per worker, not once per case.
class CaseWorkspace {
public:
    CaseWorkspace();
    // The closed-form plan only.
    CaseFigures plan(const TripCase& trip);
    // The plan, then the time-stepped run to its end; a run whose cancel flag goes up stops
    // within a few hundred passes, throwing CaseCancelled.
    CaseFigures run(const TripCase& trip, const std::atomic<bool>* cancel = nullptr);

private:
    void validate(const TripCase& trip);
    CaseFigures planFigures(const TripCase& trip, int groupSize, double predictedHours) const;

    RunState loaded_;  // as the Load step leaves it; every case starts from a copy
    RunState state_;
    std::unique_ptr<Track> track_;
};

}  // namespace carovana
