// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/current_set_up.h"

#include "window/main/shown_case.h"

namespace carovana {

SetUp CurrentSetUp(const ShownCase& shown) {
    SetUp setUp;
    TripCase& t = setUp.controls;
    const TripController::Choice& chosen = shown.chosen;
    t.count = chosen.participants;
    t.lengthKm = shown.lengthKm;
    t.fixedSpeed = chosen.fixed;
    t.randomMax = chosen.randomMax;
    setUp.chosen = chosen.mode == 1 ? SpeedChoice::Random : chosen.mode == 2 ? SpeedChoice::Manual : SpeedChoice::Fixed;
    t.choice = setUp.chosen;
    for (int i = 1; i <= kMaxParticipants; ++i) {
        t.manualSpeeds[static_cast<std::size_t>(i - 1)] = chosen.manual[static_cast<std::size_t>(i)];
    }
    // The validated trip's own speeds are the case, whichever way they were made.
    if (const PlanAhead* ahead = shown.validated) {
        setUp.validated = true;
        t.choice = SpeedChoice::Manual;
        t.count = ahead->state.NumPart;
        t.lengthKm = ahead->plan.Lung;
        for (int i = 1; i <= kMaxParticipants; ++i) {
            t.manualSpeeds[static_cast<std::size_t>(i - 1)] = static_cast<int>(ahead->state.Vel[i]);
        }
    }
    return setUp;
}

}  // namespace carovana
