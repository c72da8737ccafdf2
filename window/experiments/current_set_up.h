// SPDX-License-Identifier: GPL-3.0-or-later
// CurrentSetUp: the case the main window shows, as a sweep starts from it: the validated
// speeds while the settings are locked, otherwise what the settings are set to.
#pragma once

#include "simulation/trip_case.h"

namespace carovana {

struct ShownCase;

struct SetUp {
    TripCase controls;  // as set in the controls; its mode is the speed mode chosen there
    bool validated = false;  // controls.manualSpeeds then hold the validated speeds, slowest first
    SpeedMode chosen = SpeedMode::Fixed;  // the mode chosen in the controls, also once validated
};

SetUp CurrentSetUp(const ShownCase& shown);

}  // namespace carovana
