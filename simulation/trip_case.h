// SPDX-License-Identifier: GPL-3.0-or-later
// TripCase: everything one trip needs before its validation: how many, how far, and whose speeds.
// The window's settings, the current case of the guide and of Esperimenti, a sweep's cases and the
// runner's options are all one of these, and ValidateCase (case_validation.h) turns each into Vel.
#pragma once

#include <array>
#include <cstdint>

#include "simulation/run_state.h"

namespace carovana {

// How the speeds are set, in the order of the window's options VelType(0), (1) and (2).
enum class SpeedMode {
    Fixed,   // everybody at the same speed
    Random,  // drawn up to a maximum
    Manual,  // one speed given for each participant
};

struct TripCase {
    SpeedMode mode = SpeedMode::Fixed;
    int count = 2;       // participants, 2..32
    int lengthKm = 10;   // 1..50
    int fixedSpeed = 0;  // Fixed: 1..99
    int randomMax = 0;   // Random: 1..99
    std::uint64_t seed = 0;  // Random: the draw's source, unless the validation is given one
    // Manual: row i + 1's speed, as given (unsorted); 0 past the ones given, a row that keeps its
    // load default.
    std::array<int, kMaxParticipants> manualSpeeds{};
};

}  // namespace carovana
