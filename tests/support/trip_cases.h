// SPDX-License-Identifier: GPL-3.0-or-later
// Cases of a trip as the tests write them: everybody at one speed, speeds set by hand, or drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/trip_case.h"

namespace carovana::testing {

inline TripCase FixedCase(int count, int speed, int lengthKm) {
    TripCase trip;
    trip.mode = SpeedMode::Fixed;
    trip.count = count;
    trip.fixedSpeed = speed;
    trip.lengthKm = lengthKm;
    return trip;
}

// One participant for each speed, in the order given.
inline TripCase ManualCase(const std::vector<int>& speeds, int lengthKm) {
    TripCase trip;
    trip.mode = SpeedMode::Manual;
    trip.count = static_cast<int>(speeds.size());
    trip.lengthKm = lengthKm;
    for (std::size_t k = 0; k < speeds.size() && k < trip.manualSpeeds.size(); ++k) trip.manualSpeeds[k] = speeds[k];
    return trip;
}

inline TripCase RandomCase(int count, int max, int lengthKm, std::uint64_t seed) {
    TripCase trip;
    trip.mode = SpeedMode::Random;
    trip.count = count;
    trip.randomMax = max;
    trip.lengthKm = lengthKm;
    trip.seed = seed;
    return trip;
}

}  // namespace carovana::testing
