// SPDX-License-Identifier: GPL-3.0-or-later
// TripCase: everything one trip needs before its validation: how many, how far, and whose speeds.
#pragma once

#include <array>
#include <cstdint>

namespace carovana {

enum class SpeedChoice {
    Manual,  // one speed given for each participant
    Fixed,   // everybody at the same speed
    Random,  // drawn up to a maximum from a seed
};

struct TripCase {
    SpeedChoice choice = SpeedChoice::Fixed;
    int count = 2;       // participants, 2..32
    int lengthKm = 10;   // 1..50
    int fixedSpeed = 0;  // Fixed: 1..99
    int randomMax = 0;   // Random: 1..99
    std::uint64_t seed = 0;                 // Random: the draw's one source
    std::array<int, 32> manualSpeeds{};     // Manual: the first count, as given (unsorted)
};

}  // namespace carovana
