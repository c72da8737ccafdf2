// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/case_validation.h"

#include <cstddef>
#include <cstdint>

#include "simulation/speed_setup.h"

namespace carovana {

// Stores the participant count in the run state, then hands the state to the speed routine of the
// case's mode. PlanOfCase takes the same path on a local state and computes the plan from the
// result.
void ValidateCase(const TripCase& trip, RunState& state, const std::function<double()>& nextRandom,
                  const SpeedExchange& onExchange) {
    state.NumPart = static_cast<std::uint8_t>(trip.count);
    switch (trip.mode) {
        case SpeedMode::Fixed: TakeFixedSpeed(state, trip.fixedSpeed); break;
        case SpeedMode::Random:
            if (nextRandom) {
                DrawRandomSpeeds(state, trip.randomMax, nextRandom);
            } else {
                RandomSource random(trip.seed);
                DrawRandomSpeeds(state, trip.randomMax, [&random] { return random.next(); });
            }
            break;
        case SpeedMode::Manual:
            for (int i = 1; i <= kMaxParticipants; ++i) {
                const int given = trip.manualSpeeds[static_cast<std::size_t>(i - 1)];
                // A zero or negative entry leaves the VelMan already in the state. VelMan counts
                // from 1, so VelMan[1] comes from manualSpeeds[0].
                if (given > 0) state.VelMan[i] = given;
            }
            TakeManualSpeeds(state, onExchange);
            break;
    }
}

PlanAhead PlanOfCase(const TripCase& trip) {
    RunState state;
    // Must precede validation, which overwrites only part of the state.
    SetLoadDefaults(state);
    ValidateCase(trip, state);
    return PlanBeforeTheRun(state, trip.lengthKm);
}

}  // namespace carovana
