// SPDX-License-Identifier: GPL-3.0-or-later
// CurrentSetUp: the case the main window holds, as an experiment starts from it: the validated
// speeds once "Convalida" has made them, otherwise what the controls are set to.
#pragma once

#include <optional>

#include "sweep/trip_case.h"

namespace carovana {

struct MainControls;
class TripController;

struct SetUp {
    TripCase controls;  // as set in the controls; its choice is the speed mode chosen there
    bool validated = false;  // controls.manualSpeeds then hold the validated speeds, slowest first
    SpeedChoice chosen = SpeedChoice::Fixed;  // the mode chosen in the controls, also once validated
};

SetUp CurrentSetUp(const MainControls& controls, const TripController& trip);

}  // namespace carovana
