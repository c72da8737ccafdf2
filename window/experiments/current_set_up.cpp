// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/current_set_up.h"

#include <QRadioButton>
#include <QScrollBar>

#include "window/main/main_controls.h"
#include "window/trip/trip_controller.h"

namespace carovana {

SetUp CurrentSetUp(const MainControls& c, const TripController& trip) {
    SetUp setUp;
    TripCase& t = setUp.controls;
    t.count = c.SetWalker->value();
    t.lengthKm = c.PathLen->value();
    t.fixedSpeed = c.SetFix->value();
    t.randomMax = c.SetRandom->value();
    setUp.chosen = c.VelType[1]->isChecked() ? SpeedChoice::Random
                   : c.VelType[2]->isChecked() ? SpeedChoice::Manual
                                               : SpeedChoice::Fixed;
    t.choice = setUp.chosen;
    for (int i = 1; i <= kMaxParticipants; ++i) t.manualSpeeds[static_cast<std::size_t>(i - 1)] = c.SetManual[i]->value();
    // After "Convalida" the trip's own speeds are the case, whichever way they were made.
    if (const PlanAhead* ahead = trip.plan()) {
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
