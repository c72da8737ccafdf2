// SPDX-License-Identifier: GPL-3.0-or-later
// The watch on the case shown (ShownCase, which the trip's controller gives): which of the main
// window's changes may change it.
#pragma once

#include <functional>

#include "window/trip/trip_controller.h"

namespace carovana {

struct MainControls;

// Calls changed whenever the case shown may have changed: a validation, a clear, or any setting.
// A setting's change sets others from code (a new count puts back every speed), so the calls made
// by one change come as one, once the change is done; the call lives as long as context.
void WatchTheShownCase(const MainControls& controls, const TripController& trip, QObject* context,
                       std::function<void()> changed);

}  // namespace carovana
