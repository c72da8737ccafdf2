// SPDX-License-Identifier: GPL-3.0-or-later
// Case validation: the one dispatch on the speed mode, from a case to a validated state; the
// window's Convalida, the guide, the sweeps (the runner's and Esperimenti's) and the runner all
// come through here.
#pragma once

#include <functional>

#include "simulation/run_state.h"
#include "simulation/schedule.h"
#include "simulation/trip_case.h"

namespace carovana {

// After each exchange of the manual sort: rows a and b, t the old Vel(a) (see ExchangeSort).
using SpeedExchange = std::function<void(int a, int b, double t)>;

// The speeds of a validation: NumPart takes trip.count, then, by the mode, Vel takes the fixed
// speed, 32 speeds drawn with maximum trip.randomMax, or the manual speeds given (VelMan), the
// last two with rows 1..NumPart sorted. A random draw takes its 32 numbers from nextRandom, or
// from a source of trip.seed when none is given; onExchange hears the manual sort's exchanges.
// The rows' colours are a step of their own (ColourRowsBySpeed), which no figure reads.
void ValidateCase(const TripCase& trip, RunState& state, const std::function<double()>& nextRandom = {},
                  const SpeedExchange& onExchange = {});

// The plan of a case validated on a state of its own with the load defaults, as a validation
// would leave it; a random case is drawn from its seed.
PlanAhead PlanOfCase(const TripCase& trip);

}  // namespace carovana
