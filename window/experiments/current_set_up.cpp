// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/current_set_up.h"

#include "window/trip/trip_controller.h"

namespace carovana {

SetUp CurrentSetUp(const ShownCase& shown) {
    SetUp setUp;
    setUp.controls = shown.settings;
    setUp.chosen = shown.settings.mode;
    // The validated trip's own speeds are the case, whichever way they were made.
    if (const PlanAhead* ahead = shown.validated) {
        TripCase& t = setUp.controls;
        setUp.validated = true;
        t.mode = SpeedMode::Manual;
        t.count = ahead->state.NumPart;
        t.lengthKm = ahead->plan.Lung;
        for (int i = 1; i <= kMaxParticipants; ++i) {
            t.manualSpeeds[static_cast<std::size_t>(i - 1)] = static_cast<int>(ahead->state.Vel[i]);
        }
    }
    return setUp;
}

}  // namespace carovana
