// SPDX-License-Identifier: GPL-3.0-or-later
// Validation: the Click of ManValida ("Convalida"): the choice in the settings goes to the trip's
// controller, which turns it into the next run's speeds; the rows then show them.
#pragma once

#include "window/trip/trip_controller.h"

namespace carovana {

struct MainControls;

// What the settings show now, as a validation would read them.
TripController::Choice ChoiceOf(const MainControls& controls);

class Validation {
public:
    Validation(const MainControls& controls, TripController& trip);

    void clickManValida();

private:
    void showValidatedSpeeds();

    const MainControls& c_;
    TripController& trip_;
};

}  // namespace carovana
