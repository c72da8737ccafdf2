// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/speed_validation.h"

#include "simulation/case_validation.h"

namespace carovana::cli {

TripCase CaseOf(const Options& options, std::uint64_t seed) {
    TripCase trip;
    trip.mode = options.mode;
    trip.count = options.count;
    trip.lengthKm = options.lengthKm;
    trip.fixedSpeed = options.fixedSpeed;
    trip.randomMax = options.randomMax;
    trip.seed = seed;
    // Rows past the list keep their load default, as the window's hidden scroll bars do.
    for (std::size_t k = 0; k < options.speeds.size() && k < trip.manualSpeeds.size(); ++k) {
        trip.manualSpeeds[k] = options.speeds[k];
    }
    return trip;
}

void ValidateSpeeds(const Options& options, RunState& state, Track& track, RandomSource& random) {
    ValidateCase(CaseOf(options), state, [&random] { return random.next(); });
    ColourRowsBySpeed(state);
    PaintStartMarkers(state, track);
}

}  // namespace carovana::cli
