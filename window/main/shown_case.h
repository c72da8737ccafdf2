// SPDX-License-Identifier: GPL-3.0-or-later
// ShownCase: the case the main window shows now, the one every other window speaks of as the
// current case. While the settings are locked (validated, running, suspended, finished) it is the
// validated one; while they are open (not validated, cleared) it is the one they are set to, and
// the plan of a cleared trip is no longer any window's case.
#pragma once

#include <functional>

#include "window/trip/trip_controller.h"

namespace carovana {

struct MainControls;

struct ShownCase {
    const PlanAhead* validated = nullptr;  // null while the settings are open
    TripController::Choice chosen;         // as the settings read, also while they are locked
    int lengthKm = 0;                      // as the settings read
};

ShownCase CaseOnScreen(const MainControls& controls, const TripController& trip);

// Calls changed whenever the case shown may have changed: a validation, a clear, or any setting.
// A setting's change sets others from code (a new count puts back every speed), so the calls made
// by one change come as one, once the change is done; the call lives as long as context.
void WatchTheShownCase(const MainControls& controls, const TripController& trip, QObject* context,
                       std::function<void()> changed);

}  // namespace carovana
