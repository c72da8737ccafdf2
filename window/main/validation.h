// SPDX-License-Identifier: GPL-3.0-or-later
// Validation: the Click of ManValida ("Convalida"): the settings go to the trip's controller,
// which turns them into the next run's speeds; the rows then show them.
#pragma once

#include "simulation/trip_case.h"
#include "window/trip/trip_controller.h"

namespace carovana {

struct MainControls;

// The main window's one snapshot of its settings: what a validation would read now.
TripCase SettingsOf(const MainControls& controls);

class Validation {
public:
    Validation(const MainControls& controls, TripController& trip);

    void clickManValida();

private:
    void exchangeScrollBars(int a, int b, double t);
    void showValidatedSpeeds();

    const MainControls& c_;
    TripController& trip_;
};

}  // namespace carovana
